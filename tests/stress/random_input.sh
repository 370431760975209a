#!/usr/bin/env bash
# A seeded random walk of keys, key holds, clicks, double clicks, drags and
# the wheel across every screen of the quiz, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in Xvfb.
#
#   tests/stress/random_input.sh APP_DIR SECONDS [SEED]
#
# Invariants checked all along: never more than one main window; every end
# of the program (the quit choice picked at random) has exit code 0, and the
# quiz is started again; no ticket ends with more than ten answers counted
# (the ticket end's log line); no sanitizer report. Ends with one line of
# figures. Exit status 0 when every invariant held.
set -uo pipefail
app=$(cd "$1" && pwd)
seconds=$2
seed=${3:-1}
E2E_LIB=$(cd "$(dirname "$0")/../e2e" && pwd)/lib.sh
source "$E2E_LIB"
set +e
RANDOM=$seed

export ASAN_OPTIONS="log_path=$E2E_TMP/asan:detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="log_path=$E2E_TMP/ubsan:print_stacktrace=1"
export QT_LOGGING_RULES="dorvela.tickets.debug=true"
sizes=(800x600 1024x768 1280x1024)
start_xvfb "${sizes[RANDOM % 3]}"
read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

starts=0 events=0 ends=0
start_quiz() {
  "$app/dorvela" 2>>"$E2E_TMP/quiz.err" &
  pid=$!
  starts=$((starts + 1))
  wait_for_window "Дорвела" 30 >/dev/null || fail "start $starts: no main window"
}

keys=(Return Return Return Escape space 1 2 3 4 5 Up Down Left Right F10 Tab a)
random_event() {
  local x=$((RANDOM % width)) y=$((RANDOM % height)) key=${keys[RANDOM % ${#keys[@]}]}
  case $((RANDOM % 10)) in
    0 | 1 | 2) xdotool key "$key" ;;
    3) xdotool keydown "$key"; sleep "0.$((RANDOM % 9 + 1))"; xdotool keyup "$key" ;;
    4 | 5) xdotool mousemove "$x" "$y" click 1 ;;
    6) xdotool mousemove "$x" "$y" click --repeat 2 --delay $((40 + RANDOM % 120)) 1 ;;
    7) xdotool mousemove "$x" "$y" mousedown 1 mousemove $((RANDOM % width)) $((RANDOM % height)) mouseup 1 ;;
    8) xdotool mousemove "$x" "$y" click $((4 + RANDOM % 2)) ;;
    9) xdotool mousemove "$x" "$y" ;;
  esac
  events=$((events + 1))
}

# walk_failed MESSAGE: fails with the sanitizers' reports and the end of the
# quiz's log, which go with the walk's folder.
walk_failed() {
  cat "$E2E_TMP"/asan* "$E2E_TMP"/ubsan* 2>/dev/null | head -n 80 >&2
  grep -A 40 -E "ERROR: AddressSanitizer|runtime error|SUMMARY" "$E2E_TMP/quiz.err" | head -n 80 >&2
  tail -n 20 "$E2E_TMP/quiz.err" >&2
  fail "$1"
}

start_quiz
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
  random_event
  sleep "0.0$((RANDOM % 9 + 1))"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; code=$?
    [ "$code" = 0 ] || walk_failed "after $events events: the quiz ended with exit code $code"
    ends=$((ends + 1))
    start_quiz
  fi
  if [ $((events % 25)) = 0 ]; then
    n=$(count_windows "Дорвела")
    [ "$n" -le 1 ] || fail "after $events events: $n main windows"
  fi
done
kill "$pid"
wait_exit "$pid" 10 || fail "the quiz did not end on SIGTERM"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE on SIGTERM"

# "ticket ended, HOW : R right W wrong in T s"
over=$(grep -E 'ticket ended' "$E2E_TMP/quiz.err" | awk '{ for (i = 2; i <= NF; i++) if ($i == "right" || $i == "wrong") n[$i] = $(i - 1); if (n["right"] + n["wrong"] > 10) print }')
[ -z "$over" ] || fail "a ticket counted more than ten answers: $over"
tickets=$(grep -c 'ticket ended' "$E2E_TMP/quiz.err")
reports=$(cat "$E2E_TMP"/asan.* "$E2E_TMP"/ubsan.* 2>/dev/null; grep -E 'runtime error:|AddressSanitizer' "$E2E_TMP/quiz.err")
[ -z "$reports" ] || fail "sanitizer report: $(head -n 40 <<<"$reports")"
echo "random input: clean: seed $seed, ${seconds} s, $events events, $starts starts, $ends quit choices, $tickets tickets ended, screen ${width}x${height}"
