#!/usr/bin/env bash
# Installs what is missing, builds Morvela, starts the printing service with a
# cups-pdf queue as the default printer, and runs the whole test suite, one
# preset of CMakePresets.json after another:
#   - release: every test (build/, or $MORVELA_BUILD_DIR);
#   - core: the parts that need no Qt, built and tested with the standard library alone;
#   - nocups: printing through Qt's own printer support; the rest of its code is the
#     release build's, so only the program and its printing tests are built and run;
#   - sanitizers: every test under AddressSanitizer and UndefinedBehaviorSanitizer,
#     two at a time;
#   - fuzz: clang's libFuzzer on sheet codes, names files and the page's
#     requests, 60 s each (scripts/fuzz.sh);
#   - clang-tidy on the core, problems/, sheet/ and names/ (scripts/tidy.sh).
# The release run includes the browser page's tests (label web), on the page
# that scripts/build-web.sh builds into build/web/. Every build, the page's
# core too, treats warnings as errors (MORVELA_WARNINGS_AS_ERRORS, as the ci
# preset does).
# Arguments are passed to every ctest run (for example -L window or -R golden).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
export MORVELA_WARNINGS_AS_ERRORS=ON
bash "$root/scripts/build.sh"
bash "$root/scripts/build-web.sh"

configure_and_build() {  # PRESET DIR [TARGET...]
  local preset=$1 dir=$2
  shift 2
  cmake -S "$root" --preset "$preset" -B "$dir" -DMORVELA_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build "$dir" --parallel "$jobs" ${1:+--target "$@"}
}

export MORVELA_CUPS_PDF_DIR="${MORVELA_CUPS_PDF_DIR:-/var/spool/morvela-cups-pdf}"
bash "$root/tests/scripts/start-cups.sh" "$MORVELA_CUPS_PDF_DIR"
# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/morvela-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

echo "== release"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"

echo "== core: the parts that need no Qt"
configure_and_build core "$build-core"
ctest --test-dir "$build-core" --output-on-failure --parallel "$jobs" "$@"

echo "== nocups: printing through Qt's own printer support"
configure_and_build nocups "$build-nocups" morvela qt_printer_test
ctest --test-dir "$build-nocups" --output-on-failure --parallel "$jobs" -L cups "$@"

echo "== sanitizers: AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build sanitizers "$build-asan"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="print_suppressions=0:" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$build-asan" --output-on-failure --parallel 2 "$@"

echo "== fuzz: the readers of what comes from outside"
bash "$root/scripts/fuzz.sh"

echo "== clang-tidy: the core"
bash "$root/scripts/tidy.sh"
