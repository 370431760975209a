#!/usr/bin/env bash
# The Debian package: CPack makes it from the build, lintian finds nothing to
# warn about, apt installs it on this machine (as root or through
# passwordless sudo), the installed quiz started from another folder shows
# the logo and then the menu, the sound settings answer --version, the
# system-wide settings file is a conffile that a reinstall keeps as the
# administrator changed it, and purging the package leaves none of its
# files behind. The machine is left as the test found it: it leaves alone
# a machine where dorvela (or its settings file) is already present, waits
# for the package lock instead of failing on it, and removes what it
# installed even when it fails.
source "$E2E_LIB"
if [ "$(id -u)" = 0 ]; then
  as_root=()
elif sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "debian_package: skipped, needs root or passwordless sudo to install the package"
  exit 77
fi
# Two suites on one machine (two clones, two CI runs) take turns here, so
# that neither finds the other's install or removes it under its feet.
lock_file=/run/lock/dorvela-package-test
(umask 000; : >>"$lock_file") 2>/dev/null || true
exec {package_lock}<"$lock_file" || fail "no lock file $lock_file"
flock -w 500 "$package_lock" || fail "another run's package test held the machine for 500 s"
status=$(dpkg-query -W -f '${db:Status-Abbrev}' dorvela 2>/dev/null || true)
case "$status" in
  "" | un*) ;;
  *) echo "debian_package: skipped, dorvela is installed here (dpkg status ${status% }); the test leaves it alone"
     exit 77 ;;
esac
system_file=/etc/xdg/Velmora/Dorvela.conf
[ ! -e "$system_file" ] && [ ! -L "$system_file" ] ||
  { echo "debian_package: skipped, $system_file is this machine's own; the test leaves it alone"; exit 77; }
# apt waits up to 5 minutes for another package manager to finish.
apt_get() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$@"
}
installed_packages() { dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort; }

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
for program in usr/lib/dorvela/dorvela usr/lib/dorvela/soundsetup usr/lib/dorvela/kbdlk.so usr/bin/dorvela-results; do
  ! readelf -S "$E2E_TMP/deb/$program" | grep -q '\.comment' || fail "$program keeps its .comment section"
  readelf -d "$E2E_TMP/deb/$program" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "$program is not bound at start"
done

conffiles=$(dpkg-deb -I "$deb" conffiles 2>/dev/null || true)
[ "$conffiles" = "$system_file" ] || fail "the package's conffiles are '$conffiles', not $system_file"

# Whatever happens, what the test installed goes again: the package and
# anything apt installed with it.
installed_packages >"$E2E_TMP/packages.before"
restore_machine() {
  local status extra
  status=$(dpkg-query -W -f '${db:Status-Abbrev}' dorvela 2>/dev/null || true)
  case "$status" in
    "" | un*) ;;
    *) apt_get purge dorvela >>"$E2E_TMP/apt.log" 2>&1 || echo "debian_package: could not purge dorvela" >&2 ;;
  esac
  extra=$(installed_packages | comm -13 "$E2E_TMP/packages.before" -)
  if [ -n "$extra" ]; then
    apt_get purge $extra >>"$E2E_TMP/apt.log" 2>&1 || echo "debian_package: could not purge $extra" >&2
  fi
}
trap 'restore_machine; e2e_cleanup' EXIT
apt_get install "$deb" >"$E2E_TMP/apt.log" 2>&1 || fail "apt-get install failed: $(tail -n 5 "$E2E_TMP/apt.log")"
extra=$(installed_packages | comm -13 "$E2E_TMP/packages.before" - | grep -vx dorvela || true)
[ -z "$extra" ] || fail "installing the package also installed $(echo $extra) (scripts/install-deps should have)"
dpkg -L dorvela >"$E2E_TMP/files"
for path in /usr/bin/dorvela /usr/bin/soundsetup /usr/bin/dorvela-tickets /usr/bin/dorvela-bpf /usr/bin/dorvela-results \
  /usr/bin/dorvela-teacher /usr/lib/dorvela/Tickets.dbs /usr/share/applications/ru.velmora.dorvela.desktop \
  /usr/share/metainfo/ru.velmora.dorvela.teacher.metainfo.xml "$system_file" \
  /usr/share/doc/dorvela/copyright /usr/share/doc/dorvela/README.md.gz /usr/share/man/man6/dorvela.6.gz; do
  [ -e "$path" ] || fail "the package did not install $path"
done
[ ! -e /etc/xdg/autostart/ru.velmora.dorvela.autostart.desktop ] || fail "the package starts the quiz with every session"
dpkg-query -W -f '${Conffiles}' dorvela | grep -q "^ $system_file [0-9a-f]" ||
  fail "dpkg does not hold $system_file as a conffile: $(dpkg-query -W -f '${Conffiles}' dorvela)"
[ "$(soundsetup --version)" = "soundsetup $(dpkg-query -W -f '${Version}' dorvela)" ] ||
  fail "soundsetup --version: $(soundsetup --version)"
# An administrator's change to the system file outlives a reinstall.
echo "# changed by the administrator" | "${as_root[@]}" tee -a "$system_file" >/dev/null
apt_get install --reinstall "$deb" >"$E2E_TMP/apt.log" 2>&1 || fail "apt-get install --reinstall failed: $(tail -n 5 "$E2E_TMP/apt.log")"
grep -qx "# changed by the administrator" "$system_file" || fail "reinstalling the package replaced the administrator's $system_file"

start_xvfb 800x600
cd /
# The installed quiz reads the installed system-wide file, whatever the
# other tests read.
XDG_CONFIG_DIRS=/etc/xdg dorvela 2>"$E2E_TMP/quiz.err" &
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

apt_get purge dorvela >"$E2E_TMP/apt.log" 2>&1 || fail "apt-get purge failed: $(tail -n 5 "$E2E_TMP/apt.log")"
left=$(while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done <"$E2E_TMP/files")
[ -z "$left" ] || fail "left behind: $(head -n 5 <<<"$left")"
for dir in /usr/lib/dorvela /usr/share/doc/dorvela /etc/xdg/Velmora; do
  [ ! -e "$dir" ] || fail "left behind: $dir"
done
echo "debian_package: ok"
