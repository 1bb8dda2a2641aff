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
start_sentence_exercise
# The program maps the physical keys itself: м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash.
# "п" (g) in place of "р" is the mistake.
xdotool key --delay 80 shift+v f v f space v s k f space g BackSpace h f v e slash
wait_result
shot="$build_dir/xvfb_typing_result.png"
import -window root "$shot" || fail "no screenshot"
colours=$(identify -format '%k' "$shot" 2>/dev/null)
echo "result screen: $shot, $colours colours"
[ "${colours:-0}" -gt 2 ] || fail "the result screen shows nothing"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the exercise"

close_after_one_exercise
echo "PASS"
