#!/bin/sh
# check-package.sh BUILD_DIR SCRATCH EMBEDDED_MDB LOOK LSAN_OPTIONS
set -eu
build=$1 scratch=$2 mdb=$3 look=$4 lsan_options=$5

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack did not make the package"
fi
deb=$(ls "$scratch"/out/*.deb)
echo "package: $deb"

dpkg-deb -I "$deb" >"$scratch/info"
cat "$scratch/info"
field() { sed -n "s/^ $1: //p" "$scratch/info"; }
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libmdb3 libsqlite3-0 libopencc1.1 libopencc-data; do
  # Debian 13 renamed some libraries for 64-bit time (libqt6core6t64, libmdb3t64).
  field Depends | grep -Eq "(^|, )$lib(t64)?( |,|$)" || fail "Depends lacks $lib"
done
for recommended in fonts-arphic-uming qt6-wayland qt6-translations-l10n; do
  field Recommends | grep -Eq "(^|, )$recommended( |,|$)" || fail "Recommends lacks $recommended"
done
[ "$(field Section)" = education ] || fail "Section is not education"
field Maintainer | grep -q '@' || fail "no maintainer address"
field Description | grep -q . || fail "no description"

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root/usr
[ -x "$root/bin/kelvaro" ] || fail "no usr/bin/kelvaro"
[ -x "$root/bin/kelvaro-vnc" ] || fail "no usr/bin/kelvaro-vnc"
desktop-file-validate "$root/share/applications/kelvaro.desktop" || fail "the menu entry does not validate"
grep -qx 'Exec=kelvaro' "$root/share/applications/kelvaro.desktop" || fail "the entry does not start kelvaro"
grep -qx 'Icon=kelvaro' "$root/share/applications/kelvaro.desktop" || fail "the entry names no kelvaro icon"
for size in 16 32 48 64; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/kelvaro.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon"
done

# What Debian users expect beside the program.
[ -s "$root/share/doc/kelvaro/copyright" ] || fail "no copyright file"
gzip -t "$root/share/doc/kelvaro/changelog.gz" || fail "no changelog"
for page in kelvaro kelvaro-vnc kelvaro-mkdb kelvaro-dump; do
  [ -x "$root/bin/$page" ] || fail "no usr/bin/$page"
  manual=$root/share/man/man1/$page.1.gz
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >/dev/null 2>"$scratch/man.err" || fail "no manual page for $page"
  [ ! -s "$scratch/man.err" ] || { cat "$scratch/man.err" >&2; fail "the manual page of $page has errors"; }
done
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metainfo does not validate"
grep -q '<launchable type="desktop-id">kelvaro.desktop</launchable>' "$metainfo" || fail "the metainfo does not launch kelvaro.desktop"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"
# Debian's own package checker: not one error, warning or note. (As root it
# says it would rather not run as root; that line is not about the package.)
lintian "$deb" >"$scratch/lintian.out" 2>&1 || true
grep -v 'running with root privileges' "$scratch/lintian.out" >"$scratch/lintian.tags" || true
[ ! -s "$scratch/lintian.tags" ] || { cat "$scratch/lintian.tags" >&2; fail "lintian has findings"; }

# What ships is the program users run: no symbols, no test seams.
file "$root/bin/kelvaro" | grep -q ', stripped' || fail "usr/bin/kelvaro is not stripped: $(file "$root/bin/kelvaro")"
! grep -aq 'KELVARO_TEST' "$root/bin/kelvaro" || fail "usr/bin/kelvaro holds test hooks"

# The unpacked program on its embedded database, on a private desktop.
rows=$(mdb-count "$mdb" data)
run=$scratch/runtime
mkdir -m 0700 "$run"
status=0
env -u WAYLAND_DISPLAY TMPDIR="$scratch" LSAN_OPTIONS="$lsan_options" \
  timeout 180 "$look" "$root/bin/kelvaro" "$run" >"$scratch/run.out" 2>"$scratch/run.err" || status=$?
cat "$scratch/run.out"
[ "$status" -eq 0 ] || { tail -40 "$scratch/run.err" >&2; fail "the unpacked program did not start and quit cleanly ($status)"; }
grep -qx "rows: $rows" "$scratch/run.out" || fail "the unpacked program did not list the $rows records of $mdb"
grep -qx "status: 共${rows}条信息" "$scratch/run.out" || fail "the status line does not count $rows records"
! grep -q '^message: ' "$scratch/run.out" || fail "the unpacked program showed a message"
[ ! -e "$run/_.dll" ] || fail "the working copy stayed behind in the runtime folder"
echo "package checks passed"
