#!/usr/bin/env bash
# The signals page of the built quiz at 800x600 with LearnPage=1: L opens it
# from the menu and Escape goes back, then the same by the mouse, the menu's
# third button and the page's back button.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600

mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nLearnPage=1\n' >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu

send_keys "$win" l
wait_for_view learn
send_keys "$win" 3 Escape
wait_for_view menu

# The third button stands above the start button (at 800x600 its face about
# y 324 to 386, right of x 74); the back button at (14, 528).
click_at 200 356
wait_for_view learn
click_at 140 564
wait_for_view menu
kill -0 "$pid" || fail "the quiz ended"
echo "learn_page: ok"
