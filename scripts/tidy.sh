#!/usr/bin/env bash
# clang-tidy (.clang-tidy) on the core, problems/, sheet/ and names/, with the
# compile commands of the fuzz preset's clang build (scripts/fuzz.sh makes it;
# this configures it if it is not there). Fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVELA_BUILD_DIR:-$root/build}-fuzz"
[[ -f "$build/compile_commands.json" ]] || cmake -S "$root" --preset fuzz -B "$build" >/dev/null
cd "$root"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# clang-tidy counts the warnings it hid in every file; only findings matter.
if ! printf '%s\n' problems/*.cpp sheet/*.cpp names/*.cpp |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1; then
  grep -v 'warnings generated\.$' "$log" >&2
  echo "clang-tidy found the above in the core" >&2
  exit 1
fi
echo "clang-tidy: the core is clean"
