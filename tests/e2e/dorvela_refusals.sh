#!/usr/bin/env bash
# The start-up refusals: a screen below 800x600 and an executable path that
# the program's code page cannot hold or that is no text at all. Each shows its message box, opens no
# main window and ends with code 0 once the box is confirmed.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"

start_xvfb 799x600
"$APP/dorvela" &
pid=$!
box=$(wait_for_window " Дорвела" 20) || fail "no low-resolution warning"
[ "$(count_windows "Дорвела")" = 0 ] || fail "the main window appeared on a small screen"
import -window root "$E2E_TMP/lowres.png"
send_keys "$box" Return
wait_exit "$pid" 10 || fail "the program kept running after the warning"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the low-resolution warning"
kill "$XVFB_PID"; XVFB_PID=""

start_xvfb 1024x768
# A folder name the code page cannot hold, and one that is no UTF-8 text at
# all (Windows-1251 bytes): the same message for both.
for odd in "$E2E_TMP/日本" "$E2E_TMP/$(printf '\xC4\xEE\xF0')"; do
  mkdir -p "$odd"
  cp "$APP/dorvela" "$odd/"
  "$odd/dorvela" &
  pid=$!
  box=$(wait_for_window "Ошибка" 20) || fail "no code-page message for $odd"
  [ "$(count_windows "Дорвела")" = 0 ] || fail "the main window appeared for $odd"
  send_keys "$box" Return
  wait_exit "$pid" 10 || fail "the program kept running after the code-page message"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the code-page message"
done
echo "dorvela_refusals: ok"
