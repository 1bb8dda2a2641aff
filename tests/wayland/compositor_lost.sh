#!/usr/bin/env bash
# When the Wayland compositor dies under the program, the program saves what it holds, as on
# SIGTERM, and ends.
# Usage: compositor_lost.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_for_anna
[ -f "$work/run/data/stat1.dat" ] && fail "data/stat1.dat exists before the end"

kill_compositor
wait_exit 30 || fail "the program did not end without its compositor"
echo "exit status $status"
[ -f "$work/run/data/stat1.dat" ] || fail "the program ended without writing data/stat1.dat"
[ -f "$work/run/data/opt1.ini" ] || fail "the program ended without writing data/opt1.ini"
echo "PASS"
