#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The ways in a packager and a contributor take, proven in a brand-new root
# of this release (a throwaway overlay of its kept minimal root) that has
# only what `apt-get build-dep ./` installs:
# - the plain CMake build, and its install;
# - dpkg-buildpackage, which runs the model tests;
# - asking for the test suite stops the configure with one message that
#   names the missing tools and how to install them.
# Run as root, on Debian 12: its kept root is the gates' minimal one.
#   build_depends.sh
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh chroot

# shellcheck source=scripts/roots.sh
. ./scripts/roots.sh
throwaway "$host" build-depends
copy_tree "$throwaway/work/dad-avov"

# Each check's verdict also goes to REPORT.xml, as JUnit, when REPORT is
# set (scripts/test.sh): an "ok" line passed, a "FAIL" line failed.
status=0
in_root "$throwaway" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive /bin/sh -c '
    set -eu
    fail() { echo "FAIL: $*"; exit 1; }
    cd /work/dad-avov
    apt-get update -q >/dev/null
    apt-get build-dep -y -q ./ >/tmp/build-dep.log 2>&1 ||
        { tail -n 20 /tmp/build-dep.log; fail "apt-get build-dep ./ failed"; }
    echo "ok   apt-get build-dep ./ installed $(grep -c "^Setting up " /tmp/build-dep.log) packages"

    cmake -S . -B /tmp/plain >/tmp/plain.log 2>&1 &&
        cmake --build /tmp/plain -j"$(nproc)" >>/tmp/plain.log 2>&1 &&
        cmake --install /tmp/plain >>/tmp/plain.log 2>&1 ||
        { tail -n 30 /tmp/plain.log; fail "the plain CMake build or its install failed"; }
    [ -x /usr/local/bin/dad-avov ] || fail "cmake --install put no /usr/local/bin/dad-avov"
    echo "ok   cmake -S . -B build, cmake --build build and cmake --install build"

    dpkg-buildpackage -us -uc -b >/tmp/package.log 2>&1 ||
        { tail -n 30 /tmp/package.log; fail "dpkg-buildpackage -us -uc -b failed"; }
    echo "ok   dpkg-buildpackage -us -uc -b made $(cd .. && ls dad-avov_*.deb)"

    status=0
    cmake -S . -B /tmp/tests -DBRIMFOLD_TESTS=ON >/tmp/tests.log 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "the suite was configured without its test tools"
    errors=$(grep -c "CMake Error" /tmp/tests.log || true)
    [ "$errors" -eq 1 ] || { cat /tmp/tests.log; fail "$errors errors, not one, for the missing test tools"; }
    grep -q "Install it all with ./scripts/deps.sh test" /tmp/tests.log ||
        { cat /tmp/tests.log; fail "the message does not say how to install the tools"; }
    echo "ok   with the suite asked for, the configure stops once:"
    sed -n "/CMake Error/,/BRIMFOLD_TESTS=OFF/p" /tmp/tests.log | sed "s/^/       /"
' >"$scratch/checks" 2>&1 || status=$?
cat "$scratch/checks"
if [ -n "${REPORT:-}" ]; then
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<testsuite name="build-depends">'
        sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' "$scratch/checks" |
            sed -n 's/^ok   \(.*\)/  <testcase name="\1" status="run"\/>/p
                    s/^FAIL: \(.*\)/  <testcase name="\1" status="fail"><failure\/><\/testcase>/p'
        echo '</testsuite>'
    } > "$REPORT.xml"
fi
[ "$status" -eq 0 ] || exit "$status"
echo "build-depends: a $host root with Build-Depends alone builds, installs and packages the program"
