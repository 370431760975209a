#!/usr/bin/env bash
# The ticket screen of the built quiz in a real X server at 800x600, worked
# with keys and the mouse: a right answer turns the lower half green, a
# wrong one red, Escape and the third F10 go back to the menu, and a new
# ticket starts on task 1 in the question colours.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600

key() {
  send_keys "$win" "$@"
}
ticket_gone() { [ "$(pixel 790 200)" != "$TOP" ]; }

TOP="#3A678A" QUESTION="#6F9FC4" RIGHT="#339366" WRONG="#D8384D"

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu

key Return # start on the menu
wait_for_view "ticket task=1"
expect_pixel 790 200 "$TOP" "upper half of the ticket"
expect_pixel 790 520 "$QUESTION" "lower half while a question shows"

# Task 1 of the shipped ticket: variant 4 is right.
key 4
key Return
expect_pixel 790 520 "$RIGHT" "after a right answer"
key Return # continue: task 2
wait_for_view "ticket task=2"
expect_pixel 790 520 "$QUESTION" "back to the question"

# Task 2 has graphic variants, 3 is right: Right selects 1, Enter applies it.
key Right
key Return
expect_pixel 790 520 "$WRONG" "after a wrong answer"
key Return
wait_for_view "ticket task=3"
expect_pixel 790 520 "$QUESTION" "task 3"

# Task 3 by mouse: a click on the second variant line, then on Apply (wrong).
xdotool mousemove 200 411 click 1
sleep 0.4
xdotool mousemove 400 575 click 1
expect_pixel 790 520 "$WRONG" "after a wrong answer by mouse"

# Escape leaves the ticket for the menu.
key Escape
wait_for_view menu
wait_until 5 ticket_gone || fail "Escape did not leave the ticket"

# A new ticket starts afresh; the third F10 leaves it.
key Return
wait_for_view "ticket task=1"
expect_pixel 790 520 "$QUESTION" "a new ticket starts in the question colours"
key F10
key F10
sleep 0.5 # nothing to wait for: the ticket stays
[ "$(pixel 790 200)" = "$TOP" ] || fail "two F10 presses left the ticket"
key F10
wait_for_view menu
wait_until 5 ticket_gone || fail "the third F10 did not leave the ticket"

# Quit through the menu's question.
key Escape
expect_panel open "the quit question on the menu"
key Return
wait_exit "$pid" 15 || fail "the quit choice did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ticket_keys: ok"
