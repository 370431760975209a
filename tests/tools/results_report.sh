#!/usr/bin/env bash
# dorvela-results report: a folder of journal lines becomes a PDF whose text
# (pdftotext) names the class, the dates, the hardest tasks with their right
# answers and the pupils with their numbers, and whose first page
# (pdftoppm) shows the chart's bars; wrong usage and an unwritable file fail.
set -euo pipefail
results="$1"
app="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
folder="$tmp/класс 3Б"
"$results" init "$folder" >/dev/null

rec() {
  printf '{"v":1,"id":"%s","time":"2026-03-%02dT10:15:00+03:00","computer":"%s","account":"%s","ticket":"%s","end":"%s","right":%d,"wrong":%d,"seconds":300,"tasks":[%s]}\n' \
    "$@"
}
z='[0,0]'
{
  rec 1 2 "класс-1" "Ира" Tickets.dbs finished 9 1 "[2,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]"
  rec 2 3 "класс-1" "Олег" Tickets.dbs timeout 1 2 "[3,1],[2,1],[1,1],$z,$z,$z,$z,$z,$z,$z"
  rec 3 4 "класс-1" "Олег" Tickets.dbs escape 1 1 "[1,1],[4,1],$z,$z,$z,$z,$z,$z,$z,$z"
  rec 4 5 "класс-2" "Аня" Tickets.dbs interrupted 0 1 "[2,1],$z,$z,$z,$z,$z,$z,$z,$z,$z"
} >"$folder/класс-1.jsonl"

"$results" report "$folder" -o "$tmp/report.pdf" --tickets "$app" --to 2026-03-04 2>"$tmp/err" ||
  fail "report failed: $(cat "$tmp/err")"
# Lines written by hand are not linked, which the tool says once.
! grep -v 'written before records were linked' "$tmp/err" | grep -q . || fail "report wrote: $(cat "$tmp/err")"
pdftotext -layout "$tmp/report.pdf" "$tmp/report.txt"
expect() {
  grep -q -F -- "$1" "$tmp/report.txt" || fail "the report lacks \"$1\": $(cat "$tmp/report.txt")"
}
expect "Результаты викторины «Дорвела»"
expect "Класс: класс 3Б"
expect "Даты: с 02.03.2026 по 04.03.2026"
# Аня's record of the 5th is after --to.
expect "Билетов: 3 (закончен: 1; время вышло: 1; покинут: 1; прерван: 0)"
expect "Средний балл законченных билетов: 5,0 из 10."
expect "1. Tickets.dbs, № 1 — неверно 2 из 3 (67 %)"
expect "Верный ответ: 1. Да, за спиной идти можно всегда"
expect "Чаще всего выбирали неверно: 2. Нет, за спиной никогда идти нельзя (1 раз)"
expect "2. Tickets.dbs, № 2 — неверно 2 из 3 (67 %)"
grep -q -E "^ *Ира +1 +9,0 +Tickets.dbs, № 1 \(1\)" "$tmp/report.txt" || fail "Ира's row: $(grep Ира "$tmp/report.txt")"
grep -q -E "^ *Олег +2 +1,0 +Tickets.dbs, № 2 \(2\); Tickets.dbs, № 1 \(1\)" "$tmp/report.txt" ||
  fail "Олег's row: $(grep Олег "$tmp/report.txt")"
! grep -q "Аня" "$tmp/report.txt" || fail "the record after --to is in the report"

# The chart's bars are Qt Charts' blue (#209FDF); the first page has a good
# many pixels of it.
pdftoppm -r 50 -png -f 1 -l 1 "$tmp/report.pdf" "$tmp/page"
blue=$(convert "$tmp/page-1.png" -fuzz 8% -fill black +opaque "#209FDF" -fill white -opaque "#209FDF" \
  -format "%[fx:round(mean*w*h)]" info:)
[ "$blue" -gt 1000 ] || fail "the first page shows no chart ($blue blue pixels)"

# Wrong usage and a file that cannot be written.
status=0
"$results" report "$folder" 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "report without -o: exit $status"
status=0
"$results" summary "$folder" -o "$tmp/x.pdf" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "summary with -o: exit $status"
status=0
"$results" report "$folder" -o "$tmp/нет/report.pdf" --tickets "$app" 2>"$tmp/err" || status=$?
[ "$status" = 1 ] && grep -q -E "нет/report.pdf: (cannot write|не удаётся записать)" "$tmp/err" || fail "unwritable: exit $status, $(cat "$tmp/err")"
echo "report checked"
