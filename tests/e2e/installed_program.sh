#!/usr/bin/env bash
# The installed programs: `cmake --install` into a staging root lays out the
# application folder under lib/dorvela with links on the PATH, the
# teacher's tools under names of their own, the menu entries, icons,
# metadata and manual pages, the system-wide settings file under /etc/xdg,
# and nothing of the build. The
# installed quiz, started through its link from another folder with the
# whole install read-only, shows the logo and then the menu; every program
# answers --help and --version without a display.
source "$E2E_LIB"
root="$E2E_TMP/root"
DESTDIR="$root" cmake --install "$DORVELA_APP_DIR" --prefix /usr >"$E2E_TMP/install.log" ||
  fail "cmake --install failed: $(tail -n 5 "$E2E_TMP/install.log")"
app="$root/usr/lib/dorvela"
for path in etc/xdg/Velmora/Dorvela.conf usr/bin/dorvela usr/bin/soundsetup usr/bin/dorvela-tickets usr/bin/dorvela-bpf usr/bin/dorvela-results \
  usr/bin/dorvela-teacher usr/lib/dorvela/dorvela-teacher usr/lib/dorvela/dorvela usr/lib/dorvela/soundsetup usr/lib/dorvela/kbdlk.so usr/lib/dorvela/Tickets.dbs \
  usr/lib/dorvela/Font/MText.TTF usr/lib/dorvela/Font/MText-LICENCE.txt usr/lib/dorvela/Font/MRead.TTF \
  usr/lib/dorvela/Font/MRead-LICENCE.txt usr/lib/dorvela/FORM.A/LOGO.BPF \
  usr/lib/dorvela/FORM.G/LOGO.BPF usr/share/applications/ru.velmora.dorvela.desktop \
  usr/share/metainfo/ru.velmora.dorvela.metainfo.xml usr/share/icons/hicolor/scalable/apps/ru.velmora.dorvela.svg \
  usr/share/icons/hicolor/48x48/apps/ru.velmora.dorvela.png usr/share/man/man6/dorvela.6.gz; do
  [ -e "$root/$path" ] || fail "not installed: $path"
done
unexpected=$(cd "$root" && find . -type f | grep -Ev '^\./(etc/xdg/Velmora/Dorvela\.conf|usr/(lib/dorvela/(dorvela|soundsetup|dorvela-teacher|kbdlk\.so|Tickets[0-9]*\.dbs|Font/M(Text|Read)(\.TTF|-LICENCE\.txt)|FORM\.[A-G]/[A-Za-z0-9_]+\.BPF)|bin/dorvela-(tickets|bpf|results)|share/(applications/ru\.velmora\.dorvela(\.soundsetup|\.teacher)?\.desktop|metainfo/ru\.velmora\.dorvela(\.teacher)?\.metainfo\.xml|icons/hicolor/(scalable|[0-9]+x[0-9]+)/apps/ru\.velmora\.dorvela(\.soundsetup|\.teacher)?\.(svg|png)|man/man[16]/(dorvela|soundsetup|dorvela-tickets|dorvela-bpf|dorvela-results|dorvela-teacher)\.[16]\.gz|doc/dorvela/(copyright|changelog\.gz|README\.md\.gz|teachers-guide\.md\.gz|examples/ru\.velmora\.dorvela\.autostart\.desktop)|lintian/overrides/dorvela)))$' || true)
[ -z "$unexpected" ] || fail "installed beside the application: $(head -n 10 <<<"$unexpected")"
chmod -R a-w "$root"
trap 'chmod -R u+w "$root"; e2e_cleanup' EXIT

for program in dorvela soundsetup dorvela-tickets dorvela-bpf dorvela-results dorvela-teacher; do
  version=$(env -u DISPLAY "$root/usr/bin/$program" --version) || fail "$program --version failed"
  [[ $version == "$program "[0-9]* ]] || fail "$program --version said: $version"
  # Read whole: grep -q leaving early would end a long --help with SIGPIPE.
  help=$(env -u DISPLAY "$root/usr/bin/$program" --help) || fail "$program --help failed"
  grep -q -- '--version' <<<"$help" || fail "$program --help names no --version"
done

start_xvfb 800x600
cd /
"$root/usr/bin/dorvela" 2>"$E2E_TMP/quiz.err" &
pid=$!
win=$(wait_for_window "Дорвела" 20) || fail "the installed quiz opened no window: $(head -n 5 "$E2E_TMP/quiz.err")"
sleep 1.5
import -window root "$E2E_TMP/logo.png"
wait_for_menu
import -window root "$E2E_TMP/menu.png"
for shot in logo menu; do
  colours=$(convert "$E2E_TMP/$shot.png" -format '%k' info:)
  [ "$colours" -gt 50 ] || fail "the $shot is not drawn ($colours colours): a picture was not found"
done
changed=$(compare -metric AE "$E2E_TMP/logo.png" "$E2E_TMP/menu.png" null: 2>&1 || true)
[ "$(printf '%.0f' "$changed")" -gt 10000 ] || fail "the logo did not give way to the menu ($changed pixels changed)"
expect_panel closed "the menu of the installed quiz"
send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the installed quiz did not end on the quit choice"
[ ! -s "$E2E_TMP/quiz.err" ] || fail "the installed quiz wrote to stderr: $(head -n 5 "$E2E_TMP/quiz.err")"
echo "installed_program: ok"
