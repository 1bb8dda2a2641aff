# Shared by the measuring scripts: a private Xvfb at 1920x1080 (or $SCREEN), a fresh copy of
# the run tree with a fresh HOME, and readers of a process's CPU time and memory.
screen=${SCREEN:-1920x1080}
xvfb_pid=
app_pid=
work=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

# A fresh copy of the tree in $work/run and an empty $work/home.
prepare_tree() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/vesko-measure.XXXXXX")
  trap cleanup EXIT
  cp -r "$1" "$work/run"
  mkdir -p "$work/home"
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # BARE_XVFB=1 leaves the server without a window manager's announcement.
  if [ "${BARE_XVFB:-0}" != 1 ]; then
    cc -O2 -o "$work/announce-wm" "${BASH_SOURCE[0]%/*}/announce-wm.c" -lX11
    "$work/announce-wm"
  fi
}

# Starts the program with the arguments; its stderr goes to $work/stderr.
start_app() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    "$work/run/vesko" "$@" >/dev/null 2>"$work/stderr" &
  app_pid=$!
}

stop_app() {
  [ -n "$app_pid" ] || return 0
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

wait_window() {
  local i
  for i in $(seq 300); do
    win=$(xdotool search --onlyvisible --name '^Vesko$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  echo "no window" >&2
  return 1
}

focus_main_window() { xdotool windowfocus "$win" 2>/dev/null || true; }

# User plus system CPU time of the program so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
# The same for the X server, whose share grows with the pixels the program sends it.
server_ticks() { awk '{print $14 + $15}' "/proc/$xvfb_pid/stat"; }
hz=$(getconf CLK_TCK)

# Resident memory of the program: total and its parts, in kB.
memory() {
  grep -E 'VmRSS|RssAnon|RssFile|RssShmem' "/proc/$app_pid/status" | tr -s ' \t' ' ' | tr '\n' ';'
  echo
}

# Resident kB by mapping: heap, anonymous, shared memory, the largest files.
smaps_summary() {
  awk '/^[0-9a-f]+-[0-9a-f]+ /{name=$6; if (name == "") name = "[anonymous]"}
       /^Rss:/{rss[name] += $2}
       END{for (n in rss) if (rss[n] >= 200) print rss[n], n}' "/proc/$app_pid/smaps" |
    sort -rn | head -n "${1:-12}"
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }
