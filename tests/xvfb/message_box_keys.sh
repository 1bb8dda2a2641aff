#!/usr/bin/env bash
# A message box on a desktop without a window manager: it takes the keyboard when it shows,
# Н (the Y key) answers "Нет", Д (the L key) answers "Да", Tab and Enter reach "Да"; a
# 300-letter name wraps inside the screen, and the question shows its icon.
# Usage: message_box_keys.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

# Waits for the delete question and for it to take the keyboard; sets box to its window.
wait_question() {
  wait_for_window "the delete question after Delete" '^Удаление\.\.\.$'
  box=$found
  wait_until "the question to take the keyboard" 30 has_focus "$box"
}

# Waits for the question to close and the keyboard to come back to the program's window.
wait_question_gone() {
  wait_window_gone "the question to close after $1" '^Удаление\.\.\.$'
  wait_until "the keyboard back on the program's window after $1" 30 has_focus "$win"
}

# The number of users in data/config.dat (its first line).
user_count() { head -n1 "$work/run/data/config.dat" | tr -d '\r'; }
user_count_is() { [ "$(user_count)" = "$1" ]; }

require_tools
prepare_tree
# Анна and a user whose name is 300 letters я (0xFF in Windows-1251), the long one selected.
{
  printf '2\r\n2\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xc0\xed\xed\xe0\r\n'
  head -c 300 /dev/zero | tr '\0' '\377'
  printf '\r\n'
} >"$work/run/data/config.dat"
start_xvfb
start_app
wait_window
wait_painted
focus_window "$win" "the program's window"

xdotool key Delete
wait_question
eval "$(xdotool getwindowgeometry --shell "$box")"
echo "question ${WIDTH}x$HEIGHT at $X,$Y"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] || fail "the question is wider than the screen"
[ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le "$screen_h" ] || fail "the question is taller than the screen"
wait_window_drawn "the question drawn" "$box"
import -window root "$build_dir/xvfb_message_long.png"
# The question icon: a blue disc in the Adwaita theme, left of the text.
icon_blue=$(convert "$build_dir/xvfb_message_long.png" -crop "80x120+$X+$Y" +repage \
  -fx '(b>0.5 && r<0.4) ? 1 : 0' -format '%[fx:mean*w*h]' info: 2>/dev/null)
echo "question icon pixels: $icon_blue"
[ "${icon_blue%.*}" -ge 100 ] 2>/dev/null || fail "the question shows no icon"

xdotool key y  # Н
wait_question_gone "Н"
[ "$(user_count)" = 2 ] || fail "Н deleted a user"

xdotool key Delete
wait_question
xdotool key l  # Д
wait_question_gone "Д"
wait_until "data/config.dat with one user left after Д" 30 user_count_is 1
expect_anna_list

# The default answer is "Нет"; Tab goes on to "Да".
xdotool key Delete
wait_question
xdotool key Tab Return
wait_question_gone "Tab and Enter"
wait_until "data/config.dat with no user left after Tab and Enter" 30 user_count_is 0

xdotool key Escape
wait_exit 30 || fail "the program did not close on Esc after the questions"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS"
