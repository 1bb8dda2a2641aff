# The body of slow_pair.sh for Xvfb and for sway: an exercise typed at an even pace but for a
# pause before every "т" that follows "с"; that pair must come first on the result and in the
# statistics' pairs view. The program prints what those screens show (VESKO_TRACE_SCREEN=1),
# since a test cannot read the skin's letters off the screen. Needs the display's common.bash.

# The sentence has "ст" five times, as often as the pairs view needs to list a pair.
write_slow_pair_user() {
  # стол стул стон стая стук.
  printf '\xf1\xf2\xee\xeb\x20\xf1\xf2\xf3\xeb\x20\xf1\xf2\xee\xed\x20\xf1\xf2\xe0\xff\x20\xf1\xf2\xf3\xea\x2e\r\n' \
    >"$work/run/data/txt/texts.txt"
  printf '1\r\n1\r\n\xf1\xf2\xe0\xed\xe4\xe0\xf0\xf2\xed\xe0\xff\r\n\xd2\xe5\xf1\xf2\r\n' \
    >"$work/run/data/config.dat"
}

traced() { grep -q "^vesko-screen $1" "$work/vesko.log"; }

run_slow_pair() {
  prepare_tree
  write_slow_pair_user
  start_display
  export VESKO_TRACE_SCREEN=1
  start_user_exercise
  # The physical keys: с=c, т=n, о=j, л=k, у=e, н=y, а=f, я=z, к=r, "."=slash. The pause
  # before each "т" is the learner's, part of the input: the program is not waited for.
  local words=("j k space" "e k space" "j y space" "f z space" "e r slash") rest
  for rest in "${words[@]}"; do
    # shellcheck disable=SC2086
    press --delay 80 c
    sleep 0.7
    # shellcheck disable=SC2086
    press --delay 80 n $rest
  done
  wait_result
  wait_until "the result's slowest pairs" 30 traced "result-pairs "
  local line
  line=$(grep -m1 '^vesko-screen result-pairs ' "$work/vesko.log")
  echo "$line"
  [[ $line == "vesko-screen result-pairs Медленные пары: ст ("* ]] ||
    fail "the result does not name ст first: $line"
  traced "result-evenness Ровность: " || fail "the result shows no evenness"

  press Return  # result -> ready
  wait_ready_again
  mark_screen
  press F2
  wait_screen_changes "the statistics after F2"
  press Tab Tab Tab  # the keys, the days, the pairs
  wait_until "the pairs view" 30 traced "pairs-"
  line=$(grep -m1 '^vesko-screen pairs-' "$work/vesko.log")
  echo "$line"
  [[ $line == "vesko-screen pairs-slowest ст: "* ]] ||
    fail "the pairs view does not list ст first: $line"
  screenshot "$build_dir/${screenshot_prefix}_slow_pair_pairs.png" || fail "no screenshot"
  mark_screen
  press Escape  # statistics -> ready
  wait_screen_changes "the ready screen after the statistics"
  press Escape
  wait_exit 30 || fail "the program did not close on Esc"
  [ "$status" -eq 0 ] || fail "exit status $status"
}
