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

# --- the program: $morvela, set by the test ---
main_title='^Morvela.*2012\.12\.28$'
window_of() {  # window_of TITLE: the program's visible window with that title
  xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n 1
}
main_window_shown() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
  win=$(window_of "$main_title")
  [[ -n $win ]]
}
# start_window [NAME=VALUE...]: starts the program with that environment and
# waits for its main window ($win): a menu bar over the client area of
# 519 x 331, at win_x, win_y, the menu bar menu_height high.
start_window() {
  app_log=$work/morvela-$((++runs)).log
  env "$@" "$morvela" >"$app_log" 2>&1 &
  app_pid=$!
  until_true main_window_shown || fail "the window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  menu_height=$((HEIGHT - 331))
  [[ $WIDTH == 519 && $menu_height -gt 0 && $menu_height -lt 60 ]] ||
    fail "window is ${WIDTH}x$HEIGHT, not a menu bar over 519x331"
  win_x=$X
  win_y=$Y
}
