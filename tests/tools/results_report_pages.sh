#!/usr/bin/env bash
# dorvela-results report of a class of 1000 pupils (made here, two tickets
# each): every page says "Страница N из M" and when the report was made,
# every page of the pupils' table begins with its header, no task runs over
# two pages (its heading, its pictures, its right answer, the wrong one
# chosen most often and its explanation on one page: pdftotext and
# pdfimages page by page), and counts and averages are Russian ("3 раза",
# "5 раз", "9,8").
set -euo pipefail
results="$1"
app="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
folder="$tmp/школа"
"$results" init "$folder" >/dev/null

# Every answer right but: task 1 of the first 5 pupils (variant 2), task 2
# of the next 3 (variant 1), task 3 of the next 21, task 4 of the next 22,
# and task 5 of the second ticket of the first 300. Tasks 2 and 4 of the
# shipped ticket have picture variants.
awk 'BEGIN {
  for (i = 1; i <= 1000; i++) {
    for (k = 0; k < 2; k++) {
      t1 = "[4,4]"; t2 = "[3,3]"; t3 = "[1,1]"; t4 = "[1,1]"; t5 = "[2,2]"; wrong = 0
      if (k == 0 && i <= 5)            { t1 = "[2,4]"; wrong++ }
      if (k == 0 && i > 5 && i <= 8)   { t2 = "[1,3]"; wrong++ }
      if (k == 0 && i > 8 && i <= 29)  { t3 = "[2,1]"; wrong++ }
      if (k == 0 && i > 29 && i <= 51) { t4 = "[3,1]"; wrong++ }
      if (k == 1 && i <= 300)          { t5 = "[1,2]"; wrong++ }
      printf "{\"v\":1,\"id\":\"%d\",\"time\":\"2026-03-%02dT10:%02d:00+03:00\",\"computer\":\"класс-%d\",\"account\":\"Ученик %04d\",\"ticket\":\"Tickets.dbs\",\"end\":\"finished\",\"right\":%d,\"wrong\":%d,\"seconds\":300,\"tasks\":[%s,%s,%s,%s,%s,[1,1],[1,1],[1,1],[1,1],[1,1]]}\n",
        i * 2 + k, 2 + k, i % 60, i % 4 + 1, i, 10 - wrong, wrong, t1, t2, t3, t4, t5
    }
  }
}' >"$folder/класс.jsonl"

before=$(date +%d.%m.%Y)
"$results" report "$folder" -o "$tmp/report.pdf" --tickets "$app" --title "5 «А»" 2>"$tmp/err" ||
  fail "report failed: $(cat "$tmp/err")"
after=$(date +%d.%m.%Y)
# The hand-made records carry no links to the ones before them, which the
# tool tells once; anything else it writes is a fault.
! grep -v 'written before records were linked' "$tmp/err" | grep -q . || fail "report wrote: $(cat "$tmp/err")"
pages=$(pdfinfo "$tmp/report.pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" -ge 20 ] || fail "1000 pupils on $pages pages"
pdfimages -list "$tmp/report.pdf" >"$tmp/images"

tablePages=0
for ((n = 1; n <= pages; n++)); do
  pdftotext -layout -f "$n" -l "$n" "$tmp/report.pdf" "$tmp/page.txt"
  page() { grep -c -E -- "$1" "$tmp/page.txt" || true; }
  [ "$(page "Страница $n из $pages\$")" = 1 ] || fail "page $n does not say \"Страница $n из $pages\": $(tail -3 "$tmp/page.txt")"
  [ "$(page "«Дорвела», класс 5 «А»\. Отчёт составлен ($before|$after) в [0-2][0-9]:[0-5][0-9]")" = 1 ] ||
    fail "page $n does not say when the report was made: $(tail -3 "$tmp/page.txt")"
  # The pupils' rows have their header on the page.
  if [ "$(page '^ *Ученик [0-9]{4} ')" -gt 0 ]; then
    tablePages=$((tablePages + 1))
    [ "$(page '^ *Ученик +Билетов +Средний( балл)? +Чаще всего ошибается')" = 1 ] || fail "page $n has pupils without the table's header"
  fi
  # Each task begun on the page ends on it, with its pictures: the task's
  # picture, and the variants' picture where the variants are drawn.
  headings=$(page '^ *[1-5]\. Tickets\.dbs, № [0-9]+ — неверно')
  rights=$(page '^ *Верный ответ: ')
  wrongs=$(page '^ *Чаще всего выбирали неверно: ')
  explanations=$(page '^ *Пояснение: ')
  variantPictures=$(page 'на рисунке вариантов в зелёной рамке')
  images=$(awk -v n="$n" '$1 == n && $3 == "image" { c++ } END { print c + 0 }' "$tmp/images")
  [ "$headings" = "$rights" ] && [ "$headings" = "$wrongs" ] && [ "$headings" = "$explanations" ] ||
    fail "page $n: a task runs over the page ($headings headings, $rights right answers, $wrongs wrong ones, $explanations explanations)"
  [ "$images" = $((headings + variantPictures)) ] ||
    fail "page $n: $headings tasks ($variantPictures with picture variants) but $images pictures"
done
[ "$tablePages" -ge 15 ] || fail "the pupils' table is on $tablePages pages"

pdftotext -layout "$tmp/report.pdf" "$tmp/report.txt"
expect() {
  grep -q -E -- "$1" "$tmp/report.txt" || fail "the report lacks \"$1\""
}
expect "^ *Класс: 5 «А»"
expect "Средний балл законченных билетов: 9,8 из 10\."
expect "^ *Ученик 0001 +2 +9,0 "
expect "^ *Ученик 1000 +2 +10,0 *$"
# The plural after each count.
expect "Чаще всего выбирали неверно: 2\. .*\(5 раз\)$"
expect "Чаще всего выбирали неверно: 1\. .*\(3 раза\)"
expect "Чаще всего выбирали неверно: 2\. .*\(21 раз\)$"
expect "Чаще всего выбирали неверно: 3\. .*\(22 раза\)"
expect "Чаще всего выбирали неверно: 1\. .*\(300 раз\)$"
expect "2\. Tickets\.dbs, № 4 — неверно 22 из 2000 \(1 %\)"
! grep -q -E '[0-9]\.[0-9] из 10' "$tmp/report.txt" || fail "a decimal point in the report"
# The chart names each task in full: no label cut short.
! grep -q '…' "$tmp/report.txt" || fail "a text cut short: $(grep '…' "$tmp/report.txt")"
echo "report of 1000 pupils checked: $pages pages, the pupils' table on $tablePages"
