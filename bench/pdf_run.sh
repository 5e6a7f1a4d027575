#!/usr/bin/env bash
# Whole-process time of `morvela print --type mixed-by-three --problems 40
# --answers --pdf FILE` for 1 and for 200 sheets: start-up (the 1-sheet run),
# ms a sheet ((t200 - t1) / 199) and peak RSS, for MORVELA and, run by run
# beside it, an OLD morvela. Runs are interleaved; figures are medians.
#
# usage: pdf_run.sh [--rounds N] [--memory] [MORVELA [OLD]]
#   MORVELA    the program to measure (default build/app/morvela)
#   OLD        an older build to compare against: prints new / old ratios
#   --rounds N rounds of runs (default 9)
#   --memory   also the peak RSS of a 10000-sheet run (a minute or more)
set -euo pipefail
# shellcheck source=SCRIPTDIR/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

rounds=9
memory=false
# own_flag FLAG: --memory, the one flag of this script's own.
own_flag() {
  [[ $1 == --memory ]] || return 1
  memory=true
}
read_args "$@"
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench_log=$work/log

labels=(new)
declare -A exe=([new]=$new_exe)
if [[ -n $old_exe ]]; then
  labels+=(old)
  exe[old]=$old_exe
fi

# print_pdf EXE SHEETS: the measured command; the same problems every time.
print_pdf() {
  "$1" print --type mixed-by-three --sheets "$2" --problems 40 --answers --seed 1 --pdf "$work/out.pdf"
}

# peak_rss EXE SHEETS: prints "KB SECONDS" of one run under /usr/bin/time.
peak_rss() {
  /usr/bin/time -f '%M %e' -o "$work/time" "$1" print --type mixed-by-three --sheets "$2" --problems 40 \
    --answers --seed 1 --pdf "$work/out.pdf" >>"$bench_log" 2>&1 || {
    echo "failed: $1 with $2 sheets" >&2
    tail -n 20 "$bench_log" >&2
    exit 1
  }
  cat "$work/time"
}

echo "pdf_run: mixed-by-three, 40 problems with answers, --seed 1, $rounds rounds"
for label in "${labels[@]}"; do echo "  $label: ${exe[$label]}"; done

# A first untimed run of each fills the page cache.
for label in "${labels[@]}"; do print_pdf "${exe[$label]}" 1 >>"$bench_log" 2>&1; done

declare -A t1 t200
for ((r = 0; r < rounds; r++)); do
  # Each round starts with the next program, so neither always runs first.
  for ((i = 0; i < ${#labels[@]}; i++)); do
    label=${labels[$(((r + i) % ${#labels[@]}))]}
    t1[$label]+=" $(run_ms print_pdf "${exe[$label]}" 1)"
    t200[$label]+=" $(run_ms print_pdf "${exe[$label]}" 200)"
  done
done

declare -A start per_sheet rss
echo
echo "medians in ms (min..max over the rounds)"
printf '%-10s %-22s %-24s %-11s %s\n' "" "start-up (1 sheet)" "200 sheets" "ms a sheet" "peak RSS, 200 sheets"
for label in "${labels[@]}"; do
  # shellcheck disable=SC2086  # the lists are space-separated numbers
  start[$label]=$(median ${t1[$label]})
  # shellcheck disable=SC2086
  whole=$(median ${t200[$label]})
  per_sheet[$label]=$(calc "($whole - ${start[$label]}) / 199" %.2f)
  read -r kb _ < <(peak_rss "${exe[$label]}" 200)
  rss[$label]=$kb
  # shellcheck disable=SC2086
  printf '%-10s %-22s %-24s %-11s %s MB\n' "$label" "${start[$label]} ($(spread ${t1[$label]}))" \
    "$whole ($(spread ${t200[$label]}))" "${per_sheet[$label]}" "$(calc "$kb / 1024" %.1f)"
done
if [[ -n $old_exe ]]; then
  printf '%-10s %-22s %-24s %-11s %s\n' "new / old" "$(calc "${start[new]} / ${start[old]}")" "" \
    "$(calc "${per_sheet[new]} / ${per_sheet[old]}")" "$(calc "${rss[new]} / ${rss[old]}")"
fi

if $memory; then
  echo
  echo "10000 sheets, one run each"
  declare -A big
  for label in "${labels[@]}"; do
    read -r kb seconds < <(peak_rss "${exe[$label]}" 10000)
    big[$label]=$kb
    printf '%-10s peak RSS %s MB in %s s, PDF %s MB\n' "$label" "$(calc "$kb / 1024" %.1f)" "$seconds" \
      "$(calc "$(stat -c %s "$work/out.pdf") / 1048576" %.1f)"
  done
  [[ -z $old_exe ]] || printf '%-10s peak RSS %s\n' "new / old" "$(calc "${big[new]} / ${big[old]}")"
fi
