#!/usr/bin/env bash
# A skin whose glyphs are 8000 x 8000 pictures (with a truncated Enter frame and a key that
# is a link to /dev/zero) on a 3840 x 2160 screen: the program refuses it with a message,
# draws in the standard skin, stays small and ends at once on SIGTERM.
# Usage: hostile_skin.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

screen_w=3840
screen_h=2160
huge_png="$build_dir/tests/vesko_huge_png"

require_tools
[ -x "$huge_png" ] || fail "$huge_png is not built"
prepare_tree

# The skin: a copy of the standard one with its pictures spoilt in every set.
skins="$work/run/шкурки"
cp -r "$skins/стандартная" "$skins/враждебная" || fail "cannot copy the standard skin"
"$huge_png" "$work/huge.png" 8000 8000 || fail "cannot write the huge picture"
for set in small normal large; do
  for k in $(seq 1 92); do
    ln -sf "$work/huge.png" "$skins/враждебная/$set/font/blue/$k.png"
  done
  truncate -s 60 "$skins/враждебная/$set/enter/21.png"
  ln -sf /dev/zero "$skins/враждебная/$set/keyboard/light/3.png"
done

# The user list, last shown in that skin: "1", "1", "враждебная", "Анна" in Windows-1251.
printf '1\r\n1\r\n\xe2\xf0\xe0\xe6\xe4\xe5\xe1\xed\xe0\xff\r\n\xc0\xed\xed\xe0\r\n' \
  >"$work/run/data/config.dat"

start_xvfb
start_app
wait_named '^Ошибка$'
vm_peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
echo "peak resident memory with the refusal on the screen: ${vm_peak} kB"
# One 8000 x 8000 picture decoded would take 250 MB by itself.
[ "${vm_peak:-0}" -lt 220000 ] || fail "the program grew to $vm_peak kB"

kill -TERM "$app_pid"
wait_exit 50 || fail "the program did not end within 5 s of SIGTERM"
[ "$status" -eq 0 ] || fail "exit status $status"
# The standard skin took its place: the list is written with its name.
expect_anna_list
echo "PASS"
