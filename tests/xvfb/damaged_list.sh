#!/usr/bin/env bash
# A damaged user list on the real window: the message says where the list went, the list and
# every user file wait in a folder under data/, a new user starts clean and is on disk before
# the program ends, even when it is killed.
# Usage: damaged_list.sh <run tree dir> <build dir>   (VESKO_SHOTS=<dir> keeps the screenshots)
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
data="$work/run/data"
printf '0x1\r\n1\r\nx\r\nA\r\n' >"$data/config.dat"
head -c 104 /dev/zero >"$data/stat1.dat"
printf '[OPTIONS]\r\nLighting=0\r\n' >"$data/opt1.ini"

start_xvfb
start_app
wait_window

wait_for_window "the message about the damaged list" '^Ошибка$'
box=$found
# The message's window shows before its text is drawn.
wait_screen_settles "the message drawn"
import -window root "$work/message.png" 2>/dev/null

aside=$(find "$data" -maxdepth 1 -type d -name 'aside-*' | head -n1)
[ -n "$aside" ] || fail "no aside folder under data/"
for f in config.dat stat1.dat opt1.ini; do
  [ -f "$aside/$f" ] || fail "$f is not in $aside"
  [ -e "$data/$f" ] && fail "$f is still in data/"
done

focus_window "$box" "the message"
xdotool key Return  # OK
wait_window_gone "the message to close on Enter" '^Ошибка$'
wait_painted "$work/list.png"

focus_window "$win" "the program's window"
mark_screen
xdotool key Return  # the create entry
wait_screen_changes "the new user's screen after Enter"
xdotool key --delay 80 shift+f y y f  # Анна
xdotool key Return
# The new user is on disk as soon as it is made: the kill below must not lose it.
write_anna_list "$work/expected_config"
wait_until "data/config.dat with the new user" 30 \
  cmp -s "$work/run/data/config.dat" "$work/expected_config"
import -window root "$work/created.png" 2>/dev/null
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=

[ -n "${VESKO_SHOTS:-}" ] && cp "$work"/*.png "$VESKO_SHOTS"/
expect_anna_list
[ -e "$data/stat1.dat" ] && fail "the new user 1 has statistics it never made"
[ -e "$data/opt1.ini" ] && fail "the new user 1 has options it never chose"
echo "PASS"
