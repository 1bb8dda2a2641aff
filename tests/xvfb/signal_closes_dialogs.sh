#!/usr/bin/env bash
# SIGTERM while one of the program's own windows is open (a question, the help) closes that
# window, saves as usual and ends the program with status 0.
# Usage: signal_closes_dialogs.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_xvfb

# The delete question on the user list: closing declines it, and the list is written whole.
write_anna_list "$work/run/data/config.dat"
start_app
wait_window
wait_painted
focus_window "$win" "the program's window"
rm -f "$work/run/data/config.dat"
xdotool key Delete
wait_named '^Удаление\.\.\.$'
kill -TERM "$app_pid"
wait_exit 30 || fail "the program did not end on SIGTERM with the question open"
[ "$status" -eq 0 ] || fail "exit status $status with the question open"
[ -f "$work/run/data/config.dat" ] || fail "closing with the question open did not write data/config.dat"
expect_anna_list

# The help window on the ready screen of a program started for user 1.
start_app 1
wait_window
wait_painted
focus_window "$win" "the program's window"
xdotool key F1
wait_for_window "the help window after F1" '^Помощь$' 90
wait_window_drawn "the help page drawn" "$found" 90
kill -TERM "$app_pid"
wait_exit 30 || fail "the program did not end on SIGTERM with the help open"
[ "$status" -eq 0 ] || fail "exit status $status with the help open"
[ -f "$work/run/data/stat1.dat" ] || fail "closing with the help open did not write data/stat1.dat"
[ -f "$work/run/data/opt1.ini" ] || fail "closing with the help open did not write data/opt1.ini"
echo "PASS"
