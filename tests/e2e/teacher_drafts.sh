#!/usr/bin/env bash
# A teacher's first ticket, as a new teacher makes it: in dorvela-teacher a
# new ticket named in the question it opens, four tasks filled over the
# accessibility bus and the keyboard (teacher_drafts.py), saved. It is a
# draft: the quiz, taking the ticket files in turn, passes it over, and
# named by the settings it gives the broken-ticket message. The same file
# put where the quiz reads tickets as a ticket of its own (ten rows, six of
# them empty) gives that message too, never an empty task. The six tasks
# filled and saved, it is a ticket: the quiz takes it in turn and plays it
# to the results.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
ERROR_WINDOW="ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ.*"
TICKETS="$E2E_TMP/tickets"
TEACHER_LOG="$E2E_TMP/teacher.log"
mkdir -p "$TICKETS" "$XDG_CONFIG_HOME/Velmora"

start_xvfb 1280x1024
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_until 20 bus_ready || fail "the accessibility bus did not start: $(cat "$E2E_TMP/at-spi.log")"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_xfwm4

# settings DATABASE [TURN]: the quiz's settings, the teacher's folder theirs.
settings() {
  printf '[General]\nBeep_On=0\nBeep_From_Auduo=0\nTicketFolder=%s\nTicketDatabase=%s\n%s' "$TICKETS" "$1" \
    "${2:+TicketDatabaseTurn=$2
}" >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
}
# With "*" after the last shipped ticket the quiz takes the ticket folder's
# first ticket, or, with none there, Tickets.dbs again.
settings '*' 4

QT_LOGGING_RULES="dorvela.teacher.debug=true" QT_FORCE_STDERR_LOGGING=1 "$APP/dorvela-teacher" --tickets \
  2>"$TEACHER_LOG" &
tpid=$!
twin=$(wait_for_window "Дорвела — учителю" 20) || fail "the teacher's program did not appear"
teacher() {
  /usr/bin/python3 "$DORVELA_SOURCE_DIR/tests/e2e/teacher_drafts.py" "$twin" "$TEACHER_LOG" "$@" ||
    fail "$1 failed; the program said: $(tail -n 5 "$TEACHER_LOG" | tr '\n' ' ')"
}
teacher new=Новый_билет "dorvela.teacher: tickets new Новый_билет.dbs.draft"
teacher 1-4 "dorvela.teacher: tickets saved Новый_билет.dbs.draft" \
  "Билет ещё не готов: в заданиях 5–10 нет вопроса; в заданиях 5–10 меньше двух вариантов ответа."
[ -f "$TICKETS/Новый_билет.dbs.draft" ] || fail "no draft file: $(ls "$TICKETS")"
[ -e "$TICKETS/Новый_билет.dbs" ] && fail "the unfinished ticket was saved as a ticket"
tickets() { LANGUAGE= LC_ALL=C.UTF-8 "$APP/tools/tickets" "$@"; }
tickets dump "$TICKETS/Новый_билет.dbs.draft" >"$E2E_TMP/dump.txt" || fail "the draft does not open"
grep -q -x -F "QText = Question 4?" "$E2E_TMP/dump.txt" || fail "task 4 is not in the draft: $(head -n 20 "$E2E_TMP/dump.txt")"

# quiz_takes FILE: the quiz, started with the settings as they are, opens
# that ticket file; it is stopped again.
quiz_takes() {
  QUIZ_LOG_RULES="dorvela.tickets=true" launch_quiz "$APP/dorvela"
  wait_for_log "dorvela.tickets: ticket file $1" || fail "the quiz did not open $1: $(grep tickets "$QUIZ_LOG" | tail -n 3)"
  wait_for_menu
}
stop_quiz() {
  kill "$pid"
  wait_exit "$pid" 10 || fail "the quiz did not end"
}
# broken_ticket WHY: "Начать" shows the one error window (WHY in the log),
# and no task.
broken_ticket() {
  local win
  win=$(wait_for_window "Дорвела" 20) || fail "the quiz's window did not appear"
  send_keys "$win" Return
  wait_for_window "$ERROR_WINDOW" 10 >/dev/null || fail "no error window: $(tail -n 3 "$QUIZ_LOG")"
  grep -q -F "$1" "$QUIZ_LOG" || fail "the reason is not logged: $(grep tickets "$QUIZ_LOG")"
  xdotool key Return
  wait_until 5 no_window "$ERROR_WINDOW" || fail "Enter did not close the error window"
  grep -q "page=ticket" "$QUIZ_LOG" && fail "a task was shown: $(grep page= "$QUIZ_LOG")"
  stop_quiz
}

# The draft is not among the tickets the quiz takes in turn...
quiz_takes Tickets.dbs
stop_quiz
# ...and named, it is refused.
settings Новый_билет.dbs.draft
quiz_takes Новый_билет.dbs.draft
broken_ticket "a teacher's draft, not a ticket yet"

# Ten rows of which six are empty, as a ticket of its own.
cp "$TICKETS/Новый_билет.dbs.draft" "$TICKETS/Six.dbs"
settings Six.dbs
quiz_takes Six.dbs
broken_ticket "Six.dbs: a task is not whole (в заданиях 5–10 нет вопроса; в заданиях 5–10 меньше двух вариантов ответа)"
rm "$TICKETS/Six.dbs"

# Completed, the draft is the ticket; the quiz takes it in turn and plays it.
xdotool windowactivate --sync "$twin" 2>/dev/null || true
teacher 5-10 "dorvela.teacher: tickets saved Новый_билет.dbs" "Билет Новый_билет.dbs сохранён."
[ -f "$TICKETS/Новый_билет.dbs" ] || fail "no ticket file: $(ls "$TICKETS")"
[ -e "$TICKETS/Новый_билет.dbs.draft" ] && fail "the draft stayed beside the ticket"
kill "$tpid"
wait "$tpid" 2>/dev/null || true

settings '*' 4
quiz_takes Новый_билет.dbs
win=$(wait_for_window "Дорвела" 20) || fail "the quiz's window did not appear"
send_keys "$win" Return
wait_for_view "ticket task=1"
answer_tasks "$win" 1 10
no_window "$ERROR_WINDOW" || fail "an error window during the ticket"
stop_quiz
echo "teacher_drafts: ok"
