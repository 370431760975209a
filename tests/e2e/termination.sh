#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT (a kill, a logout, Ctrl+C) end the quiz through
# its own closing steps with exit code 0, on the menu, during the logo and
# while an error window waits for Enter; losing the display ends it with 0.
source "$E2E_LIB"
start_xvfb 800x600

# ends_on SIGNAL WHAT APP WAIT: starts the quiz from APP, waits, signals it.
ends_on() {
  "$3/dorvela" 2>"$E2E_TMP/quiz.err" &
  local pid=$!
  wait_for_window "Дорвела" 20 >/dev/null || fail "$2: no main window"
  sleep "$4"
  kill -s "$1" "$pid"
  wait_exit "$pid" 5 || fail "$2: still running 5 s after SIG$1"
  [ "$EXIT_CODE" = 0 ] || fail "$2: exit code $EXIT_CODE after SIG$1"
}

ends_on TERM "on the menu" "$DORVELA_APP_DIR" 4.5
ends_on HUP "during the logo" "$DORVELA_APP_DIR" 0.5
ends_on INT "on the menu" "$DORVELA_APP_DIR" 4.5
ends_on TERM "with an error window open" "$(copy_app_without LOGO.BPF)" 3

# The display goes away under the running quiz.
"$DORVELA_APP_DIR/dorvela" 2>"$E2E_TMP/quiz.err" &
pid=$!
wait_for_window "Дорвела" 20 >/dev/null || fail "no main window"
sleep 4.5
kill "$XVFB_PID"; XVFB_PID=""
wait_exit "$pid" 5 || fail "still running 5 s after the X server ended"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the X server ended"
echo "termination: ok"
