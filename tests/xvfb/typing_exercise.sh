#!/usr/bin/env bash
# One sentence exercise typed on the real window with one mistake corrected by Backspace:
# the result screen shows, and leaving the program writes the exercise to the statistics.
# Usage: typing_exercise.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
# "Мама мыла раму." and a last line, which is never drawn for an exercise.
printf '\xcc\xe0\xec\xe0 \xec\xfb\xeb\xe0 \xf0\xe0\xec\xf3.\r\n\xc2\xf2\xee\xf0\xe0\xff.\r\n' \
  >"$work/run/data/txt/texts.txt"
printf '1\r\n1\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xd2\xe5\xf1\xf2\r\n' \
  >"$work/run/data/config.dat"
start_xvfb
start_app 1
wait_window
wait_painted "$work/ready.png"

xdotool windowfocus "$win" 2>/dev/null
sleep 0.2
xdotool key 3 Return
sleep 4.5  # the countdown, then the line arrives
# The program maps the physical keys itself: м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash.
# "п" (g) in place of "р" is the mistake.
xdotool key --delay 80 shift+v f v f space v s k f space g BackSpace h f v e slash
sleep 4  # the line leaves, the result lines fade in
shot="$build_dir/xvfb_typing_result.png"
import -window root "$shot" || fail "no screenshot"
colours=$(identify -format '%k' "$shot" 2>/dev/null)
echo "result screen: $shot, $colours colours"
[ "${colours:-0}" -gt 2 ] || fail "the result screen shows nothing"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the exercise"

xdotool key Escape  # result -> ready
sleep 0.5
xdotool key Escape  # ready, started for the user -> close
wait_exit 100 || fail "the program did not close on Esc"
[ "$status" -eq 0 ] || fail "exit status $status"
stat="$work/run/data/stat1.dat"
[ -f "$stat" ] || fail "no data/stat1.dat"
count=$(od -An -t d4 -j 100 -N 4 "$stat" | tr -d ' ')
[ "$count" = "1" ] || fail "ExerciseCount is '$count', not 1"
echo "PASS"
