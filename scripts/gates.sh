#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Debian's own gates for a built package, each in roots thrown away after
# the run, never on this machine itself:
# - autopkgtest runs debian/tests against the installed package in an
#   overlay of the release's kept root (Debian 13's is scripts/debian13.sh's,
#   Debian 12's a minimal root of its own);
# - piuparts installs, removes and purges it in a minimal root it makes,
#   ignoring only what dependencies leave (tests/piuparts.ignore).
#   gates.sh SUITE DEB      (SUITE bookworm or trixie; as root)
set -eu
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: gates.sh bookworm|trixie DEB" >&2; exit 2; }
suite=$1 deb=$(readlink -f "$2")
./scripts/deps.sh chroot test

. ./scripts/roots.sh
case $suite in
    bookworm) root=$cache/debian12 ;;
    trixie) root=$cache/debian13 ;;
    *) echo "gates: no root for $suite" >&2; exit 2 ;;
esac
keep_root "$suite" "$root"
scratch=$(mktemp -d "$cache/gates.XXXXXX")
cleanup() {
    unmount_roots
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# debian/tests as the tree holds them now.
mkdir "$scratch/source"
git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf - | tar -xf - -C "$scratch/source"

throwaway_root "$root" "$scratch/root"
mount_root "$throwaway"
# The test tools' downloads are kept between runs, outside the root.
mkdir -p "$cache/apt-$suite"
mount --bind "$cache/apt-$suite" "$throwaway/var/cache/apt/archives"
mounted="$throwaway/var/cache/apt/archives $mounted"
echo "gates: autopkgtest of $(basename "$deb") on $suite"
status=0
autopkgtest --no-built-binaries --quiet "$deb" "$scratch/source" -- chroot "$throwaway" ||
    status=$?
unmount_roots
[ "$status" -eq 0 ] || { echo "gates: autopkgtest failed ($status)"; exit 1; }

# piuparts' minimal root, saved once a week and reused.
base=$cache/piuparts-$suite.tgz
find "$cache" -maxdepth 1 -name "piuparts-$suite.tgz" -mtime +7 -delete
if [ -s "$base" ]; then keep="--basetgz=$base"; else keep="--save=$scratch/base.tgz"; fi
set --
while read -r pattern _; do
    case $pattern in '' | '#'*) continue ;; esac
    set -- "$@" "--ignore-regex=$pattern"
done < tests/piuparts.ignore
echo "gates: piuparts of $(basename "$deb") on $suite"
piuparts --distribution="$suite" --mirror="$mirror" "$keep" "$@" "$deb" \
    >"$scratch/piuparts.log" 2>&1 || status=$?
[ -s "$scratch/base.tgz" ] && mv "$scratch/base.tgz" "$base"
if [ "$status" -ne 0 ]; then
    tail -n 60 "$scratch/piuparts.log"
    echo "gates: piuparts failed"
    exit 1
fi
grep -m1 'PASS:' "$scratch/piuparts.log" || true
echo "gates: $(basename "$deb") passes autopkgtest and piuparts on $suite"
