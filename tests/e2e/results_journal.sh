#!/usr/bin/env bash
# Three classroom computers, one shared results folder: the built quiz runs
# three times with three computer names (the ComputerName setting), each
# run ends a ticket in another way (all answered, Escape, the third F10),
# and dorvela-results then lists, summarises and exports all three records
# with the rows matching what was played. Nothing reaches the child's
# screen or the terminal, and nothing is left in the local spool.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
RESULTS="$APP/tools/results"
SHARE="$E2E_TMP/share"
mkdir -p "$XDG_CONFIG_HOME/Velmora"
# The share is made a results folder as a school would.
"$RESULTS" init "$SHARE" >"$E2E_TMP/init" || fail "results init failed"
[ "$(wc -l <"$E2E_TMP/init")" = 1 ] || fail "results init: $(cat "$E2E_TMP/init")"
start_xvfb 800x600

key() {
  send_keys "$win" "$@"
}

# play COMPUTER STEPS: one run of the quiz as COMPUTER; the function STEPS
# is run on the menu after the logo and ends back on the menu, then the
# quiz is quit from the menu.
play() {
  local computer="$1"
  printf '[General]\nBeep_On=0\nResultsFolder=%s\nComputerName=%s\n' "$SHARE" "$computer" \
    >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
  launch_quiz "$APP/dorvela"
  win=$(wait_for_window "Дорвела" 20) || fail "$computer: the main window did not appear"
  wait_for_menu
  "$2"
  key Escape
  expect_panel open "$computer: the quit question on the menu"
  key Return
  wait_exit "$pid" 15 || fail "$computer: the quiz did not end on the quit choice"
  [ "$EXIT_CODE" = 0 ] || fail "$computer: exit code $EXIT_CODE"
  ! grep -v "^dorvela.view: " "$QUIZ_LOG" || fail "$computer: the quiz wrote the lines above"
}

# All ten answered with variant 1, then from the results back to the menu.
all_ten() {
  key Return
  wait_for_view "ticket task=1"
  answer_tasks "$win" 1 10
  key Return
  expect_panel open "the retry question on the results"
  key Return
  wait_for_view menu
}
# Task 1 answered right (variant 4), then Escape.
right_then_escape() {
  key Return
  wait_for_view "ticket task=1"
  key 4 Return
  wait_until 10 answered_shown || fail "task 1 shows no answer"
  key Return
  wait_for_view "ticket task=2"
  key Escape
  wait_for_view menu
}
# The third F10 leaves the ticket.
three_f10() {
  key Return
  wait_for_view "ticket task=1"
  key F10 F10 F10
  wait_for_view menu
}
play "класс-1" all_ten
play "pc-2" right_then_escape
play "pc-3" three_f10

ls "$SHARE" | sort >"$E2E_TMP/files"
me=$(id -un)
[ "$(cat "$E2E_TMP/files")" = "$(printf '%s@pc-2.jsonl\n%s@pc-3.jsonl\n%s@класс-1.jsonl' "$me" "$me" "$me")" ] ||
  fail "one file a computer expected: $(tr '\n' ' ' <"$E2E_TMP/files")"
[ ! -e "$HOME/.local/share/Velmora/Dorvela/spool.jsonl" ] || fail "records were left in the spool"
[ ! -e "$HOME/.local/share/Velmora/Dorvela/results" ] || fail "the default folder was used beside the setting"

"$RESULTS" list "$SHARE" >"$E2E_TMP/list" 2>"$E2E_TMP/list.err" || fail "results list failed: $(cat "$E2E_TMP/list.err")"
[ ! -s "$E2E_TMP/list.err" ] || fail "results list warned: $(cat "$E2E_TMP/list.err")"
[ "$(wc -l <"$E2E_TMP/list")" = 4 ] || fail "a heading and three records expected: $(cat "$E2E_TMP/list")"
for computer in класс-1 pc-2 pc-3; do
  grep -q "  $computer  " "$E2E_TMP/list" || fail "$computer is not listed: $(cat "$E2E_TMP/list")"
done

"$RESULTS" summary "$SHARE" >"$E2E_TMP/summary" || fail "results summary failed"
grep -q '^Records: 3 from 3 computers, 1 accounts$' "$E2E_TMP/summary" || fail "summary: $(head -n 3 "$E2E_TMP/summary")"
grep -q '^Ends: finished 1, time out 0, Escape 1, F10 1, interrupted 0$' "$E2E_TMP/summary" || fail "summary: $(head -n 3 "$E2E_TMP/summary")"

"$RESULTS" export "$SHARE" >"$E2E_TMP/export.csv" || fail "results export failed"
[ "$(head -c 3 "$E2E_TMP/export.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the CSV has no byte order mark"
tr -d '\r' <"$E2E_TMP/export.csv" | tail -n +2 | cut -d, -f3,6,7,8,10,11 | sort >"$E2E_TMP/rows"
# computer, end, right, wrong, task 1 chosen and right (task 1: variant 4 is right)
got=$(cat "$E2E_TMP/rows")
while IFS=, read -r computer end right wrong chosen right1; do
  case "$computer" in
    pc-2) [ "$end,$right,$wrong,$chosen,$right1" = "escape,1,0,4,4" ] || fail "pc-2 row: $end,$right,$wrong,$chosen,$right1" ;;
    pc-3) [ "$end,$right,$wrong,$chosen,$right1" = "f10,0,0,," ] || fail "pc-3 row: $end,$right,$wrong,$chosen,$right1" ;;
    класс-1) [ "$end,$chosen,$right1" = "finished,1,4" ] && [ $((right + wrong)) = 10 ] ||
      fail "класс-1 row: $end,$right,$wrong,$chosen,$right1" ;;
    *) fail "unexpected row: $computer" ;;
  esac
done <<<"$got"
[ "$(wc -l <<<"$got")" = 3 ] || fail "three CSV rows expected: $got"
# The CSV agrees with the list line by line on computer, end and score
# (the list names the ends for reading: Escape, F10).
list_rows=$(tail -n +2 "$E2E_TMP/list" | awk '{ print $3 "," $6 "," $7 "," $8 }' |
  sed 's/,Escape,/,escape,/; s/,F10,/,f10,/' | sort)
csv_rows=$(cut -d, -f1-4 <<<"$got" | sort)
[ "$list_rows" = "$csv_rows" ] || fail "list and CSV differ: $list_rows / $csv_rows"
echo "results_journal: ok"
