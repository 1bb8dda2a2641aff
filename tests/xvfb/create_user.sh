#!/usr/bin/env bash
# A user created and opened on the real window, then the program closed from the user list:
# the user list, the statistics and the options files hold the new user.
# Usage: create_user.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
start_xvfb
start_app
wait_window
wait_painted

focus_window "$win" "the program's window"
mark_screen
xdotool key Return  # the create entry
wait_screen_changes "the new user's screen after Enter"
# The program maps the physical keys itself: А = shift+f, н = y, а = f.
mark_screen
xdotool key --delay 80 shift+f y y f
wait_screen_changes "the typed name"
mark_screen
xdotool key Return  # the new user is now selected
wait_screen_changes "the list with the new user"
list_foot=$(foot_sum)
xdotool key Return  # open it
wait_until "the new user's ready screen (its help lines)" 30 foot_is_not "$list_foot"
import -window root "$work/ready.png" 2>/dev/null
xdotool key Escape  # back to the list: the user's files are written
wait_file_changes "data/stat1.dat written on Esc" 30 "$work/run/data/stat1.dat" none
wait_file_changes "data/opt1.ini written on Esc" 30 "$work/run/data/opt1.ini" none
xdotool key Escape  # close from the list: the list is written
wait_exit 30 || fail "the program did not close on Esc"
[ "$status" -eq 0 ] || fail "exit status $status"

data="$work/run/data"
expect_anna_list

stat="$data/stat1.dat"
[ -f "$stat" ] || fail "no data/stat1.dat"
size=$(stat -c %s "$stat")
[ "$size" -eq 104 ] || fail "data/stat1.dat has $size bytes, not 104"
# Everything but the mode record (bytes 80..83) is zero.
nonzero=$( { head -c 80 "$stat"; tail -c +85 "$stat"; } | tr -d '\0' | wc -c)
[ "$nonzero" -eq 0 ] || fail "data/stat1.dat holds figures for a user without exercises"

ini="$data/opt1.ini"
[ -f "$ini" ] || fail "no data/opt1.ini"
grep -q '^\[OPTIONS\]' "$ini" || fail "data/opt1.ini has no OPTIONS section"
for key in SkinName ShowKeyboard Lighting Background BackColor BackImage; do
  grep -q "^$key=" "$ini" || fail "data/opt1.ini lacks $key"
done
echo "PASS"
