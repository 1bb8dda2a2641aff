#!/usr/bin/env bash
# An exercise interrupted by another window: the time away counts neither in the stored
# time nor in the speed. The learner types half a sentence, another window takes the focus
# for a few seconds, then the learner comes back and finishes.
# Usage: pause_while_away.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
command -v xmessage >/dev/null 2>&1 || fail "xmessage is not installed"
prepare_tree
start_sentence_exercise
# The program maps the physical keys itself: м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash.
typing_from=${EPOCHREALTIME/./}
xdotool key --delay 80 shift+v f v f space

xmessage -name away -geometry 300x100+10+10 "away" &
other=$!
wait_for_window "the other window" '^away$'
away=$found
focus_window "$away" "the other window"
away_from=${EPOCHREALTIME/./}
# Time away from the window is what this test is about, so it has to pass: long enough that,
# counted, it would show in the stored seconds beyond the slack allowed below.
sleep 5
kill "$other" 2>/dev/null
wait "$other" 2>/dev/null
xdotool windowmap "$win" 2>/dev/null
focus_window "$win" "the program's window, back from the other one"
away_ms=$(((${EPOCHREALTIME/./} - away_from) / 1000))
xdotool key --delay 80 v s k f space h f v e slash
typing_ms=$(((${EPOCHREALTIME/./} - typing_from) / 1000))
wait_result

close_after_one_exercise
seconds=$(od -An -t d4 -j 96 -N 4 "$stat" | tr -d ' ')
# The keys were typed over typing_ms, away_ms of it away. The stored whole seconds may run
# over the time at the window by their rounding and by the program taking the keys late on a
# busy machine: two seconds of slack, less than the time away.
at_window_ms=$((typing_ms - away_ms))
echo "stored time: $seconds s; typed over $typing_ms ms, $away_ms ms of it away"
[ $((seconds * 1000)) -le $((at_window_ms + 2000)) ] ||
  fail "the exercise stored $seconds s for $at_window_ms ms at the window: time away counted"
echo "PASS"
