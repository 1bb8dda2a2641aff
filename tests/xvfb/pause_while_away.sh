#!/usr/bin/env bash
# An exercise interrupted by another window: the time away counts neither in the stored
# time nor in the speed. The learner types half a sentence, another window takes the focus
# for eight seconds, then the learner comes back and finishes.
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
xdotool key --delay 80 shift+v f v f space

xmessage -name away -geometry 300x100+10+10 "away" &
other=$!
away=
for _ in $(seq 50); do
  away=$(xdotool search --onlyvisible --name '^away$' 2>/dev/null | head -n1)
  [ -n "$away" ] && break
  sleep 0.1
done
[ -n "$away" ] || { kill "$other"; fail "the other window did not show"; }
xdotool windowfocus "$away"
sleep 8
kill "$other" 2>/dev/null
wait "$other" 2>/dev/null
xdotool windowmap "$win" 2>/dev/null
xdotool windowfocus "$win" 2>/dev/null
sleep 0.3
xdotool key --delay 80 v s k f space h f v e slash
sleep 4  # the line leaves, the result lines fade in
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the exercise"

close_after_one_exercise
seconds=$(od -An -t d4 -j 96 -N 4 "$stat" | tr -d ' ')
echo "stored time: $seconds s"
[ "$seconds" -lt 6 ] || fail "the exercise stored $seconds s: the time away was counted"
echo "PASS"
