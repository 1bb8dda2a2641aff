#!/usr/bin/env bash
# The program on a headless Wayland compositor, from an empty user list: its window covers the
# output, its first screen is drawn, and it carries the program's app id. A user whose name
# takes every letter key of the layout, typed in one burst, reaches data/config.dat whole and
# in order; opening her and leaving writes her files. The delete question comes in front of
# the window, Н (the Y key) declines it and Д (the L key) deletes her; Esc on the list closes
# the program with status 0.
# Usage: user_list.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

data=
# The user list with the one user named $1 (UTF-8), or with none, as the program writes it.
expect_list() {
  if [ -n "${1:-}" ]; then
    printf '1\r\n1\r\n%s\r\n%s\r\n' "стандартная" "$1"
  else
    printf '0\r\n0\r\n%s\r\n' "стандартная"
  fi | iconv -f UTF-8 -t CP1251 >"$work/expected_list"
}
list_is_expected() { cmp -s "$data/config.dat" "$work/expected_list"; }
list_text() { iconv -f CP1251 -t UTF-8 "$data/config.dat" 2>/dev/null | tr '\r\n' '  '; }

user_count() { head -n1 "$data/config.dat" | tr -d '\r'; }
user_count_is() { [ "$(user_count)" = "$1" ]; }

# Delete, and the question in front of the program's window: drawn, and on the screen.
ask_delete() {
  mark_screen
  press Delete
  wait_for_dialog "the delete question after Delete" '^Удаление\.\.\.$'
  box=$found
  wait_window_drawn "the question drawn" "$box"
  wait_screen_changes "the question over the list"
}

require_tools
prepare_tree
data="$work/run/data"
start_sway
start_app
wait_window
wait_until "the window to cover the ${screen_w}x$screen_h output" 30 window_covers_output "$win"
wait_painted "$build_dir/wayland_user_list.png"
app_id=$(window_field "$win" .app_id)
focus_window "$win" "the program's window"

mark_screen
press Return  # the create entry
wait_screen_changes "the new user's screen after Enter"
# The program maps the physical keys itself: the letter keys row by row are the layout's
# letters in that order, the first one with Shift.
name="Йцукенгшщзхъфывапролджэячсмитьбю"
press shift+q w e r t y u i o p bracketleft bracketright a s d f g h j k l semicolon \
  apostrophe z x c v b n m comma period
press Return  # created and selected: the list is written
expect_list "$name"
wait_until "data/config.dat with the new user $name" 30 list_is_expected
list_foot=$(foot_sum)
press Return  # open her
wait_until "the new user's ready screen (its help lines)" 30 foot_is_not "$list_foot"
press Escape  # back to the list: her files are written
wait_file_changes "data/stat1.dat written on Esc" 30 "$data/stat1.dat" none
wait_file_changes "data/opt1.ini written on Esc" 30 "$data/opt1.ini" none
wait_until "the user list after Esc" 30 foot_is "$list_foot"

ask_delete
echo "question: $(window_field "$box" '"\(.rect.width)x\(.rect.height) at \(.rect.x),\(.rect.y)"')"
screenshot "$build_dir/wayland_user_list_question.png"
press y  # Н
wait_dialog_gone "the question to close after Н" '^Удаление\.\.\.$'
user_count_is 1 || fail "Н deleted the user: $(list_text)"

ask_delete
press l  # Д
wait_dialog_gone "the question to close after Д" '^Удаление\.\.\.$'
expect_list
wait_until "data/config.dat without users after Д" 30 list_is_expected

press Escape
wait_exit 30 || fail "the program did not close on Esc from the list"
[ "$status" -eq 0 ] || fail "exit status $status"
list_is_expected || fail "closing changed the empty list: $(list_text)"
# Desktops match the window to the program's menu entry and icon by this id.
[ "$app_id" = io.github.vesko.Vesko ] || fail "the window's app id is '$app_id'"
echo "PASS"
