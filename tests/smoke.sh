#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Starts the built program as a user would, waits for its window, and
# closes it with a window manager's close request. It wants exit status 0
# and nothing on stderr that the tests were not told of.
#   smoke.sh DAD_AVOV XWIN
set -u
program=$1 xwin=$2
. "$(dirname "$0")/window_wait.sh"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

"$program" 2>"$errors" &
pid=$!
if ! window_of "$pid" "Dad Avov" >/dev/null; then
    echo "FAIL: no window titled Dad Avov"; kill "$pid" 2>/dev/null; cat "$errors"; exit 1
fi
icon=$("$xwin" icon "Dad Avov")
[ "$icon" = 64x64 ] || { echo "FAIL: window icon is '$icon', not 64x64"; kill "$pid"; exit 1; }
"$xwin" close "Dad Avov" || { echo "FAIL: no close request sent"; kill "$pid"; exit 1; }
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
stderr_clean "$errors" || exit 1
echo "smoke: window shown with a 64x64 icon, closed, exit 0, nothing unexpected on stderr"
