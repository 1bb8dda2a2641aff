# The measuring scripts on a headless Wayland compositor (WAYLAND=1): the sway, the virtual
# keyboard and the window lookups of the real-window tests in place of Xvfb and xdotool.
# Sourced after xvfb-common.bash and session-common.bash; the compositor's CPU share stands
# where the X server's does. Needs the tests built (the virtual keyboard).
build_dir=${BUILD_DIR:-$(cd "$tree/.." && pwd)}
# The measuring scripts' own functions and sizes stay theirs where the tests' have the same
# names (the tree, the program's start, the waits).
measure_functions=$(declare -f)
measure_sizes=$(declare -p screen_w screen_h)
source "${BASH_SOURCE[0]%/*}/../tests/wayland/common.bash"
wayland_press=$(declare -f press)
eval "$measure_functions"
eval "$measure_sizes"
eval "$wayland_press"
server_name=sway
[ -x "$keys_tool" ] || { echo "no virtual keyboard at $keys_tool (build the tests first)" >&2; exit 1; }

start_xvfb() {
  export VESKO_PROBE_WAYLAND=1
  start_sway
  xvfb_pid=$sway_pid
}

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_display
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

wait_window() {
  wait_until "the program's window" 30 window_found '^Vesko$' || return 1
  win=$found
}

focus_main_window() { :; }
type_sentence() { press --delay "${1:-125}" "${sentence_keys[@]}"; }
