#!/usr/bin/env bash
# F1 on the ready screen opens the help window at three quarters of the screen; Esc closes
# it and the main window comes back.
# Usage: help_window.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_for_anna "$build_dir/xvfb_help_ready.png"

xdotool windowfocus "$win" 2>/dev/null
sleep 0.2
xdotool key F1
help=
# The web engine loads on the first F1; a cold start on a busy machine takes a while.
for _ in $(seq 300); do
  help=$(xdotool search --onlyvisible --name '^Помощь$' 2>/dev/null | head -n1)
  [ -n "$help" ] && break
  sleep 0.1
done
[ -n "$help" ] || fail "no help window after F1"
eval "$(xdotool getwindowgeometry --shell "$help")"
echo "help window ${WIDTH}x$HEIGHT"
[ "$WIDTH" -eq 960 ] && [ "$HEIGHT" -eq 600 ] || fail "help window is ${WIDTH}x$HEIGHT, not 960x600"
[ "$X" -eq 160 ] && [ "$Y" -eq 100 ] || fail "help window at $X,$Y, not centred at 160,100"
sleep 1.5
import -window root "$build_dir/xvfb_help_window.png"

xdotool windowfocus "$help" 2>/dev/null
sleep 0.2
xdotool key Escape
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Помощь$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Помощь$' >/dev/null 2>&1 && fail "Esc did not close the help"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended with the help window"
wait_window

xdotool windowfocus "$win" 2>/dev/null
sleep 0.2
xdotool key Escape
wait_exit 100 || fail "the program did not close on Esc"
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS"
