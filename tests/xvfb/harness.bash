# The half of the real-window scripts that does not depend on the display: a copy of the run
# tree, the program, and waits for what the program shows or writes. Sourced by the display's
# own file (common.bash for Xvfb, ../wayland/common.bash for sway), which defines:
#   start_display, stop_display     the private server, started and ended
#   press KEY...                    keys as xdotool's "key" takes them, --delay MS first
#   screenshot FILE                 the whole screen into a PNG file
#   window_found REGEX, window_gone REGEX (sets found), window_area ID (sets X Y WIDTH HEIGHT
#   in the screen's pixels), give_focus ID and has_focus ID
# and work_template, the name of the scripts' scratch folder.
#
# No script sleeps for a fixed time to let something happen: each waits for it (a window, a
# changed screen, a written file, an ended process), polling until a generous deadline, and a
# wait that runs out fails the test naming what it waited for. The deadlines are meant for a
# busy machine; an idle one gets past each wait as soon as the thing is there.

screen_w=1280
screen_h=800
app_pid=
work=
# Reads the screen for the waits below; CMake passes the one it built.
probe=${VESKO_SCREEN_PROBE:-$build_dir/tests/vesko_screen_probe}

# The program still running at the end gets SIGTERM and ten seconds to end while its display
# is still there; one that hangs on its way out is killed, so that it cannot hold the script.
cleanup() {
  if [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && ! wait_exit 10; then
    echo "the program did not end within 10 s of SIGTERM; killed"
    end_app
  fi
  stop_display
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  # What the screen showed, for the reader of a failure that does not come back.
  if [ -n "${build_dir:-}" ] && declare -F screenshot >/dev/null; then
    local shot="$build_dir/${0##*/}.failed.png"
    screenshot "$shot" && echo "screen at the failure: $shot"
  fi
  if [ -n "$work" ] && [ -s "$work/vesko.log" ]; then
    echo "--- program output ---"
    cat "$work/vesko.log"
  fi
  exit 1
}

# ---- waits ----

# Runs the command every tenth of a second until it succeeds; fails the test after $2 seconds,
# naming what it waited for ($1). While the program runs, its end fails the wait at once.
wait_until() {
  local what=$1 timeout=$2
  shift 2
  local start=${EPOCHREALTIME/./}
  local deadline=$((start + timeout * 1000000))
  until "$@"; do
    if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      local code=$?
      app_pid=
      fail "the program ended (status $code) while the test waited for $what"
    fi
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || fail "waited $timeout s in vain for $what"
    sleep 0.1
  done
  # Long waits are told, so that a test stopped from outside shows how far it got.
  local took=$(((${EPOCHREALTIME/./} - start) / 100000))
  [ "$took" -lt 10 ] || echo "waited $((took / 10)).$((took % 10)) s for $what"
}

# A checksum of the screen, or of the rectangle X Y W H.
screen_sum() { "$probe" sum "$@"; }

# What the screens of an exercise show: start_exercise, wait_result.
source "${BASH_SOURCE[0]%/*}/exercise.bash"

# Takes a look at the screen before a key that should change it; the look also learns which
# parts of the screen animate, so that the waits below do not take an animation for a change.
mark_screen() { "$probe" mark "$work/look" || fail "cannot read the screen"; }

# Waits until a part of the screen that held still at mark_screen has changed.
screen_changed() { "$probe" changed "$work/look" >/dev/null; }
wait_screen_changes() { wait_until "$1 (a change of the screen)" "${2:-30}" screen_changed; }

# Waits until two looks in a row agree: at the rectangle X Y W H ($3..$6) if given, else at
# the screen with the parts that animated at the last mark_screen left out (with no look kept,
# the whole screen).
wait_screen_settles() {
  if [ $# -ge 6 ]; then
    rm -f "$work/steady"
  else
    cp "$work/look" "$work/steady" 2>/dev/null || rm -f "$work/steady"
  fi
  wait_until "$1 (a screen that holds still)" "${2:-30}" "$probe" steady "$work/steady" "${@:3}"
}

# Size, inode and time of a file (write-then-rename gives every save a new inode), or "none".
file_stamp() { stat -c '%s %i %y' "$1" 2>/dev/null || echo none; }
file_differs_from() { [ "$(file_stamp "$1")" != "$2" ]; }

# Waits until the file $3 differs from the stamp $4 that file_stamp gave before.
wait_file_changes() { wait_until "$1" "${2:-30}" file_differs_from "$3" "$4"; }

# Waits for a visible window whose name matches $2; sets found.
wait_for_window() { wait_until "$1" "${3:-30}" window_found "$2"; }

# Waits until no visible window's name matches $2.
wait_window_gone() { wait_until "$1" "${3:-30}" window_gone "$2"; }

# Waits until the window $2 shows what it holds: more than one colour, holding still.
window_drawn() {
  local X Y WIDTH HEIGHT
  window_area "$1"
  [ -n "$WIDTH" ] && ! "$probe" plain "$X" "$Y" "$WIDTH" "$HEIGHT" &&
    "$probe" steady "$work/window_look" "$X" "$Y" "$WIDTH" "$HEIGHT"
}
wait_window_drawn() {
  rm -f "$work/window_look"
  wait_until "$1" "${3:-30}" window_drawn "$2"
}

# Gives the keyboard to the window $1 and waits until the server has given it.
focus_window() {
  give_focus "$1"
  wait_until "the keyboard focus on ${2:-window $1}" 30 has_focus "$1"
}

# The tests never write into the build tree: the program runs from a fresh copy.
prepare_tree() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$work_template")
  trap cleanup EXIT
  cp -r "$run_tree" "$work/run" || fail "cannot copy $run_tree"
  rm -f "$work/run/data/config.dat" "$work/run/data"/stat*.dat "$work/run/data"/opt*.ini
  mkdir -p "$work/home"
}

# The user list of one user, "Анна", last on the skin "стандартная": "1", "1", the skin and
# the name in Windows-1251, CR LF. Written to $1.
write_anna_list() {
  printf '1\r\n1\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xc0\xed\xed\xe0\r\n' >"$1"
}

# The program for "Анна", the one user of the list above, up on her ready screen; a
# screenshot of it is kept in $1, if given.
start_for_anna() {
  write_anna_list "$work/run/data/config.dat"
  start_display
  start_app 1
  wait_window
  wait_painted "${1:-}"
}

# Fails unless the user list file ($1, by default the run tree's data/config.dat) is exactly
# that list.
expect_anna_list() {
  local list=${1:-$work/run/data/config.dat}
  write_anna_list "$work/expected_config"
  cmp -s "$list" "$work/expected_config" ||
    fail "$list differs: $(od -An -c "$list" | tr -s ' ' | head -c 300)"
}

# The program's start-up trace tells when its first screen is on the window: keys that come
# while it still loads find nothing to do.
start_app() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" VESKO_TRACE_STARTUP=1 \
    "$work/run/vesko" "$@" >"$work/vesko.log" 2>&1 &
  app_pid=$!
}

# Sets win to the program's visible window.
wait_window() {
  wait_for_window "the program's window" '^Vesko$' 60
  win=$found
}

# Waits for a visible window named $1; sets found.
wait_named() { wait_for_window "a window named $1" "$1" 60; }

first_screen_drawn() { grep -q 'first-screen-drawn' "$work/vesko.log"; }

# Waits until the program has drawn its first screen (past the splash), which must not be
# black; keeps a screenshot of it in $1, if given.
wait_painted() {
  wait_until "the program's first screen" 60 first_screen_drawn
  "$probe" dark && fail "the first screen is black"
  [ -z "${1:-}" ] || screenshot "$1" || fail "no screenshot $1"
}

# Waits up to $1 seconds for the program to end; sets status. Returns 1 if it still runs.
wait_exit() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  while kill -0 "$app_pid" 2>/dev/null; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  wait "$app_pid"
  status=$?
  app_pid=
  return 0
}

# The one sentence "Мама мыла раму." as the sentence corpus (its last line is never drawn for
# an exercise) and a list of one user, "Тест".
write_sentence_user() {
  printf '\xcc\xe0\xec\xe0 \xec\xfb\xeb\xe0 \xf0\xe0\xec\xf3.\r\n\xc2\xf2\xee\xf0\xe0\xff.\r\n' \
    >"$work/run/data/txt/texts.txt"
  printf '1\r\n1\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xd2\xe5\xf1\xf2\r\n' \
    >"$work/run/data/config.dat"
}

# Those files; then the program for that user, on its ready screen, and an exercise of that
# sentence started with 3 and Enter, its line in place.
start_sentence_exercise() {
  write_sentence_user
  start_display
  start_user_exercise
}

# The program for user 1, on its ready screen, and an exercise of its sentences started.
start_user_exercise() {
  start_app 1
  wait_window
  wait_painted
  focus_window "$win" "the program's window"
  start_exercise
}

# From the result screen of that exercise: Esc to the ready screen, Esc to close; the program
# must end well and data/stat1.dat hold one exercise. Sets stat to its path.
close_after_one_exercise() {
  press Escape  # result -> ready
  wait_ready_again
  press Escape  # ready, started for the user -> close
  wait_exit 30 || fail "the program did not close on Esc"
  [ "$status" -eq 0 ] || fail "exit status $status"
  stat="$work/run/data/stat1.dat"
  [ -f "$stat" ] || fail "no data/stat1.dat"
  local count
  count=$(od -An -t d4 -j 100 -N 4 "$stat" | tr -d ' ')
  [ "$count" = "1" ] || fail "ExerciseCount is '$count', not 1"
}

# Focuses the window, presses Esc and expects the program to end with status 0. $1, if given,
# says when (for the messages).
close_with_escape() {
  local when=${1:+ $1}
  focus_window "$win" "the program's window"
  press Escape
  wait_exit 30 || fail "the program did not close on Esc$when"
  [ "$status" -eq 0 ] || fail "exit status $status$when"
}

# Waits until the program's first paint (all its loading) is done; it needs the start-up
# trace (VESKO_TRACE_STARTUP=1).
wait_first_paint() {
  for _ in $(seq 300); do
    grep -q 'first-paint-done' "$work/vesko.log" 2>/dev/null && return
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended while starting"
    sleep 0.1
  done
  fail "the program's first paint never ended"
}

# Ends the program for good (SIGKILL) when what it should have done is checked already.
end_app() {
  kill -KILL "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

# The program at path $1 with the rest as arguments, a fresh home folder and the default data
# folder: an XDG_DATA_HOME of the caller's session is not passed on.
start_exe() {
  local exe=$1
  shift
  env -u XDG_DATA_HOME HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" "$exe" "$@" >"$work/vesko.log" 2>&1 &
  app_pid=$!
}

# Waits up to $2 tenths of a second for the file $1; false when it did not come.
wait_file() {
  local i
  for i in $(seq "$2"); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  [ -f "$1" ]
}

# Every file and folder under $1 with its size, time of change and mode, one a line.
tree_state() { find "$1" -printf '%P %s %T@ %m %y\n' | LC_ALL=C sort; }
