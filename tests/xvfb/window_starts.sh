#!/usr/bin/env bash
# Starts the real program under Xvfb: the window must cover the screen, show something,
# and close with exit status 0 on Esc from the user list, having written the user list.
# Usage: window_starts.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_xvfb
start_app
wait_window

eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $win at $X,$Y size ${WIDTH}x$HEIGHT"
if [ "$X" -gt 0 ] || [ "$Y" -gt 0 ] || [ $((X + WIDTH)) -lt "$screen_w" ] ||
   [ $((Y + HEIGHT)) -lt "$screen_h" ]; then
  fail "the window does not cover the ${screen_w}x${screen_h} screen"
fi

shot="$build_dir/xvfb_window_starts.png"
wait_painted "$shot"
echo "screenshot: $shot"

close_with_escape
[ -f "$work/run/data/config.dat" ] || fail "closing did not write data/config.dat"
echo "PASS"
