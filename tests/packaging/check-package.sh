#!/bin/sh
# check-package.sh BUILD_DIR SCRATCH ROWS HAS_HOOKS LSAN_SUPPRESSIONS
set -eu
build=$1 scratch=$2 rows=$3 hooks=$4 suppressions=$5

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
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libmdb3 libsqlite3-0; do
  field Depends | grep -Eq "(^|, )$lib( |,|$)" || fail "Depends lacks $lib"
done
field Recommends | grep -q fonts-arphic-uming || fail "Recommends lacks fonts-arphic-uming"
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

# The unpacked program on its embedded database, offscreen.
run=$scratch/runtime
mkdir -m 0700 "$run"
if [ "$hooks" = 1 ]; then watch="KELVARO_TEST_DUMP=quit"; else watch="KELVARO_FIRST_PAINT=quit"; fi
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$run" TMPDIR="$scratch" \
  LSAN_OPTIONS="suppressions=$suppressions" "$watch" \
  timeout 120 "$root/bin/kelvaro" >"$scratch/run.out" 2>"$scratch/run.err" || status=$?
cat "$scratch/run.out"
[ "$status" -eq 0 ] || { tail -40 "$scratch/run.err" >&2; fail "the unpacked program ended with status $status"; }
if [ "$hooks" = 1 ]; then
  grep -qx "rows: $rows" "$scratch/run.out" || fail "the unpacked program did not list $rows rows"
  grep -qx "started" "$scratch/run.out" || fail "the window did not open"
  ! grep -q '^message: ' "$scratch/run.out" || fail "the unpacked program showed a message"
else
  grep -qx "kelvaro: first paint" "$scratch/run.out" || fail "the window did not paint"
fi
[ -z "$(ls -A "$run")" ] || fail "left behind in the runtime folder: $(ls -A "$run")"
echo "package checks passed"
