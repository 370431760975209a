#!/usr/bin/env bash
# The quiz window keeps painting while the start signal sounds. ALSA's
# default device is the file plugin writing into a pipe the test holds full,
# so the signal lasts until the test lets the pipe drain. Meanwhile a window
# of a colour of its own is mapped over the quiz and removed: 100 ms later
# no pixel of it may be left. Only then does the ticket start.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600

OVERLAY="#FF00FF" TOP="#3A678A"
LOG="$E2E_TMP/quiz.err"
pipe="$E2E_TMP/sound.pipe"
mkfifo "$pipe"
# Held open for reading and writing, so that opening it never waits, and
# filled, so that every write of the signal waits for the test.
exec 4<>"$pipe"
head -c 65536 /dev/zero >&4
cat > "$HOME/.asoundrc" <<CONF
pcm.!default { type file slave.pcm { type null } file "$pipe" format raw }
CONF

logged() { grep -q "$1" "$LOG"; }

# overlay_and_remove: maps a window of the overlay colour over the middle of
# the quiz, waits until it shows, removes it, and 100 ms later prints how
# many of its pixels the screen still has.
overlay_and_remove() {
  display -size 240x180 "xc:$OVERLAY" -geometry +280+210 &
  local overlay=$!
  wait_until 10 overlay_shown || fail "the overlay window did not show"
  kill "$overlay"
  wait "$overlay" 2>/dev/null || true
  sleep 0.1
  colour_pixels "$OVERLAY"
}
overlay_shown() { [ "$(colour_pixels "$OVERLAY")" -gt 10000 ]; }

QT_LOGGING_RULES="dorvela.sound.debug=true;dorvela.tickets.debug=true" "$APP/dorvela" 2>"$LOG" &
pid=$!
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
[ "$(colour_pixels "$OVERLAY")" = 0 ] || fail "the menu itself has pixels of the overlay colour"

# The check sees a window that does not paint: stopped, the quiz keeps the
# overlay's trace until it runs again.
kill -STOP "$pid"
left=$(overlay_and_remove)
kill -CONT "$pid"
[ "$left" -gt 10000 ] || fail "a stopped quiz lost the overlay's trace ($left pixels): the check sees nothing"
wait_until 5 no_pixels "$OVERLAY" || fail "the quiz did not repaint once it ran again"

send_keys "$win" Return
wait_until 10 logged "the start signal sounds" || fail "the start signal did not begin"
left=$(overlay_and_remove)
[ "$left" = 0 ] || fail "100 ms after the overlay went, $left of its pixels were still on the quiz"
logged "the start signal has sounded" && fail "the signal ended before the test let the pipe drain"
logged "ticket started" && fail "the ticket started while the start signal sounded"
# The menu is still on show, and keys are dropped meanwhile.
[ "$(pixel 790 200)" != "$TOP" ] || fail "the ticket page showed during the start signal"
send_keys "$win" Escape
sleep 0.3
expect_panel closed "Escape during the start signal"

# The signal ends once the pipe drains; then the ticket starts.
cat <&4 >/dev/null &
wait_until 10 logged "ticket started" || fail "the ticket did not start after the signal"
line_of() { grep -n "$1" "$LOG" | head -n 1 | cut -d: -f1; }
[ "$(line_of "the start signal has sounded")" -lt "$(line_of "ticket started")" ] ||
  fail "the ticket started before the signal ended"
expect_pixel 790 200 "$TOP" "the ticket after the start signal"

kill -TERM "$pid"
wait_exit "$pid" 10 || fail "the quiz did not end on the termination signal"
echo "the overlay left no trace during the start signal; the ticket started after it"
