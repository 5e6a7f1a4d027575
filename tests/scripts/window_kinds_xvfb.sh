#!/usr/bin/env bash
# ファイル ▸ ほかの筆算プリント… in a real X server, driven by the keyboard
# through XTEST, printing through CUPS:
# - Alt+F, O opens the dialog on its first kind, 2けた＋2けた;
# - the arrows pass over the heading ひき算 to 3けた－3けた; Tab, End and Up
#   choose 0をこえるくり下がり; Tab to 枚数 for 2, Tab Tab Space for 答え,
#   Tab to the counts and Left for ８題（大きな字）; Return prints;
# - two jobs of one page each, every answer strip with eight answers;
# - the settings keep the kind, its level and count, and 枚数 and 答え.
# The program keeps its settings in a folder of this run's own.
#
# usage: window_kinds_xvfb.sh MORVELA_BINARY
# With $SHOTS_DIR set, the dialog is left there as kinds.png.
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
export CUPS_USER=morvela-kinds-${work##*.}
jobs_of_run() {  # jobs_of_run [not-completed|all]: the run's job numbers
  lpstat -W "${1:-all}" -o PDF 2>/dev/null | awk -v user="$CUPS_USER" '$2 == user { sub(/.*-/, "", $1); print $1 }'
}
job_count() { jobs_of_run all | grep -c . || true; }
pdf_of_job() {
  local files=("$out_dir"/*job_"$1".pdf)
  [[ -e ${files[0]} ]] && echo "${files[0]}"
}
# jobs_done N: the run has N jobs, none still waiting, each a readable PDF
jobs_done() {
  local job file
  [[ $(job_count) -ge $1 && -z $(jobs_of_run not-completed) ]] || return 1
  for job in $(jobs_of_run); do
    file=$(pdf_of_job "$job") && pdfinfo "$file" >/dev/null 2>&1 || return 1
  done
}

# --- the program, its settings in a folder of the run's own ---
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/Morvela/Morvela.conf
kept() { grep -qx "$1" "$settings" 2>/dev/null; }  # kept LINE: the settings file holds the line
keys_to() {  # keys_to WINDOW KEY...: keys typed into the window, given the focus first
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key --delay 80 "$@"
}

start_window LPDEST=PDF
keys_to "$win" alt+f
dialog_shown() { dialog=$(window_of '^ほかの筆算プリント$') && [[ -n $dialog ]]; }
xdotool key o
until_true dialog_shown || fail "Alt+F, O opened no ほかの筆算プリント dialog"
# 3けた＋2けた, 3けた＋3けた, 4けた＋3けた, 4けた＋4けた, over ひき算 to 2けた－2けた,
# 3けた－2けた, 3けた－3けた.
keys_to "$dialog" Down Down Down Down Down Down Down Tab End Up Tab ctrl+a 2 Tab Tab space Tab Left
if [[ -n ${SHOTS_DIR:-} ]]; then
  xwd -silent -id "$dialog" | convert xwd:- "$SHOTS_DIR/kinds.png"
fi
before=$(job_count)
keys_to "$dialog" Return
until_true jobs_done $((before + 2)) || fail "Return printed no 2 sheets (jobs: $(job_count), before: $before)"
(($(job_count) == before + 2)) || fail "expected $((before + 2)) jobs, got $(job_count)"
for job in $(jobs_of_run | tail -n 2); do
  file=$(pdf_of_job "$job")
  pages=$(pdfinfo "$file" | sed -n 's/^Pages: *//p')
  [[ $pages == 1 ]] || fail "job $job has $pages pages"
  # The answer strip: the answers are the page's only text.
  answers=$(pdftotext "$file" - | grep -oE '[0-9]+' | grep -c . || true)
  [[ $answers == 8 ]] || fail "job $job shows $answers answers, not 8: $(pdftotext "$file" - | tr '\n' ' ')"
done
for line in type=sub-3-3 level=across-zero problems=8 sheets=2 answers=true; do
  kept "$line" || fail "the settings do not keep $line: $(cat "$settings" 2>&1)"
done
echo "ほかの筆算プリント from the keyboard: 2 sheets of sub-3-3 across-zero with 8 problems and their answers"
stop "$app_pid"
app_pid=
! grep -q 'runtime error:' "$work"/morvela-*.log || fail "the program reported undefined behaviour"
