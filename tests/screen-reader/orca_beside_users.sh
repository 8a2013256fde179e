#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The Orca check beside a screen reader the user already runs: an Orca of
# the same user on a display and a bus of its own, started first. The
# check must pass, and that Orca must still run after it, untouched.
#   orca_beside_users.sh CHECK ARGS...      (CHECK run as it stands)
set -u
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
users=""
# Its display, bus and Orca are one process group.
at_exit '[ -n "$users" ] && kill -- "-$users" 2>/dev/null'

running() { pgrep -u "$(id -u)" -x orca >/dev/null; }
# An Orca of a test just ended may still be on its way out; the user's
# Orca, as Orca's own launcher, would refuse to start beside it.
for _ in $(seq 150); do running || break; sleep 0.2; done
running && fail "an Orca of this user still runs before the check: $(pgrep -a -u "$(id -u)" -x orca)"
mkdir -p "$scratch/home"
# The user's Orca, as a desktop starts it, on a display of its own.
HOME=$scratch/home setsid "$(dirname "$0")/../tools/on_xvfb.sh" dbus-run-session -- \
    orca --debug-file="$scratch/users.log" >"$scratch/users.out" 2>&1 &
users=$!
for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$scratch/users.log" 2>/dev/null && break
    sleep 0.2
done
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$scratch/users.log" 2>/dev/null || {
    tail -n 5 "$scratch/users.out"
    pgrep -a -u "$(id -u)" -x orca
    fail "the user's Orca did not start"
}
running || fail "no Orca of this user runs"
echo "orca_beside: the user's Orca runs"

"$@"
status=$?
alive "$users" && running || fail "the user's Orca ended during the check"
echo "orca_beside: the user's Orca still runs after the check"
exit "$status"
