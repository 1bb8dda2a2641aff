#!/usr/bin/env bash
# The windows a user's ready screen opens on a headless Wayland compositor, in one run: F1's
# help comes in front at three quarters of the output, and Esc closes it; F3's settings open
# the colour chooser for a colour background, and Esc cancels it; F10 writes a launcher into
# the desktop folder and says so in a message that Enter answers. A second start, plain and
# through that launcher, opens no window and ends with status 0 while the first keeps running
# (the help used before it, as a user would); Esc then closes the first with status 0.
# Usage: ready_screen.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

# The program's windows in the tree, one id a line.
program_windows() { tree_windows | jq -r --argjson pid "$1" 'select(.pid == $pid) | .id'; }

# Runs a second start (a command line for sh) and expects it to end with status 0 without a
# word or a window of its own, the first copy still running.
second_start() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" sh -c "$1" >"$work/second.log" 2>&1 &
  second=$!
  wait_until "the second start ($1) to end" 30 second_ended
  [ -z "$(program_windows "$second")" ] || fail "the second start ($1) opened a window"
  wait "$second"
  local s=$?
  [ "$s" -eq 0 ] || fail "the second start ($1) ended with status $s"
  ! grep -q 'Vesko уже запущен' "$work/second.log" || fail "the second start ($1) said it runs already"
  kill -0 "$app_pid" 2>/dev/null || fail "the first copy ended at the second start ($1)"
}
# A window of the second start's own would show while it runs.
second_ended() {
  [ -z "$(program_windows "$second")" ] || fail "the second start opened a window"
  ! kill -0 "$second" 2>/dev/null
}

require_tools
prepare_tree
start_for_anna "$build_dir/wayland_ready.png"
focus_window "$win" "the program's window"

# The help: the web engine loads on the first F1, which takes a while on a busy machine.
mark_screen
press F1
wait_for_dialog "the help window after F1" '^Помощь$' 90
help=$found
window_rect "$help"
echo "help window ${WIDTH}x$HEIGHT at $X,$Y"
[ "$WIDTH" -eq 960 ] && [ "$HEIGHT" -eq 600 ] || fail "help window is ${WIDTH}x$HEIGHT, not 960x600"
[ "$X" -eq 160 ] && [ "$Y" -eq 100 ] || fail "help window at $X,$Y, not centred at 160,100"
wait_window_drawn "the help page drawn" "$help" 90
# In front: the screen shows the page, not the full-screen window under it.
wait_screen_changes "the help page over the ready screen"
screenshot "$build_dir/wayland_help.png"
press Escape
wait_dialog_gone "the help window to close on Esc" '^Помощь$'

# The settings' background, switched from the skin's picture to a colour, opens the chooser.
mark_screen
press F3
wait_screen_changes "the settings after F3"
press Down Down Down Right  # the background, as a colour
press Return
wait_for_dialog "the colour chooser after Enter" '^Цвет$'
wait_window_drawn "the colour chooser drawn" "$found"
screenshot "$build_dir/wayland_colour_chooser.png"
press Escape
wait_dialog_gone "the colour chooser to close on Esc" '^Цвет$'
mark_screen
press Escape  # the settings left unapplied: back on the ready screen
wait_screen_changes "the ready screen after the settings"

# The launcher and its message, which shares the program's title.
press F10
wait_for_dialog "the message about the launcher after F10" '^Vesko$'
wait_window_drawn "the message drawn" "$found"
press Return
wait_dialog_gone "the message to close on Enter" '^Vesko$'
launcher=$(find "$work/home" -name '*.desktop' | head -n1)
[ -n "$launcher" ] || fail "F10 wrote no launcher under the home folder"
echo "launcher: $launcher"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
[ -n "$exec_line" ] || fail "the launcher has no Exec line"

second_start "'$work/run/vesko'"
second_start "$exec_line"
close_with_escape "after the second starts"
echo "PASS"
