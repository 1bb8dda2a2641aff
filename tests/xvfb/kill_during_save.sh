#!/usr/bin/env bash
# Анна, with statistics and a record per key, zeroes them (Ctrl+Backspace, then Enter on the
# message) and leaves (Esc), and the program kills itself (SIGKILL) at step k of the files'
# changes, for every k: first the backups of what is zeroed, then the save of her files. The
# next start finds her files all as before, backed up as before, or all zeroed with the
# backups beside them, never a mix; and it says so in one message exactly when it finished a
# change.
# Usage: kill_during_save.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

data=

# The user files and leftovers of the data folder, one name a line.
user_files() { (cd "$data" && ls | grep -Ev '^(txt|logo\.png|config\.dat|vesko\.lock)$'); }

keep_state() {
  rm -rf "$work/$1"
  mkdir -p "$work/$1"
  for f in $(user_files); do cp "$data/$f" "$work/$1/"; done
}

put_state() {
  for f in $(user_files); do rm -rf "${data:?}/$f"; done
  cp "$work/$1"/* "$data/"
}

# Whether the folder's user files are exactly those kept as $1.
is_state() {
  [ "$(user_files)" = "$(ls "$work/$1")" ] || return 1
  local f
  for f in $(ls "$work/$1"); do cmp -s "$data/$f" "$work/$1/$f" || return 1; done
}

# The program for Анна with the kill at step $1; Ctrl+Backspace, Enter, Esc. Sets outcome to
# killed or closed.
zero_and_leave() {
  VESKO_TRACE_STARTUP=1 VESKO_KILL_AT_FILE_STEP=$1 start_app 1
  wait_window
  wait_first_paint
  find_main_window
  xdotool windowfocus "$win" 2>/dev/null
  wait_focus "$win"
  xdotool key ctrl+BackSpace
  outcome=
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || { outcome=killed; break; }
    [ "$(vesko_windows | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  if [ -z "$outcome" ]; then
    dismiss_message
    wait_focus "$win"
    xdotool key Escape
    wait_exit 100 || fail "the program neither died at step $1 nor closed on Esc"
    if [ "$status" -eq 0 ]; then outcome=closed; else outcome=killed; fi
  else
    wait_exit 10
  fi
  [ "$outcome" = closed ] || [ "$status" -eq 137 ] || fail "status $status at step $1, not a kill"
}

require_tools
prepare_tree
data="$work/run/data"
write_anna_list "$data/config.dat"
# One sentence typed: its statistics (Windows' little-endian records) and its record per key.
{
  head -c 80 /dev/zero
  printf '\x02\0\0\0\xf0\x49\x02\0\xf0\x49\x02\0\x2c\x01\0\0\x28\0\0\0\x01\0\0\0'
  printf '\xf0\x49\x02\0\xf0\x49\x02\0\x2c\x01\0\0\x28\0\0\0'
} >"$data/stat1.dat"
printf 'vesko-keys 1\r\nlevel 3\r\n224 1 0 0 0 0:0\r\nend\r\n' >"$data/keys1.dat"
start_xvfb

# Her files as the program writes them, then as a zeroing without a kill leaves them.
VESKO_TRACE_STARTUP=1 start_app 1
wait_window
wait_first_paint
[ "$(vesko_windows | wc -l)" -eq 1 ] || fail "the prepared files gave a message"
close_with_escape
keep_state old
zero_and_leave 1000
[ "$outcome" = closed ] || fail "the zeroing without a kill did not close well"
keep_state zeroed
cmp -s "$work/zeroed/stat1.dat.bak" "$work/old/stat1.dat" || fail "the zeroing kept no statistics"
cmp -s "$work/zeroed/keys1.dat.bak" "$work/old/keys1.dat" || fail "the zeroing kept no record"
cmp -s "$work/zeroed/stat1.dat" "$work/old/stat1.dat" && fail "the zeroing left the statistics"
# Backed up, not yet zeroed on disk.
keep_state backed
cp "$work/old"/* "$work/backed/"

for k in $(seq 40); do
  put_state old
  zero_and_leave "$k"
  if [ "$outcome" = closed ]; then
    echo "the zeroing and the save take $((k - 1)) steps"
    [ "$k" -gt 5 ] || fail "they took only $((k - 1)) steps"
    is_state zeroed || fail "the run past every step left: $(user_files | tr '\n' ' ')"
    echo "PASS"
    exit 0
  fi
  journal=no
  [ -e "$data/journal.dat" ] && journal=yes
  start_on_list_or_message
  state=
  for s in old backed zeroed; do is_state $s && state=$s; done
  echo "step $k: journal left $journal, the next start told: $told, the files: ${state:-mixed}"
  [ -n "$state" ] || fail "after the kill at step $k the files are mixed: $(user_files | tr '\n' ' ')"
  [ "$told" = "$journal" ] || fail "a journal left: $journal, but a message shown: $told"
  if [ "$told" = yes ] && [ -z "${went_on:-}" ]; then
    dismiss_message
    went_on=yes
  fi
  end_app
done
fail "the zeroing and the save never ended"
