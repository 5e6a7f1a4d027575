#!/usr/bin/env bash
# Installs what is missing and builds Morvela into build/ (or $MORVELA_BUILD_DIR)
# with the release preset; MORVELA_WARNINGS_AS_ERRORS=ON makes every warning
# an error, as scripts/test.sh builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" --preset release -B "$build" \
  -DMORVELA_WARNINGS_AS_ERRORS="${MORVELA_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
