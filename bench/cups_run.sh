#!/usr/bin/env bash
# Printing through the system's CUPS scheduler: the wall time of
# `morvela print --type mixed-by-three --sheets 20 --problems 40 --answers
# --printer PDF` beside 20 `lp -d PDF` submissions of one finished sheet (made
# once by morvela with --pdf), and of an OLD morvela when given. Between
# measurements the queue is left to empty, so no run feeds on another's work.
# Rounds are interleaved; figures are medians. "printed" is the time until the
# queue was empty again (polled every 50 ms). Other jobs on the queue spoil
# the run: run it on a quiet scheduler.
#
# IPP requests a sheet are counted once for each contender on a private
# scheduler that logs every request (the system one logs only job operations
# by default, and changing that would mean restarting it): its queue has the
# same PPD as PDF and prints to /dev/null.
#
# With --private the times are taken on such a scheduler too, started for
# the bench and left to itself between runs: the machine's own scheduler is
# not used at all, and other jobs on it spoil nothing. Its queue runs the
# same filters, into /dev/null, so its ratios are of the same kind.
#
# usage: cups_run.sh [--rounds N] [--private] [MORVELA [OLD]]
#   MORVELA    the program to measure (default build/app/morvela)
#   OLD        an older build to compare against: prints new / old ratios
#   --rounds N rounds of runs (default 5)
#   --private  time on a private scheduler instead of the system's
set -euo pipefail
# shellcheck source=SCRIPTDIR/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

queue=PDF
sheets=20
rounds=5
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
private_times=false
# own_flag FLAG: --private, the one flag of this script's own.
own_flag() {
  [[ $1 == --private ]] || return 1
  private_times=true
}
read_args "$@"

work=$(mktemp -d)
# The filters of a private scheduler run as lp: they read the spooled
# sheets and write their own temporary files under it.
chmod 755 "$work"
private_pid=
cleanup() {
  stop "$private_pid"
  rm -rf "$work"
}
trap cleanup EXIT
bench_log=$work/log

# start_private DIR: a scheduler of its own in DIR that logs every request.
start_private() {
  local dir=$1
  rm -f "$dir/cupsd.sock"
  /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >>"$bench_log" 2>&1 &
  private_pid=$!
  for _ in $(seq 100); do
    # Connecting sends no request, so this leaves nothing in the log.
    CUPS_SERVER=$dir/cupsd.sock lpstat -r 2>/dev/null | grep -q "is running" && return 0
    kill -0 "$private_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the private scheduler did not start" >&2
  exit 1
}
# stop_private: ends the private scheduler; its log is complete once it has exited.
stop_private() {
  kill "$private_pid"
  wait "$private_pid" || true
  private_pid=
}
# setup_private DIR: the private scheduler's files, with a queue $queue like
# the system's that prints to /dev/null.
setup_private() {
  local dir=$1 sub
  for sub in spool cache state tmp log; do mkdir -p "$dir/$sub"; done
  chmod 1777 "$dir/tmp"
  printf '%s\n' "Listen $dir/cupsd.sock" "Browsing No" "LogLevel warn" "AccessLogLevel all" "FileDevice Yes" \
    "<Location />" "  Order allow,deny" "  Allow all" "</Location>" >"$dir/cupsd.conf"
  printf '%s\n' "ServerRoot $dir" "RequestRoot $dir/spool" "CacheDir $dir/cache" "StateDir $dir/state" \
    "TempDir $dir/tmp" "ErrorLog $dir/log/error_log" "AccessLog $dir/log/access_log" \
    "PageLog $dir/log/page_log" >"$dir/cups-files.conf"
  start_private "$dir"
  # As tests/scripts/start-cups.sh sets up the system's; a sheet whose
  # filters fail is dropped rather than stopping the queue.
  # Named, not taken from the environment: the machine's own scheduler
  # must never be set up by the bench.
  CUPS_SERVER=$dir/cupsd.sock lpadmin -p "$queue" -E -v file:///dev/null -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo -o printer-error-policy=abort-job >>"$bench_log" 2>&1
  stop_private
}

if $private_times; then
  # One scheduler for every timed run, so that none pays for starting it.
  setup_private "$work/cupsd-times"
  start_private "$work/cupsd-times"
  export CUPS_SERVER=$work/cupsd-times/cupsd.sock
else
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    bash "$bench_root/tests/scripts/start-cups.sh"
  fi
  lpstat -p "$queue" >/dev/null 2>&1 || { echo "CUPS has no queue $queue" >&2; exit 1; }
fi

queue_empty() { [[ -z $(lpstat -o "$queue" 2>/dev/null) ]]; }
# wait_queue_empty: polls for up to two minutes.
wait_queue_empty() {
  for _ in $(seq 2400); do
    queue_empty && return 0
    sleep 0.05
  done
  echo "the queue $queue did not empty in two minutes: $(lpstat -o "$queue" | head -n 3)" >&2
  exit 1
}

print_morvela() {
  "$1" print --type mixed-by-three --sheets "$sheets" --problems 40 --answers --seed 1 --printer "$queue"
}
print_lp() {
  for ((k = 0; k < sheets; k++)); do lp -s -d "$queue" -t morvela-bench-lp "$work/sheet.pdf"; done
}

labels=(new)
declare -A run_of=([new]="print_morvela $new_exe")
if [[ -n $old_exe ]]; then
  labels+=(old)
  run_of[old]="print_morvela $old_exe"
fi
labels+=(lp)
run_of[lp]=print_lp

"$new_exe" print --type mixed-by-three --sheets 1 --problems 40 --answers --seed 1 --pdf "$work/sheet.pdf" \
  >>"$bench_log" 2>&1

scheduler=$($private_times && echo "a private scheduler" || echo "the system's scheduler")
echo "cups_run: $sheets sheets of mixed-by-three, 40 problems with answers, --seed 1, queue $queue on $scheduler, $rounds rounds"
for label in "${labels[@]}"; do echo "  $label: ${run_of[$label]}"; done

wait_queue_empty
declare -A sent printed
for ((r = 0; r < rounds; r++)); do
  # Each round starts with the next contender, so none always runs first.
  for ((i = 0; i < ${#labels[@]}; i++)); do
    label=${labels[$(((r + i) % ${#labels[@]}))]}
    t0=$(now_us)
    # shellcheck disable=SC2086  # the command is a function name and a path
    sent[$label]+=" $(run_ms ${run_of[$label]})"
    wait_queue_empty
    printed[$label]+=" $(us_to_ms $(($(now_us) - t0)))"
  done
done

declare -A med
echo
echo "medians in ms (min..max over the rounds)"
printf '%-14s %-24s %-11s %s\n' "" "submitted" "ms a sheet" "printed"
for label in "${labels[@]}"; do
  # shellcheck disable=SC2086  # the lists are space-separated numbers
  med[$label]=$(median ${sent[$label]})
  # shellcheck disable=SC2086
  printf '%-14s %-24s %-11s %s\n' "$label" "${med[$label]} ($(spread ${sent[$label]}))" \
    "$(calc "${med[$label]} / $sheets")" "$(median ${printed[$label]}) ($(spread ${printed[$label]}))"
done
printf '%-14s %s\n' "new / lp" "$(calc "${med[new]} / ${med[lp]}")"
[[ -z $old_exe ]] || printf '%-14s %s\n' "new / old" "$(calc "${med[new]} / ${med[old]}")"
if $private_times; then
  stop_private
  unset CUPS_SERVER
fi

echo
echo "IPP requests a sheet (a private scheduler logging every request, one run each)"
for label in "${labels[@]}"; do
  dir=$work/cupsd-$label
  export CUPS_SERVER=$dir/cupsd.sock
  setup_private "$dir"
  before=$(wc -l <"$dir/log/access_log")
  start_private "$dir"
  # shellcheck disable=SC2086  # the command is a function name and a path
  ${run_of[$label]} >>"$bench_log" 2>&1
  stop_private
  unset CUPS_SERVER
  tail -n +$((before + 1)) "$dir/log/access_log" >"$work/requests-$label"
  total=$(grep -c . "$work/requests-$label" || true)
  by_operation=$(awk '{ print $(NF - 1) }' "$work/requests-$label" | sort | uniq -c | sort -rn |
    awk -v n="$sheets" '{ printf "%s%s %.2f", sep, $2, $1 / n; sep = ", " }')
  printf '%-14s %s%s\n' "$label" "$(calc "$total / $sheets")" "${by_operation:+ ($by_operation)}"
done
