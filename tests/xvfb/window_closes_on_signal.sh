#!/usr/bin/env bash
# A session that ends (SIGTERM) closes the window like its close button: the program
# saves and exits with status 0.
# Usage: window_closes_on_signal.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_xvfb
start_app
wait_window
wait_painted

kill -TERM "$app_pid"
wait_exit 30 || fail "the program did not end on SIGTERM"
[ "$status" -eq 0 ] || fail "exit status $status"
[ -f "$work/run/data/config.dat" ] || fail "closing did not write data/config.dat"
echo "PASS"
