#!/usr/bin/env bash
# A finished exercise is on disk once its result shows: a kill -9 on the result screen, and
# another on the ready screen after a second exercise, leave each exercise in data/stat1.dat,
# with the records per key, by day and per letter pair written in the same change.
# Usage: kill_after_exercise.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

# The exercise count in the statistics' head.
exercises_on_disk() { od -An -t d4 -j 100 -N 4 "$work/run/data/stat1.dat" 2>/dev/null | tr -d ' '; }
on_disk_is() { [ "$(exercises_on_disk)" = "$1" ]; }

# The sentence "Мама мыла раму." on the physical keys the program maps itself.
type_sentence() { xdotool key --delay 60 shift+v f v f space v s k f space h f v e slash; }

kill_now() {
  kill -KILL "$app_pid"
  wait "$app_pid" 2>/dev/null
  app_pid=
}

require_tools
prepare_tree
write_sentence_user
# One sentence only, so that both exercises type the same text.
printf '\xcc\xe0\xec\xe0 \xec\xfb\xeb\xe0 \xf0\xe0\xec\xf3.\r\n' >"$work/run/data/txt/texts.txt"
start_display
start_user_exercise
type_sentence
wait_result
wait_until "the exercise in data/stat1.dat on the result screen" 30 on_disk_is 1
kill_now
for f in keys1.dat days1.dat pairs1.dat; do
  [ -s "$work/run/data/$f" ] || fail "no data/$f after the kill on the result screen"
done
[ ! -e "$work/run/data/journal.dat" ] || fail "a journal was left by the save on the result screen"

start_user_exercise
type_sentence
wait_result
press Escape  # result -> ready
wait_ready_again
wait_until "the second exercise in data/stat1.dat on the ready screen" 30 on_disk_is 2
kill_now
# A day's line: the date, its seconds, then its exercises.
day_exercises=$(awk 'NR == 2 { print $3 }' "$work/run/data/days1.dat" | tr -d '\r')
[ "$day_exercises" = 2 ] || fail "the record by day counts '$day_exercises' exercises, not 2"
echo "PASS"
