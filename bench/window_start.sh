#!/usr/bin/env bash
# Start-up of the window: the time from starting `morvela` (no arguments: it
# opens its window) until its top-level window is mapped, beside an empty Qt
# Widgets window of the same size (bare_window), the same window writing one
# Japanese word (text_window), and an OLD morvela when given.
# Runs in an X server of its own (Xvfb); bench/wait_mapped starts each program
# and sees its window map. Rounds are interleaved; figures are medians.
#
# usage: window_start.sh [--rounds N] [MORVELA [OLD]]
#   MORVELA    the program to measure (default build/app/morvela)
#   OLD        an older build to compare against: prints new / old ratios
#   --rounds N rounds of runs (default 15)
# bare_window, text_window and wait_mapped are taken from build/bench
# ($MORVELA_BUILD_DIR):
#   cmake --build build --target bare_window text_window wait_mapped
set -euo pipefail
# shellcheck source=SCRIPTDIR/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

rounds=15
read_args "$@"
bare=$bench_build/bench/bare_window
text=$bench_build/bench/text_window
wait_mapped=$bench_build/bench/wait_mapped
for helper in "$bare" "$text" "$wait_mapped"; do
  [[ -x $helper ]] || { echo "no $helper: cmake --build $bench_build --target bare_window text_window wait_mapped" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
bench_log=$work/log
# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display itself and writes its number once it accepts
# clients; -noreset keeps it from resetting (and refusing clients meanwhile)
# each time the last client leaves.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >>"$bench_log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display <"$work/display" || { echo "Xvfb did not start" >&2; cat "$bench_log" >&2; exit 1; }
export DISPLAY=:$display

labels=(new)
declare -A exe=([new]=$new_exe)
if [[ -n $old_exe ]]; then
  labels+=(old)
  exe[old]=$old_exe
fi
labels+=(bare text)
exe[bare]=$bare
exe[text]=$text

echo "window_start: $rounds rounds on Xvfb $DISPLAY"
for label in "${labels[@]}"; do echo "  $label: ${exe[$label]}"; done

mapped_ms() { "$wait_mapped" --timeout 60 "${exe[$1]}" 2>>"$bench_log" || { tail -n 20 "$bench_log" >&2; exit 1; }; }

# A first untimed start of each fills the page cache.
for label in "${labels[@]}"; do mapped_ms "$label" >/dev/null; done

declare -A times
for ((r = 0; r < rounds; r++)); do
  # Each round starts with the next program, so none always runs first.
  for ((i = 0; i < ${#labels[@]}; i++)); do
    label=${labels[$(((r + i) % ${#labels[@]}))]}
    times[$label]+=" $(mapped_ms "$label")"
  done
done

declare -A med
echo
echo "ms from start until the window is mapped: median (min..max over the rounds)"
for label in "${labels[@]}"; do
  # shellcheck disable=SC2086  # the lists are space-separated numbers
  med[$label]=$(median ${times[$label]})
  # shellcheck disable=SC2086
  printf '%-12s %s (%s)\n' "$label" "${med[$label]}" "$(spread ${times[$label]})"
done
printf '%-12s %s\n' "new / bare" "$(calc "${med[new]} / ${med[bare]}")"
printf '%-12s %s\n' "text / bare" "$(calc "${med[text]} / ${med[bare]}")"
[[ -z $old_exe ]] || printf '%-12s %s\n' "new / old" "$(calc "${med[new]} / ${med[old]}")"
