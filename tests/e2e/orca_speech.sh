#!/usr/bin/env bash
# What a blind child hears: Orca, the desktop's screen reader, reads the
# quiz on a private session bus through speech-dispatcher, whose module
# writes every text it is given to a file instead of speaking it. A ticket
# taken by keys (a skip, a wrong answer, the arrows after it, the time key,
# Escape and its question, the time running out on a fast clock) is checked
# step by step against what was spoken. Once the keys are done the quiz's
# clock runs 100 times as fast (faketime), so that the rest of the fifteen
# minutes passes in seconds.
# E2E_CAPTURES, when set, is a folder that keeps the speech.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
MODULES=/usr/lib/speech-dispatcher-modules
[ -x "$MODULES/sd_generic" ] || { echo "SKIP: no speech-dispatcher generic module"; exit 77; }
[ -r "$FAKETIME_LIB" ] || { echo "SKIP: no libfaketime"; exit 77; }

start_xvfb 800x600
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
bus_ready() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_until 20 bus_ready || { echo "SKIP: no accessibility bus: $(cat "$E2E_TMP/at-spi.log")"; exit 77; }
# As the desktop does when it starts its screen reader.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
start_xfwm4

# The speech: a generic module whose synthesiser appends the text to a file.
spoken="$E2E_TMP/spoken.txt"
: >"$spoken"
conf="$E2E_TMP/speechd"
mkdir -p "$conf/modules"
cat >"$conf/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "default"
Timeout 0
LogDir "$E2E_TMP"
DefaultModule logger
DefaultLanguage "ru"
# The module plays nothing, but it opens an output: libao, which needs no device.
AudioOutputMethod "libao"
AddModule "logger" "sd_generic" "logger.conf"
CONF
cat >"$conf/modules/logger.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >> $spoken"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
GenericMaxChunkLength 5000
CONF
speech-dispatcher -s -t 0 -C "$conf" -m "$MODULES" >"$E2E_TMP/speechd.out" 2>&1 &
mkdir -p "$XDG_DATA_HOME/orca"
orca --replace >"$E2E_TMP/orca.log" 2>&1 &
orca_on() { [ -s "$spoken" ]; }
wait_until 30 orca_on || { echo "SKIP: Orca did not start: $(tail -n 3 "$E2E_TMP/orca.log") $(tail -n 3 "$E2E_TMP/speechd.out") $(tail -n 5 "$E2E_TMP/speech-dispatcher.log" 2>/dev/null)"; exit 77; }

# The ticket: the shipped one, each question picture said in words of the
# test's own ("Картинка задания 2"); its second task's right answer and
# variants read from its source.
TICKETS="$E2E_TMP/tickets"
mkdir -p "$TICKETS" "$XDG_CONFIG_HOME/Velmora"
"$DORVELA_APP_DIR/tools/tickets" dump "$APP/Tickets.dbs" >"$E2E_TMP/shipped.txt" 2>/dev/null ||
  fail "the shipped ticket could not be read"
awk '/^GraphDescr/{next} {print} /^Graph = /{print "GraphDescr = Картинка задания " ++n}' "$E2E_TMP/shipped.txt" \
  >"$E2E_TMP/ticket.txt"
"$DORVELA_APP_DIR/tools/tickets" build "$E2E_TMP/ticket.txt" "$TICKETS/Orca.dbs" --no-screen-check >/dev/null 2>&1 ||
  fail "the test's ticket could not be made"
printf '[General]\nTicketFolder=%s\nTicketDatabase=Orca.dbs\nReadAloud=2\nBeep_On=0\n' "$TICKETS" \
  >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
read -r RIGHT COUNT < <(awk '/^\[/{n++} n==2 && /^RightAnswer/{r=$3} n==2 && /^VarGraph/{g=1}
  n==2 && /^VarText_/{c++} END{print r, (g ? 5 : c)}' "$E2E_TMP/ticket.txt")
WRONG=$((RIGHT % COUNT + 1))

# step WHAT: a line in the capture before what the next keys make spoken.
step() { printf '## %s\n' "$1" >>"$spoken"; }
since_step() { awk '/^## /{buf=""; next} {buf = buf $0 "\n"} END{printf "%s", buf}' "$spoken"; }
heard() { since_step | grep -qF -- "$1"; }
expect_heard() {
  wait_until "${2:-10}" heard "$1" || fail "Orca did not say \"$1\"; after the last step it said: $(since_step | tr '\n' '|')"
}
not_heard() { ! since_step | grep -qF -- "$1" || fail "Orca said \"$1\": $(since_step | tr '\n' '|')"; }

# ReadAloud=2 reads every task by itself, but not while a screen reader runs:
# the quiz's log says what it would read aloud ("say: ...").
clock="$E2E_TMP/clock"
echo "+0 x1" >"$clock"
FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_CACHE_DURATION=1 LD_PRELOAD="$FAKETIME_LIB" QUIZ_LOG_RULES="dorvela.sound.debug=true;dorvela.platform.debug=true" \
  launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
sees_reader() { grep -q "dorvela.platform: screen reader running" "$QUIZ_LOG"; }
wait_until 10 sees_reader || fail "the quiz did not see the screen reader: $(grep platform "$QUIZ_LOG")"
expect_heard "Начать"

step "Escape on the menu: the quit question opened with its answer"
send_keys "$win" Escape
expect_heard "Выйти из игры?"
expect_heard "1 из 2"
send_keys "$win" Escape
expect_heard "Начать"

step "Enter: the ticket starts on task 1"
send_keys "$win" Return
expect_heard "Задание 1 из 10: "
expect_heard "На картинке: Картинка задания 1"

step "Enter with nothing chosen: a skip to task 2"
send_keys "$win" Return
expect_heard "Задание 2 из 10: "
expect_heard "На картинке: Картинка задания 2"

step "$WRONG: a wrong variant of $COUNT chosen"
send_keys "$win" "$WRONG"
expect_heard "Вариант $WRONG из $COUNT"

step "Enter: the wrong answer applied"
send_keys "$win" Return
expect_heard "Неправильно."
expect_heard "Верный ответ: $RIGHT"
not_heard "отмечен галочкой"

step "Down: the arrows read the variants with their verdicts"
for n in $(seq 1 "$RIGHT"); do
  send_keys "$win" Down
  expect_heard "Вариант $n из $COUNT"
done
expect_heard "верный ответ"

step "F3: the time left"
send_keys "$win" F3
expect_heard "Времени осталось: "

step "Enter: on from the feedback to task 3"
send_keys "$win" Return
expect_heard "Задание 3 из 10: "
nap 1
[ "$(since_step | grep -c "Задание 3 из 10: ")" = 1 ] || fail "task 3 was told twice: $(since_step | tr '\n' '|')"

step "Escape: the question first, opened with its answer"
send_keys "$win" Escape
expect_heard "Закончить билет?"
expect_heard "Да"
expect_heard "1 из 2"
step "Down, Enter: Нет, the ticket goes on"
send_keys "$win" Down
expect_heard "Нет"
send_keys "$win" Return
expect_heard "Задание 3 из 10"

step "The clock runs low"
echo "+0 x100" >"$clock"
expect_heard "Времени осталось: пять минут." 30
expect_heard "Времени осталось: одна минута." 20
step "The time runs out: the results"
expect_heard "Время вышло." 20
wait_for_view results 20
expect_heard "Без ответа: девять вопросов." 20
expect_heard "Заново"

step "Down: the results' rows"
send_keys "$win" Down
expect_heard "Задание 1: нет ответа"
send_keys "$win" Down
expect_heard "Задание 2: твой ответ $WRONG, верный $RIGHT, неверно"

step "Enter: the retry question opened with its answer"
send_keys "$win" Return
expect_heard "Начать заново?"
expect_heard "1 из 2"

! grep -q "dorvela.sound: say: " "$QUIZ_LOG" || fail "the quiz read aloud beside Orca: $(grep "say: " "$QUIZ_LOG" | head -n 2)"

if [ -n "${E2E_CAPTURES:-}" ]; then mkdir -p "$E2E_CAPTURES" && cp "$spoken" "$E2E_CAPTURES/orca_speech.txt"; fi
cat "$spoken"
kill -TERM "$pid"
wait_exit "$pid" 20 || fail "the quiz did not end"
