#!/usr/bin/env bash
# One sentence exercise typed on a headless Wayland compositor with one mistake corrected by
# Backspace: the result screen shows, and leaving the program writes the exercise to the
# statistics. The sentence ends only if every key arrived, in order, and the capital with
# Shift held.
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
press --delay 80 shift+v f v f space v s k f space g BackSpace h f v e slash
wait_result
screenshot "$build_dir/wayland_typing_result.png" || fail "no screenshot"
"$probe" plain 0 0 "$screen_w" "$screen_h" && fail "the result screen shows nothing"
close_after_one_exercise
echo "PASS"
