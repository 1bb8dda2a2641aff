#!/usr/bin/env bash
# Start-up time under Xvfb: from exec to the window mapped and to the first screen (the user
# list) shown, from the program's own VESKO_TRACE_STARTUP stamps; also the CPU time the
# start took. Each run copies the tree afresh; the first run is the coldest the page cache
# allows without dropping it.
# Usage: scripts/measure-startup.sh <run tree> [runs]
set -euo pipefail
tree=$1; runs=${2:-5}
source "${BASH_SOURCE[0]%/*}/xvfb-common.bash"
echo "load average: $(load_average); screen $screen; bare Xvfb: ${BARE_XVFB:-0}"
for run in $(seq "$runs"); do
  prepare_tree "$tree"
  start_xvfb
  # The server's view of the map: polled from outside every 10 ms (the program's own map
  # stamp comes only when its main loop gets to the event).
  (until xdotool search --onlyvisible --name '^Vesko$' >/dev/null 2>&1; do sleep 0.01; done
   echo "vesko-startup visible $EPOCHREALTIME cpu 0 ms" >"$work/visible") &
  poller=$!
  t0=$EPOCHREALTIME
  VESKO_TRACE_STARTUP=1 start_app
  for _ in $(seq 100); do
    grep -q first-screen-drawn "$work/stderr" 2>/dev/null && break
    sleep 0.05
  done
  sleep 1  # the user list is idle: what the process used by now is the start
  cpu=$(cpu_ticks)
  wait "$poller" 2>/dev/null || true
  awk -v t0="$t0" -v run="$run" -v cpu="$cpu" -v hz="$hz" '
    $1 == "vesko-startup" {t[$2] = ($3 - t0) * 1000; c[$2] = $5}
    END {printf "run %d (wall / CPU ms): init %.0f / %.0f, GTK ready %.0f / %.0f, window created %.0f / %.0f, image created %.0f / %.0f, map sent %.0f / %.0f, visible %.0f, map event %.0f / %.0f, first paint done %.0f / %.0f, first screen drawn %.0f / %.0f; CPU after 1 s %.0f\n",
         run, t["init"], c["init"], t["gtk-ready"], c["gtk-ready"], t["window-created"], c["window-created"], t["image-created"], c["image-created"], t["shown"], c["shown"], t["visible"], t["mapped"], c["mapped"], t["first-paint-done"], c["first-paint-done"],
         t["first-screen-drawn"], c["first-screen-drawn"], cpu * 1000 / hz}' \
    "$work/stderr" "$work/visible"
  stop_app
  cleanup
  app_pid= xvfb_pid= work=
  trap - EXIT
done
