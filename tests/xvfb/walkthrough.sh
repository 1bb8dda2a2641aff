#!/usr/bin/env bash
# A new user's first run on a 1024x768 screen (the small picture set): create a user, open it,
# type one sentence with a mistake, look at the statistics and the settings, go back to the
# list and close. Every screen on the way must show something and differ from the one before.
# Usage: walkthrough.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

screen_w=1024
screen_h=768
require_tools
prepare_tree
# "Мама мыла раму." and a last line, which is never drawn for an exercise.
printf '\xcc\xe0\xec\xe0 \xec\xfb\xeb\xe0 \xf0\xe0\xec\xf3.\r\n\xc2\xf2\xee\xf0\xe0\xff.\r\n' \
  >"$work/run/data/txt/texts.txt"
start_xvfb
start_app
wait_window
wait_painted "$work/list.png"
xdotool windowfocus "$win" 2>/dev/null
sleep 0.2

previous=
# Takes a screenshot named $1 into the build folder; it must not be black and must differ
# from the screenshot taken before it.
shot() {
  local file="$build_dir/xvfb_walkthrough_$1.png"
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before the $1 screen"
  import -window root "$file" 2>/dev/null || fail "no screenshot of the $1 screen"
  local brightest sig
  read -r brightest sig < <(identify -format '%[fx:maxima] %#' "$file" 2>/dev/null)
  [ -n "$brightest" ] && [ "$brightest" != "0" ] || fail "the $1 screen is black ($file)"
  [ "$sig" != "$previous" ] || fail "the $1 screen looks the same as the one before ($file)"
  previous=$sig
}

shot list
xdotool key Return  # the create entry
sleep 0.3
# The program maps the physical keys itself: А = shift+f, н = y, а = f.
xdotool key --delay 80 shift+f y y f
sleep 0.3
shot new_user
xdotool key Return  # the new user is now selected
sleep 0.3
shot list_with_user
xdotool key Return  # open it
sleep 1
shot ready
xdotool key 3
sleep 0.3
shot ready_sentences

xdotool key Return
sleep 4.5  # the countdown, then the line arrives
# м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash; "п" (g) in place of "р" is the mistake.
xdotool key --delay 80 shift+v f v f space v s k f space g
sleep 0.3
shot typing
xdotool key --delay 80 BackSpace h f v e slash
sleep 4  # the line leaves, the result and its fireworks show
shot result

xdotool key Return  # result -> ready
sleep 0.5
xdotool key F2
sleep 0.7
shot statistics
xdotool key Escape
sleep 0.5
xdotool key F3
sleep 0.7
shot settings
xdotool key Escape
sleep 0.5
xdotool key Escape  # ready -> list: the user's files are written
sleep 0.7
shot list_again
xdotool key Escape  # close from the list: the list is written
wait_exit 100 || fail "the program did not close on Esc"
[ "$status" -eq 0 ] || fail "exit status $status"

data="$work/run/data"
expect_anna_list
stat="$data/stat1.dat"
[ -f "$stat" ] || fail "no data/stat1.dat"
# Mode (bytes 80..83) is sentences, ExerciseCount (100..103) is 1, one history entry follows.
mode=$(od -An -t d4 -j 80 -N 4 "$stat" | tr -d ' ')
[ "$mode" = "2" ] || fail "the saved mode is '$mode', not 2"
count=$(od -An -t d4 -j 100 -N 4 "$stat" | tr -d ' ')
[ "$count" = "1" ] || fail "ExerciseCount is '$count', not 1"
grep -q '^\[OPTIONS\]' "$data/opt1.ini" 2>/dev/null || fail "no OPTIONS in data/opt1.ini"
echo "PASS"
