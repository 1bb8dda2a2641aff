# Shared by the real-window scripts: a private Xvfb, a copy of the run tree, the program.
# Sourced after run_tree and build_dir are set; scripts call start_xvfb, start_app, ...

screen_w=1280
screen_h=800
xvfb_pid=
app_pid=
work=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  if [ -n "$work" ] && [ -s "$work/vesko.log" ]; then
    echo "--- program output ---"
    cat "$work/vesko.log"
  fi
  exit 1
}

# Skips the whole script when there is no Xvfb; other missing tools are failures.
require_tools() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed"
    exit 0
  fi
  local tool
  for tool in xdotool import identify xdpyinfo; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
  done
}

# The tests never write into the build tree: the program runs from a fresh copy.
prepare_tree() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/vesko-xvfb.XXXXXX")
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

# The program for "Анна", the one user of the list above, up on her ready screen; the
# screenshot that showed it painted is kept in $1.
start_for_anna() {
  write_anna_list "$work/run/data/config.dat"
  start_xvfb
  start_app 1
  wait_window
  wait_painted "$1"
}

# Fails unless the user list file ($1, by default the run tree's data/config.dat) is exactly
# that list.
expect_anna_list() {
  local list=${1:-$work/run/data/config.dat}
  write_anna_list "$work/expected_config"
  cmp -s "$list" "$work/expected_config" ||
    fail "$list differs: $(od -An -c "$list" | tr -s ' ' | head -c 300)"
}

# Xvfb picks a free display itself and writes its number when it is ready. Without -noreset
# it resets when its last client leaves, and a program connecting just after the readiness
# probe would find no server.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$work/display")"
  # The server may announce itself a moment before it takes connections.
  for i in $(seq 150); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY takes no connections"
  echo "Xvfb on $DISPLAY"
}

start_app() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$work/run/vesko" "$@" >"$work/vesko.log" 2>&1 &
  app_pid=$!
}

# Sets win to the program's visible window.
wait_window() {
  win=
  local i
  for i in $(seq 300); do
    win=$(xdotool search --onlyvisible --name '^Vesko$' 2>/dev/null | head -n1)
    [ -n "$win" ] && return
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      fail "the program ended (status $?) before its window showed"
    fi
    sleep 0.1
  done
  fail "no visible window named Vesko"
}

# Waits for a visible window named $1; sets found.
wait_named() {
  found=
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ] && return
    sleep 0.1
  done
  fail "no window named $1"
}

# Waits until the screen is no longer all black, keeping the screenshot in $1.
wait_painted() {
  local i
  for i in $(seq 50); do
    if import -window root "$1" 2>/dev/null &&
       [ "$(identify -format '%[fx:maxima]' "$1" 2>/dev/null)" != "0" ]; then
      kill -0 "$app_pid" 2>/dev/null || fail "the program ended during start-up"
      return
    fi
    sleep 0.2
  done
  fail "nothing was painted (screenshot $1)"
}

# Waits up to $1 tenths of a second for the program to end; sets status.
wait_exit() {
  local i
  for i in $(seq "$1"); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && return 1
  wait "$app_pid"
  status=$?
  app_pid=
  return 0
}

# The one sentence "Мама мыла раму." as the sentence corpus (its last line is never drawn for
# an exercise) and a list of one user, "Тест"; then the program for that user, on its ready
# screen, and an exercise of that sentence started with 3 and Enter.
start_sentence_exercise() {
  printf '\xcc\xe0\xec\xe0 \xec\xfb\xeb\xe0 \xf0\xe0\xec\xf3.\r\n\xc2\xf2\xee\xf0\xe0\xff.\r\n' \
    >"$work/run/data/txt/texts.txt"
  printf '1\r\n1\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xd2\xe5\xf1\xf2\r\n' \
    >"$work/run/data/config.dat"
  start_xvfb
  start_app 1
  wait_window
  wait_painted "$work/ready.png"
  xdotool windowfocus "$win" 2>/dev/null
  sleep 0.2
  xdotool key 3 Return
  sleep 4.5  # the countdown, then the line arrives
}

# From the result screen of that exercise: Esc to the ready screen, Esc to close; the program
# must end well and data/stat1.dat hold one exercise. Sets stat to its path.
close_after_one_exercise() {
  xdotool key Escape  # result -> ready
  sleep 0.5
  xdotool key Escape  # ready, started for the user -> close
  wait_exit 100 || fail "the program did not close on Esc"
  [ "$status" -eq 0 ] || fail "exit status $status"
  stat="$work/run/data/stat1.dat"
  [ -f "$stat" ] || fail "no data/stat1.dat"
  local count
  count=$(od -An -t d4 -j 100 -N 4 "$stat" | tr -d ' ')
  [ "$count" = "1" ] || fail "ExerciseCount is '$count', not 1"
}

# Focuses the window, presses Esc and expects the program to end with status 0. Without a
# window manager the first Esc may go nowhere; then it is sent to the window itself.
close_with_escape() {
  xdotool windowfocus "$win" 2>/dev/null
  sleep 0.2
  xdotool key Escape
  if ! wait_exit 100; then
    xdotool key --window "$win" Escape
    wait_exit 100 || fail "the program did not close on Esc"
  fi
  [ "$status" -eq 0 ] || fail "exit status $status"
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

# Waits until a skin's screen is up, keeping the screenshot in $1: the start-up splash is on
# black, every screen after it on the skin's background, so a corner that is no longer black
# says the program has loaded and listens to keys.
wait_skin_painted() {
  local corner deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if import -window root "$1" 2>/dev/null; then
      corner=$(convert "$1" -crop 1x1+2+2 +repage -format '%[fx:maxima]' info: 2>/dev/null)
      [ -n "$corner" ] && [ "$corner" != 0 ] && return
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended during start-up"
    sleep 0.2
  done
  fail "no skin's screen 30 s after start-up (screenshot $1)"
}

# Every file and folder under $1 with its size, time of change and mode, one a line.
tree_state() { find "$1" -printf '%P %s %T@ %m %y\n' | LC_ALL=C sort; }

# On the empty user list: creates "Анна", opens her, goes back to the list and closes the
# program, waiting at each step for the file it writes into the data folder $1.
create_open_close_anna() {
  local data=$1 i
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key Return  # the create entry
  # The program maps the physical keys itself: А = shift+f, н = y, а = f.
  xdotool key --delay 80 shift+f y y f
  xdotool key Return  # created and selected: the list is written
  wait_file "$data/config.dat" 100 || fail "creating a user wrote no $data/config.dat"
  xdotool key Return  # open her
  # Her files are written as she leaves her ready screen. An Esc that comes while she is
  # still being opened goes unheard, so it is sent again until they are there.
  for i in $(seq 10); do
    xdotool key Escape
    wait_file "$data/stat1.dat" 20 && break
  done
  [ -f "$data/stat1.dat" ] || fail "leaving the user's screen wrote no $data/stat1.dat"
  # Esc on the list closes the program.
  for i in $(seq 10); do
    xdotool key Escape
    wait_exit 20 && break
  done
  [ -z "$app_pid" ] || fail "the program did not close on Esc from the list"
  [ "$status" -eq 0 ] || fail "exit status $status"
}
