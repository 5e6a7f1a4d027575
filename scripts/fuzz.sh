#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset, into build-fuzz/ or
# $MORVELA_BUILD_DIR-fuzz) and runs each from its seeds under fuzz/corpus/ for
# $MORVELA_FUZZ_SECONDS (60) seconds. Fails on any crash, leak or sanitizer
# report; the input that caused it is left in the build folder's artifacts/.
# What the fuzzers find goes into the corpus only by hand, with its fix.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}-fuzz"
seconds="${MORVELA_FUZZ_SECONDS:-60}"
cmake -S "$root" --preset fuzz -B "$build" -DMORVELA_WARNINGS_AS_ERRORS="${MORVELA_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$build/artifacts"
for input in sheet_code names request; do
  # A fresh working corpus each time: the seeds stay as they are in the tree.
  work="$build/corpus/$input"
  rm -rf "$work"
  mkdir -p "$work"
  extra=()
  [[ -f "$root/fuzz/$input.dict" ]] && extra+=("-dict=$root/fuzz/$input.dict")
  echo "== fuzzing the $input reader for $seconds s"
  log="$build/$input.log"
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/fuzz/${input}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$input-" "${extra[@]}" \
      "$work" "$root/fuzz/corpus/$input" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "the $input fuzzer failed: the input is in $build/artifacts/" >&2
    exit 1
  fi
  grep -E '^Done|^stat::(new_units_added|peak_rss_mb)' "$log"
done
echo "fuzzing: no crash, leak or sanitizer report"
