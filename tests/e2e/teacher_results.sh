#!/usr/bin/env bash
# dorvela-teacher on a results folder written line by line in the journal's
# format: the tasks chart's bars (named by the dorvela.teacher log), how the
# tickets ended and the records read, at 1280x1024 and at 800x600, where the
# window must fit the screen. Screenshots of both go to $DORVELA_SCREENSHOTS
# (default: screenshots/ in the build folder). Started first with nothing
# remembered, it opens the folder of the quiz's ResultsFolder setting.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
out=${DORVELA_SCREENSHOTS:-$APP/screenshots}
mkdir -p "$out"
FOLDER="$E2E_TMP/результаты"
mkdir -p "$FOLDER"
: >"$FOLDER/.dorvela-results"

# rec ID DAY COMPUTER ACCOUNT TICKET END RIGHT WRONG TASKS: one journal line.
rec() {
  printf '{"v":1,"id":"%s","time":"2026-03-%02dT10:15:00+03:00","computer":"%s","account":"%s","ticket":"%s","end":"%s","right":%d,"wrong":%d,"seconds":300,"tasks":[%s]}\n' \
    "$@"
}
z='[0,0]'
{
  rec 1 2 "класс-1" "Ира" Tickets.dbs finished 9 1 "[2,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]"
  rec 2 3 "класс-1" "Олег" Tickets.dbs timeout 1 2 "[3,1],[2,1],[1,1],$z,$z,$z,$z,$z,$z,$z"
  rec 3 4 "класс-1" "Олег" Tickets.dbs escape 1 1 "[1,1],[4,1],$z,$z,$z,$z,$z,$z,$z,$z"
} >"$FOLDER/класс-1.jsonl"
{
  rec 4 5 "класс-2" "Аня" Tickets2.dbs f10 0 1 "[5,2],$z,$z,$z,$z,$z,$z,$z,$z,$z"
  rec 5 6 "класс-2" "Аня" Tickets.dbs interrupted 0 1 "[2,1],$z,$z,$z,$z,$z,$z,$z,$z,$z"
  # A damaged line is skipped, the rest kept.
  echo '{"v":1,"id":"6",'
} >"$FOLDER/класс-2.jsonl"

LOG="$E2E_TMP/teacher.log"

# run SIZE: the program on a fresh screen of that size; checks its log and
# window, and leaves a screenshot teacher-SIZE.png.
run() {
  start_xvfb "$1"
  QUIZ_LOG="$LOG"
  : >"$LOG"
  LOG_SEEN=0
  QT_LOGGING_RULES="dorvela.teacher.debug=true" QT_FORCE_STDERR_LOGGING=1 "$APP/dorvela-teacher" "$FOLDER" 2>"$LOG" &
  pid=$!
  win=$(wait_for_window "Дорвела — учителю" 20) || fail "$1: the window did not appear"
  wait_for_log "dorvela.teacher: chart=tasks bars=3 records=5" ||
    fail "$1: no tasks chart of five records: $(cat "$LOG")"
  grep -F "dorvela.teacher: chart=tasks bar=" "$LOG" | sed 's/^dorvela.teacher: //' >"$E2E_TMP/bars"
  diff -u - "$E2E_TMP/bars" <<'BARS' || fail "$1: the tasks chart's bars differ"
chart=tasks bar=1 ticket=Tickets2.dbs task=1 wrong=1 answered=1 percent=100
chart=tasks bar=2 ticket=Tickets.dbs task=1 wrong=3 answered=4 percent=75
chart=tasks bar=3 ticket=Tickets.dbs task=2 wrong=2 answered=3 percent=67
BARS
  grep -q -x -F "dorvela.teacher: chart=ends finished=1 timeout=1 left=2 interrupted=1" "$LOG" ||
    fail "$1: the ends chart: $(grep 'chart=ends' "$LOG")"
  wait_for_log "dorvela.teacher: loaded records=5 errors=0 warnings=1" || fail "$1: $(tail -n 3 "$LOG")"
  # The reader's words in the tooltip are the program's language.
  grep -q -F "dorvela.teacher: note класс-2.jsonl:3: повреждённая строка пропущена" "$LOG" ||
    fail "$1: the damaged line's note: $(grep 'note' "$LOG")"
  read -r x y w h < <(window_geometry "$win")
  local sw sh
  sw=${1%x*}
  sh=${1#*x}
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "$1: the window ($w x $h at $x,$y) passes the screen"
  # The charts are drawn once the window is painted.
  sleep 0.5
  import -window root "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -strip -define png:compression-level=9 "$out/teacher-$1.png"
  if [ "$1" = 1280x1024 ]; then
    # A click on the second bar (Tickets.dbs, № 1) opens that task.
    xdotool mousemove 670 451 click 1
    wait_for_log "dorvela.teacher: task ticket=Tickets.dbs task=1" || fail "a click on the bar opened no task"
    sleep 0.5
    import -window root "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -strip -define png:compression-level=9 "$out/teacher-task.png"
    task=$(wait_for_window "Задание Tickets.dbs, № 1" 10) || fail "no window of the task"
    send_keys "$task" Escape
    wait_until 10 no_window "Задание Tickets.dbs, № 1" || fail "Escape did not close the task"
    # The pupils.
    xdotool mousemove 125 124 click 1
    sleep 0.3
    xdotool mousemove 40 200 click 1
    sleep 0.5
    import -window root "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -strip -define png:compression-level=9 "$out/teacher-pupils.png"
  fi
  kill "$pid"
  wait_exit "$pid" 10 || fail "$1: the program did not end on SIGTERM"
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

run 1280x1024
run 800x600

# The first start: no folder remembered, none given; the quiz's setting names
# the folder, which is read.
export XDG_CONFIG_HOME="$E2E_TMP/first-start"
mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nResultsFolder=%s\n' "$FOLDER" >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
start_xvfb 1280x1024
: >"$LOG"
LOG_SEEN=0
QT_LOGGING_RULES="dorvela.teacher.debug=true" QT_FORCE_STDERR_LOGGING=1 "$APP/dorvela-teacher" 2>"$LOG" &
pid=$!
wait_for_window "Дорвела — учителю" 20 >/dev/null || fail "first start: the window did not appear"
wait_for_log "dorvela.teacher: loaded records=5 errors=0 warnings=1" || fail "first start: $(tail -n 3 "$LOG")"
grep -q -x -F "dorvela.teacher: reading $FOLDER" "$LOG" || fail "first start: $(grep reading "$LOG")"
kill "$pid"
wait_exit "$pid" 10 || fail "first start: the program did not end on SIGTERM"
echo "teacher_results: ok"
