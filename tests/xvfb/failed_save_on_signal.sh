#!/usr/bin/env bash
# A session that ends (SIGTERM) while the data folder cannot be written: nobody is there to
# read a message box, so the program says what it could not save on its error output and
# ends with status 1 instead of 0.
# Usage: failed_save_on_signal.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_for_anna

# The folder goes away under the running program, as a removed disk would take it.
mv "$work/run/data" "$work/run/data-away"
kill -TERM "$app_pid"
wait_exit 30 || fail "the program did not end on SIGTERM"
[ "$status" -eq 1 ] || fail "exit status $status after a failed save"
grep -q 'stat1.dat' "$work/vesko.log" || fail "the failed save of stat1.dat was not reported"
echo "PASS"
