#!/usr/bin/env bash
# Where the hands go, on a headless Wayland compositor: Enter on a new learner's ready screen in
# lessons shows it, Enter there goes on to the countdown and the typing; F4 on the ready screen
# shows it again and Enter returns; the options file records that it was seen.
# Usage: hands_screen.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
# "Анна" has no files yet: a new learner, in lessons.
start_for_anna
focus_window "$win" "the program's window"
rm -f "$work/look"
wait_screen_settles "the ready screen drawn" 30
ready_foot=$(foot_sum)

# The first time in lessons: the placement question, declined with Н (the Y key).
press Return
wait_for_dialog "the placement question after Enter" '^Уроки$'
press y
wait_dialog_gone "the placement question to close after Н" '^Уроки$'
wait_until "the hands' screen after Enter (its help line)" 30 foot_is_not "$ready_foot"
rm -f "$work/look"
wait_screen_settles "the hands' screen drawn" 30
hands_foot=$(foot_sum)
screenshot "$build_dir/wayland_hands.png" || fail "no screenshot"
echo "screenshot: $build_dir/wayland_hands.png"

# Had the first Enter gone straight to the countdown, the foot would not change here.
press Return
wait_until "the countdown after Enter on the hands' screen" 30 foot_is_not "$hands_foot"
background_foot=$(foot_sum)
wait_until "the typing screen after the countdown (its help line)" 30 \
  foot_is_not "$background_foot"
press Escape
wait_until "the ready screen after Esc" 30 foot_is "$ready_foot"

press F4
wait_until "the hands' screen after F4" 30 foot_is_not "$ready_foot"
[ "$(foot_sum)" != "$hands_foot" ] || fail "the hands' screen after F4 still offers to begin"
press Return
wait_until "the ready screen after Enter on the hands' screen" 30 foot_is "$ready_foot"

# Started for one user, Esc on the ready screen closes the window with the files written.
press Escape
wait_exit 30 || fail "the program did not close on Esc"
[ "$status" -eq 0 ] || fail "exit status $status"
ini="$work/run/data/opt1.ini"
grep -q $'^HandsShown=1\r$' "$ini" || fail "data/opt1.ini does not record the hands' screen: $(cat "$ini" 2>&1)"
echo "PASS"
