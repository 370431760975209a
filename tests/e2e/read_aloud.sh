#!/usr/bin/env bash
# Reading aloud in the built quiz: ALSA's default device is the file plugin
# over a null device, so what is played is left in a file. The read-aloud key
# on a task plays several seconds of speech; the next key stops it, and the
# file stops growing.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600

played="$E2E_TMP/played.raw"
cat > "$HOME/.asoundrc" <<CONF
pcm.!default { type file slave.pcm { type null } file "$played" format raw }
CONF

size() { stat -c %s "$played" 2>/dev/null || echo 0; }
# The speech is 16-bit mono at the voice's rate, 22050 a second.
BYTES_PER_SECOND=44100

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
send_keys "$win" Return # start: the start signal, then task 1
wait_for_view "ticket task=1"

played_for() { [ "$(size)" -ge $(($1 * BYTES_PER_SECOND)) ]; }
send_keys "$win" F2
wait_until 10 played_for 3 || fail "10 s after the key only $(size) bytes of speech were played"
playing=$(size)

send_keys "$win" Down # any key: the reading stops
sleep 0.5
stopped=$(size)
sleep 2
[ "$(size)" -eq "$stopped" ] || fail "the speech went on after the next key: $stopped then $(size) bytes"
[ "$stopped" -lt $((playing + BYTES_PER_SECOND)) ] || fail "the speech did not stop at once: $playing then $stopped"

# The key again reads the task from its start: the device is opened afresh.
restarted() { [ "$(size)" -gt 0 ] && [ "$(size)" -lt "$stopped" ]; }
send_keys "$win" F2
wait_until 5 restarted || fail "reading again: $(size) bytes after $stopped"
again=$(size)
echo "played $playing bytes; stopped at $stopped; again $again"
