#!/usr/bin/env bash
# Installs what is missing, builds the tests with the address and undefined-behaviour
# sanitizers and runs every test. Line tables (-g1) are all a sanitizer report needs;
# full debug info makes the build several times larger on disk.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONFIGURATOR_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build build-test -j"$JOBS"
cd build-test
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$JOBS" "$@"
