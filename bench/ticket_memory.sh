#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the built quiz over a whole ticket at
# 1280x1024 - logo, menu, ten answered tasks, the results screen - side by
# side with that of the minimal Qt program (bench_minimal_window) showing one
# picture of the monitor's size. Both run in one private Xvfb.
#
#   bench/ticket_memory.sh [BUILD_DIR] [RUNS] [WIDTHxHEIGHT]   (defaults: build, 3, 1280x1024)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-3}
SIZE=${3:-1280x1024}
APP=$(cd "$BUILD" && pwd)

tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 "${SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 1 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
# A session bus, as every desktop has: without one Qt starts dbus-launch.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/bus" >/dev/null 2>&1 &
for _ in $(seq 1 50); do [ -S "$tmp/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"

# peak_kb PID: the process's peak resident set so far, in KiB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

window_of() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

convert -seed 7 -size "$SIZE" plasma:fractal -depth 8 -type TrueColor "PNG24:$tmp/picture.png"

for run in $(seq 1 "$RUNS"); do
  "$APP/bench/bench_minimal_window" "$tmp/picture.png" &
  pid=$!
  sleep 2
  minimal=$(peak_kb "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true

  "$APP/dorvela" &
  pid=$!
  win=$(window_of "Дорвела")
  sleep 4.5 # the logo hands over to the menu
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Return
  sleep 1.5
  for _ in $(seq 1 10); do
    xdotool key 1; sleep 0.3
    xdotool key Return; sleep 0.5
    xdotool key Return; sleep 0.6
  done
  sleep 3 # the results screen
  quiz=$(peak_kb "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true

  awk -v m="$minimal" -v q="$quiz" -v r="$run" -v s="$SIZE" \
    'BEGIN { printf "run %d at %s: minimal %.1f MiB, quiz over a ticket %.1f MiB, ratio %.2f\n", r, s, m / 1024, q / 1024, q / m }'
done
