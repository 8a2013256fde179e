#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Proves the program on another Debian release from this machine. It
# builds the plain build and runs its GTK suite (Orca and AT-SPI included)
# in a root of that release: every label but `source`, whose checks read
# only the source tree and ran in the plain build's part. The root is kept
# in the cache beside wxMSW (scripts/roots.sh), and so are its build folder
# and its compiler cache. Run as root.
#   suite_in_root.sh [--chroot] trixie|forky [COMMAND...]
# With a COMMAND, that runs in the root after the build, in place of the
# suite (scripts/stress.sh gives one). The root is entered as a container
# is, so a sandbox in it can make namespaces. With --chroot it is entered
# as a plain chroot instead, as a container without user namespaces runs:
# there glycin cannot sandbox.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh chroot

# shellcheck source=scripts/roots.sh
. ./scripts/roots.sh
# shellcheck source=scripts/orca_logs.sh
. ./scripts/orca_logs.sh
enter=in_root
if [ "${1:-}" = --chroot ]; then
    enter=chroot
    shift
fi
suite=${1:?usage: suite_in_root.sh [--chroot] trixie|forky [COMMAND...]}
shift
root=$(root_of "$suite")
# The root is this script's alone until it ends: it writes there.
keep_root "$suite" "$root"
trap unmount_roots EXIT
trap 'exit 130' INT TERM HUP
mount_root "$root"

# The tree as it stands now, beside the build folder of the last run. The
# last run's reports and package go first: none is ever taken for this
# run's.
work=$root/work/dad-avov
mkdir -p "$work"
find "$work" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
rm -rf "$work/build/junit.xml" "$work/build/package"
forget_orca_logs "$work/build"
copy_tree "$work"
# A checkout there too, as the suite's licence check reads what git tracks.
git -C "$work" init -q
git -C "$work" add -A
# ccache's cache of this release, outside the root.
mkdir -p "$cache/ccache-$suite" "$root/ccache"
mount --bind "$cache/ccache-$suite" "$root/ccache"
mounted="$root/ccache $mounted"

# ctest's JUnit report goes to REPORT.xml when REPORT is set (scripts/test.sh).
# What runs in the root holds neither the cache's lock nor the root's.
status=0
$enter "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 CI="${CI:-}" CCACHE_DIR=/ccache CCACHE_BASEDIR=/work/dad-avov \
    CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache \
    CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}" /bin/sh -c '
    set -eu
    export DEBIAN_FRONTEND=noninteractive
    cd /work/dad-avov
    eatmydata ./scripts/deps.sh run display test gnome
    ./scripts/build.sh
    [ $# -eq 0 ] || exec "$@"
    ctest --test-dir build --no-tests=error --output-junit junit.xml --output-on-failure \
        -LE "^source$"
' sh "$@" 8>&- 9>&- || status=$?
if [ -n "${REPORT:-}" ]; then
    [ ! -e "$work/build/junit.xml" ] || cp "$work/build/junit.xml" "$REPORT.xml"
    keep_orca_logs "$work/build" "$REPORT."
fi
# What scripts/stress.sh kept of its failed runs comes back here.
if [ -d "$work/stress-results" ]; then
    rm -rf stress-results
    cp -r "$work/stress-results" .
fi
exit "$status"
