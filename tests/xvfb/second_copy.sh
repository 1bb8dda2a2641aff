#!/usr/bin/env bash
# One program per data folder. A second start on the same folder, without a user number, with
# one, and through the launcher that F10 makes, opens no window of its own: it brings the
# running window forward and ends without a word. When the running copy cannot be found, the second start
# says "Vesko уже запущен" in a message and ends. The help, opened and closed before, changes
# none of it. After a kill -9 of the first copy the next
# start opens its window as usual.
# Usage: second_copy.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

visible_count() { vesko_windows | wc -l; }

# Runs a second start with the arguments given (a command line for sh) and expects it to end
# with status 0 within ten seconds.
second_start() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" sh -c "$1" >"$work/second.log" 2>&1 &
  local second=$! i
  for i in $(seq 100); do
    kill -0 "$second" 2>/dev/null || break
    # A window of its own would show while it runs.
    [ "$(visible_count)" -le "${2:-1}" ] || fail "the second start ($1) opened a window"
    sleep 0.1
  done
  kill -0 "$second" 2>/dev/null && fail "the second start ($1) did not end"
  wait "$second"
  local s=$?
  [ "$s" -eq 0 ] || fail "the second start ($1) ended with status $s"
  # It brought the first copy forward: there is nothing to tell.
  ! grep -q 'Vesko уже запущен' "$work/second.log" || fail "the second start ($1) said it runs already"
}

# Takes the first window off the screen, as a minimised one is.
hide_first() {
  xdotool windowunmap "$first_win" 2>/dev/null
  for _ in $(seq 50); do
    [ "$(visible_count)" -eq 0 ] && return
    sleep 0.1
  done
  fail "the first window stayed on the screen"
}

wait_first_back() {
  for _ in $(seq 100); do
    [ "$(vesko_windows)" = "$first_win" ] && return
    sleep 0.1
  done
  fail "the first window did not come forward after $1"
}

require_tools
prepare_tree
write_anna_list "$work/run/data/config.dat"
start_xvfb
VESKO_TRACE_STARTUP=1 start_app
wait_window
wait_first_paint
find_main_window
first_win=$win
first_pid=$app_pid
read -r lock_pid _ <"$work/run/data/vesko.lock"
[ "$lock_pid" = "$first_pid" ] || fail "the lock file names $lock_pid, not the first copy $first_pid"

hide_first
second_start "'$work/run/vesko'"
wait_first_back "a second start"
hide_first
second_start "'$work/run/vesko' 1"
wait_first_back "a second start for user 1"
kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended"

# The launcher of Анна, made by F10 on her home screen in the first copy.
xdotool windowfocus "$first_win" 2>/dev/null
wait_focus "$first_win"
xdotool key Return  # open Анна
for _ in $(seq 50); do
  xdotool key F10
  [ "$(visible_count)" -ge 2 ] && break
  sleep 0.2
done
[ "$(visible_count)" -ge 2 ] || fail "F10 made no launcher"
dismiss_message
launcher=$(find "$work/home" -name '*.desktop' | head -n1)
[ -n "$launcher" ] || fail "no launcher under the home folder"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
echo "launcher: $exec_line"
hide_first
second_start "$exec_line"
wait_first_back "the launcher"

# The help opened and closed on Анна's home screen: its web engine must not make a second
# start end the first copy.
xdotool windowfocus "$first_win" 2>/dev/null
wait_focus "$first_win"
xdotool key F1
wait_for_window "the help window after F1" '^Помощь$' 90
focus_window "$found" "the help window"
xdotool key Escape
wait_window_gone "the help window to close on Esc" '^Помощь$'
hide_first
second_start "'$work/run/vesko'"
wait_first_back "a second start after the help"
kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended at a second start after the help"

# A copy that holds the folder but cannot be found: the second start says so in a message.
# Here the lock is held by this script, while the lock file still names the killed first copy.
kill -KILL "$first_pid"
wait "$first_pid" 2>/dev/null
app_pid=
for _ in $(seq 50); do
  [ "$(visible_count)" -eq 0 ] && break
  sleep 0.1
done
[ "$(visible_count)" -eq 0 ] || fail "the killed copy's window stayed"
exec 9>>"$work/run/data/vesko.lock"
flock -n 9 || fail "the killed copy's lock is still held"
HOME="$work/home" "$work/run/vesko" >"$work/second.log" 2>&1 &
app_pid=$!
wait_named '^Vesko$'
eval "$(xdotool getwindowgeometry --shell "$found")"
[ "$WIDTH" -lt "$screen_w" ] || fail "the second start opened its main window"
[ "$(visible_count)" -eq 1 ] || fail "the second start opened a window beside its message"
import -window root "$build_dir/xvfb_second_copy_message.png"
dismiss_message
wait_exit 50 || fail "the second start did not end after its message"
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
grep -q 'Vesko уже запущен' "$work/second.log" || fail "the second start said nothing"
exec 9>&-

# The first copy was killed; its lock went with it.
VESKO_TRACE_STARTUP=1 start_app
wait_window
wait_first_paint
find_main_window
close_with_escape
echo "PASS"
