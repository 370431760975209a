#!/usr/bin/env bash
# The source RPM: the RPM recipe the build fills in from packaging/
# parses, for ALT's names too, and carries the project's version; make-srpm.sh
# packs it with a tarball of the tree; rpmbuild --rebuild --nodeps (Debian's
# packages do not carry the build requirements' RPM names) builds from it an
# RPM holding the same files as an install of the build under /usr but for
# the Debian-only lintian notes, its settings file %config(noreplace); and
# rpmlint finds no error beyond those explained below. Everything happens
# in a temporary folder.
set -euo pipefail
build="$1" src="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v rpmbuild >/dev/null && command -v rpmspec >/dev/null ||
  { echo "rpm_source_package: skipped, no rpmbuild"; exit 77; }
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "rpm_source_package: skipped, the source is no git checkout this account may read"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

recipe="$build/_obj/packaging/dorvela.spec"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
for vendor in redhat alt; do
  rpmspec -P --define "_vendor $vendor" "$recipe" >"$tmp/parsed.$vendor" 2>"$tmp/rpmspec.log" ||
    fail "rpmspec -P (vendor $vendor): $(head -n 5 "$tmp/rpmspec.log")"
  [ "$(rpmspec -q --srpm --qf '%{VERSION}' --define "_vendor $vendor" "$recipe")" = "$version" ] ||
    fail "the RPM recipe's version is not the project's $version"
done
grep -q '^BuildRequires: *qt6-base-devel' "$tmp/parsed.alt" || fail "the RPM recipe names no ALT build requirements for ALT"
grep -q '^BuildRequires: *qt6-qtbase-devel' "$tmp/parsed.redhat" || fail "the RPM recipe names no Fedora build requirements"
! grep -q '@[A-Z_]*@' "$tmp/parsed.redhat" || fail "the RPM recipe keeps a placeholder: $(grep -o '@[A-Z_]*@' "$tmp/parsed.redhat" | head -n 1)"

sh "$src/packaging/make-srpm.sh" "$src" "$recipe" "$version" "$tmp" >"$tmp/srpm.log" 2>&1 ||
  fail "make-srpm.sh failed: $(tail -n 5 "$tmp/srpm.log")"
srpm="$tmp/dorvela-$version-1.src.rpm"
[ -f "$srpm" ] || fail "no $srpm: $(tail -n 5 "$tmp/srpm.log")"
[ "$(rpm -qpl "$srpm" | sort | tr '\n' ' ')" = "dorvela-$version.tar.gz dorvela.spec " ] ||
  fail "the source RPM holds $(rpm -qpl "$srpm" | tr '\n' ' ')"

# A checkout whose index holds stale file times (a tree copied, unpacked
# or chowned) is packed all the same.
git clone -q --shared "$src" "$tmp/stale"
find "$tmp/stale" -path "$tmp/stale/.git" -prune -o -type f -exec touch -d 2001-01-01 {} +
mkdir "$tmp/stale-srpm"
sh "$src/packaging/make-srpm.sh" "$tmp/stale" "$recipe" "$version" "$tmp/stale-srpm" >"$tmp/stale.log" 2>&1 ||
  fail "make-srpm.sh failed on a checkout with stale file times: $(tail -n 5 "$tmp/stale.log")"
[ -f "$tmp/stale-srpm/dorvela-$version-1.src.rpm" ] || fail "no source RPM of a checkout with stale file times"

# At the lowest priority: the tests beside it come first.
nice -n 19 rpmbuild --rebuild --nodeps --define "_topdir $tmp/rpm" "$srpm" >"$tmp/rebuild.log" 2>&1 ||
  fail "rpmbuild --rebuild failed: $(grep -v '^\[' "$tmp/rebuild.log" | tail -n 15)"
rpm=$(ls "$tmp"/rpm/RPMS/*/dorvela-"$version"-1*.rpm)

# The same tree as an install: every file and link (the build-id links
# aside, which rpmbuild adds), nothing else.
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/root" && find . ! -type d | sed 's/^\.//' | grep -v '^/usr/share/lintian/' | sort) >"$tmp/installed"
rpm -qplv "$rpm" | awk '$1 !~ /^d/ { print $9 }' | grep -v '^/usr/lib/\.build-id/' | sort >"$tmp/packaged"
diff -u "$tmp/installed" "$tmp/packaged" >"$tmp/diff" || fail "the RPM's files differ from an install: $(head -n 20 "$tmp/diff")"
# grep reads the whole list: grep -q would stop early and, under pipefail,
# rpm's next write would fail on the closed pipe.
rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$rpm" | grep -x 'cn /etc/xdg/Velmora/Dorvela.conf' >/dev/null ||
  fail "the system-wide settings file is not %config(noreplace)"

# rpmlint's errors, but for the signature (whoever distributes the package
# signs it) and /usr/lib/dorvela, the application folder, which the
# programs and tools find by that name whatever the distribution's libdir.
if command -v rpmlint >/dev/null; then
  rpmlint "$rpm" "$srpm" >"$tmp/rpmlint.log" 2>&1 || true
  errors=$(grep -E ': E: ' "$tmp/rpmlint.log" | grep -v -e ': E: no-signature$' \
    -e ': E: hardcoded-library-path in %{_prefix}/lib/dorvela$' || true)
  [ -z "$errors" ] || fail "rpmlint: $(head -n 10 <<<"$errors")"
fi
echo "rpm_source_package: ok"
