#!/usr/bin/env bash
# Installs what is missing, builds Morvela and makes its Debian package in
# build/package/ (or $MORVELA_BUILD_DIR/package).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
cd "$build"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package"
