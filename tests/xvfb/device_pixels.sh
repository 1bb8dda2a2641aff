#!/usr/bin/env bash
# At a desktop scale of 2 the program draws in the screen's device pixels: its user list on a
# 1280x800 screen at GDK_SCALE=2 is, pixel for pixel, the one it draws at scale 1 (and not a
# 640x400 picture blown up).
# Usage: device_pixels.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

# Shows the user list at the scale $1, keeps its screenshot in $2 and closes with Esc.
user_list_at_scale() {
  GDK_SCALE=$1 start_app
  wait_window
  wait_painted
  rm -f "$work/look"
  wait_screen_settles "the user list at scale $1"
  import -window root "$2" || fail "no screenshot"
  close_with_escape "at scale $1"
}

require_tools
prepare_tree
start_xvfb
plain="$build_dir/xvfb_device_pixels_1.png"
scaled="$build_dir/xvfb_device_pixels_2.png"
user_list_at_scale 1 "$plain"
user_list_at_scale 2 "$scaled"
differing=$(compare -metric AE "$plain" "$scaled" null: 2>&1)
echo "pixels that differ: $differing ($plain, $scaled)"
[ "$differing" = "0" ] || fail "at scale 2 the screen differs from scale 1"
echo "PASS"
