#!/usr/bin/env bash
# The start-up refusals: a screen below 800x600 and an executable path that
# the program's code page cannot hold or that is no text at all. Each shows its message box, opens no
# main window and ends with code 0 once the box is confirmed; the code-page message tells the user
# to move or copy the program to a folder named in Latin and Cyrillic letters.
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
# The message is read as a screen reader reads it, over AT-SPI.
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_until 20 bus_ready || fail "the accessibility bus did not start: $(cat "$E2E_TMP/at-spi.log")"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
ADVICE="Имя папки программы содержит знаки, с которыми она не работает. Перенесите или скопируйте программу в папку, в имени которой только латинские и русские буквы."
# shown_text: every text the quiz's windows show, one a line.
shown_text() {
  /usr/bin/python3 - <<'PY'
import pyatspi
def walk(node, depth=0):
    if node is None or depth > 12:
        return
    if node.name:
        print(node.name)
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "dorvela":
        walk(app)
PY
}
advice_shown() { shown_text 2>/dev/null | grep -xF -- "$ADVICE" >/dev/null; }
# A folder name the code page cannot hold, and one that is no UTF-8 text at
# all (Windows-1251 bytes): the same message for both, this system's advice.
for odd in "$E2E_TMP/日本" "$E2E_TMP/$(printf '\xC4\xEE\xF0')"; do
  mkdir -p "$odd"
  cp "$APP/dorvela" "$odd/"
  "$odd/dorvela" &
  pid=$!
  box=$(wait_for_window "Ошибка" 20) || fail "no code-page message for $odd"
  [ "$(count_windows "Дорвела")" = 0 ] || fail "the main window appeared for $odd"
  wait_until 10 advice_shown || fail "the code-page message for $odd says: $(shown_text 2>&1 | tr '\n' ' ')"
  send_keys "$box" Return
  wait_exit "$pid" 10 || fail "the program kept running after the code-page message"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the code-page message"
done
echo "dorvela_refusals: ok"
