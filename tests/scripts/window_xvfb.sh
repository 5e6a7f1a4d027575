#!/usr/bin/env bash
# The real program in its own X server. Clicks on the one-by-two and the
# mixed-by-three pictures and a double click on the two-by-two one print
# three one-page jobs through CUPS; with the
# printing service out of reach a click shows one error box titled Morvela,
# and once it is closed the window works on: the next click shows it again.
#
# usage: window_xvfb.sh MORVELA_BINARY BUTTON_PICTURE_DIR
# The window's picture is left in $WINDOW_SHOT (default ./window.png).
set -euo pipefail
morvela=$1
buttons=$2
here=$(cd "$(dirname "$0")" && pwd)
shot=${WINDOW_SHOT:-$PWD/window.png}
out_dir=${MORVELA_CUPS_PDF_DIR:-$(sed -n 's/^Out //p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)}
out_dir=${out_dir:-/var/spool/morvela-cups-pdf}
work=$(mktemp -d)
xvfb_pid=
app_pid=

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
  exit 1
}
# until CONDITION...: polls for up to a minute
until_true() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# --- an X server of our own on a free display ---
for n in $(seq 57 120); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    xdpyinfo -display ":$n" >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if xdpyinfo -display ":$n" >/dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  stop "$xvfb_pid"  # lost the display to another server: try the next
  xvfb_pid=
done
[[ -n ${DISPLAY:-} && -n $xvfb_pid ]] || fail "no X server could be started"
echo "X server on $DISPLAY"

# --- the program and its window ---
main_title='^Morvela.*2012\.12\.28$'
start_morvela() {
  "$morvela" >"$work/morvela.log" 2>&1 &
  app_pid=$!
  until_true xdotool search --onlyvisible --name "$main_title" >/dev/null 2>&1 || fail "the window did not appear"
  win=$(xdotool search --onlyvisible --name "$main_title" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [[ $WIDTH == 519 && $HEIGHT == 331 ]] || fail "window is ${WIDTH}x$HEIGHT, not 519x331"
  win_x=$X
  win_y=$Y
}
# click_at X Y [REPEAT]: left click at a point of the window
click_at() {
  xdotool mousemove --sync $((win_x + $1)) $((win_y + $2)) click --repeat "${3:-1}" --delay 60 1
}
# The sheet types' pictures, in the window's order, where they lie and the
# middles of those that are clicked. The pictures are named after the types.
types=(one-by-two two-by-two three-by-two mixed-by-two mixed-by-three)
places=("24 22" "128 22" "225 22" "24 127" "24 228")
one_by_two=(61 65)
two_by_two=(165 65)
three_by_two=(274 65)
mixed_by_three=(174 271)

grab_window() { xwd -silent -id "$win" | convert xwd:- "png:$1"; }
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
    [[ $diff == 0 ]] || { echo "the ${types[$i]} picture differs in $diff pixels" >&2; return 1; }
  done
}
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
queue_empty() { [[ -z $(lpstat -o 2>/dev/null) ]]; }
until_true queue_empty || fail "the print queue does not empty: $(lpstat -o)"
ls -1 "$out_dir" >"$work/before" 2>/dev/null || true
new_pdfs() { ls -1 "$out_dir" 2>/dev/null | grep -vxF -f "$work/before" | grep '\.pdf$' || true; }
complete_pdfs() {  # complete_pdfs N: N new PDFs, each readable
  local files
  files=$(new_pdfs)
  [[ $(grep -c . <<<"$files") -ge $1 ]] || return 1
  while read -r f; do pdfinfo "$out_dir/$f" >/dev/null 2>&1 || return 1; done <<<"$files"
}

start_morvela
grab_window "$work/start.png"
looks_normal "$work/start.png" || fail "the pictures do not show their normal faces at start"
click_at "${one_by_two[@]}"
until_true complete_pdfs 1 || fail "no job from one-by-two in $out_dir"
click_at "${mixed_by_three[@]}"
until_true complete_pdfs 2 || fail "no job from mixed-by-three in $out_dir"
click_at "${two_by_two[@]}" 2
until_true complete_pdfs 3 || fail "no job from the double click on two-by-two in $out_dir"
# A second job of the double click would have been sent right after the
# third: let the queue empty once more before counting.
until_true queue_empty || fail "the print queue does not empty"
[[ $(new_pdfs | grep -c .) == 3 ]] || fail "expected 3 jobs, got: $(new_pdfs | tr '\n' ' ')"
while read -r f; do
  pages=$(pdfinfo "$out_dir/$f" | sed -n 's/^Pages: *//p')
  [[ $pages == 1 ]] || fail "$f has $pages pages, not 1"
  [[ -s $out_dir/$f ]] || fail "$f is empty"
done <<<"$(new_pdfs)"
echo "three one-page jobs: $(new_pdfs | tr '\n' ' ')"

grab_window "$shot"
looks_normal "$shot" || fail "the pictures did not come back after printing"
[[ $(convert "$shot" -format '%[pixel:p{5,5}]' info:) == "srgb(0,0,128)" ]] || fail "the window is not navy"
(($(pixels_of "$shot" 32x16+384+60 "$light") > 20)) || fail "the count label shows no white text"
(($(pixels_of "$shot" 32x20+367+104 "$light") > 20)) || fail "the name check box shows no white text"
(($(pixels_of "$shot" 135x13+372+298 "$yellowish") > 20)) || fail "the version label shows no yellow text"
(($(pixels_of "$shot" 32x16+384+60 "$yellowish") == 0)) || fail "the count label is not white"
stop "$app_pid"
app_pid=

# --- the printing service out of reach ---
box_count() { xdotool search --onlyvisible --name '^Morvela$' 2>/dev/null | grep -c . || true; }
export CUPS_SERVER=$work/nothing-listens-here.sock
start_morvela
for picture in one_by_two three_by_two; do
  declare -n at=$picture
  click_at "${at[@]}"
  until_true test "$(box_count)" -ge 1 || fail "no error box after a click on $picture"
  [[ $(box_count) == 1 ]] || fail "$(box_count) error boxes after a click on $picture"
  xdotool key Return
  until_true test "$(box_count)" == 0 || fail "Return did not close the error box"
  grab_window "$work/after-failure.png"
  looks_normal "$work/after-failure.png" || fail "a picture stays pressed after the failure on $picture"
done
kill -0 "$app_pid" || fail "the program ended"
[[ $(new_pdfs | grep -c .) == 3 ]] || fail "a job was printed without a printing service"
echo "one error box a click, closed with Return, the window usable again"
