#!/usr/bin/env bash
# Users А, Б, В, each with its own files; the first is deleted and the program kills itself
# (SIGKILL) at step k of the deletion, for every k. The next start finishes the deletion or
# finds it never begun, says so in one message exactly when it finished it, and every name of
# the list owns its own files: nothing lost, nothing left over.
# Usage: kill_during_deletion.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

data=
tags=(A B C)  # А, Б, В in the files' contents

# The three users, the first selected, each with statistics, record and options.
reset_data() {
  rm -rf "$data"/stat* "$data"/keys* "$data"/opt* "$data"/journal.dat* "$data"/aside-*
  printf '3\r\n1\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xc0\r\n\xc1\r\n\xc2\r\n' \
    >"$data/config.dat"
  local n
  for n in 1 2 3; do
    printf 'statistics of %s' "${tags[n - 1]}" >"$data/stat$n.dat"
    printf 'record of %s' "${tags[n - 1]}" >"$data/keys$n.dat"
    printf 'options of %s' "${tags[n - 1]}" >"$data/opt$n.ini"
  done
}

user_count() { head -n1 "$data/config.dat" | tr -d '\r'; }

# Every name of the list owns its own files and the folder holds nothing else of users.
check_files() {
  local count names n tag
  count=$(user_count)
  names=$(tail -n +4 "$data/config.dat" | tr -d '\r' | od -An -tx1 | tr -d ' \n')
  case "$count:$names" in
    3:c00ac10ac20a) ;;
    2:c20ac10a) ;;
    *) fail "after the kill at step $k the list holds $count users ($names)" ;;
  esac
  n=0
  for byte in $(tail -n +4 "$data/config.dat" | tr -d '\r' | od -An -tx1); do
    [ "$byte" = 0a ] && continue
    n=$((n + 1))
    case $byte in c0) tag=A ;; c1) tag=B ;; c2) tag=C ;; esac
    [ "$(cat "$data/stat$n.dat" 2>/dev/null)" = "statistics of $tag" ] ||
      fail "after the kill at step $k user $n is not $tag in stat$n.dat"
    [ "$(cat "$data/keys$n.dat" 2>/dev/null)" = "record of $tag" ] ||
      fail "after the kill at step $k user $n is not $tag in keys$n.dat"
    [ "$(cat "$data/opt$n.ini" 2>/dev/null)" = "options of $tag" ] ||
      fail "after the kill at step $k user $n is not $tag in opt$n.ini"
  done
  local files
  files=$(cd "$data" && ls -d stat* keys* opt* journal* *.tmp* *.deleted aside-* 2>/dev/null | wc -l)
  [ "$files" -eq $((3 * count)) ] ||
    fail "after the kill at step $k the data folder holds: $(cd "$data" && ls | tr '\n' ' ')"
}

require_tools
prepare_tree
data="$work/run/data"
start_xvfb

for k in $(seq 40); do
  reset_data
  VESKO_TRACE_STARTUP=1 VESKO_KILL_AT_FILE_STEP=$k start_app
  wait_window
  wait_first_paint
  find_main_window
  xdotool windowfocus "$win" 2>/dev/null
  wait_focus "$win"
  xdotool key Delete
  wait_named '^Удаление\.\.\.$'
  wait_focus "$found"
  xdotool key l  # Д: yes
  # Killed at step k, or the deletion is through without reaching it.
  finished=
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    if [ "$(user_count)" = 2 ] && [ ! -e "$data/journal.dat" ]; then
      finished=yes
      break
    fi
    sleep 0.1
  done
  if [ -n "$finished" ]; then
    echo "the deletion takes $((k - 1)) steps"
    [ "$k" -gt 5 ] || fail "the deletion took only $((k - 1)) steps"
    check_files
    # The list on the screen is the list on disk: closing writes the same one.
    list_before=$(od -An -tx1 "$data/config.dat")
    close_with_escape
    [ "$(od -An -tx1 "$data/config.dat")" = "$list_before" ] || fail "closing changed the list"
    echo "PASS"
    exit 0
  fi
  wait_exit 50 || fail "the program neither died at step $k nor finished the deletion"
  [ "$status" -eq 137 ] || fail "the program ended with status $status, not killed, at step $k"
  journal=no
  [ -e "$data/journal.dat" ] && journal=yes

  start_on_list_or_message
  echo "step $k: journal left $journal, the next start told: $told"
  [ "$told" = "$journal" ] || fail "a journal left: $journal, but a message shown: $told"
  check_files
  [ "$journal" = no ] || [ "$(user_count)" = 2 ] || fail "a journal was left, yet А is still listed"
  # Once, the start goes on past its message to the list.
  if [ "$told" = yes ] && [ -z "${went_on:-}" ]; then
    dismiss_message
    wait_first_paint
    went_on=yes
  fi
  end_app
done
fail "the deletion never ended"
