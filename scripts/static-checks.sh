#!/usr/bin/env bash
# Static checks: clang-tidy with the checks in .clang-tidy over the program's folders, then
# cppcheck over those folders and the tests. Prints the findings and exits non-zero on any.
# Usage: scripts/static-checks.sh [build dir]   (default: build-static; configured if needed,
# never built: clang-tidy only needs its compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-static}
jobs=${STATIC_JOBS:-2}
folders=(app base content exercise userdata layout canvas skin render screens platform tools)

for tool in clang-tidy cppcheck; do
  if ! command -v "$tool" >/dev/null; then
    echo "static-checks: $tool is missing (scripts/setup.sh clang-tidy cppcheck)" >&2
    exit 2
  fi
done

if [ ! -f "$build/compile_commands.json" ]; then
  echo "+ configuring $build"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKO_TESTS=OFF -DVESKO_BENCH=OFF \
    >/dev/null
fi

alternation=$(IFS='|'; echo "${folders[*]}")
rootRe=$(printf '%s' "$root" | sed 's/[][\.*^$()+?{}|]/\\&/g')
failed=0

start=$SECONDS
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  grep -E "^$rootRe/($alternation)/.*\.cpp$" | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
  echo "static-checks: $build/compile_commands.json names none of the program's sources" >&2
  exit 2
fi
echo "+ clang-tidy: ${#sources[@]} files, $jobs at a time"
# Headers are reached through each library's include root in the build folder, where the
# folder stands as a link; the filter takes both spellings of their paths.
headers="^($rootRe/($alternation)/|.*/include/vesko_[a-z_]+/($alternation)/)"
# Each file's report is printed whole, and only when it has findings.
if ! printf '%s\0' "${sources[@]}" |
  xargs -0 -P "$jobs" -n 1 sh -c '
    out=$(clang-tidy -p "$1" --quiet --header-filter="$2" "$3" 2>&1) && exit 0
    printf "%s\n" "$out" | grep -v "warnings\{0,1\} generated\.$\|warnings\{0,1\} treated as errors\.$"
    exit 1' sh "$build" "$headers" ; then
  failed=1
fi
echo "  clang-tidy took $((SECONDS - start)) s"

start=$SECONDS
echo "+ cppcheck"
if ! cppcheck -q -j "$jobs" --enable=warning,performance,portability --inline-suppr --std=c++20 \
  --language=c++ --library=googletest -I . \
  --error-exitcode=1 --template='{file}:{line}: {severity}: {message} [{id}]' \
  "${folders[@]}" tests bench fuzz; then
  failed=1
fi
echo "  cppcheck took $((SECONDS - start)) s"

if [ "$failed" -ne 0 ]; then
  echo "static-checks: findings above" >&2
  exit 1
fi
echo "static-checks: clean"
