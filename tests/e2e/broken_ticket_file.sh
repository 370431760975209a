#!/usr/bin/env bash
# The built quiz at 800x600 with a ticket file that cannot be opened (whole
# pages of bytes that no password opens): "Начать" shows exactly one error
# window, no ticket starts, and once it is closed the menu is shown as
# before; the next start says it once again. The reason is in the log.
source "$E2E_LIB"
start_xvfb 800x600
ERROR_WINDOW="ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ.*"

app=$(copy_app_without)
rm "$app/Tickets.dbs"
head -c 8192 /dev/urandom >"$app/Tickets.dbs"

QUIZ_LOG_RULES="dorvela.*=true" launch_quiz "$app/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
no_window "$ERROR_WINDOW" || fail "an error window before any start"
xdotool mousemove 790 10
import -window root "$E2E_TMP/menu.png"

# same_as_menu: the screen shows the menu as it was before the start.
same_as_menu() {
  local changed
  import -window root "$E2E_TMP/now.png"
  changed=$(compare -metric AE "$E2E_TMP/menu.png" "$E2E_TMP/now.png" null: 2>&1 || true)
  awk -v n="$changed" 'BEGIN { exit !(n < 100) }'
}

for start in 1 2; do
  send_keys "$win" Return
  wait_for_window "$ERROR_WINDOW" 10 >/dev/null || fail "start $start: no error window"
  sleep 2
  [ "$(count_windows "$ERROR_WINDOW")" = 1 ] || fail "start $start: $(count_windows "$ERROR_WINDOW") error windows"
  xdotool key Return
  wait_until 5 no_window "$ERROR_WINDOW" || fail "start $start: Enter did not close the error window"
  # No task follows with a window of its own.
  sleep 2
  no_window "$ERROR_WINDOW" || fail "start $start: another error window after the first"
  wait_until 5 same_as_menu || fail "start $start: the menu is not shown after the error window"
  kill -0 "$pid" || fail "start $start: the quiz ended"
done

grep -q "Tickets.dbs: wrong password or a damaged file" "$QUIZ_LOG" \
  || fail "the reason is not logged: $(cat "$QUIZ_LOG")"
grep -q kzrtpl "$QUIZ_LOG" && fail "the password is in the log"

# The menu still answers: its quit question ends the program. Escape first
# flashes the quit button, and the menu takes no key until the flash ends.
send_keys "$win" Escape
expect_panel open "the quit question after the error windows"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the quiz did not end through its quit question"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "broken_ticket_file: ok"
