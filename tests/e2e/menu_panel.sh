#!/usr/bin/env bash
# The menu of the built quiz at 800x600, driven by keys and by the mouse: the
# quit panel opens and closes by Escape and by the quit button, "Нет" closes
# it by Enter and by a double click, a right click does nothing, and a
# double click on "Да" ends the program with exit code 0.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
expect_panel closed "menu shown"

# Keys: Escape opens with the cursor on "Да", Down moves it to "Нет", Enter closes.
send_keys "$win" Escape
expect_panel open "after Escape"
send_keys "$win" Down Return
expect_panel closed "after Enter on Нет"
kill -0 "$pid" || fail "Enter on Нет ended the program"

# Mouse: the quit button (at 800x600 from (0, 468), its face the top 72 px,
# the left 70 px blocked) opens the panel; a click in the blocked strip does not.
click_at 30 500
expect_panel closed "after a click in the blocked strip"
click_at 200 500 1 0
expect_panel open "after a click on the quit button"
# The list is centred on the panel: "Да" about y 452, "Нет" about y 496.
xdotool mousemove 180 496
sleep 0.2
xdotool click --repeat 2 --delay 80 1
expect_panel closed "after a double click on Нет"
kill -0 "$pid" || fail "a double click on Нет ended the program"

# A right click on the quit button does nothing.
click_at 200 500 3
expect_panel closed "after a right click on the quit button"

# The quit button again, then a double click on "Да": the program ends.
click_at 200 500 1 0
expect_panel open "after the second click on the quit button"
xdotool mousemove 180 452
sleep 0.2
xdotool click --repeat 2 --delay 80 1
wait_exit "$pid" 15 || fail "a double click on Да did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Да"
echo "menu_panel: ok"
