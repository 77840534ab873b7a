#!/bin/bash
# check-vnc.sh LAUNCHER PROGRAM SCRATCH LSAN_OPTIONS: the way in on a
# machine without a display. The launcher must serve the window on the
# loopback interface only, speak VNC there, and leave nothing behind - no
# process, no X server, no folder, no working copy, nothing in the user's
# runtime folder - whether the window is closed, the launcher is stopped
# (SIGTERM) or interrupted (Ctrl+C). With the port held on 127.0.0.1 by
# another program, it must say so and stop, leaving nothing running.
set -eu
set -m  # each launcher in a process group of its own, as from a terminal
launcher=$1 program=$2 scratch=$3 lsan_options=$4

fail() { echo "FAIL: $*" >&2; [ -f "$scratch/out" ] && cat "$scratch/out" >&2; exit 1; }

# Everything a launcher starts carries this in its environment.
mark=kelvaro-vnc-check-$$
leftovers() {
  grep -lsz "^KELVARO_VNC_CHECK=$mark\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | tr '\n' ' ' || true
}

# The main window by its X11 role, the form's object name, whatever its
# caption; empty while it is not shown.
expected_caption="Kelvaro 1.2.20130119"
main_window() { # display
  for candidate in $(DISPLAY=$1 xdotool search --onlyvisible --name '' 2>/dev/null); do
    if [ "$(DISPLAY=$1 xprop -id "$candidate" -notype WM_WINDOW_ROLE 2>/dev/null)" = 'WM_WINDOW_ROLE = "Form1"' ]; then
      echo "$candidate"
      return
    fi
  done
}

# A runtime folder as a desktop has it: other programs' entries in it.
others="bus dbus-1 pulse at-spi"

run_once() { # how: close | term | interrupt
  how=$1
  rm -rf "$scratch"
  mkdir -p "$scratch/tmp"
  mkdir -m 0700 "$scratch/runtime"
  for entry in $others; do mkdir -p "$scratch/runtime/$entry"; done
  before=$(ls -A "$scratch/runtime")
  port=5900
  while ss -ltnH "sport = :$port" | grep -q .; do port=$((port + 1)); done

  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS \
    XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp" KELVARO_VNC_CHECK=$mark \
    KELVARO_VNC_PORT=$port LSAN_OPTIONS="$lsan_options" \
    sh "$launcher" "$program" >"$scratch/out" 2>&1 &
  launched=$!
  trap 'kill -TERM -$launched 2>/dev/null || true' EXIT

  display=""
  for _ in $(seq 100); do
    display=$(sed -n 's/^kelvaro-vnc: display \(:[0-9]*\),.*/\1/p' "$scratch/out")
    [ -n "$display" ] && ss -ltnH "sport = :$port" | grep -q . && break
    kill -0 $launched 2>/dev/null || fail "the launcher ended early"
    sleep 0.2
  done
  [ -n "$display" ] || fail "the launcher named no display"
  listeners=$(ss -ltnH "sport = :$port" | awk '{print $4}')
  echo "$how: listening on: $listeners"
  for address in $listeners; do
    case $address in 127.0.0.1:$port|\[::1\]:$port) ;; *) fail "VNC listens beyond this machine: $address" ;; esac
  done
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  read -r -t 10 greeting <&3 || true
  exec 3<&- 3>&-
  case $greeting in RFB\ 00*) echo "VNC greeting: $greeting" ;; *) fail "no VNC greeting: '$greeting'" ;; esac

  window=""
  for _ in $(seq 150); do
    window=$(main_window "$display")
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || fail "the window did not show on $display"
  caption=$(DISPLAY=$display xdotool getwindowname "$window" 2>/dev/null) || true
  [ "$caption" = "$expected_caption" ] || fail "the window's caption is '$caption', not '$expected_caption'"
  number=${display#:}
  # Judge the display by its server's own socket: once it is free, another
  # test's server may take the same number.
  socket=/tmp/.X11-unix/X$number
  server=$(stat -c %i "$socket")
  sleep 1

  expected=0
  case $how in
    close)
      # The screen is the window's size, so it sits at 0,0: press "退出" (584,558 75x25).
      # The server may go away before xdotool lets go of it; what follows checks the outcome.
      DISPLAY=$display xdotool mousemove 621 570 sleep 0.2 click 1 2>/dev/null || true ;;
    term) kill -TERM $launched; expected=143 ;;
    interrupt) kill -INT -$launched; expected=130 ;;  # Ctrl+C reaches the whole group
  esac
  for _ in $(seq 150); do kill -0 $launched 2>/dev/null || break; sleep 0.2; done
  kill -0 $launched 2>/dev/null && fail "$how: the launcher did not stop"
  status=0
  wait $launched || status=$?
  trap - EXIT
  [ "$status" -eq "$expected" ] || fail "$how: the launcher ended with status $status, not $expected"
  left=$(leftovers)
  [ -z "$left" ] || fail "$how: still running: $(ps -o pid=,args= -p "$(echo $left | tr " " ,)")"
  ss -ltnH "sport = :$port" | grep -q . && fail "$how: the VNC server is still listening"
  [ "$(stat -c %i "$socket" 2>/dev/null)" != "$server" ] || fail "$how: the X server left $display behind"
  [ -z "$(ls -A "$scratch/tmp")" ] || fail "$how: left in the temporary folder: $(ls -A "$scratch/tmp")"
  [ ! -e "$scratch/runtime/_.dll" ] || fail "$how: the working copy stayed behind"
  [ "$(ls -A "$scratch/runtime")" = "$before" ] || fail "$how: the runtime folder changed: $(ls -A "$scratch/runtime")"
  echo "$how: nothing left behind"
}

# Another program holds the port on 127.0.0.1 (a free one, chosen by the
# kernel); x11vnc can then take [::1] alone, and a viewer pointed at localhost
# would reach the other program.
held_port() {
  rm -rf "$scratch"
  mkdir -p "$scratch/tmp"
  mkdir -m 0700 "$scratch/runtime"
  perl -MIO::Socket::INET -e '$s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1)
    or die "cannot listen: $!"; $| = 1; print $s->sockport, "\n"; sleep 300' >"$scratch/held" &
  holder=$!
  trap 'kill $holder 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$scratch/held" ] && break; sleep 0.1; done
  port=$(cat "$scratch/held")
  [ -n "$port" ] || fail "held port: no port to hold"

  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS \
    XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp" KELVARO_VNC_CHECK=$mark \
    KELVARO_VNC_PORT=$port LSAN_OPTIONS="$lsan_options" \
    sh "$launcher" "$program" >"$scratch/out" 2>&1 &
  launched=$!
  trap 'kill -TERM -$launched $holder 2>/dev/null || true' EXIT
  for _ in $(seq 300); do
    kill -0 $launched 2>/dev/null || break
    grep -q "VNC on" "$scratch/out" && fail "held port: the launcher claims to serve"
    sleep 0.2
  done
  kill -0 $launched 2>/dev/null && fail "held port: the launcher did not stop"
  status=0
  wait $launched || status=$?
  kill $holder
  wait $holder 2>/dev/null || true
  trap - EXIT
  [ "$status" -eq 1 ] || fail "held port: the launcher ended with status $status, not 1"
  grep -q "could not listen on 127.0.0.1:$port" "$scratch/out" || fail "held port: no message naming 127.0.0.1:$port"
  left=$(leftovers)
  [ -z "$left" ] || fail "held port: still running: $(ps -o pid=,args= -p "$(echo $left | tr " " ,)")"
  ss -ltnH "sport = :$port" | grep -q . && fail "held port: something still listens on $port"
  [ -z "$(ls -A "$scratch/tmp")" ] || fail "held port: left in the temporary folder: $(ls -A "$scratch/tmp")"
  echo "held port: refused with status 1, nothing left behind"
}

for how in close term interrupt; do run_once $how; done
held_port
echo "kelvaro-vnc checks passed"
