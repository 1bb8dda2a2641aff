#!/usr/bin/env bash
# The program run from a folder whose name Windows-1251 cannot hold: the standard skin's
# picture shows, data/opt1.ini keeps its path as UTF-8, and a second run reads it back,
# shows it again and saves the file unchanged.
# Usage: folder_names.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
prepare_tree
folder="$work/Ελένη 漢字"
mkdir -p "$folder"
mv "$work/run" "$folder/vesko"
ln -s "$folder/vesko" "$work/run"  # the program itself sees the real path
write_anna_list "$work/run/data/config.dat"
# A picture of one colour, so that the screen shows whether it was drawn.
picture="$folder/vesko/шкурки/стандартная/normal/back.png"
convert -size 64x48 xc:'#FF8000' "$picture" || fail "cannot write $picture"
start_xvfb

run_once() {
  start_app 1
  wait_window
  wait_painted "$1"
  local corner
  corner=$("$probe" pixel 5 5)
  [ "$corner" = "srgb(255,128,0)" ] || fail "the picture is not shown: corner $corner ($1)"
  close_with_escape
}

ini="$work/run/data/opt1.ini"
run_once "$build_dir/xvfb_folder_names.png"
grep -q $'^Background=1\r$' "$ini" || fail "data/opt1.ini: $(grep Background "$ini")"
grep -qF "BackImage=$picture"$'\r' "$ini" || fail "data/opt1.ini: $(grep BackImage "$ini")"
cp "$ini" "$work/opt1.first"
run_once "$work/second.png"
cmp -s "$ini" "$work/opt1.first" || fail "the second run changed data/opt1.ini"
echo "PASS"
