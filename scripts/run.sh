#!/usr/bin/env bash
# Installs what is missing, builds Morvela and opens its window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "${MORVELA_BUILD_DIR:-$root/build}/app/morvela" "$@"
