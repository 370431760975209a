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

QUESTION="#6F9FC4" RIGHT="#339366" WRONG="#D33045"

key() {
  send_keys "$win" "$@"
  sleep 0.5
}
# double_click X Y: two clicks 80 ms apart, as a hand makes them.
double_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click --repeat 2 --delay 80 1
  sleep 0.8
}

"$APP/dorvela" &
pid=$!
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
expect_pixel 790 520 "$QUESTION" "the ticket after a double click on Начать"
key Return
sleep 0.5
[ "$(pixel 790 520)" = "$QUESTION" ] || fail "a double click on Начать selected a variant"

# A new ticket: task 1 answered right, then "Дальше" (500..662 x 555..595)
# double-clicked: task 2 only, whose graphic variants take Right.
key Escape
key Return
expect_pixel 790 520 "$QUESTION" "a new ticket"
key 4
key Return
expect_pixel 790 520 "$RIGHT" "task 1 answered"
double_click 580 574
expect_pixel 790 520 "$QUESTION" "after a double click on Дальше"
key Right
key Return
expect_pixel 790 520 "$WRONG" "a double click on Дальше skipped task 2"

# The rest of the ticket by keys, to the results.
key Return
for i in $(seq 3 10); do
  key 1
  key Return
  key Return
done
sleep 2
expect_panel closed "results shown"

# The top of "Заново" (460..662 x 464..522): the retry list opens over it.
double_click 540 474
expect_panel open "after a double click on Заново"
kill -0 "$pid" || fail "the program ended on the results"
# "Да" by key still leads back to the menu, whose quit question ends it.
key Return
sleep 1
expect_panel closed "back on the menu"
key Escape
key Return
wait_exit "$pid" 15 || fail "the quit question did not end the program: not back on the menu"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "double_clicks: ok"
