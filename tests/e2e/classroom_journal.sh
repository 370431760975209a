#!/usr/bin/env bash
# A classroom's results folder set up as a school would: a group folder
# (setgid, 2775, marked with `dorvela-results init`) that two pupil accounts,
# two user ids in the class group with umask 022, write to from one
# computer. Then what a pupil plants at another's file name (a link to the
# other's ~/.bashrc, a pipe), a folder that is not the share (an empty mount
# point) with a quiz killed there, and tickets cut short by a termination
# signal and by the display's loss: every record arrives once the share is
# there, nothing is written through the planted files.
# The pupils' user ids and the class group need root: without it the test
# skips (77).
source "$E2E_LIB"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: the classroom test runs the quiz under pupils' user ids, which needs root"
  exit 77
fi
RESULTS="$DORVELA_APP_DIR/tools/results"
CLASS=4000
ANNA=4001 BORIS=4002
chmod 755 "$E2E_TMP"
# The pupils run a copy of what the quiz reads at 800x600, in the test's own
# folder: the build tree may lie where they cannot enter (in /root, mode 700).
APP="$E2E_TMP/app"
mkdir -p "$APP"
cp -r "$DORVELA_APP_DIR"/{dorvela,kbdlk.so,Font,Tickets.dbs,FORM.A} "$APP/"
chmod -R a+rX "$APP"
SHARE="$E2E_TMP/share"
mkdir -p "$SHARE"
chgrp "$CLASS" "$SHARE"
chmod 2775 "$SHARE"
"$RESULTS" init "$SHARE" >/dev/null || fail "results init failed"
umask 022
start_xvfb 800x600

# as_pupil UID COMMAND...: runs the command as that pupil: its own user id in
# the class group, its own home, settings and runtime folder. In a
# background job it becomes the job's process, so that $! is the program.
as_pupil() {
  local uid="$1"; shift
  local home="$E2E_TMP/pupil-$uid"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/runtime" setpriv --reuid "$uid" --regid "$uid" --groups "$CLASS" -- "$@"
}
as_pupil_job() {
  local uid="$1"; shift
  local home="$E2E_TMP/pupil-$uid"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/runtime" exec setpriv --reuid "$uid" --regid "$uid" --groups "$CLASS" -- "$@"
}
for uid in $ANNA $BORIS; do
  home="$E2E_TMP/pupil-$uid"
  mkdir -p "$home/.config/Velmora" "$home/runtime"
  echo "# Anna's shell" >"$home/.bashrc"
  chmod 700 "$home/runtime"
  chown -R "$uid:$uid" "$home"
done
as_pupil $ANNA test -x "$APP/dorvela" -a -r "$APP/Tickets.dbs" ||
  fail "a pupil cannot reach the quiz's copy in $APP (is \$TMPDIR a private folder?)"
spool() { echo "$E2E_TMP/pupil-$1/.local/share/Velmora/Dorvela/spool.jsonl"; }

# settings UID FOLDER COMPUTER
settings() {
  printf '[General]\nBeep_On=0\nResultsFolder=%s\nComputerName=%s\n' "$2" "$3" |
    as_pupil "$1" tee "$E2E_TMP/pupil-$1/.config/Velmora/Dorvela.conf" >/dev/null
}

# start UID: starts the quiz as that pupil with the journal's, the
# tickets' and the view's debug lines in $LOG, and waits for its menu.
start() {
  LOG="$E2E_TMP/quiz-$1-$((++RUNS)).log"
  QUIZ_LOG="$LOG" LOG_SEEN=0
  QT_LOGGING_RULES="dorvela.results=true;dorvela.tickets=true;dorvela.view.debug=true" \
    as_pupil_job "$1" "$APP/dorvela" 2>"$LOG" &
  pid=$!
  win=$(wait_for_window "Дорвела" 20) || fail "run $RUNS: the main window did not appear: $(cat "$LOG")"
  wait_for_menu
}
RUNS=0
logged() { grep -q "$1" "$LOG"; }
expect_log() { wait_until 15 logged "$1" || fail "run $RUNS: no '$1' in the log: $(cat "$LOG")"; }
key() {
  send_keys "$win" "$@"
}
# A ticket begun and its first task answered with variant 4.
begin_ticket() {
  key Return
  expect_log "ticket started"
  wait_for_view "ticket task=1"
  key 4 Return
  wait_until 10 answered_shown || fail "run $RUNS: task 1 shows no answer"
}
quit() {
  key Escape
  expect_panel open "run $RUNS: the quit question on the menu"
  key Return
  wait_exit "$pid" 15 || fail "run $RUNS: the quiz did not end on the quit choice"
  [ "$EXIT_CODE" = 0 ] || fail "run $RUNS: exit code $EXIT_CODE"
}
# play UID: one ticket left with Escape after its first answer, then quit.
play() {
  start "$1"
  begin_ticket
  key Return
  wait_for_view "ticket task=2"
  key Escape
  expect_log "ticket ended, abandoned"
}
records() { cat "$@" 2>/dev/null | grep -c '"id"' || true; }

# 1. Two accounts, one computer, one folder.
for uid in $ANNA $BORIS; do
  settings "$uid" "$SHARE" pc-1
  play "$uid"
  expect_log "spool delivered"
  quit
  ! grep -q "wait in the spool\|cannot\|lost" "$LOG" || fail "pupil $uid: $(cat "$LOG")"
  [ ! -e "$(spool "$uid")" ] || fail "pupil $uid: records left in the spool"
done
for uid in $ANNA $BORIS; do
  f="$SHARE/$uid@pc-1.jsonl"
  [ "$(records "$f")" = 1 ] || fail "one record of $uid expected in $f: $(ls -la "$SHARE")"
  [ "$(stat -c '%u %g %a' "$f")" = "$uid $CLASS 644" ] || fail "$f: $(stat -c '%u %g %a' "$f")"
done
"$RESULTS" list "$SHARE" >"$E2E_TMP/list" 2>"$E2E_TMP/list.err" || fail "results list failed: $(cat "$E2E_TMP/list.err")"
[ ! -s "$E2E_TMP/list.err" ] || fail "results list warned: $(cat "$E2E_TMP/list.err")"
for uid in $ANNA $BORIS; do
  grep -Eq " pc-1 +$uid " "$E2E_TMP/list" || fail "pupil $uid is not listed: $(cat "$E2E_TMP/list")"
done

# 2. Boris plants a link to Anna's shell start-up file and a pipe at the
# names of her files for two computers; Anna plays on both.
as_pupil $BORIS ln -s "$E2E_TMP/pupil-$ANNA/.bashrc" "$SHARE/$ANNA@pc-2.jsonl"
as_pupil $BORIS mkfifo -m 666 "$SHARE/$ANNA@pc-3.jsonl"
for computer in pc-2 pc-3; do
  settings $ANNA "$SHARE" $computer
  play $ANNA
  expect_log "records wait in the spool: .*$ANNA@$computer.jsonl"
  quit
done
[ "$(cat "$E2E_TMP/pupil-$ANNA/.bashrc")" = "# Anna's shell" ] || fail "written through the link: $(cat "$E2E_TMP/pupil-$ANNA/.bashrc")"
[ "$(records "$(spool $ANNA)")" = 2 ] || fail "Anna's two records are not in her spool"
"$RESULTS" list "$SHARE" >/dev/null 2>"$E2E_TMP/list.err" || true
for computer in pc-2 pc-3; do
  grep -q "$ANNA@$computer.jsonl" "$E2E_TMP/list.err" || fail "results does not name the planted $computer file: $(cat "$E2E_TMP/list.err")"
done
rm "$SHARE/$ANNA@pc-2.jsonl" "$SHARE/$ANNA@pc-3.jsonl"
rm -f "$(spool $ANNA)"

# 3. The share is not mounted: its mount point is an empty folder. A record
# waits in the spool and survives SIGKILL; tickets cut short by SIGTERM and
# by the display's loss leave records too.
MOUNT="$E2E_TMP/mnt"
mkdir -p "$MOUNT"
chgrp "$CLASS" "$MOUNT"
chmod 2775 "$MOUNT"
settings $BORIS "$MOUNT" pc-4
play $BORIS
expect_log "records wait in the spool: .*no marker file"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

start $BORIS
begin_ticket
kill -TERM "$pid"
wait_exit "$pid" 10 || fail "still running 10 s after SIGTERM"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after SIGTERM"
grep -q "ticket ended, interrupted" "$LOG" || fail "no interrupted ticket after SIGTERM: $(cat "$LOG")"

start $BORIS
begin_ticket
kill "$XVFB_PID"
XVFB_PID=""
wait_exit "$pid" 10 || fail "still running 10 s after the display went"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the display went"
grep -q "ticket ended, interrupted" "$LOG" || fail "no interrupted ticket after the display went: $(cat "$LOG")"

[ "$(ls -A "$MOUNT")" = "" ] || fail "written into the unmounted share's mount point: $(ls -A "$MOUNT")"
[ "$(records "$(spool $BORIS)")" = 3 ] || fail "three records expected in the spool: $(cat "$(spool $BORIS)")"

# The share mounts: the next start delivers the spool.
"$RESULTS" init "$MOUNT" >/dev/null
start_xvfb 800x600
start $BORIS
expect_log "spool delivered"
quit
[ ! -e "$(spool $BORIS)" ] || fail "the spool was not emptied"
"$RESULTS" summary "$MOUNT" >"$E2E_TMP/summary" 2>"$E2E_TMP/summary.err" || fail "results summary failed"
grep -q '^Ends: finished 0, time out 0, Escape 1, F10 0, interrupted 2$' "$E2E_TMP/summary" ||
  fail "summary: $(head -n 3 "$E2E_TMP/summary") $(cat "$E2E_TMP/summary.err")"
echo "classroom journal: ok"
