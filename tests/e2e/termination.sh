#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT (a kill, a logout, Ctrl+C) end the quiz through
# its own closing steps with exit code 0, on the menu, during the logo and
# while an error window waits for Enter; losing the display ends it with 0.
source "$E2E_LIB"
start_xvfb 800x600

ERROR_WINDOW="ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ.*"
# ends_on SIGNAL WHAT APP WAIT...: starts the quiz from APP, runs the
# command WAIT... (it waits for a page or a window), signals the quiz.
ends_on() {
  local signal="$1" what="$2"
  launch_quiz "$3/dorvela"
  shift 3
  wait_for_window "Дорвела" 20 >/dev/null || fail "$what: no main window"
  "$@" >/dev/null || fail "$what: not there"
  kill -s "$signal" "$pid"
  wait_exit "$pid" 5 || fail "$what: still running 5 s after SIG$signal"
  [ "$EXIT_CODE" = 0 ] || fail "$what: exit code $EXIT_CODE after SIG$signal"
}

ends_on TERM "on the menu" "$DORVELA_APP_DIR" wait_for_view menu
ends_on HUP "during the logo" "$DORVELA_APP_DIR" wait_for_view logo
ends_on INT "on the menu" "$DORVELA_APP_DIR" wait_for_view menu
ends_on TERM "with an error window open" "$(copy_app_without LOGO.BPF)" wait_for_window "$ERROR_WINDOW" 20

# The display goes away under the running quiz.
launch_quiz "$DORVELA_APP_DIR/dorvela"
wait_for_window "Дорвела" 20 >/dev/null || fail "no main window"
wait_for_view menu
kill "$XVFB_PID"; XVFB_PID=""
wait_exit "$pid" 5 || fail "still running 5 s after the X server ended"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the X server ended"
echo "termination: ok"
