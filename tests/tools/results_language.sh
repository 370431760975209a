#!/usr/bin/env bash
# dorvela-results speaks the user's language: its help, its usage errors,
# the reader's warnings and the summary's headings in Russian under a
# Russian locale, in English under any other.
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
echo "languages checked"
