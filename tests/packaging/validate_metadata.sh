#!/usr/bin/env bash
# The desktop entries, the AppStream metadata and the manual pages pass the
# freedesktop.org, AppStream and man checkers without a warning, and the
# entries name icons, programs and the application id that exist.
set -euo pipefail
src="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

for entry in "$src"/assets/desktop/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$entry: $out"
  [ -z "$out" ] || fail "$entry: $out"
  id=$(basename "$entry" .desktop)
  grep -qx "Icon=$id" "$entry" || fail "$entry: the icon is not named after the entry"
  [ -f "$src/assets/icons/$id.svg" ] || fail "$entry: no icon $id.svg"
  grep -q "\"$id\"" "$src"/shell/main.cpp "$src"/soundsetup/main.cpp "$src"/teacher/main.cpp ||
    fail "$entry: no program sets the desktop file name $id"
done
grep -qx 'Exec=dorvela' "$src/assets/desktop/ru.velmora.dorvela.desktop" || fail "the quiz's entry does not start dorvela"

appstreamcli validate --no-net --pedantic "$src"/assets/desktop/*.metainfo.xml || fail "AppStream metadata"
# Every program the package puts on the PATH is one the metadata provides.
provided=$(grep -o '<binary>[^<]*</binary>' "$src"/assets/desktop/ru.velmora.dorvela.metainfo.xml | sed 's/<[^>]*>//g' | sort)
installed=$( (echo dorvela; echo soundsetup; echo dorvela-teacher
  grep -ho 'dorvela_install_tool([a-z]* [a-z-]*)' "$src"/tools/*/CMakeLists.txt | sed 's/.* \(.*\))/\1/') | sort)
[ "$provided" = "$installed" ] || fail "the metadata provides $(echo $provided), the package installs $(echo $installed)"

for page in "$src"/docs/man/*.[0-9]; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
echo "validate_metadata: ok"
