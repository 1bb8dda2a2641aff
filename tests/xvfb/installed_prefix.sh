#!/usr/bin/env bash
# The program installed with `cmake --install` to a prefix, run with a fresh home folder: the
# user list and a created user land in ~/.local/share/vesko (made for its owner alone), and
# nothing under the prefix changes.
# Usage: installed_prefix.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/vesko-xvfb.XXXXXX")
trap cleanup EXIT
mkdir -p "$work/home"
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$work/install.log")"
[ -x "$prefix/bin/vesko" ] || fail "no $prefix/bin/vesko"
[ -d "$prefix/bin/data" ] && fail "the install laid a data folder beside the program"
run_installed_copy "$prefix/bin/vesko" "$prefix" "its prefix"
echo "PASS"
