#!/usr/bin/env bash
# A held key acts once. X11 repeats a held key, as presses alone or as
# release and press pairs with one timestamp; none of them may count as a new
# press or as letting the key go. Holding Enter for 3 s on the menu starts one
# ticket on task 1; on an answer's feedback it goes on to the next task only;
# on the results screen it only opens the retry panel. Run on a bare X server
# and under a window manager (xfwm4).
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600

QUESTION="#6F9FC4" RIGHT="#339366" TOP="#3A678A"

key() {
  send_keys "$win" "$@"
}
hold_enter() {
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool keydown Return
  sleep 3
  xdotool keyup Return
}
expect_colour() { wait_until 3 pixel_is "$1" "$2" "$3" || fail "$4: $(pixel "$1" "$2") at ($1,$2), expected $3"; }

# walk WHERE: one walk through the quiz, holding Enter at each place.
walk() {
  launch_quiz "$APP/dorvela"
  win=$(wait_for_window "Дорвела" 20) || fail "$1: the main window did not appear"
  wait_for_menu
  xdotool mousemove 799 599

  hold_enter # on the menu: one ticket, task 1
  wait_for_view "ticket task=1"
  expect_colour 790 520 "$QUESTION" "$1: no question after holding Enter on the menu"
  key 4 # task 1 of the shipped ticket: variant 4 is right
  key Return
  expect_colour 790 520 "$RIGHT" "$1: task 1 was no longer on screen after holding Enter on the menu"

  hold_enter # on the feedback: the next task only
  wait_for_view "ticket task=2"
  expect_colour 790 520 "$QUESTION" "$1: no question after holding Enter on the feedback"
  key 3 # task 2: picture variant 3 is right
  key Return
  expect_colour 790 520 "$RIGHT" "$1: task 2 was not on screen after holding Enter on the feedback"
  key Return
  wait_for_view "ticket task=3"
  answer_tasks "$win" 3 10
  expect_panel closed "$1: results shown"
  [ "$(pixel 790 200)" != "$TOP" ] || fail "$1: still on the ticket after ten answers"

  hold_enter # on the results: the retry panel opens, nothing more
  expect_panel open "$1: after holding Enter on the results"
  sleep 1 # nothing to wait for: the panel stays open and no page follows
  expect_panel open "$1: a second after holding Enter on the results"
  ! wait_for_log "dorvela.view: page=menu" 0 || fail "$1: holding Enter on the results led to the menu"
  [ "$(pixel 790 200)" != "$TOP" ] || fail "$1: holding Enter on the results started a new ticket"

  kill "$pid"
  wait_exit "$pid" 10 || fail "$1: the quiz did not end on SIGTERM"
}

walk "bare X server"

start_session_bus
start_xfwm4
walk "xfwm4"
echo "held_keys: ok"
