#!/usr/bin/env bash
# The window printing through a printing service of this run's own: a
# private cupsd on a socket of its own, never the machine's scheduler, with
# the queue "Slow", whose printer takes the first job and never finishes it:
# the jobs after it wait in the queue.
# - A click for many sheets asks first; はい (Y) prints, and 中止 (Escape)
#   withdraws every job of the run the printer has not begun: the queue then
#   holds only the job it has begun.
# - With "Slow" kept from an earlier start and the service silent (the
#   scheduler stopped with SIGSTOP: it takes connections and says nothing),
#   a click fails with a box and prints nothing, and the choice is kept; with
#   the service back, the next click prints on "Slow".
# The figures (how long the silent service kept the click) are printed.
#
# usage: window_service_xvfb.sh MORVELA_BINARY
set -euo pipefail
morvela=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
start_xvfb 1280x1024x24

# --- the private scheduler ---
# Its filters run as an unprivileged user, who must reach the spool.
chmod 755 "$work"
root=$work/cupsd
socket=$root/cupsd.sock
mkdir -p "$root"/{spool,cache,state,tmp,log,ppd,bin/backend}
for part in filter daemon cgi-bin notifier monitor driver; do
  [[ ! -e /usr/lib/cups/$part ]] || ln -s "/usr/lib/cups/$part" "$root/bin/$part"
done
# The printer: reads nothing and never ends. Mode 0700: run as the
# scheduler's own user, who can reach it.
cat >"$root/bin/backend/never" <<'EOF'
#!/bin/sh
[ $# -gt 0 ] || { echo 'direct never "Unknown" "A printer that never finishes"'; exit 0; }
exec tail -f /dev/null
EOF
chmod 700 "$root/bin/backend/never"
# MaxJobs 0: the run's jobs wait in the queue, however many.
cat >"$root/cupsd.conf" <<EOF
Listen $socket
Browsing No
LogLevel warn
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$root/cups-files.conf" <<EOF
ServerRoot $root
ServerBin $root/bin
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
EOF
/usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
cupsd_pid=$!
stop_scheduler() {
  [[ -n $cupsd_pid ]] || return 0
  kill -CONT "$cupsd_pid" 2>/dev/null || true
  stop "$cupsd_pid"
}
trap 'stop_scheduler; cleanup' EXIT
private() { CUPS_SERVER=$socket "$@"; }
scheduler_up() { private lpstat -r 2>/dev/null | grep -q "is running"; }
until_true scheduler_up || fail "the private scheduler did not start ($(cat "$root/log/error_log" 2>/dev/null))"
private lpadmin -p Slow -E -v never:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
  fail "no queue Slow: $(tail -n 5 "$root/log/error_log" 2>/dev/null)"
private lpadmin -d Slow

# job_count [not-completed|completed|all]: the queue's jobs in that state
job_count() { private lpstat -W "${1:-all}" -o Slow 2>/dev/null | grep -c . || true; }
# The job the printer has begun: lpq ranks it "active".
begun_count() { private lpq -P Slow 2>/dev/null | grep -c '^active' || true; }

# --- the program, its settings in a folder of the run's own ---
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/Morvela/Morvela.conf
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
click_at() {  # click_at X Y: a left click at a point of the client area
  xdotool mousemove --sync $((win_x + $1)) $((win_y + menu_height + $2)) click 1
}
keys_to() {  # keys_to WINDOW KEY...: keys typed into the window, given the focus first
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key --delay 80 "$@"
}
kept() { grep -qx "$1" "$settings" 2>/dev/null; }
one_by_two=(61 65)
count_field=(458 70)
set_count() {
  click_at "${count_field[@]}"
  xdotool key --delay 80 ctrl+a $(echo "$1" | sed 's/./& /g')
  until_true kept "sheets=$1" || fail "the count did not become $1"
}
# box_other_than WINDOW: a window titled Morvela that is not that one ($box)
box_other_than() { box=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Morvela$' | grep -vx "${1:-none}" | head -n 1) && [[ -n $box ]]; }
gone() { ! xdotool search --all --onlyvisible --pid "$app_pid" --name '^Morvela$' | grep -qx "$1"; }

start_window CUPS_SERVER="$socket"

# --- many sheets: asked first, then stopped with 中止 ---
# A sheet takes the service one request: enough of them that the run is
# still printing when the progress is seen and 中止 pressed.
many=3000
set_count "$many"
click_at "${one_by_two[@]}"
until_true box_other_than || fail "no question before $many sheets"
question=$box
(($(job_count all) == 0)) || fail "printed before the answer"
keys_to "$question" y
until_true gone "$question" || fail "はい did not close the question"
until_true box_other_than || fail "no progress for $many sheets"
progress=$box
keys_to "$progress" Escape
until_true box_other_than "$progress" || fail "no box after 中止"
keys_to "$box" Return
handed=$(job_count all)
((handed >= 1 && handed < many)) || fail "中止 left $handed of $many jobs handed over"
one_begun() { (($(begun_count) == 1)); }
until_true one_begun || fail "the printer began no job: $(private lpq -P Slow)"
waiting=$(job_count not-completed)
((waiting == 1)) || fail "中止 left $waiting jobs in the queue, not only the one begun: $(private lpq -P Slow)"
withdrawn=$(job_count completed)
echo "中止 after $handed of $many sheets: $withdrawn withdrawn, $waiting begun and left in the queue"

# --- the kept printer while the service is silent ---
keys_to "$win" ctrl+q
until_true program_ended || fail "Ctrl+Q did not end the program"
wait "$app_pid" || fail "the program ended with $?"
app_pid=
printf '[printer]\nqueue=Slow\n' >>"$settings"
kill -STOP "$cupsd_pid"
start_window CUPS_SERVER="$socket"
set_count 1
started=$SECONDS
click_at "${one_by_two[@]}"
until_true box_other_than || fail "no box while the printing service is silent"
echo "the silent service kept the click $((SECONDS - started)) s before the box"
keys_to "$box" Return
until_true gone "$box" || fail "the box did not close"
kill -CONT "$cupsd_pid"
kept "queue=Slow" || fail "the kept printer was dropped: $(cat "$settings")"
(($(job_count all) == handed)) || fail "printed while the service was silent"
click_at "${one_by_two[@]}"
one_more() { (($(job_count all) == handed + 1)); }
until_true one_more || fail "with the service back, the click printed no job on Slow ($(job_count all) jobs)"
echo "the kept printer stayed through the silence and printed once the service was back"
stop "$app_pid"
app_pid=
! grep -q 'runtime error:' "$work"/morvela-*.log || fail "the program reported undefined behaviour"
