#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Starts the built program as a user would, waits for its window, closes it
# with a window manager's close request, and wants exit status 0 and
# nothing at all on stderr.
#   smoke.sh DAD_AVOV XWIN
set -u
program=$1 xwin=$2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

"$program" 2>"$errors" &
pid=$!
if ! "$xwin" wait "Dad Avov" 30; then
    echo "FAIL: no window titled Dad Avov"; kill "$pid"; exit 1
fi
icon=$("$xwin" icon "Dad Avov")
[ "$icon" = 64x64 ] || { echo "FAIL: window icon is '$icon', not 64x64"; kill "$pid"; exit 1; }
"$xwin" close "Dad Avov"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
if [ -s "$errors" ]; then
    echo "FAIL: the program wrote on stderr:"; cat "$errors"; exit 1
fi
echo "smoke: window shown with a 64x64 icon, closed, exit 0, stderr empty"
