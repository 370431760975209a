#!/usr/bin/env bash
# Time from process start to the first painted logo frame of the built quiz,
# side by side with the minimal Qt program (bench_minimal_window) that maps a
# full-screen window and paints one picture of the monitor's size. Both run
# in turn, RUNS times each, in one private Xvfb; bench_first_frame starts
# each program and polls pixels of the screen until the frame is there.
# The quiz waits a random 50 to 249 ms at its start on purpose and logs the
# wait it drew (dorvela.platform "start-up wait N ms"); each run's figure is
# given as measured and without that wait, so that a change of the start-up
# itself shows through the wait's spread. Prints every run and the medians;
# ends with status 1, and no figure, when a program is missing, fails or
# does not log its wait.
#
#   bench/startup_time.sh [BUILD_DIR] [RUNS] [WIDTHxHEIGHT]   (defaults: build, 9, 1280x1024)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-9}
SIZE=${3:-1280x1024}
APP=$(cd "$BUILD" && pwd)
PROBE="$APP/bench/bench_first_frame"
MINIMAL="$APP/bench/bench_minimal_window"
W=${SIZE%x*}
H=${SIZE#*x}

source "$(dirname "$0")/lib.sh"
bench_need "$PROBE" "$MINIMAL" "$APP/dorvela" Xvfb dbus-daemon convert
bench_display "$SIZE" bus

# pixel FILE|root X Y: the colour there as RRGGBB.
pixel() {
  local src=$1
  [ "$src" = root ] && src="x:root"
  convert "$src" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1 | tr -d '#'
}

# The minimal program's picture: rendered noise of the monitor's size, which
# compresses about as badly as art does.
convert -seed 7 -size "$SIZE" plasma:fractal -depth 8 -type TrueColor "PNG24:$tmp/picture.png"
minimal_probes=()
for p in "5 5" "$((W / 2)) $((H / 2))" "$((W - 5)) $((H - 5))"; do
  set -- $p
  minimal_probes+=("$1,$2,$(pixel "$tmp/picture.png" "$1" "$2")")
done

# The logo frame: the white page at a corner and points of the logo picture
# near the middle of the monitor, read once from the settled logo screen.
"$APP/dorvela" &
pid=$!
for _ in $(seq 1 100); do [ "$(pixel root 5 5)" = FFFFFF ] && break; sleep 0.1; done
sleep 0.3
bench_alive "$pid" "the quiz"
logo_probes=("5,5,FFFFFF")
for dx in -40 0 40; do
  for dy in -20 0 20; do
    x=$((W / 2 + dx)) y=$((H / 2 + dy))
    c=$(pixel root "$x" "$y")
    if [ "$c" != FFFFFF ] && [ "$c" != 000000 ] && [ ${#logo_probes[@]} -lt 4 ]; then
      logo_probes+=("$x,$y,$c")
    fi
  done
done
bench_stop "$pid"
[ ${#logo_probes[@]} -ge 2 ] || bench_fail "no logo found on the settled logo screen"
echo "logo probes: ${logo_probes[*]}"
echo "minimal probes: ${minimal_probes[*]}"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$tmp/minimal"; : >"$tmp/quiz"; : >"$tmp/net"
for run in $(seq 1 "$RUNS"); do
  m=$("$PROBE" "${minimal_probes[@]}" -- "$MINIMAL" "$tmp/picture.png") \
    || bench_fail "run $run: the minimal program showed no frame"
  sleep 0.3
  QT_LOGGING_RULES="dorvela.platform.debug=true" QT_FORCE_STDERR_LOGGING=1 \
    "$PROBE" "${logo_probes[@]}" -- "$APP/dorvela" >"$tmp/frame" 2>"$tmp/log" \
    || { cat "$tmp/log" >&2; bench_fail "run $run: the quiz showed no logo"; }
  q=$(cat "$tmp/frame")
  w=$(sed -n 's/.*start-up wait \([0-9]*\) ms.*/\1/p' "$tmp/log" | head -n1)
  [ -n "$w" ] || { cat "$tmp/log" >&2; bench_fail "run $run: the quiz logged no start-up wait"; }
  n=$(awk -v q="$q" -v w="$w" 'BEGIN { printf "%.1f", q - w }')
  sleep 0.3
  echo "run $run: minimal $m ms, quiz logo $q ms (its wait $w ms, without it $n ms)"
  echo "$m" >>"$tmp/minimal"
  echo "$q" >>"$tmp/quiz"
  echo "$n" >>"$tmp/net"
done
mm=$(median <"$tmp/minimal")
mq=$(median <"$tmp/quiz")
mn=$(median <"$tmp/net")
awk -v m="$mm" -v q="$mq" -v n="$mn" -v s="$SIZE" \
  'BEGIN { printf "median at %s: minimal %.0f ms, quiz logo %.0f ms (ratio %.2f), without its wait %.0f ms (ratio %.2f)\n", s, m, q, q / m, n, n / m }'
