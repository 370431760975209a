#!/usr/bin/env bash
# The quiz with the desktop's accessibility stack, as a child with a screen
# reader meets it: a session bus, the accessibility bus from
# at-spi-bus-launcher, a window manager, and screen_reader.py walking the
# tree and answering a whole ticket over AT-SPI.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_until 20 bus_ready || fail "the accessibility bus did not start: $(cat "$E2E_TMP/at-spi.log")"
# Qt's bridge speaks to the bus without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_xfwm4

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
/usr/bin/python3 "$DORVELA_SOURCE_DIR/tests/e2e/screen_reader.py" "$win" ||
  fail "the walk failed; the quiz said: $(tail -n 5 "$QUIZ_LOG" | tr '\n' ' ')"
wait_exit "$pid" 20 || fail "the quiz did not end on the screen reader's \"Да\""
[ "$EXIT_CODE" = 0 ] || fail "the quiz ended with $EXIT_CODE: $(tail -n 5 "$QUIZ_LOG" | tr '\n' ' ')"
