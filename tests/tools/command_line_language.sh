#!/usr/bin/env bash
# Every program answers --help and --version without a display, names the
# installed command, and speaks the language the table gives it: the
# teachers' tools follow the session's locale (LANGUAGE, LC_ALL,
# LC_MESSAGES, LANG), the quiz, the sound settings and the teacher's
# program (Qt's words of it too) speak Russian whatever it is.
# Usage: command_line_language.sh APPFOLDER
set -euo pipefail
app="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The build's file of each installed command.
declare -A file=([dorvela]=dorvela [soundsetup]=soundsetup [dorvela-teacher]=dorvela-teacher
  [dorvela-tickets]=tools/tickets [dorvela-bpf]=tools/bpf [dorvela-results]=tools/results)

# run COMMAND ENV... -- ARGS...: the program without a display, in exactly
# that locale; its output in $tmp/out, its errors in $tmp/err, code in $code.
run() {
  local command="$1"; shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  set +e
  env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" "${env[@]}" "$app/${file[$command]}" "$@" \
    >"$tmp/out" 2>"$tmp/err"
  code=$?
  set -e
}

# The help's first line in each language.
russian="Использование: "
english="Usage: "

# command | environment | language of the help
while IFS='|' read -r command env language; do
  [ -n "$command" ] || continue
  read -r -a vars <<<"$env"
  run "$command" "${vars[@]}" -- --help
  what="$command --help under ${env:-no locale}"
  [ "$code" = 0 ] || fail "$what: exit code $code: $(head -n 3 "$tmp/err")"
  case "$language" in
    ru) first="$russian$command" ;;
    en) first="$english$command" ;;
  esac
  head -n 1 "$tmp/out" | grep -q -F -- "$first" || fail "$what: the help begins: $(head -n 1 "$tmp/out")"
  grep -q -e '-v, --version' "$tmp/out" || fail "$what: names no --version"
  [ ! -s "$tmp/err" ] || fail "$what: wrote to standard error: $(head -n 3 "$tmp/err")"
done <<'TABLE'
dorvela-bpf|LANG=ru_RU.UTF-8|ru
dorvela-bpf|LANG=C.UTF-8|en
dorvela-bpf||en
dorvela-bpf|LANG=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8|ru
dorvela-bpf|LANG=ru_RU.UTF-8 LC_ALL=en_GB.UTF-8|en
dorvela-tickets|LANG=ru_RU.UTF-8|ru
dorvela-tickets|LC_ALL=ru_RU.UTF-8|ru
dorvela-tickets|LANG=en_US.UTF-8|en
dorvela-results|LANG=ru_RU.UTF-8|ru
dorvela-results|LANG=de_DE.UTF-8|en
dorvela-results||en
dorvela-teacher|LANG=ru_RU.UTF-8|ru
dorvela-teacher|LANG=C.UTF-8|ru
dorvela-teacher||ru
dorvela|LANG=C.UTF-8|ru
dorvela||ru
dorvela|LANG=ru_RU.UTF-8|ru
soundsetup|LANG=en_GB.UTF-8|ru
soundsetup||ru
TABLE

# The tools' own texts follow too: a wrong command line, in both languages.
# command | arguments | the line in Russian | the line in English
while IFS='|' read -r command args russianLine englishLine; do
  [ -n "$command" ] || continue
  read -r -a words <<<"$args"
  for lang in ru_RU.UTF-8 C.UTF-8; do
    run "$command" LANG="$lang" -- "${words[@]}"
    expected=$([ "$lang" = ru_RU.UTF-8 ] && echo "$russianLine" || echo "$englishLine")
    [ "$code" = 2 ] || fail "$command $args under $lang: exit code $code"
    head -n 1 "$tmp/err" | grep -q -x -F -- "$command: $expected" ||
      fail "$command $args under $lang: $(head -n 1 "$tmp/err")"
  done
done <<'TABLE'
dorvela-bpf|frobnicate x|неизвестная команда frobnicate|unknown command frobnicate
dorvela-bpf|pack x --colour|Неизвестный параметр «colour».|Unknown option 'colour'.
dorvela-tickets|dump a b|dump: не то число файлов|dump: wrong number of files
dorvela-tickets|dump a --force|--force — параметр команды build|--force is an option of build
dorvela-results|summary|укажите одну папку результатов|give one results folder
TABLE

# --version: "<command> <version>", the same for every program.
for command in "${!file[@]}"; do
  run "$command" LANG=ru_RU.UTF-8 -- --version
  [ "$code" = 0 ] || fail "$command --version: exit code $code"
  grep -q -x -E -- "$command [0-9][0-9.]*" "$tmp/out" || fail "$command --version said: $(cat "$tmp/out")"
done
echo "command lines checked"
