#!/bin/sh
# make-srpm.sh SOURCE RECIPE VERSION OUT: the source RPM of the tree SOURCE,
# as git holds it with the changes to its files not yet committed (new
# files count once added), and the RPM recipe RECIPE, into OUT.
set -eu
src=$1 recipe=$2 version=$3 out=$4
command -v rpmbuild >/dev/null || { echo "srpm: rpmbuild is missing (scripts/install-deps installs it)" >&2; exit 1; }
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
# A commit of the work tree when it differs from HEAD, else HEAD itself.
# The index is refreshed first: where its record of the files' times is
# stale (a tree copied, unpacked or chowned), `git stash create` finds the
# tree dirty, then clean once it has refreshed, and exits 1 with no word.
git -C "$src" update-index -q --refresh >/dev/null 2>&1 || true
tree=$(git -C "$src" -c user.name=srpm -c user.email=srpm@localhost stash create)
[ -n "$tree" ] || tree=HEAD
git -C "$src" archive --format=tar --prefix="dorvela-$version/" "$tree" | gzip -9n >"$top/dorvela-$version.tar.gz"
rpmbuild -bs --define "_topdir $top" --define "_sourcedir $top" --define "_srcrpmdir $out" "$recipe"
