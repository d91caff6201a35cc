#!/usr/bin/env bash
# Renders the main window in English and Russian, light and dark, to PNG files
# (offscreen, no display needed). Usage: scripts/screenshots.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-screenshots}
OUT=${1:-$BUILD/screenshots}
mkdir -p "$OUT"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCONFIGURATOR_TESTS=ON >/dev/null
cmake --build "$BUILD" --target shell_screenshot -j3 >/dev/null
CONFIG=$(mktemp -d)
trap 'rm -rf "$CONFIG"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$CONFIG"
for lang in en ru; do
  locale=en_US.UTF-8
  [ "$lang" = ru ] && locale=ru_RU.UTF-8
  for scheme in light dark; do
    # Advanced mode, so every expert control is in the picture.
    rm -rf "$CONFIG"/*
    mkdir -p "$CONFIG/Norq Tessel"
    printf '[General]\nAppMode=A\n' > "$CONFIG/Norq Tessel/LoRaWAN configurator.conf"
    LC_ALL=$locale "$BUILD/tests/shell_screenshot" "$OUT/mainwindow_${lang}_${scheme}.png" "$scheme"
    LC_ALL=$locale "$BUILD/tests/shell_screenshot" "$OUT/page_${lang}_${scheme}.png" "$scheme" 1 2
    LC_ALL=$locale "$BUILD/tests/shell_screenshot" "$OUT/lorawan_${lang}_${scheme}.png" "$scheme" 1 1
    echo "$OUT/mainwindow_${lang}_${scheme}.png"
  done
done
