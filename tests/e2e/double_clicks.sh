#!/usr/bin/env bash
# Double clicks in the built quiz at 800x600 whose first click changes what
# lies under the pointer: the second press reaches nothing that appeared.
# Double-clicking the quit button opens the quit panel and nothing more,
# "Начать" starts a ticket without selecting a variant, "Дальше" goes on by
# one task only, and the top of "Заново" opens the retry panel without
# answering it. Signals are off, so each first click acts at once.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600
mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nBeep_On=0\n' > "$XDG_CONFIG_HOME/Velmora/Dorvela.conf"

QUESTION="#6F9FC4" RIGHT="#339366" WRONG="#D8384D"

key() {
  send_keys "$win" "$@"
}
# double_click X Y: two clicks 80 ms apart, as a hand makes them, and time
# for a second click to have done what it must not.
double_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click --repeat 2 --delay 80 1
  sleep 0.8
}
# Skip (500..662 x 555..595) lets go of its flash after the next task shows
# and drops keys until the flash's last 50 ms have passed, which show
# nothing: skip_face NAME takes its face as a picture, skip_at_rest compares
# it with the face taken before the flash.
skip_face() {
  import -window root -crop 162x40+500+555 +repage "$E2E_TMP/$1.png"
}
skip_at_rest() {
  skip_face skip-now
  [ "$(compare -metric AE "$E2E_TMP/skip.png" "$E2E_TMP/skip-now.png" null: 2>&1 || true)" = 0 ]
}

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu

# The quit button (74..322 x 474..534): its first click opens the panel,
# whose "Нет" line then lies under the pointer.
double_click 180 500
kill -0 "$pid" || fail "a double click on the quit button ended the program"
expect_panel open "after a double click on the quit button"
key Escape
expect_panel closed "after Escape"

# "Начать" (74..322 x 400..460): the ticket's third variant line takes its
# place. Enter then skips the task, as nothing is selected.
double_click 250 440
wait_for_view "ticket task=1"
expect_pixel 790 520 "$QUESTION" "the ticket after a double click on Начать"
skip_face skip
key Return
wait_for_log "dorvela.view: page=ticket task=2" || fail "Enter did not skip task 1 after a double click on Начать"
[ "$(pixel 790 520)" = "$QUESTION" ] || fail "a double click on Начать selected a variant"
wait_until 5 skip_at_rest || fail "Skip did not come back to rest"
sleep 0.3 # the flash's last step

# A new ticket: task 1 answered right, then "Дальше" (500..662 x 555..595)
# double-clicked: task 2 only, whose graphic variants take Right.
key Escape
wait_for_view menu
key Return
wait_for_view "ticket task=1"
expect_pixel 790 520 "$QUESTION" "a new ticket"
key 4
key Return
expect_pixel 790 520 "$RIGHT" "task 1 answered"
double_click 580 574
wait_for_view "ticket task=2"
expect_pixel 790 520 "$QUESTION" "after a double click on Дальше"
key Right
key Return
expect_pixel 790 520 "$WRONG" "a double click on Дальше skipped task 2"

# The rest of the ticket by keys, to the results.
key Return
wait_for_view "ticket task=3"
answer_tasks "$win" 3 10
expect_panel closed "results shown"

# The top of "Заново" (460..662 x 464..522): the retry list opens over it.
double_click 540 474
expect_panel open "after a double click on Заново"
kill -0 "$pid" || fail "the program ended on the results"
# "Да" by key still leads back to the menu, whose quit question ends it.
key Return
wait_for_view menu
expect_panel closed "back on the menu"
key Escape
expect_panel open "the quit question on the menu"
key Return
wait_exit "$pid" 15 || fail "the quit question did not end the program: not back on the menu"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "double_clicks: ok"
