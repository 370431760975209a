#!/usr/bin/env bash
# Quitting while the results share hangs: the share (tests/support's
# stalling_share, a FUSE file system) freezes as a stopped server does, with
# the delivery inside the kernel's write on the mount, where no signal
# reaches it. The window closes at once and the quiz ends while the share is
# still frozen, its record kept in the spool; once the share answers again,
# the record arrives, once. The times from the quit to the window gone and
# to the process gone are printed.
# Mounting needs root and /dev/fuse: without them the test skips (77).
source "$E2E_LIB"
if [ "$(id -u)" != 0 ] || [ ! -c /dev/fuse ] || [ -z "${STALLING_SHARE:-}" ]; then
  echo "skipped: a FUSE mount needs root, /dev/fuse and the test's stalling_share"
  exit 77
fi
RESULTS="$DORVELA_APP_DIR/tools/results"
SERVER="$E2E_TMP/server"
SHARE="$E2E_TMP/share"
FROZEN="$E2E_TMP/frozen"
mkdir -p "$SERVER" "$SHARE"
"$RESULTS" init "$SERVER" >/dev/null || fail "results init failed"
"$STALLING_SHARE" "$SERVER" "$SHARE" "$FROZEN" 2>"$E2E_TMP/share.log" &
SHARE_PID=$!
# The share answers again and goes before the test's own cleanup.
unmount_share() {
  rm -f "$FROZEN"
  umount "$SHARE" 2>/dev/null || umount -l "$SHARE" 2>/dev/null || true
  kill "$SHARE_PID" 2>/dev/null || true
}
trap 'unmount_share; e2e_cleanup' EXIT
wait_until 10 mountpoint -q "$SHARE" || fail "the share did not mount: $(cat "$E2E_TMP/share.log")"
[ -e "$SHARE/.dorvela-results" ] || fail "the share does not show its marker"

mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nBeep_On=0\nResultsFolder=%s\nComputerName=pc-1\n' "$SHARE" >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
SPOOL="$XDG_DATA_HOME/Velmora/Dorvela/spool.jsonl"
FILE="$SERVER/$(id -un)@pc-1.jsonl"
records() { grep -c '"id"' "$@" 2>/dev/null || true; }
start_xvfb 800x600

QUIZ_LOG_RULES="dorvela.results=true"
start() {
  launch_quiz "$DORVELA_APP_DIR/dorvela"
  win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear: $(cat "$QUIZ_LOG")"
  wait_for_menu
}
delivered() { [ "$(grep -c 'spool delivered' "$QUIZ_LOG")" -ge "$1" ]; }
# A ticket begun, its first task answered, then left with Escape.
ticket() {
  send_keys "$win" Return
  wait_for_view "ticket task=1"
  send_keys "$win" 4 Return
  wait_until 10 answered_shown || fail "task 1 shows no answer"
  send_keys "$win" Escape
  wait_for_view menu
}
now_ms() { date +%s%3N; }

# 1. The share answers: a ticket is delivered.
start
ticket
wait_until 15 delivered 1 || fail "the first ticket was not delivered: $(cat "$QUIZ_LOG")"
[ "$(records "$FILE")" = 1 ] || fail "one record expected on the server: $(cat "$FILE")"

# 2. The server freezes; the next ticket's delivery hangs in its write.
touch "$FROZEN"
ticket
wait_until 15 grep -q "stalled write" "$E2E_TMP/share.log" || fail "no write reached the frozen share"
[ "$(records "$SPOOL")" = 1 ] || fail "the record is not in the spool: $(cat "$SPOOL" 2>&1)"
send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
quit=$(now_ms)
until no_window "Дорвела"; do
  [ $(($(now_ms) - quit)) -lt 20000 ] || fail "the window is still there 20 s after the quit"
done
gone=$(now_ms)
wait_exit "$pid" 20 || fail "the quiz has not ended 20 s after the quit, with the share frozen: $(tail -n 5 "$QUIZ_LOG")"
ended=$(now_ms)
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ -e "$FROZEN" ] || fail "the share was unfrozen before the quiz ended"
echo "quit with the share frozen: window gone after $((gone - quit)) ms, process gone after $((ended - quit)) ms"
[ "$(records "$SPOOL")" = 1 ] || fail "the record left the spool while the share was frozen"
grep -q "the results folder does not answer" "$QUIZ_LOG" || fail "no log line of the share that does not answer: $(cat "$QUIZ_LOG")"

# 3. The server answers again: the record it hung on arrives, and the next
# start delivers nothing twice.
rm -f "$FROZEN"
wait_until 20 eval '[ ! -e "$SPOOL" ]' || fail "the spool was not delivered once the share answered: $(cat "$SPOOL")"
start
send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the quiz did not end on the quit choice"
[ "$(records "$FILE")" = 2 ] || fail "two records expected on the server: $(cat "$FILE")"
"$RESULTS" summary "$SHARE" >"$E2E_TMP/summary" 2>"$E2E_TMP/summary.err" || fail "summary failed: $(cat "$E2E_TMP/summary.err")"
[ ! -s "$E2E_TMP/summary.err" ] || fail "summary warned: $(cat "$E2E_TMP/summary.err")"
echo "frozen share quit: ok"
