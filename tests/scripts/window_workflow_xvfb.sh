#!/usr/bin/env bash
# The window's menus in a real X server, driven by the keyboard and the mouse
# through XTEST, printing through CUPS:
# - 設定 ▸ 印刷前にプレビュー turned on with Alt+S, V: a click opens the
#   preview, and closing it prints nothing;
# - turned off again, a click on a count of 300 asks first, はい (Y) shows its
#   progress, and 中止 (Escape) ends the run with fewer than 300 jobs and says so; until the
#   restart the default queue is one of the run's own that holds its jobs, so
#   a long run costs no conversions;
# - 設定 ▸ 解答ページを付ける, 設定 ▸ マス目を付ける and a count of 2, then Ctrl+Q
#   and a new start: the choices are kept, and a click prints 2 sheets and
#   their 2 keys, each page with the light lines of its grid.
# The program keeps its settings in a folder of this run's own.
#
# usage: window_workflow_xvfb.sh MORVELA_BINARY
# With $SHOTS_DIR set, the window with its 設定 menu open and the preview are
# left there as window.png and preview.png.
set -euo pipefail
morvela=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
start_xvfb 1280x1024x24

# --- printing through CUPS, jobs known by a user of this run's own ---
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  bash "$here/start-cups.sh" "$out_dir"
fi
export CUPS_USER=morvela-flow-${work##*.}
held=morvela-held-${work##*.}
lpadmin -p "$held" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o job-hold-until-default=indefinite 2>/dev/null
remove_held() {
  cancel -a -x "$held" 2>/dev/null || true
  lpadmin -x "$held" 2>/dev/null || true
}
trap 'remove_held; cleanup' EXIT
jobs_of_run() {  # jobs_of_run [not-completed|all] [QUEUE]: the run's job numbers
  lpstat -W "${1:-all}" -o "${2:-PDF}" 2>/dev/null | awk -v user="$CUPS_USER" '$2 == user { sub(/.*-/, "", $1); print $1 }'
}
job_count() { jobs_of_run all "${1:-PDF}" | grep -c . || true; }
queue_idle() { [[ -z $(jobs_of_run not-completed) ]]; }
pdf_of_job() {
  local files=("$out_dir"/*job_"$1".pdf)
  [[ -e ${files[0]} ]] && echo "${files[0]}"
}
# jobs_done N: the run has N jobs, none still waiting, each a readable PDF
jobs_done() {
  local job file
  [[ $(job_count) -ge $1 ]] && queue_idle || return 1
  for job in $(jobs_of_run); do
    file=$(pdf_of_job "$job") && pdfinfo "$file" >/dev/null 2>&1 || return 1
  done
}

# --- the program, its settings in a folder of the run's own ---
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/Morvela/Morvela.conf
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# click_at X Y: left click at a point of the client area, under the menu bar
click_at() {
  xdotool mousemove --sync $((win_x + $1)) $((win_y + menu_height + $2)) click 1
}
# keys_to WINDOW KEY...: keys typed into the window, given the focus first
keys_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key --delay 80 "$@"
}
kept() { grep -qx "$1" "$settings" 2>/dev/null; }  # kept LINE: the settings file holds the line
# gridded PDF: every page shows マス目's light grey lines (rendered without
# smoothing, so that the digits' own greys stay few)
gridded() {
  local pages page grey
  pages=$(pdfinfo "$1" | awk '$1 == "Pages:" { print $2 }')
  for ((page = 1; page <= pages; page++)); do
    rm -f "$work/grid.png"
    pdftoppm -r 50 -aa no -aaVector no -f "$page" -l "$page" -singlefile -png "$1" "$work/grid" || return 1
    grey=$(convert "$work/grid.png" -format %c histogram:info:- |
      awk -F'[(,)]' '$2 >= 170 && $2 <= 186 && $2 == $3 && $3 == $4 { n += $1 } END { print n + 0 }')
    ((grey > 500)) || return 1
  done
}
one_by_two=(61 65)
count_field=(458 70)

# The screen where the window and its menus lie.
grab_area() { import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 130))+$((win_x - 20))+$((win_y - 10))" +repage "$1"; }
differs_from() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) != 0 ]]; }
menu_opened() { grab_area "$work/menu.png" && differs_from "$work/menu.png" "$work/before-menu.png"; }

start_window LPDEST="$held"
[[ ! -e $settings ]] || fail "settings before any choice: $settings"

# --- 設定 ▸ 印刷前にプレビュー with the keyboard; a preview closed prints nothing ---
grab_area "$work/before-menu.png"
keys_to "$win" alt+s
until_true menu_opened || fail "Alt+S did not open the 設定 menu"
[[ -z ${SHOTS_DIR:-} ]] || convert "$work/menu.png" -crop "${WIDTH}x$HEIGHT+20+10" +repage "$SHOTS_DIR/window.png"
xdotool key v
until_true kept "previewFirst=true" || fail "印刷前にプレビュー was not turned on (settings: $(cat "$settings" 2>&1))"
click_at "${one_by_two[@]}"
preview_shown() { preview=$(window_of '^印刷プレビュー$') && [[ -n $preview ]]; }
until_true preview_shown || fail "a click with 印刷前にプレビュー on opened no preview"
if [[ -n ${SHOTS_DIR:-} ]]; then
  # Shown is not yet painted: the page is white once it is.
  page_painted() {
    xwd -silent -id "$preview" | convert xwd:- "png:$work/preview.png" &&
      [[ $(convert "$work/preview.png" -gravity center -crop 40x40+0+0 +repage -format '%[fx:mean>0.9]' info:) == 1 ]]
  }
  until_true page_painted || fail "the preview shows no page"
  cp "$work/preview.png" "$SHOTS_DIR/preview.png"
fi
keys_to "$preview" Escape
preview_gone() { [[ -z $(window_of '^印刷プレビュー$') ]]; }
until_true preview_gone || fail "Escape did not close the preview"
kill -0 "$app_pid" || fail "the program ended"
(($(job_count "$held") == 0)) || fail "closing the preview printed $(job_count "$held") jobs"
echo "preview opened with Alt+S, V and a click; closed, it printed nothing"

# --- 300 sheets, stopped with 中止 ---
keys_to "$win" alt+s
until_true menu_opened || fail "Alt+S did not open the 設定 menu"
xdotool key v
until_true kept "previewFirst=false" || fail "印刷前にプレビュー was not turned off"
click_at "${count_field[@]}"
xdotool key --delay 80 ctrl+a 3 0 0
until_true kept "sheets=300" || fail "the count did not become 300"
click_at "${one_by_two[@]}"
# 300 sheets are asked about first: Y for はい.
question_shown() { question=$(window_of '^Morvela$') && [[ -n $question ]]; }
until_true question_shown || fail "no question before 300 sheets"
keys_to "$question" y
progress_shown() { progress=$(window_of '^Morvela$') && [[ -n $progress && $progress != "$question" ]]; }
until_true progress_shown || fail "no progress for 300 sheets"
keys_to "$progress" Escape
# 中止 says how many were printed, in a box of its own.
stop_box_shown() { box=$(window_of '^Morvela$') && [[ -n $box && $box != "$progress" ]]; }
until_true stop_box_shown || fail "no box after 中止"
keys_to "$box" Return
stopped_at=$(job_count "$held")
((stopped_at >= 1 && stopped_at < 300)) || fail "中止 left $stopped_at of 300 jobs"
echo "中止 after $stopped_at of 300 sheets"

# --- choices kept after Ctrl+Q and a new start ---
keys_to "$win" alt+s
until_true menu_opened || fail "Alt+S did not open the 設定 menu"
xdotool key k
until_true kept "answerKeys=true" || fail "解答ページを付ける was not turned on"
keys_to "$win" alt+s
until_true menu_opened || fail "Alt+S did not open the 設定 menu"
xdotool key g
until_true kept "grid=true" || fail "マス目を付ける was not turned on"
click_at "${count_field[@]}"
xdotool key --delay 80 ctrl+a 2
until_true kept "sheets=2" || fail "the count did not become 2"
keys_to "$win" ctrl+q
until_true program_ended || fail "Ctrl+Q did not end the program"
wait "$app_pid" || fail "the program ended with $?"
app_pid=
start_window
before=$(job_count)
click_at "${one_by_two[@]}"
until_true jobs_done $((before + 4)) || fail "the click after the restart did not print 2 sheets and 2 keys"
four_more_jobs() { queue_idle && (($(job_count) == before + 4)); }
until_true four_more_jobs || fail "expected $((before + 4)) jobs, got $(job_count)"
for job in $(jobs_of_run | sort -n | tail -n 4); do
  gridded "$(pdf_of_job "$job")" || fail "job $job has no grid"
done
echo "after Ctrl+Q and a new start: 2 sheets with their keys and grids, as chosen before"
stop "$app_pid"
app_pid=
# A sanitizer build reports undefined behaviour without ending the program.
! grep -q 'runtime error:' "$work"/morvela-*.log || fail "the program reported undefined behaviour"
