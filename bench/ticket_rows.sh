#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the built quiz with a normal ticket file of
# ten tasks and with one of 100,000 tasks (the same ten first), each up to
# the first task on the screen at 1280x1024: the quiz reads the ten rows it
# plays and the pictures they show, whatever the file holds, so the two
# should be alike. Fails (non-zero) when a ticket is not made, the quiz does
# not start, refuses the ticket or ends before the task shows.
#
#   bench/ticket_rows.sh [BUILD_DIR] [RUNS] [ROWS]   (defaults: build, 3, 100000)
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-3}
ROWS=${3:-100000}
APP=$(cd "$BUILD" && pwd)
[ -x "$APP/dorvela" ] && [ -x "$APP/tools/tickets" ] || { echo "ticket_rows: no quiz or tickets tool in $APP" >&2; exit 1; }

source "$(dirname "$0")/lib.sh"
bench_display 1280x1024 bus

fail() {
  echo "ticket_rows: $*" >&2
  exit 1
}

# source N: a ticket source of N tasks with texts of a real ticket's length.
source_of() {
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++)
      printf "[%d]\nQText = Вопрос %d: что показывает регулировщик, когда он стоит к тебе грудью?\n" \
             "Graph = Q%02d\nVarText_1 = Стоять на месте\nVarText_2 = Переходить дорогу\n" \
             "VarText_3 = Ехать прямо\nRightAnswer = 1\nExplanation = Регулировщик стоит к тебе " \
             "грудью: переходить нельзя, нужно стоять и ждать, пока он повернётся боком.\n\n", i, i, (i - 1) % 10 + 1
  }'
}
mkdir -p "$tmp/tickets" "$XDG_CONFIG_HOME/Velmora"
for file in Normal:10 Rows:"$ROWS"; do
  source_of "${file#*:}" >"$tmp/${file%:*}.txt"
  "$APP/tools/tickets" build "$tmp/${file%:*}.txt" "$tmp/tickets/${file%:*}.dbs" --no-screen-check >"$tmp/build.log" 2>&1 ||
    fail "the ticket of ${file#*:} tasks was not made: $(cat "$tmp/build.log")"
done

# peak_kb PID: the process's peak resident set so far, in KiB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
# wait_line LINE: waits up to 60 s for the whole line in the quiz's log, while
# the quiz runs.
wait_line() {
  for _ in $(seq 1 600); do
    grep -q -x -F "$1" "$tmp/quiz.log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the quiz ended before \"$1\": $(tail -n 3 "$tmp/quiz.log")"
    sleep 0.1
  done
  fail "no \"$1\" from the quiz: $(tail -n 3 "$tmp/quiz.log")"
}

# peak FILE: the quiz's peak with that ticket file once its first task shows.
peak() {
  printf '[General]\nBeep_On=0\nBeep_From_Auduo=0\nTicketFolder=%s\nTicketDatabase=%s\n' "$tmp/tickets" "$1" \
    >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
  QT_LOGGING_RULES="dorvela.view.debug=true;dorvela.tickets=true" QT_FORCE_STDERR_LOGGING=1 \
    "$APP/dorvela" 2>"$tmp/quiz.log" &
  pid=$!
  wait_line "dorvela.view: page=menu"
  local win
  win=$(xdotool search --onlyvisible --name "^Дорвела\$" 2>/dev/null | head -n1 || true)
  [ -n "$win" ] || fail "no window of the quiz"
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Return
  wait_line "dorvela.view: page=ticket task=1"
  grep -q "dorvela.tickets: ticket file .*$1:" "$tmp/quiz.log" && fail "the quiz refused $1: $(grep tickets "$tmp/quiz.log")"
  peak_kb "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

for run in $(seq 1 "$RUNS"); do
  normal=$(peak Normal.dbs)
  rows=$(peak Rows.dbs)
  awk -v n="$normal" -v r="$rows" -v run="$run" -v rows="$ROWS" 'BEGIN {
    printf "run %d: quiz up to task 1, ticket of 10 tasks %.1f MiB, of %d tasks %.1f MiB, ratio %.2f\n",
           run, n / 1024, rows, r / 1024, r / n }'
done
