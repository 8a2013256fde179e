#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Debian's own gates for a built package, each in roots thrown away after
# the run, never on this machine itself:
# - autopkgtest runs debian/tests against the installed package in an
#   overlay of the release's kept root (Debian 13's and testing's are
#   scripts/suite_in_root.sh's, Debian 12's a minimal root of its own);
# - piuparts of the same release, in that throwaway root, installs, removes
#   and purges it in a minimal root that mmdebstrap makes, ignoring only what
#   dependencies leave (tests/package/piuparts.ignore).
# Their results go under the prefix REPORT when it is set (scripts/test.sh):
# autopkgtest's in REPORT.autopkgtest/, piuparts' log in REPORT.piuparts.log.
#   gates.sh SUITE DEB      (SUITE bookworm, trixie or forky; as root)
set -eu
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: gates.sh bookworm|trixie|forky DEB" >&2; exit 2; }
suite=$1 deb=$(readlink -f "$2")
./scripts/deps.sh chroot test

# shellcheck source=scripts/roots.sh
. ./scripts/roots.sh
throwaway "$suite" gates
report=${REPORT:-$scratch/report}
rm -rf "$report.autopkgtest"
# debian/tests as the tree holds them now.
copy_tree "$scratch/source"
echo "gates: autopkgtest of $(basename "$deb") on $suite"
status=0
autopkgtest --no-built-binaries --quiet --output-dir "$report.autopkgtest" "$deb" \
    "$scratch/source" -- chroot "$throwaway" ||
    status=$?
[ "$status" -eq 0 ] || { echo "gates: autopkgtest failed ($status)"; exit 1; }

# piuparts of the release itself, run in the same throwaway root, from a
# minimal root that mmdebstrap makes once a week.
mkdir -p "$cache/piuparts" "$throwaway/gate"
base=$cache/piuparts/base-$suite.tgz
find "$cache/piuparts" -name "base-$suite.tgz" -mtime +7 -delete
if [ ! -s "$base" ]; then
    echo "gates: making piuparts' minimal $suite root"
    make_root "$suite" "$scratch/base.tgz" >"$scratch/mmdebstrap.log" 2>&1 ||
        { tail -n 20 "$scratch/mmdebstrap.log"; echo "gates: mmdebstrap failed"; exit 1; }
    mv "$scratch/base.tgz" "$base"
fi
mount --bind "$cache/piuparts" "$throwaway/gate"
mounted="$throwaway/gate $mounted"
# The package stays in the throwaway root: the tarballs' folder is every
# release's, and the gates of two releases run at once.
mkdir -p "$throwaway/package"
cp "$deb" "$throwaway/package/"
set --
while read -r pattern _; do
    case $pattern in '' | '#'*) continue ;; esac
    set -- "$@" "--ignore-regex=$pattern"
done < tests/package/piuparts.ignore
# piuparts checks Valid-Until where the root's apt does.
no_check=""
valid_until_checked "$root" || no_check=--no-check-valid-until
echo "gates: piuparts of $(basename "$deb") on $suite"
chroot "$throwaway" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive sh -c 'apt-get install -y -q piuparts >/dev/null 2>&1 &&
        exec piuparts "$@"' sh --distribution="$suite" --mirror="$mirror" $no_check \
    --basetgz="/gate/base-$suite.tgz" "$@" \
    "/package/$(basename "$deb")" >"$report.piuparts.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 "$report.piuparts.log"
    echo "gates: piuparts failed"
    exit 1
fi
grep -m1 'PASS:' "$report.piuparts.log" || true
echo "gates: $(basename "$deb") passes autopkgtest and piuparts on $suite"
