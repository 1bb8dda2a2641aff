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
wait_painted
focus_window "$win" "the program's window"

previous=
# Takes a screenshot named $1 into the build folder; the screen must not be black and must
# differ from the one before it.
shot() {
  local file="$build_dir/xvfb_walkthrough_$1.png" sig
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before the $1 screen"
  sig=$(screen_sum)
  import -window root "$file" 2>/dev/null || fail "no screenshot of the $1 screen"
  "$probe" dark && fail "the $1 screen is black ($file)"
  [ "$sig" != "$previous" ] || fail "the $1 screen looks the same as the one before ($file)"
  previous=$sig
}

# Presses the keys $2.. and waits until the screen changes, for the $1 screen. A key that
# changes screens has the new one drawn whole at once; typed text may come in parts, so the
# waits for it add wait_screen_settles.
keys_to() {
  local screen=$1
  shift
  mark_screen
  xdotool key --delay 80 "$@"
  wait_screen_changes "the $screen screen"
}

shot list
keys_to "new user" Return  # the create entry
# The program maps the physical keys itself: А = shift+f, н = y, а = f.
keys_to "typed name" shift+f y y f
wait_screen_settles "the whole name"
shot new_user
keys_to "list with the user" Return  # the new user is now selected
shot list_with_user
list_foot=$(foot_sum)
xdotool key Return  # open it
wait_until "the new user's ready screen (its help lines)" 30 foot_is_not "$list_foot"
shot ready
keys_to "ready, sentences" 3
shot ready_sentences

start_exercise
# м=v, а=f, ы=s, л=k, р=h, у=e, "."=slash; "п" (g) in place of "р" is the mistake.
keys_to "typing, with the mistake" shift+v f v f space v s k f space g
# The lines from the text to the typed one: the speed above them changes every second.
wait_screen_settles "the line after the mistake" 30 \
  0 $((screen_h / 4)) "$screen_w" $((screen_h / 3))
shot typing
xdotool key --delay 80 BackSpace h f v e slash
wait_result
shot result

xdotool key Return  # result -> ready
wait_ready_again
keys_to statistics F2
shot statistics
keys_to "ready, from the statistics" Escape
keys_to settings F3
shot settings
keys_to "ready, from the settings" Escape
keys_to "list again" Escape  # ready -> list: the user's files are written
shot list_again
xdotool key Escape  # close from the list: the list is written
wait_exit 30 || fail "the program did not close on Esc"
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
