#!/usr/bin/env bash
# F1 on the ready screen opens the help window at three quarters of the screen; Esc closes
# it and the main window comes back. The web engine leaves nothing behind.
# Usage: help_window.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_for_anna "$build_dir/xvfb_help_ready.png"

focus_window "$win" "the program's window"
xdotool key F1
# The web engine loads on the first F1; a cold start on a busy machine takes a while.
wait_for_window "the help window after F1" '^Помощь$' 90
help=$found
eval "$(xdotool getwindowgeometry --shell "$help")"
echo "help window ${WIDTH}x$HEIGHT"
[ "$WIDTH" -eq 960 ] && [ "$HEIGHT" -eq 600 ] || fail "help window is ${WIDTH}x$HEIGHT, not 960x600"
[ "$X" -eq 160 ] && [ "$Y" -eq 100 ] || fail "help window at $X,$Y, not centred at 160,100"
wait_window_drawn "the help page drawn" "$help" 90
import -window root "$build_dir/xvfb_help_window.png"

focus_window "$help" "the help window"
xdotool key Escape
wait_window_gone "the help window to close on Esc" '^Помощь$'
kill -0 "$app_pid" 2>/dev/null || fail "the program ended with the help window"
wait_window
close_with_escape
# The web engine keeps nothing: no storage of its own beside the user's files, and in the home
# folder no cache or data folder named after the program (other libraries may keep caches of
# their own there).
left=$(find "$work/run/data" -mindepth 1 -maxdepth 1 \
  ! -name 'config.dat' ! -name '*1.dat' ! -name 'opt1.ini' ! -name 'vesko.lock' \
  ! -name 'logo.png' ! -name 'txt')
[ -z "$left" ] || fail "the help left in the data folder: $left"
left=$(find "$work/home" -iname '*vesko*' -o -iname '*webkit*')
[ -z "$left" ] || fail "the help left in the home folder: $left"
echo "PASS"
