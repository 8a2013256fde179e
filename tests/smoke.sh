#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Starts the built program as a user would, under another command's name,
# waits for its window, and closes it with a window manager's close
# request. The window's WM_CLASS names the desktop entry whatever the
# command was called. It wants exit status 0 and nothing on stderr that
# the tests were not told of.
#   smoke.sh DAD_AVOV XWIN DESKTOP_ENTRY
set -u
program=$1 xwin=$2 entry=$3
. "$(dirname "$0")/window_wait.sh"
errors=$(mktemp)
renamed=$(mktemp -d)
trap 'rm -rf "$errors" "$renamed"' EXIT
ln -s "$program" "$renamed/pot-odds"

"$renamed/pot-odds" 2>"$errors" &
pid=$!
if ! window_of "$pid" "Dad Avov" >/dev/null; then
    echo "FAIL: no window titled Dad Avov"; kill "$pid" 2>/dev/null; cat "$errors"; exit 1
fi
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$wanted" = "$(basename "$entry" .desktop)" ] ||
    { echo "FAIL: StartupWMClass '$wanted' is not the entry's ID"; kill "$pid"; exit 1; }
class=$(xprop -name "Dad Avov" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ] ||
    { echo "FAIL: $class, not $wanted as the desktop entry says"; kill "$pid"; exit 1; }
icon=$("$xwin" icon "Dad Avov")
[ "$icon" = 64x64 ] || { echo "FAIL: window icon is '$icon', not 64x64"; kill "$pid"; exit 1; }
"$xwin" close "Dad Avov" || { echo "FAIL: no close request sent"; kill "$pid"; exit 1; }
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
stderr_clean "$errors" || exit 1
echo "smoke: window shown as $wanted with a 64x64 icon, closed, exit 0, nothing unexpected on stderr"
