#!/usr/bin/env bash
# The real window resized in the middle of an exercise, smaller twice and back to the whole
# screen: each time the window is drawn whole at its new size (its far corner is the skin's,
# not black), the exercise goes on, and the finished exercise is written to the statistics.
# Usage: resize.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"
screen_w=1920
screen_h=1080

# The colour of one pixel of the screen, as ImageMagick names it.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n1 | awk '{print $3}'; }
pixel_lit() { local c; c=$(pixel "$1" "$2"); [ -n "$c" ] && [ "$c" != "#000000" ]; }
window_is() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
  [ "${WIDTH:-0}" -eq "$1" ] && [ "${HEIGHT:-0}" -eq "$2" ]
}

# Resizes the window and waits until it is drawn whole at that size; keeps a screenshot.
resize_to() {
  xdotool windowsize "$win" "$1" "$2"
  wait_until "the window at $1 x $2" 30 window_is "$1" "$2"
  wait_until "the far corner of the $1 x $2 window drawn" 30 pixel_lit $(($1 - 1)) $(($2 - 1))
  rm -f "$work/look"
  wait_screen_settles "the window redrawn at $1 x $2" 30
  import -window root "$build_dir/xvfb_resize_$1x$2.png" || fail "no screenshot"
  echo "screenshot: $build_dir/xvfb_resize_$1x$2.png"
}

require_tools
prepare_tree
start_sentence_exercise
# "Мама " typed at the whole screen's size (м=v, а=f, space).
xdotool key --delay 80 shift+v f v f space
# Smaller within the normal picture set, then down to the small set's size.
resize_to 1600 900
resize_to 1024 768
# "мыла " typed in the small window.
xdotool key --delay 80 v s k f space
resize_to "$screen_w" "$screen_h"
xdotool key --delay 80 h f v e slash
wait_result
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the exercise"

close_after_one_exercise
echo "PASS"
