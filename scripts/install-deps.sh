#!/usr/bin/env bash
# Installs everything Morvela needs to build, run and test on Debian 12 (run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libcups2-dev zlib1g-dev libfontconfig-dev libxcb1-dev
  libqrcodegencpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev time
  clang clang-tidy libclang-rt-dev
  fonts-ipafont-gothic fonts-klee fonts-dejavu-core
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils qpdf zbar-tools
  xvfb xdotool x11-utils x11-apps imagemagick
  dpkg-dev file lintian desktop-file-utils appstream man-db groff-base
  emscripten nodejs
  chromium
)
# npm for the browser tests' packages: Debian's, unless the Node.js installed brings its own.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
