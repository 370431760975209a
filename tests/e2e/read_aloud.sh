#!/usr/bin/env bash
# Reading aloud in the built quiz: ALSA's default device is the file plugin
# over a null device, so what is played is left in a file. The read-aloud key
# on a task plays several seconds of speech; the next key stops it, and the
# file stops growing. With every task read (ReadAloud=2) the task is read as
# it shows, with a pause between the question and each variant, and an answer
# is followed at once by its verdict and explanation, which the key repeats.
# E2E_CAPTURES, when set, is a folder that keeps the captures.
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

mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nReadAloud=2\n' >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
QUIZ_LOG_RULES="dorvela.sound.debug=true" launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
send_keys "$win" Return # start: the start signal, then task 1
wait_for_view "ticket task=1"
read_at_once() { grep -q "dorvela.sound: say: ." "$QUIZ_LOG"; }
wait_until 5 read_at_once || fail "the task was not read as it showed: $(grep say: "$QUIZ_LOG")"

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

# wait_quiet: the speech has ended: the file has not grown for 1.5 s.
wait_quiet() {
  local last=-1 now
  for _ in $(seq 1 200); do
    now=$(size)
    [ "$now" -eq "$last" ] && return 0
    last=$now
    sleep 1.5
  done
  fail "the speech did not end"
}
keep() { [ -z "${E2E_CAPTURES:-}" ] || { mkdir -p "$E2E_CAPTURES" && cp "$played" "$E2E_CAPTURES/$1.raw"; }; }
# pauses WHAT: the capture holds the pauses of what was said last.
pauses() {
  local said report
  said=$(grep "dorvela.sound: say: " "$QUIZ_LOG" | tail -n 1 | sed 's/.*dorvela.sound: say: //')
  report=$(python3 "$DORVELA_SOURCE_DIR/tests/e2e/speech_gaps.py" "$played" 22050 0.38 "$said") ||
    fail "$1: $report"
  echo "$1: $report"
}
wait_quiet
keep task
pauses "the task read again"

# An answer (variant 1, chosen by Down above): its verdict at once.
send_keys "$win" Return
# A wrong answer is followed by the right one in words.
verdicts() { grep -c -e "say: Правильно!" -e "say: Неправильно. | Верный ответ: [1-5]" "$QUIZ_LOG" || true; }
verdict_said() { [ "$(verdicts)" -ge 1 ]; }
wait_until 10 verdict_said || fail "the answer's verdict was not read: $(grep say: "$QUIZ_LOG" | tail -n 2)"
wait_until 10 played_for 1 || fail "the verdict did not sound: $(size) bytes"
wait_quiet
keep verdict
pauses "the verdict"
send_keys "$win" F2
repeated() { [ "$(verdicts)" -ge 2 ]; }
wait_until 10 repeated || fail "the key did not read the verdict again: $(grep say: "$QUIZ_LOG" | tail -n 2)"
grep "dorvela.sound: say: " "$QUIZ_LOG" | tail -n 1
