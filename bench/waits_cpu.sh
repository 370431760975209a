#!/usr/bin/env bash
# CPU the quiz spends while it only waits: the logo sequence (about 3 s of
# waits between fade steps) and the button flashes of the menu. Starts the
# built quiz in a private Xvfb several times and prints, for each run, the
# CPU time of the process as a share of one core over the logo, and over
# twenty Escape presses on the menu (each flashes the quit button for 100 ms
# and opens or closes the quit panel). A quiz that is missing, ends by itself
# or shows no window ends the script with status 1.
#
#   bench/waits_cpu.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-5}
APP=$(cd "$BUILD" && pwd)
TICKS=$(getconf CLK_TCK)

source "$(dirname "$0")/lib.sh"
bench_need "$APP/dorvela" Xvfb xdotool
bench_display 1280x1024

# cpu_ticks PID: user + system clock ticks of the process so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for run in $(seq 1 "$RUNS"); do
  "$APP/dorvela" &
  pid=$!
  # The logo starts once the window is mapped; measure 3 s from there.
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Дорвела$' >/dev/null 2>&1 && break
    sleep 0.05
  done
  sleep 0.3
  bench_alive "$pid" "the quiz"
  before=$(cpu_ticks "$pid")
  sleep 3
  after=$(cpu_ticks "$pid")
  sleep 1.5 # the menu is on screen
  win=$(xdotool search --onlyvisible --name '^Дорвела$' | head -n1) || true
  [ -n "$win" ] || bench_fail "run $run: the quiz showed no window"
  xdotool windowfocus "$win" 2>/dev/null || true
  start=$(date +%s.%N)
  flashes_before=$(cpu_ticks "$pid")
  for _ in $(seq 1 20); do xdotool key Escape; sleep 0.15; done
  bench_alive "$pid" "the quiz"
  flashes_after=$(cpu_ticks "$pid")
  seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  bench_stop "$pid"
  awk -v t=$((after - before)) -v f=$((flashes_after - flashes_before)) -v s="$seconds" -v hz="$TICKS" -v r="$run" \
    'BEGIN { printf "run %d: logo %.1f%% of one core, flashes %.1f%%\n", r, 100 * t / hz / 3, 100 * f / hz / s }'
done
