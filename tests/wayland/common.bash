# The Wayland half of the real-window scripts: a private headless sway, keys through a virtual
# keyboard of it, its windows through its tree, screenshots and the screen probe through grim.
# The rest, the program and the waits for what it shows or writes, is shared with the Xvfb
# scripts. Sourced after run_tree and build_dir are set; scripts call start_sway, start_app, ...
#
# sway refuses to run as root: it runs as nobody, in a runtime folder of its own, while the
# scripts, the program and the tools stay root and reach it by the socket's full path.
# Coordinates: the tree gives windows in the output's logical pixels; the screen probe and the
# screenshots see device pixels, which at scale 2 are twice as many each way.

work_template=vesko-wayland.XXXXXX
source "${BASH_SOURCE[0]%/*}/../xvfb/harness.bash"

keys_tool=${VESKO_WL_KEYS:-$build_dir/tests/vesko_wl_keys}
output=HEADLESS-1
output_scale=1
sway_pid=
sway_runtime=
keys_pid=
export VESKO_PROBE_WAYLAND=1

# Skips the whole script when there is no sway; other missing tools are failures.
require_tools() {
  if ! command -v sway >/dev/null 2>&1; then
    echo "SKIPPED: sway is not installed"
    exit 0
  fi
  local tool
  for tool in swaymsg grim jq setpriv; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
  done
  [ -x "$probe" ] || fail "no screen probe at $probe (build the tests first)"
  [ -x "$keys_tool" ] || fail "no virtual keyboard at $keys_tool (build the tests first)"
}

start_display() { start_sway; }

stop_display() {
  [ -n "$keys_pid" ] && kill "$keys_pid" 2>/dev/null
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null
    wait "$sway_pid" 2>/dev/null
    sway_pid=
  fi
  [ -n "$sway_runtime" ] && rm -rf "$sway_runtime"
  sway_runtime=
}

# ---- the compositor ----

# A sway of its own on a headless output of screen_w x screen_h, with the program's session
# pointed at it: no DISPLAY, so that nothing reaches an X server, and a runtime folder of the
# program's own. The virtual keyboard is in the seat before the program starts, so that the
# program's window has a keyboard from its first moment.
start_sway() {
  sway_runtime=$(mktemp -d "${TMPDIR:-/tmp}/vesko-sway.XXXXXX")
  cat >"$sway_runtime/config" <<EOF
output $output resolution ${screen_w}x$screen_h scale 1
default_border none
default_floating_border none
EOF
  chmod 644 "$sway_runtime/config"
  chmod 700 "$sway_runtime"
  # As root (CI) sway runs as nobody; anyone else runs it as themselves.
  local as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$sway_runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  "${as_user[@]}" \
    env -i XDG_RUNTIME_DIR="$sway_runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 HOME=/tmp PATH=/usr/bin:/bin \
    sway -c "$sway_runtime/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  wait_until "sway's sockets" 30 sway_sockets
  unset DISPLAY
  export GDK_BACKEND=wayland WAYLAND_DISPLAY=$wayland_socket SWAYSOCK=$ipc_socket
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
  # With no session bus, GTK's settings (the colour chooser's own colours) stay in memory.
  export GSETTINGS_BACKEND=memory
  wait_until "sway to take its IPC" 30 swaymsg_quiet -t get_version
  wait_until "the ${screen_w}x$screen_h output" 30 output_is "$screen_w" "$screen_h" 1
  output_scale=1
  start_keys
  echo "sway on $WAYLAND_DISPLAY"
}

# Sets wayland_socket and ipc_socket once sway has made both; fails at once if sway ended.
sway_sockets() {
  kill -0 "$sway_pid" 2>/dev/null || { cat "$work/sway.log"; fail "sway did not start"; }
  local s
  wayland_socket= ipc_socket=
  for s in "$sway_runtime"/wayland-*; do
    [ -S "$s" ] && wayland_socket=$s
  done
  for s in "$sway_runtime"/sway-ipc.*.sock; do
    [ -S "$s" ] && ipc_socket=$s
  done
  [ -n "$wayland_socket" ] && [ -n "$ipc_socket" ]
}

swaymsg_quiet() { swaymsg "$@" >/dev/null 2>&1; }

# Succeeds when the output has the mode $1 x $2 (device pixels) at the scale $3.
output_is() {
  [ "$(swaymsg -t get_outputs 2>/dev/null | jq -r --arg o "$output" '.[] | select(.name == $o) |
    "\(.current_mode.width) \(.current_mode.height) \(.scale)"')" = "$1 $2 $3" ]
}

# Gives the output the mode $1 x $2 and waits until it has it; the screen is then that size.
set_output_mode() {
  swaymsg "output $output resolution ${1}x$2" >/dev/null || fail "sway refused the mode ${1}x$2"
  wait_until "the output at ${1}x$2" 30 output_is "$1" "$2" "$output_scale"
  screen_w=$1
  screen_h=$2
}

# Gives the output the scale $1 and waits until it has it. The screen keeps its device pixels;
# the windows' logical size shrinks.
set_output_scale() {
  swaymsg "output $output scale $1" >/dev/null || fail "sway refused the scale $1"
  wait_until "the output at scale $1" 30 output_is "$screen_w" "$screen_h" "$1"
  output_scale=$1
}

# The compositor gone at once, as when it crashes: its clients' connections break.
kill_compositor() {
  kill -KILL "$sway_pid"
  wait "$sway_pid" 2>/dev/null
  sway_pid=
}

# ---- keys ----

# The virtual keyboard runs for the whole script and answers each line of keys once the
# compositor has them all; it says "ready" when its keyboard is in the seat.
start_keys() {
  mkfifo "$work/keys.in" "$work/keys.out"
  "$keys_tool" --serve "$work/keys.in" "$work/keys.out" 2>"$work/keys.log" &
  keys_pid=$!
  # Read and write both: neither open waits for the keyboard to open its end.
  exec {keys_in}<>"$work/keys.in" {keys_out}<>"$work/keys.out"
  local answer
  read -r -t 30 -u "$keys_out" answer
  [ "$answer" = ready ] || fail "the virtual keyboard did not start: $(cat "$work/keys.log")"
}

# Presses keys as xdotool's "key" takes them (--delay MS first, then names such as shift+f,
# Return, F1) and returns when the compositor has passed every one on.
press() {
  kill -0 "$keys_pid" 2>/dev/null || fail "the virtual keyboard ended: $(cat "$work/keys.log")"
  echo "$*" >&"$keys_in"
  local answer
  read -r -t 60 -u "$keys_out" answer || fail "the virtual keyboard did not answer to: $*"
  [ "$answer" = ok ] || fail "the virtual keyboard said '$answer' to: $*"
}

# ---- windows ----

screenshot() { grim "$1" 2>/dev/null; }

# The windows of the tree, one JSON object a line.
tree_windows() {
  swaymsg -t get_tree 2>/dev/null |
    jq -c '.. | objects | select(has("pid") and (.type == "con" or .type == "floating_con"))'
}

# Sets found to a visible window whose title matches $1.
window_found() {
  found=$(tree_windows | jq -r --arg re "$1" \
    'select(.visible and ((.name // "") | test($re))) | .id' | head -n1)
  [ -n "$found" ]
}

# Succeeds when no visible window's title matches $1.
window_gone() { ! window_found "$1"; }

# Prints the field $2 (a jq path such as .app_id) of the window $1.
window_field() {
  tree_windows | jq -r --argjson id "$1" "select(.id == \$id) | $2"
}

# Sets X Y WIDTH HEIGHT to the window's place in the tree (logical pixels).
window_rect() {
  local r
  r=$(window_field "$1" '"\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"')
  read -r X Y WIDTH HEIGHT <<<"$r"
}

# Sets X Y WIDTH HEIGHT to the window's place on the screen (device pixels).
window_area() {
  window_rect "$1"
  [ -n "$WIDTH" ] || return 0
  X=$((X * output_scale)) Y=$((Y * output_scale))
  WIDTH=$((WIDTH * output_scale)) HEIGHT=$((HEIGHT * output_scale))
}

# Succeeds when the window $1 covers the whole output.
window_covers_output() {
  local X Y WIDTH HEIGHT
  window_rect "$1"
  [ -n "$WIDTH" ] && [ "$X" -le 0 ] && [ "$Y" -le 0 ] &&
    [ $((X + WIDTH)) -ge $((screen_w / output_scale)) ] &&
    [ $((Y + HEIGHT)) -ge $((screen_h / output_scale)) ]
}

give_focus() { swaymsg "[con_id=$1] focus" >/dev/null 2>&1; }
has_focus() { [ "$(window_field "$1" .focused)" = true ]; }

# Sets found to a visible window other than the program's main one ($win) whose title
# matches $1: the program's dialogs, which may share its title.
dialog_found() {
  found=$(tree_windows | jq -r --arg re "$1" --argjson main "${win:-0}" \
    'select(.visible and .id != $main and ((.name // "") | test($re))) | .id' | head -n1)
  [ -n "$found" ]
}
dialog_gone() { ! dialog_found "$1"; }

# Succeeds when the keyboard is with the program: on its dialog $1, or on the main window, whose
# keys go to the dialog through its modal grab (sway leaves the keyboard with a full-screen
# parent).
keyboard_with_program() { has_focus "$1" || has_focus "$win"; }

# Waits for such a dialog titled $2, with the keyboard still the program's; sets found.
wait_for_dialog() {
  wait_until "$1" "${3:-30}" dialog_found "$2"
  wait_until "the keyboard with the program after $1" 30 keyboard_with_program "$found"
}

# Waits until the dialog titled $2 is gone and the keyboard is back on the program's window.
wait_dialog_gone() {
  wait_until "$1" "${3:-30}" dialog_gone "$2"
  wait_until "the keyboard back on the program's window after $1" 30 has_focus "$win"
}
