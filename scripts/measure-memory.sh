#!/usr/bin/env bash
# Resident memory under Xvfb: after the start (ready screen of a user) and after ten sentence
# exercises typed at 8 keys a second, with the resident kB of the largest mappings.
# Usage: scripts/measure-memory.sh <run tree> [exercises]
set -euo pipefail
tree=$1; exercises=${2:-10}
dir=${BASH_SOURCE[0]%/*}
source "$dir/xvfb-common.bash"
source "$dir/session-common.bash"

echo "load average: $(load_average); screen $screen; bare Xvfb: ${BARE_XVFB:-0}"
prepare_tree "$tree"
prepare_user
start_xvfb
start_app 1
wait_window
sleep 3
xdotool windowfocus "$win" 2>/dev/null || true
echo "after start: $(memory)"
smaps_summary 8
for n in $(seq "$exercises"); do
  start_exercise
  type_sentence 125
  wait_result
  xdotool key Return  # back to the ready screen
  wait_ready_again
done
sleep 1
echo "after $exercises exercises: $(memory)"
smaps_summary 8
stop_app
count=$(od -An -t d4 -j 100 -N 4 "$work/run/data/stat1.dat" | tr -d ' ')
echo "exercises in the statistics after closing: $count"
