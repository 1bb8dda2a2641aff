#!/usr/bin/env bash
# The program's CPU use on its screens under Xvfb, as a share of one core from the user and
# system times in /proc/<pid>/stat: the user list (idle), the ready screen (Enter animation),
# typing a sentence at 8 keys a second, and the result screen after a first exercise (a record
# for a new user: fireworks). Beside each, the X server's share over the same span: what the
# program sends it costs the server too. WAYLAND=1 measures the same on a headless sway, with
# the compositor's share in place of the X server's (the tests' virtual keyboard must be built).
# Usage: scripts/measure-cpu.sh <run tree> [seconds per idle screen]
set -euo pipefail
tree=$1; seconds=${2:-10}
dir=${BASH_SOURCE[0]%/*}
source "$dir/xvfb-common.bash"
source "$dir/session-common.bash"
# WAYLAND=1: the same on a headless sway, the compositor's share beside the program's.
[ "${WAYLAND:-0}" = 1 ] && source "$dir/wayland-measure.bash"

# CPU share over a span: call span_start, do something, then span_end <label>.
span_start() { a=$(cpu_ticks); xa=$(server_ticks); ta=$EPOCHREALTIME; }
span_end() {
  local b xb tb
  b=$(cpu_ticks); xb=$(server_ticks); tb=$EPOCHREALTIME
  awk -v a="$a" -v b="$b" -v xa="$xa" -v xb="$xb" -v ta="$ta" -v tb="$tb" -v hz="$hz" \
    -v label="$1" -v server="${server_name:-X server}" \
    'BEGIN {printf "%-34s %6.2f %% of a core (%d ms CPU over %.1f s); %s %.2f %%\n", label,
            (b - a) * 100 / hz / (tb - ta), (b - a) * 1000 / hz, tb - ta, server,
            (xb - xa) * 100 / hz / (tb - ta)}'
}
idle() { span_start; sleep "$seconds"; span_end "$1"; }

echo "load average: $(load_average); screen $screen; bare Xvfb: ${BARE_XVFB:-0}; Wayland: ${WAYLAND:-0}"
prepare_tree "$tree"
prepare_user
start_xvfb

start_app
wait_window
sleep 2
idle "user list"
stop_app

start_app 1
wait_window
sleep 2
focus_main_window
idle "ready screen"
start_exercise
span_start
type_sentence 125
span_end "typing at 8 keys/s (${#sentence_keys[@]} keys)"
wait_result
idle "result screen after a record"
echo "resident memory: $(memory)"
