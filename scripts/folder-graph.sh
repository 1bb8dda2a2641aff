#!/usr/bin/env bash
# The includes between the program's top folders: one line "from -> to" for each pair, sorted.
# With --check, exits non-zero when they form a circle or when a folder other than app/
# includes from app/.
# Usage: scripts/folder-graph.sh [--check] [source dir]
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
cd "${1:-$(dirname "$0")/..}"
folders=(base exercise content userdata layout canvas skin render platform screens app)

edges=$(
  for from in "${folders[@]}"; do
    grep -rhoE '^#include "[a-z]+/' "$from" --include='*.h' --include='*.cpp' |
      sed -E 's/^#include "([a-z]+)\/$/\1/' | sort -u |
      while read -r to; do
        if [ "$to" != "$from" ] && printf '%s\n' "${folders[@]}" | grep -qx "$to"; then
          echo "$from -> $to"
        fi
      done
  done | sort -u
)
printf '%s\n' "$edges"
[ "$check" -eq 1 ] || exit 0

status=0
if printf '%s\n' "$edges" | grep -q -- '-> app$'; then
  echo "folder-graph: only app/ may include from app/:" >&2
  printf '%s\n' "$edges" | grep -- '-> app$' >&2
  status=1
fi
if ! printf '%s\n' "$edges" | awk '{print $1, $3}' | tsort >/dev/null 2>/tmp/folder-graph.$$; then
  echo "folder-graph: the folders include each other in a circle:" >&2
  cat /tmp/folder-graph.$$ >&2
  status=1
fi
rm -f /tmp/folder-graph.$$
[ "$status" -eq 0 ] && echo "folder-graph: no circle, app/ included by none"
exit "$status"
