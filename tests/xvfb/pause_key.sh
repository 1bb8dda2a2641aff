#!/usr/bin/env bash
# The pause key in a real window: Pause greys the screen mid-sentence, eight seconds pass,
# Pause again and the sentence is finished. The paused time counts neither in the stored time
# nor in the day's time, and F6 pauses the countdown the same way.
# Usage: pause_key.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

# Waits until the screen differs from the picture $1, keeping the new one in $2; $3 names
# what was awaited.
wait_changed() {
  for _ in $(seq 50); do
    import -window root "$2" 2>/dev/null &&
      [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" != "0" ] && return
    sleep 0.1
  done
  fail "the screen did not change: $3"
}

# The mean saturation of a screenshot: grey lowers it whatever the skin's colours.
saturation() {
  convert "$1" -colorspace HSL -channel G -separate +channel -format '%[fx:mean]' info:
}

now() { date +%s.%N; }

require_tools
prepare_tree
began=$(now)  # the seconds count from the line's arrival, after the countdown of 3 s
start_sentence_exercise
# The program maps the physical keys itself: м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash.
xdotool key --delay 80 shift+v f v f space
import -window root "$work/typing.png"
xdotool key Pause
paused_at=$(now)
wait_changed "$work/typing.png" "$work/paused.png" "no grey after Pause"
awk -v a="$(saturation "$work/paused.png")" -v b="$(saturation "$work/typing.png")" \
  'BEGIN { exit !(a < b / 2) }' || fail "the paused screen is not greyed"
# Keys other than the pause key change nothing while paused.
xdotool key --delay 80 v s
sleep 8
import -window root "$work/still.png"
[ "$(compare -metric AE "$work/paused.png" "$work/still.png" null: 2>&1 | cut -d' ' -f1)" = "0" ] ||
  fail "the screen moved during the pause"
xdotool key F6
resumed_at=$(now)
wait_changed "$work/still.png" "$work/resumed.png" "no typing screen after F6"
xdotool key --delay 80 v s k f space h f v e slash
finished_at=$(now)
sleep 4  # the line leaves, the result lines fade in
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the exercise"

close_after_one_exercise
seconds=$(od -An -t d4 -j 96 -N 4 "$stat" | tr -d ' ')
# At most the time on screen less the countdown and the pause, with a second for rounding.
most=$(awk -v b="$began" -v p="$paused_at" -v r="$resumed_at" -v f="$finished_at" \
  'BEGIN { printf "%d", f - b - 3 - (r - p) + 1 }')
echo "stored time: $seconds s, at most $most s; paused $(awk -v p="$paused_at" -v r="$resumed_at" 'BEGIN { printf "%.1f", r - p }') s"
[ "$seconds" -le "$most" ] || fail "the exercise stored $seconds s: the paused time was counted"
days="$work/run/data/days1.dat"
[ -f "$days" ] || fail "no data/days1.dat"
day=$(sed -n 2p "$days" | tr -d '\r')
echo "day line: $day"
read -r date day_seconds exercises _ <<<"$day"
[ "$date" = "$(date +%Y%m%d)" ] || fail "the day is $date, not today"
[ "$exercises" = "1" ] || fail "the day holds $exercises exercises"
[ "$day_seconds" = "$seconds" ] || fail "the day holds $day_seconds s, the statistics $seconds s"
echo "PASS"
