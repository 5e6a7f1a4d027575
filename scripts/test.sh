#!/usr/bin/env bash
# Installs what is missing, builds Morvela, starts the printing service with a
# cups-pdf queue as the default printer, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
# The problem sets and the sheet layout must build with the standard library alone.
cmake -S "$root" -B "$build-core" -G Ninja -DMORVELA_WITH_QT=OFF -DMORVELA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build-core" --parallel "$(nproc)"
ctest --test-dir "$build-core" --output-on-failure --parallel "$(nproc)"
export MORVELA_CUPS_PDF_DIR="${MORVELA_CUPS_PDF_DIR:-/var/spool/morvela-cups-pdf}"
bash "$root/tests/scripts/start-cups.sh" "$MORVELA_CUPS_PDF_DIR"
# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/morvela-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
