#!/usr/bin/env bash
# The installed program under a session bus of its own: the first copy registers its desktop
# id there, and a second start, without a user number and with one, activates it on the bus,
# which brings its window forward and keeps it running, and the second start ends without a
# word. A portable copy, whose data folder is its own, stays off the bus and runs beside it,
# and a second start of that copy brings that copy forward through its socket.
# Usage: second_copy_session_bus.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
if [ -z "${VESKO_PRIVATE_BUS:-}" ]; then
  if ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "SKIPPED: dbus-run-session is not installed"
    exit 0
  fi
  VESKO_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "${BASH_SOURCE[0]%/*}/common.bash"

app_id=io.github.vesko.Vesko
visible_count() { vesko_windows | wc -l; }
bus_name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$app_id" 2>/dev/null | grep -q 'boolean true'
}
activations() { grep -c 'member=Activate' "$work/monitor.log"; }
activations_above() { [ "$(activations)" -gt "$1" ]; }

# Hides window $1 and waits until $2 windows stay on the screen.
hide_window() {
  xdotool windowunmap "$1" 2>/dev/null
  wait_until "window $1 to leave the screen" 10 count_is "$2"
}
count_is() { [ "$(visible_count)" -eq "$1" ]; }
window_shown() { vesko_windows | grep -qx "$1"; }

# Runs the command line $1 as a second start, expects it to end with status 0 and to say
# nothing, and window $2 to come back.
second_start() {
  env -u XDG_DATA_HOME HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    sh -c "$1" >"$work/second.log" 2>&1 &
  local second=$! i
  for i in $(seq 100); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$second" 2>/dev/null && fail "the second start ($1) did not end"
  wait "$second"
  local s=$?
  [ "$s" -eq 0 ] || fail "the second start ($1) ended with status $s: $(cat "$work/second.log")"
  ! grep -q 'Vesko уже запущен' "$work/second.log" || fail "the second start ($1) said it runs already"
  wait_until "window $2 to come forward after $1" 10 window_shown "$2"
}

require_tools
command -v dbus-monitor >/dev/null 2>&1 || fail "dbus-monitor is not installed"
prepare_tree
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$work/install.log")"
dbus-monitor --session "type='method_call',interface='org.gtk.Application',member='Activate'" \
  >"$work/monitor.log" 2>&1 &
monitor_pid=$!
trap 'kill "$monitor_pid" 2>/dev/null; cleanup' EXIT
start_xvfb
start_exe "$prefix/bin/vesko"
wait_window
wait_skin_painted "$work/list.png"
first_win=$win
first_pid=$app_pid
wait_until "the first copy's name on the session bus" 10 bus_name_owned

hide_window "$first_win" 0
before=$(activations)
second_start "'$prefix/bin/vesko'" "$first_win"
activations_above "$before" || fail "the second start did not activate the first copy on the bus"
hide_window "$first_win" 0
before=$(activations)
second_start "'$prefix/bin/vesko' 1" "$first_win"
activations_above "$before" || fail "the second start for user 1 did not use the bus"
kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended"

# A portable copy beside the installed one opens its own window.
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$work/run/vesko" >"$work/portable.log" 2>&1 &
portable_pid=$!
wait_until "the portable copy's window beside the installed one" 60 count_is 2
portable_win=$(vesko_windows | grep -vx "$first_win" | head -n1)
kill -0 "$first_pid" 2>/dev/null || fail "the first copy ended when a portable copy started"
hide_window "$portable_win" 1
before=$(activations)
second_start "'$work/run/vesko'" "$portable_win"
[ "$(activations)" -eq "$before" ] || fail "a second start of the portable copy went to the bus"
kill -0 "$first_pid" 2>/dev/null || fail "the installed copy ended at a second portable start"

kill "$portable_pid"
wait "$portable_pid" 2>/dev/null
app_pid=$first_pid
win=$first_win
close_with_escape "after the second starts"
echo "PASS"
