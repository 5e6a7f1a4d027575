#!/usr/bin/env bash
# Rebuilds tools/make_assets in its own build folder and redraws everything under
# assets/. Extra arguments go to make_assets, e.g. --contact-sheet /tmp/sheet.png
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_TOOLS_BUILD:-$root/build-tools}"
cmake -S "$root/tools/make_assets" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target make_assets
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$build/make_assets" --assets "$root/assets" "$@"
