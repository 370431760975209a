#!/usr/bin/env bash
# dorvela-teacher with the desktop's accessibility stack: a session bus, the
# accessibility bus from at-spi-bus-launcher and a window manager;
# teacher_screen_reader.py starts the program on a results folder and checks
# over AT-SPI what a screen reader is given: the focus at start only on what
# is shown, the filter boxes by their names, the tasks chart's bars chosen
# and opened by keys, and the teachers' guide read with a caret.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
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
  rec 3 4 "класс-2" "Аня" Tickets2.dbs f10 0 1 "[5,2],$z,$z,$z,$z,$z,$z,$z,$z,$z"
} >"$FOLDER/класс-1.jsonl"

start_xvfb 1280x1024
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_until 20 bus_ready || fail "the accessibility bus did not start: $(cat "$E2E_TMP/at-spi.log")"
# Qt's bridge speaks to the bus without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_xfwm4
/usr/bin/python3 "$DORVELA_SOURCE_DIR/tests/e2e/teacher_screen_reader.py" "$APP/dorvela-teacher" "$FOLDER" \
  2>&1 | tee "$E2E_TMP/walk.log"
[ "${PIPESTATUS[0]}" = 0 ] || fail "the walk failed"
echo "teacher_screen_reader: ok"
