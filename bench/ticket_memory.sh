#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the built quiz over a whole ticket at
# 1280x1024 - logo, menu, ten answered tasks, the results screen - side by
# side with that of the minimal Qt program (bench_minimal_window) showing one
# picture of the monitor's size. Both run in one private Xvfb. A program that
# is missing, ends by itself or shows no window ends the script with status 1.
#
#   bench/ticket_memory.sh [BUILD_DIR] [RUNS] [WIDTHxHEIGHT]   (defaults: build, 3, 1280x1024)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-3}
SIZE=${3:-1280x1024}
APP=$(cd "$BUILD" && pwd)

source "$(dirname "$0")/lib.sh"
bench_need "$APP/dorvela" "$APP/bench/bench_minimal_window" Xvfb dbus-daemon xdotool convert
bench_display "$SIZE" bus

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
  bench_alive "$pid" "the minimal program"
  minimal=$(peak_kb "$pid")
  bench_stop "$pid"

  "$APP/dorvela" &
  pid=$!
  win=$(window_of "Дорвела")
  [ -n "$win" ] || bench_fail "run $run: the quiz showed no window"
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
  bench_alive "$pid" "the quiz"
  quiz=$(peak_kb "$pid")
  bench_stop "$pid"

  awk -v m="$minimal" -v q="$quiz" -v r="$run" -v s="$SIZE" \
    'BEGIN { printf "run %d at %s: minimal %.1f MiB, quiz over a ticket %.1f MiB, ratio %.2f\n", r, s, m / 1024, q / 1024, q / m }'
done
