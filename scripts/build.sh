#!/usr/bin/env bash
# Installs what is missing and builds Morvela into build/ (or $MORVELA_BUILD_DIR)
# with the release preset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" --preset release -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
