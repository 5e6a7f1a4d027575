# Sourced by the Xvfb tests: a work folder, the cups-pdf output folder, the
# processes a test starts and stops, waits for events, and an X server of
# the test's own. Expects `set -euo pipefail`.

out_dir=${MORVELA_CUPS_PDF_DIR:-$(sed -n 's/^Out //p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)}
out_dir=${out_dir:-/var/spool/morvela-cups-pdf}
work=$(mktemp -d)
xvfb_pid=
app_pid=
app_log=
runs=0
# Seconds for one awaited event: far more than any takes.
limit=${MORVELA_XVFB_WAIT:-120}

stop() {  # stop PID: ends one process this script started
  [[ -n $1 ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$app_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [[ -s $log ]] || continue
    echo "--- ${log##*/}" >&2
    tail -n 40 "$log" >&2
  done
  exit 1
}
# until_true CONDITION...: polls the condition until it holds, for at most
# $limit seconds of wall time
until_true() {
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# start_xvfb SCREEN: an X server of our own (SCREEN such as 1024x768x24).
# Xvfb takes the first free display itself and writes its number once it
# accepts connections: no other run can slip in between choosing a display
# and claiming it. -noreset: by default the server resets when its last
# client leaves, and refuses the next program while it does, as when a
# program starts right after the one before was stopped.
start_xvfb() {
  exec {display_fd}< <(exec Xvfb -displayfd 1 -noreset -screen 0 "$1" -nolisten tcp 2>"$work/xvfb.log")
  xvfb_pid=$!
  read -r -t "$limit" -u "$display_fd" display || fail "no X server could be started"
  export DISPLAY=":$display"
  echo "X server on $DISPLAY"
}
