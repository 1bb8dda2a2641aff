#!/usr/bin/env bash
# Measures the program's CPU use on one screen under Xvfb.
# Usage: scripts/measure-cpu.sh <run tree> <seconds> [keys to press first...]
set -euo pipefail
tree=$1; seconds=$2; shift 2
work=$(mktemp -d); cp -r "$tree"/. "$work"/
display=:$((60 + RANDOM % 30))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=$display "$work/vesko" >/dev/null 2>&1 & pid=$!
for _ in $(seq 50); do DISPLAY=$display xdotool search --name Vesko >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
for k in "$@"; do DISPLAY=$display xdotool key "$k"; sleep 0.5; done
sleep 1
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
a=$(ticks); sleep "$seconds"; b=$(ticks)
hz=$(getconf CLK_TCK)
echo "cpu: $(echo "scale=2; ($b - $a) * 100 / $hz / $seconds" | bc) % of a core over ${seconds} s; rss: $(awk '/VmRSS/{print $2, $3}' /proc/$pid/status)"
