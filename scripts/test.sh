#!/usr/bin/env bash
# Installs what is missing, builds Morvela, starts the printing service with a
# cups-pdf queue as the default printer, and runs the whole test suite:
#   - the Release build (build/, or $MORVELA_BUILD_DIR);
#   - the problem sets and the sheet layout built with the standard library alone;
#   - a build without libcups, printing through Qt's own printer support;
#   - a build with AddressSanitizer and UndefinedBehaviorSanitizer, run two tests at a time.
# Arguments are passed to every ctest run (for example -L window or -R golden).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
bash "$root/scripts/build.sh"

configure_and_build() {  # DIR CMAKE-ARGS...
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
}

export MORVELA_CUPS_PDF_DIR="${MORVELA_CUPS_PDF_DIR:-/var/spool/morvela-cups-pdf}"
bash "$root/tests/scripts/start-cups.sh" "$MORVELA_CUPS_PDF_DIR"
# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/morvela-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

echo "== Release build"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"

echo "== Problem sets and sheet layout with the standard library alone"
configure_and_build "$build-core" -DMORVELA_WITH_QT=OFF -DMORVELA_BUILD_BENCHMARKS=OFF
ctest --test-dir "$build-core" --output-on-failure --parallel "$jobs" "$@"

echo "== Without libcups: printing through Qt's own printer support"
configure_and_build "$build-nocups" -DCMAKE_BUILD_TYPE=Release -DMORVELA_WITH_CUPS=OFF \
  -DMORVELA_BUILD_BENCHMARKS=OFF -DMORVELA_BUILD_TOOLS=OFF
ctest --test-dir "$build-nocups" --output-on-failure --parallel "$jobs" "$@"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
configure_and_build "$build-asan" -DCMAKE_BUILD_TYPE=Debug -DMORVELA_BUILD_BENCHMARKS=OFF \
  -DMORVELA_BUILD_TOOLS=OFF -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="print_suppressions=0:" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$build-asan" --output-on-failure --parallel 2 "$@"
