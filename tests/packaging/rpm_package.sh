#!/usr/bin/env bash
# The RPM: CPack makes it from the build with rpmbuild; it holds the same
# files and links as an install of the build under /usr but for the
# Debian-only lintian notes, the system-wide settings file marked as a
# configuration file that an upgrade keeps, owns none of the system's
# folders, requires the libraries the programs link (found by rpmbuild) and
# what the quiz loads at run time, is the project's version with a
# capitalised summary, and rpmlint finds no error. It touches nothing of
# this machine outside a temporary folder.
set -euo pipefail
build="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v rpmbuild >/dev/null || { echo "rpm_package: skipped, no rpmbuild"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack -G RPM -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$tmp/cpack.log")"
rpm=$(ls "$tmp"/pkg/dorvela-*.rpm)

# The same tree as an install: every file and link, nothing else.
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/root" && find . ! -type d | sed 's/^\.//' | grep -v '^/usr/share/lintian/' | sort) >"$tmp/installed"
rpm -qplv "$rpm" | awk '$1 !~ /^d/ { print $9 }' | sort >"$tmp/packaged"
diff -u "$tmp/installed" "$tmp/packaged" >"$tmp/diff" || fail "the RPM's files differ from an install: $(head -n 20 "$tmp/diff")"
owned=$(rpm -qplv "$rpm" | awk '$1 ~ /^d/ { print $9 }')
for dir in $owned; do
  case "$dir" in
    /usr/lib/dorvela | /usr/lib/dorvela/* | /usr/share/doc/dorvela | /usr/share/doc/dorvela/examples | /etc/xdg/Velmora) ;;
    *) fail "the RPM owns the system's folder $dir" ;;
  esac
done

[ "$(rpm -qpc "$rpm")" = /etc/xdg/Velmora/Dorvela.conf ] ||
  fail "the RPM's configuration files: $(rpm -qpc "$rpm" | tr '\n' ' ')"
# grep reads the whole list: grep -q would stop early and, under pipefail,
# rpm's next write would fail on the closed pipe.
rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$rpm" | grep -x 'cn /etc/xdg/Velmora/Dorvela.conf' >/dev/null ||
  fail "the system-wide settings file is not %config(noreplace)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(rpm -qp --qf '%{VERSION}' "$rpm")" = "$version" ] || fail "the RPM's version is not the project's $version"
summary=$(rpm -qp --qf '%{SUMMARY}' "$rpm")
[[ "$summary" =~ ^[[:upper:]] ]] || fail "the RPM's summary starts in lower case: $summary"

requires=$(rpm -qpR "$rpm")
for need in 'libQt6Widgets.so.6()(64bit)' 'libsqlcipher.so.0()(64bit)' 'libasound.so.2()(64bit)' \
  'libpng16.so.16()(64bit)' 'qt6-qtwayland or qt6-wayland' 'liberation-sans-fonts'; do
  grep -qF "$need" <<<"$requires" || fail "the RPM does not require $need: $(tr '\n' ' ' <<<"$requires")"
done

# rpmlint knows Fedora's conventions; what it says at error level is
# fixed, but for the signature, which whoever distributes the package adds
# with their own key. (Without a Fedora rpm database it cannot check the
# requirements.)
if command -v rpmlint >/dev/null; then
  rpmlint "$rpm" >"$tmp/rpmlint.log" 2>&1 || true
  errors=$(grep -E '^[^ ]+: E: ' "$tmp/rpmlint.log" | grep -v ': E: no-signature$' || true)
  [ -z "$errors" ] || fail "rpmlint: $(head -n 10 <<<"$errors")"
fi
echo "rpm_package: ok"
