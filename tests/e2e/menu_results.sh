#!/usr/bin/env bash
# From the menu to the results and back, in the built quiz at 1280x1024: a
# click on the start button begins a ticket, ten answers end it on the
# results screen, whose retry panel opens by Enter and by the retry button,
# closes on "Нет" and leads back to the menu on "Да"; the menu then quits.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 1280x1024

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
import -window root "$E2E_TMP/menu.png"

# The start button: 528x115 at (0, 695) on this monitor.
click_at 300 750 1 0
wait_for_view "ticket task=1"
import -window root "$E2E_TMP/ticket.png"
changed=$(compare -metric AE "$E2E_TMP/menu.png" "$E2E_TMP/ticket.png" null: 2>&1 || true)
awk -v n="$changed" 'BEGIN { exit !(n > 100000) }' || fail "the start button did not leave the menu ($changed pixels changed)"

# Ten answers: select variant 1, apply, continue.
xdotool mousemove 1270 10
answer_tasks "$win" 1 10
expect_panel closed "results shown"
import -window root "$E2E_TMP/results.png"

send_keys "$win" Return
expect_panel open "after Enter on the results"
send_keys "$win" Down Return
expect_panel closed "after Enter on Нет"

# The retry button: 336x112 at (730, 768).
click_at 900 820 1 0
expect_panel open "after a click on the retry button"
send_keys "$win" Return
wait_for_view menu
expect_panel closed "back on the menu"
kill -0 "$pid" || fail "the program ended on the way back to the menu"

# On the menu Escape and Enter end the program (on the results they would not).
send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the quit question did not end the program: not back on the menu"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "menu_results: ok"
