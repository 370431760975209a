#!/usr/bin/env bash
# A classroom's results folder (sticky, setgid, 3775) that two pupil
# accounts of the class group write to from one computer under umask 002,
# the default where every user has a private group: their files are made
# 0644 all the same. Then what a classmate does where he can write (a file an
# older quiz left group-writable): Boris cuts Anna's file, edits one of her
# records, and plants a file under her name. `dorvela-results` names each
# file, Anna's next start restores her files from her own computer, the
# damaged copies are named and none of her records counts twice.
# The pupils' user ids and the class group need root: without it the test
# skips (77).
source "$E2E_LIB"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: the classroom test runs the quiz under pupils' user ids, which needs root"
  exit 77
fi
RESULTS="$DORVELA_APP_DIR/tools/results"
CLASS=4100
ANNA=4101 BORIS=4102
chmod 755 "$E2E_TMP"
APP="$E2E_TMP/app"
mkdir -p "$APP"
cp -r "$DORVELA_APP_DIR"/{dorvela,kbdlk.so,Font,Tickets.dbs,FORM.A} "$APP/"
chmod -R a+rX "$APP"
SHARE="$E2E_TMP/share"
mkdir -p "$SHARE"
chgrp "$CLASS" "$SHARE"
chmod 3775 "$SHARE"
"$RESULTS" init "$SHARE" >/dev/null || fail "results init failed"
umask 002
start_xvfb 800x600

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
  chmod 700 "$home/runtime"
  chown -R "$uid:$uid" "$home"
done
as_pupil $ANNA test -x "$APP/dorvela" -a -r "$APP/Tickets.dbs" ||
  fail "a pupil cannot reach the quiz's copy in $APP (is \$TMPDIR a private folder?)"

# settings UID COMPUTER
settings() {
  printf '[General]\nBeep_On=0\nResultsFolder=%s\nComputerName=%s\n' "$SHARE" "$2" |
    as_pupil "$1" tee "$E2E_TMP/pupil-$1/.config/Velmora/Dorvela.conf" >/dev/null
}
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
key() { send_keys "$win" "$@"; }
# One ticket begun, its first task answered with variant 4, then left.
ticket() {
  key Return
  expect_log "ticket started"
  wait_for_view "ticket task=1"
  key 4 Return
  wait_until 10 answered_shown || fail "run $RUNS: task 1 shows no answer"
  key Return
  wait_for_view "ticket task=2"
  key Escape
  wait_for_menu
}
quit() {
  key Escape
  expect_panel open "run $RUNS: the quit question on the menu"
  key Return
  wait_exit "$pid" 15 || fail "run $RUNS: the quiz did not end on the quit choice"
  [ "$EXIT_CODE" = 0 ] || fail "run $RUNS: exit code $EXIT_CODE"
}
# play UID COMPUTER TICKETS: that many tickets, each delivered, then quit.
play() {
  settings "$1" "$2"
  start "$1"
  local n
  for n in $(seq 1 "$3"); do
    ticket
    wait_until 15 eval '[ "$(grep -c "spool delivered" "$LOG")" -ge '"$n"' ]' ||
      fail "run $RUNS: ticket $n was not delivered: $(cat "$LOG")"
  done
  quit
  ! grep -q "wait in the spool\|cannot\|lost" "$LOG" || fail "pupil $1: $(cat "$LOG")"
}
file() { echo "$SHARE/$1@$2.jsonl"; }
records() { grep -c '"id"' "$@" 2>/dev/null || true; }
# results COMMAND: the tool over the share, its standard error in $E2E_TMP/err.
results() { "$RESULTS" "$1" "$SHARE" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || fail "results $1 failed: $(cat "$E2E_TMP/err")"; }
warned() { grep -F -- "$1" "$E2E_TMP/err" | grep -q -- "$2" || fail "results does not say of $1 '$2': $(cat "$E2E_TMP/err")"; }

# 1. Two accounts, one computer, one folder, umask 002: the files are 0644.
play $ANNA pc-1 2
play $ANNA pc-2 1
play $BORIS pc-1 1
for f in "$(file $ANNA pc-1)" "$(file $ANNA pc-2)" "$(file $BORIS pc-1)"; do
  [ "$(stat -c %a "$f")" = 644 ] || fail "$f is made $(stat -c %a "$f") under umask 002"
done
[ "$(records "$(file $ANNA pc-1)")" = 2 ] || fail "Anna's two records: $(cat "$(file $ANNA pc-1)")"
grep -q '"prev":"first"' "$(file $ANNA pc-1)" || fail "the first record begins no chain: $(cat "$(file $ANNA pc-1)")"
results summary
[ ! -s "$E2E_TMP/err" ] || fail "results warned of an untouched folder: $(cat "$E2E_TMP/err")"
grep -q '^Records: 4 ' "$E2E_TMP/out" || fail "summary: $(head -n 2 "$E2E_TMP/out")"
# A classmate cannot write the files.
! as_pupil $BORIS sh -c ": > '$(file $ANNA pc-1)'" 2>/dev/null || fail "Boris could cut Anna's 0644 file"

# 2. Where a classmate can write (a file an older quiz left group-writable):
# Boris cuts Anna's pc-2 file, edits her first pc-1 record into a ticket
# finished with every answer right, and plants a file under her name.
chmod 664 "$(file $ANNA pc-1)" "$(file $ANNA pc-2)"
as_pupil $BORIS sh -c ": > '$(file $ANNA pc-2)'"
as_pupil $BORIS /usr/bin/python3 - "$(file $ANNA pc-1)" <<'EOF'
import json, sys
path = sys.argv[1]
lines = open(path, encoding="utf-8").read().splitlines()
r = json.loads(lines[0])
r["tasks"] = [[1, 1]] * 10
r["right"], r["wrong"], r["end"] = 10, 0, "finished"
lines[0] = json.dumps(r, ensure_ascii=False, separators=(",", ":"))
with open(path, "r+", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
    f.truncate()
EOF
as_pupil $BORIS sh -c "sed 's/\"account\":\"$BORIS\"/\"account\":\"$ANNA\"/; s/\"id\":\"/\"id\":\"x/' '$(file $BORIS pc-1)' > '$(file $ANNA pc-3)'"
results list
warned "$ANNA@pc-1.jsonl" "the chain of its records breaks at line 2"
warned "$ANNA@pc-1.jsonl" "others can write it (mode 0664)"
warned "$ANNA@pc-2.jsonl" "others can write it (mode 0664)"
warned "$ANNA@pc-3.jsonl" "its owner is the account $BORIS"

# 3. Anna's next start on each computer restores her file from her own
# computer; the damaged copies stay, named, and nothing counts twice.
for computer in pc-1 pc-2; do
  settings $ANNA $computer
  start $ANNA
  expect_log "$ANNA@$computer.jsonl was cut or changed on the share"
  quit
  [ "$(stat -c %a "$(file $ANNA $computer)")" = 644 ] || fail "the restored $computer file is $(stat -c %a "$(file $ANNA $computer)")"
  ls "$SHARE" | grep -q "^$ANNA@$computer.jsonl.damaged-" || fail "no damaged copy of $computer: $(ls -A "$SHARE")"
done
[ "$(records "$(file $ANNA pc-1)")" = 2 ] && [ "$(records "$(file $ANNA pc-2)")" = 1 ] ||
  fail "Anna's records are not restored: $(cat "$(file $ANNA pc-1)" "$(file $ANNA pc-2)")"
! grep -q '"right":10' "$(file $ANNA pc-1)" || fail "the forged record is in the restored file"
results summary
warned "$ANNA@pc-1.jsonl.damaged-" "a copy the quiz set aside"
warned "$ANNA@pc-2.jsonl.damaged-" "a copy the quiz set aside"
warned "$ANNA@pc-3.jsonl" "its owner is the account $BORIS"
! grep -v -F "$ANNA@pc-3.jsonl" "$E2E_TMP/err" | grep -q "the chain of its records breaks\|others can write" ||
  fail "after the restore: $(cat "$E2E_TMP/err")"
# Anna's 3, Boris's 1 and the planted one: the damaged copies are not counted.
grep -q '^Records: 5 ' "$E2E_TMP/out" || fail "summary: $(head -n 2 "$E2E_TMP/out") $(cat "$E2E_TMP/err")"
grep -q '^Ends: finished 0, ' "$E2E_TMP/out" || fail "the forged finished ticket is counted: $(head -n 2 "$E2E_TMP/out")"
echo "classroom tampering: ok"
