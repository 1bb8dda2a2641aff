#!/usr/bin/env bash
# The output changes under the program in the middle of an exercise on a headless Wayland
# compositor: its mode goes from 1280x800 to 1024x768 after the first word, its scale from 1
# to 2 after the second. Each time the window fills the output again; the exercise goes on to
# its result, which shows the background drawn for the new size; and the user list it returns
# to is the one a program started on that output draws (its background perhaps scaled anew).
# Usage: output_changes.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

wait_window_fills() {
  wait_until "the window to fill the ${screen_w}x$screen_h output at scale $output_scale $1" 30 \
    window_covers_output "$win"
}

# The bottom fortieth of the screen, where exercise.bash tells the screens apart.
foot_area() { echo 0 $((screen_h - screen_h / 40)) "$screen_w" $((screen_h / 40)); }
# The foot is, or is not, the one kept in $1: the same picture, perhaps scaled anew.
foot_like() { "$probe" like "$1" $(foot_area); }
foot_unlike() { ! foot_like "$1"; }

# Waits until the user list holds still on the output as it is; keeps its pixels in $1.ppm and
# those of its foot in $1-foot.ppm, and a screenshot in $2.
keep_list() {
  rm -f "$work/look"
  wait_screen_settles "the user list at ${screen_w}x$screen_h, scale $output_scale"
  "$probe" keep "$1.ppm" && "$probe" keep "$1-foot.ppm" $(foot_area) ||
    fail "cannot read the screen"
  screenshot "$2" || fail "no screenshot $2"
}

require_tools
prepare_tree
write_sentence_user
start_sway

# What the list looks like when the program starts on the output the changes lead to.
set_output_mode 1024 768
set_output_scale 2
start_app
wait_window
wait_painted
fresh="$build_dir/wayland_output_list_fresh.png"
keep_list "$work/fresh" "$fresh"
close_with_escape "on the changed output"

set_output_scale 1
set_output_mode 1280 800
start_app
wait_window
wait_window_fills "at the start"
wait_painted
focus_window "$win" "the program's window"
rm -f "$work/look"
wait_screen_settles "the user list"
list_foot=$(foot_sum)
press Return  # open "Тест"
wait_until "the user's ready screen (its help lines)" 30 foot_is_not "$list_foot"
start_exercise

# м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash.
press --delay 80 shift+v f v f space
set_output_mode 1024 768
wait_window_fills "after the new mode"
press --delay 80 v s k f space
set_output_scale 2
wait_window_fills "after the new scale"
press --delay 80 h f v e slash
# The result leaves the bare background at the foot, as the list does.
wait_until "the result screen, its background drawn for the new output" 30 \
  foot_like "$work/fresh-foot.ppm"
screenshot "$build_dir/wayland_output_result.png"

press Escape  # result -> ready
wait_until "the ready screen after the result" 30 foot_unlike "$work/fresh-foot.ppm"
press Escape  # ready -> list
wait_until "the user list after the ready screen" 30 foot_like "$work/fresh-foot.ppm"
after="$build_dir/wayland_output_list_after.png"
keep_list "$work/after" "$after"
"$probe" like "$work/fresh.ppm" ||
  fail "after the changes the list is not the one a fresh start draws there ($after, $fresh)"

press Escape
wait_exit 30 || fail "the program did not close on Esc from the list"
[ "$status" -eq 0 ] || fail "exit status $status"
stat="$work/run/data/stat1.dat"
count=$(od -An -t d4 -j 100 -N 4 "$stat" 2>/dev/null | tr -d ' ')
[ "$count" = "1" ] || fail "ExerciseCount is '$count', not 1"
echo "PASS"
