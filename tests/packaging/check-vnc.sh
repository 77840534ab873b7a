#!/bin/bash
# check-vnc.sh LAUNCHER PROGRAM SCRATCH LSAN_SUPPRESSIONS: the way in on a
# machine without a display. The launcher must serve the window on the
# loopback interface only, speak VNC there, and stop everything when the
# window is closed, leaving no working copy.
set -eu
launcher=$1 program=$2 scratch=$3 suppressions=$4

fail() { echo "FAIL: $*" >&2; [ -f "$scratch/out" ] && cat "$scratch/out" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
mkdir -m 0700 "$scratch/runtime"
port=5900
while ss -ltnH "sport = :$port" | grep -q .; do port=$((port + 1)); done

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch" \
  KELVARO_VNC_PORT=$port LSAN_OPTIONS="suppressions=$suppressions" \
  sh "$launcher" "$program" >"$scratch/out" 2>&1 &
launched=$!
trap 'kill $launched 2>/dev/null || true' EXIT

for _ in $(seq 100); do
  display=$(sed -n 's/^kelvaro-vnc: display \(:[0-9]*\),.*/\1/p' "$scratch/out")
  [ -n "$display" ] && ss -ltnH "sport = :$port" | grep -q . && break
  kill -0 $launched 2>/dev/null || fail "the launcher ended early"
  sleep 0.2
done
[ -n "$display" ] || fail "the launcher named no display"
listeners=$(ss -ltnH "sport = :$port" | awk '{print $4}')
echo "listening on: $listeners"
for address in $listeners; do
  case $address in 127.0.0.1:$port|\[::1\]:$port) ;; *) fail "VNC listens beyond this machine: $address" ;; esac
done
exec 3<>"/dev/tcp/127.0.0.1/$port"
read -r -t 10 greeting <&3 || true
exec 3<&- 3>&-
case $greeting in RFB\ 00*) echo "VNC greeting: $greeting" ;; *) fail "no VNC greeting: '$greeting'" ;; esac

window=""
for _ in $(seq 150); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Kelvaro 1\.2\.20130119$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "the window did not show on $display"
# The screen is the window's size, so it sits at 0,0: press "退出" (584,558 75x25).
sleep 1
# The server may go away before xdotool lets go of it; what follows checks the outcome.
DISPLAY=$display xdotool mousemove 621 570 sleep 0.2 click 1 2>/dev/null || true
status=0
for _ in $(seq 150); do kill -0 $launched 2>/dev/null || break; sleep 0.2; done
kill -0 $launched 2>/dev/null && fail "the launcher did not stop after the window closed"
wait $launched || status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with status $status"
ss -ltnH "sport = :$port" | grep -q . && fail "the VNC server is still listening"
[ -z "$(ls -A "$scratch/runtime")" ] || fail "left behind: $(ls -A "$scratch/runtime")"
echo "kelvaro-vnc checks passed"
