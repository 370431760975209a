#!/usr/bin/env bash
# dorvela-results speaks the user's language: its help, its usage errors,
# the reader's warnings and the summary's headings in Russian under a
# Russian locale, in English under any other; the ends, the counts and the
# decimals of the summary as each language writes them.
set -euo pipefail
results="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset LANGUAGE LC_ALL LC_MESSAGES
mkdir "$tmp/folder"
printf '{"v":1,"id":"1","time":"2026-03-02T10:15:00+03:00","computer":"pc","account":"Ира","ticket":"Tickets.dbs","end":"escape","right":0,"wrong":1,"seconds":30,"tasks":[[2,1],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]}\n' \
  >"$tmp/folder/pc.jsonl"

# check LANG COMMAND... -- TEXT...: the output and errors hold every TEXT.
check() {
  local lang="$1"; shift
  local args=()
  while [ "$1" != -- ]; do args+=("$1"); shift; done
  shift
  LANG="$lang" "$results" "${args[@]}" >"$tmp/out" 2>&1 || true
  for text in "$@"; do
    grep -q -F -- "$text" "$tmp/out" || fail "LANG=$lang ${args[*]}: no \"$text\" in: $(cat "$tmp/out")"
  done
}
check ru_RU.UTF-8 --help -- "Использование: dorvela-results" "--from <ГГГГ-ММ-ДД>" "записи этого дня и позже"
check ru_RU.UTF-8 summarise -- "неизвестная команда" "Использование:"
check ru_RU.UTF-8 summary -- "укажите одну папку результатов"
check ru_RU.UTF-8 summary "$tmp/folder" --from 2026-13-01 -- "--from: не дата ГГГГ-ММ-ДД: 2026-13-01"
check ru_RU.UTF-8 summary "$tmp/folder" -- "ещё не папка результатов" "Записей: 1 с компьютеров: 1" \
  "Задания по доле неверных ответов:" "Tickets.dbs задание 1"
check en_GB.UTF-8 --help -- "Usage: dorvela-results" "--from <YYYY-MM-DD>" "records of that day and later"
check ru_RU.UTF-8 list "$tmp/folder" --colour -- "Неизвестный параметр «colour»." "Использование:"
check C summary "$tmp/folder" -- "not a results folder yet" "Records: 1 from 1 computers, 1 accounts" \
  "Tasks by share of wrong answers:"
# The ends, counts after their numbers and decimals as Russian writes them.
check ru_RU.UTF-8 summary "$tmp/folder" -- "покинут (Escape) 1, покинут (F10) 0" \
  "вариант 2 выбран 1 раз (верный: 1)" "(1 из 1 ответа)"
check ru_RU.UTF-8 list "$tmp/folder" -- "покинут (Escape)"
printf '%s\n' \
  '{"v":1,"id":"2","time":"2026-03-03T10:15:00+03:00","computer":"pc","account":"Ира","ticket":"Tickets.dbs","end":"timeout","right":1,"wrong":1,"seconds":900,"tasks":[[2,1],[1,1],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]}' \
  '{"v":1,"id":"3","time":"2026-03-04T10:15:00+03:00","computer":"pc","account":"Ира","ticket":"Tickets.dbs","end":"timeout","right":0,"wrong":1,"seconds":900,"tasks":[[2,1],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]}' \
  >>"$tmp/folder/pc.jsonl"
check ru_RU.UTF-8 summary "$tmp/folder" -- "Средний балл: 0,5 верных из 10 по 2 окончившимся билетам" \
  "вариант 2 выбран 3 раза (верный: 1)" "100% неверно (3 из 3 ответов)"
check C summary "$tmp/folder" -- "Average score: 0.5 right of 10 over 2 ended tickets" "Escape 1, F10 0"
echo "languages checked"
