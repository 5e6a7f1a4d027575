#!/usr/bin/env bash
# The real program in its own X server. Clicks on the one-by-two and the
# mixed-by-three pictures and a double click on the two-by-two one print
# three one-page jobs through CUPS; with the printing service out of reach a
# click shows one error box titled Morvela, and once it is closed the window
# works on: the next click shows it again.
#
# Other runs may share the machine: this one has an X server of its own and
# knows its print jobs by a CUPS user name of its own, so it neither sees
# another run's windows nor counts another run's PDFs. Every wait is for an
# event, polled against a deadline that a sanitizer build on a busy machine
# stays well inside.
#
# usage: window_xvfb.sh MORVELA_BINARY BUTTON_PICTURE_DIR
# The window's picture is left in $WINDOW_SHOT (default ./window.png).
set -euo pipefail
morvela=$1
buttons=$2
here=$(cd "$(dirname "$0")" && pwd)
shot=${WINDOW_SHOT:-$PWD/window.png}
# shellcheck source=xvfb_session.sh
source "$here/xvfb_session.sh"
start_xvfb 1024x768x24

# --- the program and its window ---
# start_morvela [NAME=VALUE...]: the program with that environment, until
# its window shows its pictures
start_morvela() {
  start_window "$@"
  # Shown is not yet painted.
  until_true shows_normal "$work/start.png" || fail "the pictures do not show their normal faces at start: $(differs)"
}
# stop_morvela: ends the program; a sanitizer build must have found nothing
# (undefined behaviour is reported without ending the program)
stop_morvela() {
  stop "$app_pid"
  app_pid=
  ! grep -q 'runtime error:' "$app_log" || fail "the program reported undefined behaviour"
}
# click_at X Y [REPEAT]: left click at a point of the window
click_at() {
  xdotool mousemove --sync $((win_x + $1)) $((win_y + menu_height + $2)) click --repeat "${3:-1}" --delay 60 1
}
# The sheet types' pictures, in the window's order, where they lie and the
# middles of those that are clicked. The pictures are named after the types.
types=(one-by-two two-by-two three-by-two mixed-by-two mixed-by-three)
places=("24 22" "128 22" "225 22" "24 127" "24 228")
one_by_two=(61 65)
two_by_two=(165 65)
three_by_two=(274 65)
mixed_by_three=(174 271)

grab_window() { xwd -silent -id "$win" | convert xwd:- -crop "519x331+0+$menu_height" +repage "png:$1"; }
# looks_normal SHOT: every picture shows its normal face, pixel for pixel
looks_normal() {
  local i picture left top size diff
  for i in "${!types[@]}"; do
    picture=$buttons/${types[$i]}.png
    [[ -f $picture ]] || { echo "no picture $picture" >&2; return 1; }
    read -r left top <<<"${places[$i]}"
    size=$(identify -format '%wx%h' "$picture")
    convert "$1" -crop "$size+$left+$top" +repage "png:$work/crop.png"
    diff=$(compare -metric AE "$work/crop.png" "$picture" null: 2>&1 || true)
    [[ $diff == 0 ]] || { echo "the ${types[$i]} picture differs in $diff pixels" >"$work/looks.txt"; return 1; }
  done
}
# shows_normal SHOT: grabs the window into SHOT and looks at it; what
# differed last is in looks.txt
shows_normal() { grab_window "$1" && looks_normal "$1"; }
differs() { cat "$work/looks.txt" 2>/dev/null || echo "the window could not be grabbed"; }
# pixels_of SHOT GEOMETRY TEST: how many pixels of the box pass the test (an
# fx expression over r, g, b from 0 to 1); text is anti-aliased, so the
# tests ask for colours near white or yellow, not for the pure colours.
pixels_of() {
  convert "$1" -crop "$2" +repage -fx "$3" -format '%[fx:round(mean*w*h)]' info:
}
light='r>0.6 && g>0.6 && b>0.6'
yellowish='r>0.5 && g>0.5 && b<0.35'

# --- printing through CUPS ---
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  bash "$here/start-cups.sh" "$out_dir"
fi
# The jobs of this run, known by their user; cups-pdf names each file after
# its job number.
export CUPS_USER=morvela-xvfb-${work##*.}
jobs_of_run() {  # jobs_of_run [not-completed|all]: the run's job numbers
  lpstat -W "${1:-all}" -o PDF 2>/dev/null | awk -v user="$CUPS_USER" '$2 == user { sub(/.*-/, "", $1); print $1 }'
}
pdf_of_job() {  # pdf_of_job N: the file job N printed, if there is one yet
  local files=("$out_dir"/*job_"$1".pdf)
  [[ -e ${files[0]} ]] && echo "${files[0]}"
}
# jobs_done N: the run has N jobs, none still waiting, each a readable PDF
jobs_done() {
  local job file
  [[ $(jobs_of_run | grep -c .) -ge $1 && -z $(jobs_of_run not-completed) ]] || return 1
  for job in $(jobs_of_run); do
    file=$(pdf_of_job "$job") && pdfinfo "$file" >/dev/null 2>&1 || return 1
  done
}
job_count() { jobs_of_run | grep -c . || true; }

start_morvela
click_at "${one_by_two[@]}"
until_true jobs_done 1 || fail "no job from one-by-two in $out_dir"
click_at "${mixed_by_three[@]}"
until_true jobs_done 2 || fail "no job from mixed-by-three in $out_dir"
click_at "${two_by_two[@]}" 2
until_true jobs_done 3 || fail "no job from the double click on two-by-two in $out_dir"
# A second job of the double click would have been sent right after the
# third: the program is idle once its window is enabled again, and the
# window only shows its normal pictures then.
until_true shows_normal "$shot" || fail "the pictures did not come back after printing: $(differs)"
until_true jobs_done 3 || fail "the jobs did not finish"
(($(job_count) == 3)) || fail "expected 3 jobs, got: $(jobs_of_run | tr '\n' ' ')"
for job in $(jobs_of_run); do
  file=$(pdf_of_job "$job") || fail "no PDF for job $job"
  pages=$(pdfinfo "$file" | sed -n 's/^Pages: *//p')
  [[ $pages == 1 ]] || fail "$file has $pages pages, not 1"
done
echo "three one-page jobs: $(jobs_of_run | tr '\n' ' ')"

[[ $(convert "$shot" -format '%[pixel:p{5,5}]' info:) == "srgb(0,0,128)" ]] || fail "the window is not navy"
(($(pixels_of "$shot" 32x16+384+60 "$light") > 20)) || fail "the count label shows no white text"
(($(pixels_of "$shot" 32x20+367+104 "$light") > 20)) || fail "the name check box shows no white text"
(($(pixels_of "$shot" 135x13+372+298 "$yellowish") > 20)) || fail "the version label shows no yellow text"
(($(pixels_of "$shot" 32x16+384+60 "$yellowish") == 0)) || fail "the count label is not white"
stop_morvela

# --- the printing service out of reach ---
box_count() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Morvela$' 2>/dev/null | grep -c . || true; }
box_shown() { (($(box_count) >= 1)); }
no_box() { (($(box_count) == 0)); }
start_morvela CUPS_SERVER="$work/nothing-listens-here.sock"
for picture in one_by_two three_by_two; do
  declare -n at=$picture
  click_at "${at[@]}"
  until_true box_shown || fail "no error box after a click on $picture"
  [[ $(box_count) == 1 ]] || fail "$(box_count) error boxes after a click on $picture"
  xdotool key Return
  until_true no_box || fail "Return did not close the error box"
  until_true shows_normal "$work/after-failure.png" ||
    fail "a picture stays pressed after the failure on $picture: $(differs)"
done
kill -0 "$app_pid" || fail "the program ended"
stop_morvela
(($(job_count) == 3)) || fail "a job was printed without a printing service"
echo "one error box a click, closed with Return, the window usable again"
