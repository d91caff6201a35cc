#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-serialport-dev qt6-5compat-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libssh-dev libqrencode-dev libfontconfig-dev
  fonts-dejavu-core fonts-dejavu-extra
  openssh-server
  # labels: "Arial" is Liberation Sans; the print tests run a private PDF
  # print queue and read the printed symbols back
  fonts-liberation cups printer-driver-cups-pdf poppler-utils zbar-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
