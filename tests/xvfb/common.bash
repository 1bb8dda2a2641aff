# The Xvfb half of the real-window scripts: a private Xvfb, keys and windows through xdotool,
# screenshots through ImageMagick. The rest, the program and the waits for what it shows or
# writes, is in harness.bash. Sourced after run_tree and build_dir are set; scripts call
# start_xvfb, start_app, ...

xvfb_pid=
work_template=vesko-xvfb.XXXXXX
source "${BASH_SOURCE[0]%/*}/harness.bash"

start_display() { start_xvfb; }
stop_display() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; }
press() { xdotool key "$@"; }
screenshot() { import -window root "$1" 2>/dev/null; }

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
  [ -x "$probe" ] || fail "no screen probe at $probe (build the tests first)"
}

# Sets found to a visible window whose name matches $1.
window_found() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$found" ]
}

# Succeeds when no visible window's name matches $1.
window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# Sets X Y WIDTH HEIGHT to the window's place on the screen.
window_area() {
  local SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
}

give_focus() { xdotool windowfocus "$1" 2>/dev/null; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Xvfb picks a free display itself and writes its number when it is ready. Without -noreset
# it resets when its last client leaves, and a program connecting just after the readiness
# probe would find no server.
# Auto-repeat is off (-r): a key is pressed and released at once, and a stall of the machine
# between the two must not type it twice.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp -noreset -r \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until "Xvfb to give its display number" 30 xvfb_announced_or_ended
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$work/display")"
  # The server may announce itself a moment before it takes connections.
  wait_until "Xvfb on $DISPLAY to take connections" 30 xdpyinfo_quiet
  echo "Xvfb on $DISPLAY"
}

xvfb_announced_or_ended() { [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
xdpyinfo_quiet() { xdpyinfo >/dev/null 2>&1; }

# The visible windows titled Vesko: the main window and any information box of the program.
vesko_windows() { xdotool search --onlyvisible --name '^Vesko$' 2>/dev/null; }

# Sets win to the program's full-screen window among them.
find_main_window() {
  local w
  win=
  for w in $(vesko_windows); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -ge "$screen_w" ] && { win=$w; return; }
  done
  fail "no full-screen window named Vesko"
}

# Starts the program on the user list (with its start-up trace) and waits until either its
# first screen is drawn or an information box shows; sets told to yes or no.
start_on_list_or_message() {
  VESKO_TRACE_STARTUP=1 start_app "$@"
  told=
  for _ in $(seq 300); do
    if [ "$(vesko_windows | wc -l)" -ge 2 ]; then
      told=yes
      return
    fi
    if grep -q 'first-paint-done' "$work/vesko.log" 2>/dev/null; then
      told=no
      return
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended while starting"
    sleep 0.1
  done
  fail "the program showed neither its first screen nor a message"
}

# Answers the program's message box titled Vesko with Enter.
dismiss_message() {
  local w box=
  for w in $(vesko_windows); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -lt "$screen_w" ] && box=$w
  done
  [ -n "$box" ] || fail "the message box is gone"
  xdotool windowfocus "$box" 2>/dev/null
  wait_focus "$box"
  xdotool key Return
  for _ in $(seq 50); do
    [ "$(vesko_windows | wc -l)" -lt 2 ] && return
    sleep 0.1
  done
  fail "the message box stayed after Enter"
}

# Waits until the program has the keyboard in window $1.
wait_focus() {
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return
    sleep 0.1
  done
  fail "window $1 never got the keyboard"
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

# The installed program at $1 under the folder $2, with a fresh home: it starts, lets "Анна"
# be created, opened and closed, keeps her files in its own data folder readable by the person
# alone, and leaves everything under $2 as it was. $3 names $2 in the failure.
run_installed_copy() {
  local exe=$1 root=$2 what=$3 f mode
  tree_state "$root" >"$work/before"
  start_xvfb
  start_exe "$exe"
  wait_window
  wait_skin_painted "$work/list.png"
  local data="$work/home/.local/share/vesko"
  create_open_close_anna "$data"
  expect_anna_list "$data/config.dat"
  for f in stat1.dat opt1.ini keys1.dat days1.dat; do
    [ -f "$data/$f" ] || fail "no $f in $data"
  done
  mode=$(stat -c %a "$data")
  [ "$mode" = 700 ] || fail "$data has mode $mode, not 700"
  tree_state "$root" >"$work/after"
  diff "$work/before" "$work/after" >"$work/changed" ||
    fail "the program changed $what: $(head -n 10 "$work/changed")"
}
