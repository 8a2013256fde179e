#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Keeps the run path lean: the packages that building and running install
# share none with the no-display, test and Windows lists, and nothing they
# pull in is a test or Windows tool. The package build's Build-Depends stay
# within the run and test lists, so the two places agree.
#   deps.sh SOURCE_DIR
set -eu
source=$1
deps=$source/scripts/deps.sh
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"

for purpose in run display test windows; do
    "$deps" --list "$purpose" > "$scratch/$purpose"
    [ -s "$scratch/$purpose" ] || fail "deps.sh lists nothing for $purpose"
done
for purpose in display test windows; do
    shared=$(comm -12 "$scratch/run" "$scratch/$purpose")
    [ -z "$shared" ] || fail "run and $purpose both list: $(echo $shared)"
done

# What apt would install for a list on a machine with nothing installed,
# with the recommended packages, as deps.sh installs them.
closure() {
    # shellcheck disable=SC2046
    apt-get -s -q -o Dir::State::status=/dev/null -o Debug::NoLocking=1 install \
        $(cat "$@") 2>&1 | sed -n 's/^Inst \([^ ]*\) .*/\1/p' | sort -u
}
closure "$scratch/run" > "$scratch/run-closure"
closure "$scratch/run" "$scratch/display" > "$scratch/display-closure"
[ "$(wc -l < "$scratch/run-closure")" -gt 100 ] ||
    fail "apt cannot tell what the run list pulls in: $(head -n 3 "$scratch/run-closure")"
tools="wine wine64 orca clang valgrind lintian nsis g++-mingw-w64-x86-64-posix
  libgtest-dev osslsigncode devscripts reuse debhelper openbox autopkgtest"
for tool in $tools xvfb xdotool imagemagick; do
    ! grep -qx "$tool" "$scratch/run-closure" || fail "building and running would install $tool"
done
for tool in $tools; do
    ! grep -qx "$tool" "$scratch/display-closure" || fail "a run with no display would install $tool"
done

# Build-Depends, names only (no versions, architectures or profiles).
sed -n '/^Build-Depends:/,/^[A-Z]/p' "$source/debian/control" | sed '$d' |
    sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/[[(<].*//; s/ //g' | sed '/^$/d' |
    sed 's/^debhelper-compat$/debhelper/' | sort -u > "$scratch/build-depends"
sort -u "$scratch/run" "$scratch/test" > "$scratch/run-and-test"
outside=$(comm -23 "$scratch/build-depends" "$scratch/run-and-test")
[ -z "$outside" ] || fail "Build-Depends not in deps.sh's run or test lists: $(echo $outside)"
echo "deps: run pulls in $(wc -l < "$scratch/run-closure") packages on an empty root, $(wc -l < "$scratch/display-closure") with no display; no test or Windows tool among them"
