#!/usr/bin/env bash
# The desktop entries, the AppStream metadata and the manual pages pass the
# freedesktop.org, AppStream and man checkers without a warning, and the
# entries name icons, programs and the application id that exist; the
# metadata and the changelog name the project's version; the system-wide
# settings file sets only the course and explains every other key.
set -euo pipefail
src="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

quiz_entry="$src/assets/desktop/ru.velmora.dorvela.desktop"
for entry in "$src"/assets/desktop/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$entry: $out"
  # The quiz is listed under Education and under Game (KidsGame) on purpose.
  [ "$entry" != "$quiz_entry" ] || out=$(grep -v 'contains more than one main category' <<<"$out" || true)
  [ -z "$out" ] || fail "$entry: $out"
  id=$(basename "$entry" .desktop)
  grep -qx "Icon=$id" "$entry" || fail "$entry: the icon is not named after the entry"
  [ -f "$src/assets/icons/$id.svg" ] || fail "$entry: no icon $id.svg"
  grep -q "\"$id\"" "$src"/shell/main.cpp "$src"/soundsetup/main.cpp "$src"/teacher/main.cpp ||
    fail "$entry: no program sets the desktop file name $id"
done
grep -qx 'Exec=dorvela' "$quiz_entry" || fail "the quiz's entry does not start dorvela"
grep -qx 'Categories=Education;Game;KidsGame;' "$quiz_entry" || fail "the quiz's menu categories: $(grep Categories "$quiz_entry")"

appstreamcli validate --no-net --pedantic "$src"/assets/desktop/*.metainfo.xml || fail "AppStream metadata"
# Each metadata file launches an entry that exists; together they provide
# every program the package puts on the PATH, each once.
for metainfo in "$src"/assets/desktop/*.metainfo.xml; do
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ "$launchable" = "$(basename "$metainfo" .metainfo.xml).desktop" ] && [ -f "$src/assets/desktop/$launchable" ] ||
    fail "$metainfo launches '$launchable'"
done
provided=$(cat "$src"/assets/desktop/*.metainfo.xml | grep -o '<binary>[^<]*</binary>' | sed 's/<[^>]*>//g' | sort)
installed=$( (echo dorvela; echo soundsetup; echo dorvela-teacher
  grep -ho 'dorvela_install_tool([a-z]* [a-z-]*)' "$src"/tools/*/CMakeLists.txt | sed 's/.* \(.*\))/\1/') | sort)
[ "$provided" = "$installed" ] || fail "the metadata provides $(echo $provided), the package installs $(echo $installed)"

# The version is the top-level project's; the newest release of each
# metadata file and the newest changelog entry are that version.
version=$(sed -n 's/^project(Dorvela VERSION \([^ )]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
for metainfo in "$src"/assets/desktop/*.metainfo.xml; do
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] || fail "$metainfo: the newest release is $newest, the project $version"
done
newest=$(sed -n '1s/^dorvela (\([^)]*\)).*/\1/p' "$src/packaging/changelog")
[ "$newest" = "$version" ] || fail "packaging/changelog: the newest entry is $newest, the project $version"

# The system-wide settings file: one section, the course set, every other
# key commented out and explained in the README.
conf="$src/packaging/Dorvela.conf"
active=$(grep -v '^[[:space:]]*\(#.*\)\?$' "$conf")
[ "$active" = $'[General]\nTicketDatabase=*' ] || fail "$conf sets more than the course: $active"
for key in Beep_On Beep_From_SysSpeaker Beep_From_Auduo Sound_From_WinAPI ReadAloud TicketFolder \
  TicketDatabasePassword ResultsFolder ComputerName ExitPassword; do
  grep -Eq "^#$key(\[\\\$i\])?=" "$conf" || fail "$conf does not show the key $key"
  grep -q "\`$key" "$src/README.md" || fail "the README does not explain $key"
done
grep -q 'openssl passwd -6' "$conf" || fail "$conf does not say how to make the exit password's hash"
# The autostart example validates and is no menu entry of the package.
example="$src/packaging/ru.velmora.dorvela.autostart.desktop"
out=$(desktop-file-validate "$example" 2>&1) && [ -z "$out" ] || fail "$example: $out"
grep -qx 'Exec=dorvela' "$example" || fail "the autostart example does not start dorvela"

for page in "$src"/docs/man/*.[0-9]; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
echo "validate_metadata: ok"
