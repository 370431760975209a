#!/usr/bin/env bash
# The Debian package: CPack makes it from the build, lintian finds nothing to
# warn about, dpkg installs it on this
# machine (the test needs root and a machine without the package), the
# installed quiz started from another folder shows the logo and then the
# menu, the sound settings answer --version, and purging the package leaves
# none of its files behind.
source "$E2E_LIB"
[ "$(id -u)" = 0 ] || { echo "debian_package: skipped, needs root"; exit 77; }
! dpkg-query -W dorvela >/dev/null 2>&1 || { echo "debian_package: skipped, dorvela is installed here"; exit 77; }

cpack -G DEB -B "$E2E_TMP/pkg" --config "$DORVELA_APP_DIR/CPackConfig.cmake" >"$E2E_TMP/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$E2E_TMP/cpack.log")"
deb=$(ls "$E2E_TMP"/pkg/dorvela_*_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'qt6-wayland' || fail "the package does not depend on Qt's Wayland plugin"
# What lintian says at warning level and above is fixed or overridden with
# its reason (packaging/lintian-overrides).
lintian --fail-on error,warning --display-info "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
  fail "lintian: $(grep -E '^[EW]: ' "$E2E_TMP/lintian.log" | head -n 10)"
# The programs are hardened as the distribution's own are: no tag about it,
# not even an informational one, and no compiler notes left in them.
! grep -q 'hardening' "$E2E_TMP/lintian.log" || fail "lintian: $(grep hardening "$E2E_TMP/lintian.log" | head -n 5)"
mkdir "$E2E_TMP/deb"
dpkg-deb -x "$deb" "$E2E_TMP/deb"
for program in usr/lib/dorvela/dorvela usr/lib/dorvela/soundsetup usr/lib/dorvela/kbdlk.so usr/bin/dorvela-results \
  usr/lib/dorvela/plugins/wayland-decoration-client/libdorvela-titlebar.so; do
  ! readelf -S "$E2E_TMP/deb/$program" | grep -q '\.comment' || fail "$program keeps its .comment section"
  readelf -d "$E2E_TMP/deb/$program" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "$program is not bound at start"
done

trap 'dpkg --purge dorvela >/dev/null 2>&1 || true; e2e_cleanup' EXIT
dpkg -i "$deb" >"$E2E_TMP/dpkg.log" 2>&1 || fail "dpkg -i failed: $(tail -n 5 "$E2E_TMP/dpkg.log")"
dpkg -L dorvela >"$E2E_TMP/files"
for path in /usr/bin/dorvela /usr/bin/soundsetup /usr/bin/dorvela-tickets /usr/bin/dorvela-bpf /usr/bin/dorvela-results \
  /usr/lib/dorvela/Tickets.dbs /usr/share/applications/ru.velmora.dorvela.desktop \
  /usr/share/doc/dorvela/copyright /usr/share/doc/dorvela/README.md.gz /usr/share/man/man6/dorvela.6.gz; do
  [ -e "$path" ] || fail "the package did not install $path"
done
[ "$(soundsetup --version)" = "soundsetup $(dpkg-query -W -f '${Version}' dorvela)" ] ||
  fail "soundsetup --version: $(soundsetup --version)"

start_xvfb 800x600
cd /
dorvela 2>"$E2E_TMP/quiz.err" &
pid=$!
win=$(wait_for_window "Дорвела" 20) || fail "the installed quiz opened no window: $(head -n 5 "$E2E_TMP/quiz.err")"
sleep 1.5
import -window root "$E2E_TMP/logo.png"
wait_for_menu
import -window root "$E2E_TMP/menu.png"
changed=$(compare -metric AE "$E2E_TMP/logo.png" "$E2E_TMP/menu.png" null: 2>&1 || true)
[ "$(printf '%.0f' "$changed")" -gt 10000 ] || fail "the logo did not give way to the menu ($changed pixels changed)"
[ "$(convert "$E2E_TMP/menu.png" -format '%k' info:)" -gt 50 ] || fail "the menu is not drawn"
send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the installed quiz did not end on the quit choice"

dpkg --purge dorvela >"$E2E_TMP/dpkg.log" 2>&1 || fail "dpkg --purge failed: $(tail -n 5 "$E2E_TMP/dpkg.log")"
left=$(while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done <"$E2E_TMP/files")
[ -z "$left" ] || fail "left behind: $(head -n 5 <<<"$left")"
for dir in /usr/lib/dorvela /usr/share/doc/dorvela; do
  [ ! -e "$dir" ] || fail "left behind: $dir"
done
echo "debian_package: ok"
