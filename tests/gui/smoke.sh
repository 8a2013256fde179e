#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Starts the built program as a user would, under another command's name,
# waits for its window, and closes it with a window manager's close
# request. The window's WM_CLASS names the desktop entry whatever the
# command was called. It wants exit status 0 and nothing on stderr that
# the tests were not told of.
#   smoke.sh DAD_AVOV X_WINDOW DESKTOP_ENTRY
set -u
program=$1 x_window=$2 entry=$3
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
ln -s "$program" "$scratch/pot-odds"

start "$scratch/pot-odds"
shown "Dad Avov" || fail "no window titled Dad Avov: $(cat "$scratch/stderr")"
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$wanted" = "$(basename "$entry" .desktop)" ] ||
    fail "StartupWMClass '$wanted' is not the entry's ID"
class=$(xprop -id "$id" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ] ||
    fail "$class, not $wanted as the desktop entry says"
icon=$("$x_window" icon "Dad Avov")
[ "$icon" = 64x64 ] || fail "window icon is '$icon', not 64x64"
ends_on "a close request" "$x_window" close "Dad Avov"
stderr_clean || exit 1
echo "smoke: window shown as $wanted with a 64x64 icon, closed, exit 0, nothing unexpected on stderr"
