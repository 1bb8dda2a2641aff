#!/usr/bin/env bash
# The Debian package made by cpack, unpacked with dpkg-deb into a temporary root and its
# usr/bin/vesko run with a fresh home folder: the user list and a created user land in
# ~/.local/share/vesko, and nothing under the unpacked root changes. The package says what a
# Debian system needs to know of it.
# Usage: installed_package.sh <run tree dir> <build dir>
set -u
run_tree=${1:?run tree dir}
build_dir=${2:?build dir}
source "${BASH_SOURCE[0]%/*}/common.bash"

require_tools
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vesko-xvfb.XXXXXX")
trap cleanup EXIT
mkdir -p "$work/home"
# The package and cpack's staging go to the temporary folder, not into the build folder.
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$work/cpack.log")"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
deb="$work/package/vesko_${version}_amd64.deb"
[ -f "$deb" ] || fail "no vesko_${version}_amd64.deb: $(ls "$work/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
for dep in libgtk-3-0 libwebkit2gtk-4.1-0 libc6; do
  field Depends | grep -q "\b$dep\b" || fail "Depends lacks $dep: $(field Depends)"
done
dpkg-deb -c "$deb" | grep -q ' \./usr/share/doc/vesko/copyright$' || fail "no copyright file"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
[ -x "$root/usr/bin/vesko" ] || fail "no usr/bin/vesko in the package"
run_installed_copy "$root/usr/bin/vesko" "$root" "the unpacked root"
echo "PASS"
