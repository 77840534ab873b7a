#!/bin/sh
# Starts kelvaro in a virtual X display and photographs its window into
# docs/screenshot-main.png. Needs xvfb-run and ImageMagick's import; uses twm
# for a title bar when it is installed.
#   sh docs/make-screenshot.sh [path/to/kelvaro]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/app/kelvaro}
[ -x "$program" ] || { echo "make-screenshot: no program at $program (build it first)" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" PROGRAM="$program" OUT="$here/screenshot-main.png"
# No session bus: one started on demand (X11 autolaunch) would outlive the display.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# The window is found by its X11 role, the form's object name, whatever its caption.
xvfb-run -a -s "-screen 0 800x720x24 -dpi 96" sh -c '
  if command -v twm >/dev/null 2>&1; then twm -f /dev/null >/dev/null 2>&1 & fi
  "$PROGRAM" >/dev/null 2>&1 &
  app=$!
  for i in $(seq 50); do
    id=""
    for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
      [ "$(xprop -id "$w" -notype WM_WINDOW_ROLE 2>/dev/null)" = "WM_WINDOW_ROLE = \"Form1\"" ] && id=$w && break
    done
    [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 1.5
  echo "caption: $(xprop -id "$id" _NET_WM_NAME | sed "s/.*= //")"
  frame=$(xwininfo -id "$id" -tree | sed -n "s/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p")
  if [ -n "$frame" ] && [ "$frame" != "$(xwininfo -root | sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p")" ]; then id=$frame; fi
  import -window "$id" "$OUT"
  kill $app
'
echo "make-screenshot: wrote $OUT"
