# Waits for the screens of an exercise, shared by the real-window tests and the measuring
# scripts. Needs screen_w, screen_h, probe (the screen probe) and wait_until <what> <seconds>
# <command...> from the file that sources it, and press <keys...> if its keys do not come from
# xdotool.

declare -F press >/dev/null || press() { xdotool key "$@"; }

# The bottom fortieth of the screen. The ready and the typing screens keep their help lines
# there; the user list, the countdown and the result leave the bare background.
foot_sum() { "$probe" sum 0 $((screen_h - screen_h / 40)) "$screen_w" $((screen_h / 40)); }
foot_is() { [ "$(foot_sum)" = "$1" ]; }
foot_is_not() { [ "$(foot_sum)" != "$1" ]; }

# From the ready screen: 3 and Enter, then the countdown, then the line arriving. Keys typed
# during the countdown would be lost, so this waits for the typing screen's help line. Keeps
# the bare background's foot in background_foot for wait_result and wait_ready_again.
start_exercise() {
  local ready_foot
  ready_foot=$(foot_sum)
  press 3 Return
  wait_until "the countdown after Enter (the help lines gone)" 30 foot_is_not "$ready_foot"
  background_foot=$(foot_sum)
  wait_until "the typing screen after the countdown (its help line)" 30 \
    foot_is_not "$background_foot"
}

# After the last key of an exercise: the line leaves and the result shows, with the bare
# background where the typing screen had its help line.
wait_result() {
  wait_until "the result screen after the last key" 30 foot_is "$background_foot"
}

# From the result: back on the ready screen, its help lines in place.
wait_ready_again() {
  wait_until "the ready screen after the result" 30 foot_is_not "$background_foot"
}
