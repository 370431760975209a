#!/usr/bin/env bash
# A lesson's kiosk: with ExitPassword locked in the system-wide settings
# file, "Да" of the quit question asks for the password; a wrong one is
# refused and logged and the quiz stays, Escape goes back to the menu, the
# right one ends the quiz with exit code 0. Alt+F4 does nothing meanwhile.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
export XDG_CONFIG_DIRS="$E2E_TMP/xdg"
mkdir -p "$XDG_CONFIG_DIRS/Velmora" "$XDG_CONFIG_HOME/Velmora"
password='Uchitel-7 ok'
printf '[General]\nBeep_On[$i]=0\nExitPassword[$i]=%s\n' "$(openssl passwd -6 "$password")" \
  >"$XDG_CONFIG_DIRS/Velmora/Dorvela.conf"
# The pupil's own file cannot take the lock away.
printf '[General]\nExitPassword=\n' >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
start_xvfb 800x600

QUIZ_LOG_RULES="dorvela.platform.warning=true" launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu

ask_password() {
  send_keys "$win" Escape
  expect_panel open "the quit question"
  send_keys "$win" Return
  wait_for_log "dorvela.view: exit password asked" || fail "no password was asked: $(tail -n 3 "$QUIZ_LOG")"
  expect_panel closed "the quit question gives way to the password"
}
type_password() {
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool type --delay 20 "$1"
  xdotool key Return
}

ask_password
type_password "wrong"
wait_for_log "dorvela.platform: a wrong exit password was refused" || fail "the wrong password was not refused"
kill -0 "$pid" || fail "the quiz ended on a wrong password"
send_keys "$win" alt+F4
send_keys "$win" Escape
wait_for_log "dorvela.view: exit password closed" || fail "Escape did not close the password"
kill -0 "$pid" || fail "the quiz ended without its password"

ask_password
type_password "$password"
wait_exit "$pid" 15 || fail "the right password did not end the quiz"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "PASS: a wrong exit password keeps the quiz, the right one ends it"
