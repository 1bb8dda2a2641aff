#!/usr/bin/env bash
# What `cmake --install` lays down for the desktop, in a prefix with a space and Cyrillic in
# its name: the menu entry passes desktop-file-validate and starts the program by its full
# path; the AppStream metadata passes appstreamcli offline, alone and with the tree around it;
# the icons have their sizes; the manual page reads without warnings; the metadata and the
# change log give the project's version; and what ships holds no one's user files.
# Usage: validate.sh <build dir> <project version>
set -u
build_dir=${1:?build dir}
version=${2:?version}
app_id=io.github.vesko.Vesko

fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in desktop-file-validate appstreamcli identify man; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vesko-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/мой префикс"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$work/install.log")"
share="$prefix/share"

entry="$share/applications/$app_id.desktop"
[ -f "$entry" ] || fail "no $entry"
desktop-file-validate "$entry" >"$work/entry.log" 2>&1 || fail "desktop entry: $(cat "$work/entry.log")"
grep -Eq 'error|warning' "$work/entry.log" && fail "desktop entry: $(cat "$work/entry.log")"
grep -qxF "Exec=\"$prefix/bin/vesko\"" "$entry" || fail "$(grep ^Exec= "$entry") does not start $prefix/bin/vesko"
grep -qx "Icon=$app_id" "$entry" || fail "$(grep ^Icon= "$entry") is not the app id"

metainfo="$share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "no $metainfo"
appstreamcli validate --no-net --explain "$metainfo" >"$work/metainfo.log" 2>&1 ||
  fail "metainfo: $(cat "$work/metainfo.log")"
appstreamcli validate-tree --no-net --explain "$prefix" >"$work/tree.log" 2>&1 ||
  fail "the installed tree: $(cat "$work/tree.log")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"
changelog=$(gzip -dc "$share/doc/vesko/changelog.gz" | head -n1)
[[ "$changelog" == "vesko ($version) "* ]] || fail "the change log begins '$changelog'"
[ -s "$share/doc/vesko/copyright" ] || fail "no copyright file"

[ -f "$share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
for size in 48 128 256; do
  png="$share/icons/hicolor/${size}x$size/apps/$app_id.png"
  [ -f "$png" ] || fail "no $png"
  got=$(identify -format '%wx%h' "$png")
  [ "$got" = "${size}x$size" ] || fail "$png is $got"
done

man_page="$share/man/man1/vesko.1.gz"
[ -f "$man_page" ] || fail "no $man_page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" >"$work/man.txt" 2>"$work/man.log" ||
  fail "man: $(cat "$work/man.log")"
[ -s "$work/man.log" ] && fail "man: $(cat "$work/man.log")"
grep -q 'XDG_DATA_HOME' "$work/man.txt" || fail "the manual page does not say where the files are"

shipped="$share/vesko"
for f in installed logo.png help/main.html help/icon.svg txt/syllables.txt txt/words.txt \
  txt/texts.txt шкурки/стандартная/normal/font/blue/1.png; do
  [ -f "$shipped/$f" ] || fail "no $f in $shipped"
done
found=$(find "$prefix" -regextype posix-extended \
  -regex '.*/(config\.dat.*|stat[0-9]*\.dat.*|opt[0-9]+\.ini.*|keys[0-9]+\.dat.*|aside-.*)')
[ -z "$found" ] || fail "the install ships user files: $found"
echo "PASS"
