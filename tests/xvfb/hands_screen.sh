#!/usr/bin/env bash
# A user created on the real window and Enter on its ready screen: a new learner's first lesson
# shows where the hands go, which is drawn again whole when the window changes size, and Enter
# there goes on to the countdown and the typing. F4 on the ready screen shows it again and Enter
# returns; the options file then records that it was seen. Screenshots of it at 1920 x 1080 and
# 1024 x 768 go to /tmp/hands-*.png.
# Usage: hands_screen.sh <run tree dir> <build dir>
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

# Resizes the window, waits until it is drawn whole at that size and keeps a screenshot of it.
resize_to() {
  xdotool windowsize "$win" "$1" "$2"
  wait_until "the window at $1 x $2" 30 window_is "$1" "$2"
  wait_until "the far corner of the $1 x $2 window drawn" 30 pixel_lit $(($1 - 1)) $(($2 - 1))
  rm -f "$work/look"
  wait_screen_settles "the hands' screen redrawn at $1 x $2" 30
  import -window root -crop "$1x$2+0+0" "/tmp/hands-$1x$2.png" || fail "no screenshot"
  echo "screenshot: /tmp/hands-$1x$2.png"
}

require_tools
prepare_tree
start_xvfb
start_app
wait_window
wait_painted
focus_window "$win" "the program's window"

# A new user, "Анна" (А = shift+f, н = y, а = f), opened: a new user begins in lessons.
mark_screen
press Return
wait_screen_changes "the new user's screen after Enter"
mark_screen
press --delay 80 shift+f y y f
wait_screen_changes "the typed name"
mark_screen
press Return
wait_screen_changes "the list with the new user"
list_foot=$(foot_sum)
press Return
wait_until "the new user's ready screen (its help lines)" 30 foot_is_not "$list_foot"
rm -f "$work/look"
wait_screen_settles "the ready screen drawn" 30
ready_foot=$(foot_sum)

# Enter: the first time in lessons, the question whether to take the placement exercise;
# Н (the Y key) declines it, and the hands' screen comes, with its own help line where the
# ready screen had its commands.
press Return
wait_for_window "the placement question after Enter" '^Уроки$'
wait_until "the question to take the keyboard" 30 has_focus "$found"
press y
wait_window_gone "the placement question to close after Н" '^Уроки$'
wait_until "the hands' screen after Enter (its help line)" 30 foot_is_not "$ready_foot"
rm -f "$work/look"
wait_screen_settles "the hands' screen drawn" 30
hands_foot=$(foot_sum)
"$probe" keep "$work/hands.ppm" || fail "cannot read the screen"
screenshot "/tmp/hands-${screen_w}x${screen_h}.png" || fail "no screenshot"
echo "screenshot: /tmp/hands-${screen_w}x${screen_h}.png"
resize_to 1024 768
resize_to "$screen_w" "$screen_h"
wait_until "the hands' screen drawn again as before the resizes" 30 "$probe" like "$work/hands.ppm"

# Enter: the countdown (the bare background at the foot), then the typing screen's help line.
# Had the first Enter gone straight to the countdown, the foot would not change here.
press Return
wait_until "the countdown after Enter on the hands' screen" 30 foot_is_not "$hands_foot"
background_foot=$(foot_sum)
wait_until "the typing screen after the countdown (its help line)" 30 \
  foot_is_not "$background_foot"
press Escape
wait_until "the ready screen after Esc" 30 foot_is "$ready_foot"

# F4: the hands' screen again, with "Enter - Вернуться" at the foot; Enter returns.
press F4
wait_until "the hands' screen after F4" 30 foot_is_not "$ready_foot"
[ "$(foot_sum)" != "$hands_foot" ] || fail "the hands' screen after F4 still offers to begin"
press Return
wait_until "the ready screen after Enter on the hands' screen" 30 foot_is "$ready_foot"

# Esc to the list writes the user's files.
ini="$work/run/data/opt1.ini"
press Escape
wait_until "data/opt1.ini on the disk" 30 test -f "$ini"
grep -q $'^HandsShown=1\r$' "$ini" || fail "data/opt1.ini does not record the hands' screen: $(cat "$ini")"
press Escape
wait_exit 30 || fail "the program did not close on Esc"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS"
