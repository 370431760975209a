#!/usr/bin/env bash
# The desktop's accessibility hotkeys pass through the quiz's keyboard lock:
# a client registers Super+Alt+8 (the magnifier's zoom) as a desktop does
# and counts the presses it receives while the quiz holds the keyboard on
# its menu; afterwards the quiz holds the keyboard again and takes its keys.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600
# A window manager: the quiz locks the keys as its window first becomes active.
start_session_bus
start_xfwm4
# "8" on the evdev keyboard the X server has: the keys 1 to 0 from code 10.
KEY8=17

QUIZ_LOG_RULES="dorvela.platform.debug=true" launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
held() { [ "$("$HOTKEY_COUNTER" grabbed)" = grabbed ]; }
wait_until 10 held || fail "the quiz does not hold the keyboard on its menu: $(grep platform "$QUIZ_LOG" | tail -n 3)"

presses="$E2E_TMP/presses"
"$HOTKEY_COUNTER" count "$KEY8" >"$presses" 2>&1 &
counter_ready() { grep -q '^ready$' "$presses"; }
wait_until 10 counter_ready || fail "the hotkey was not registered: $(cat "$presses")"
count() { grep -c '^press' "$presses" || true; }
counted() { [ "$(count)" -ge "$1" ]; }
for i in 1 2 3; do
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key super+alt+8
  wait_until 5 counted "$i" || fail "press $i of Super+Alt+8 did not reach the hotkey's client: $(count) received"
  # The lock comes back once the keys are let go.
  wait_until 5 held || fail "the quiz did not take the keyboard back after press $i"
done
echo "Super+Alt+8 received $(count) of 3 times with the quiz running"

# The lock still holds other keys, and the quiz still takes its own.
xdotool key alt+8
nap 0.5
[ "$(count)" = 3 ] || fail "a key without the chord reached the hotkey's client"
send_keys "$win" Escape
expect_panel open "Escape after the hotkeys: the quit panel"
