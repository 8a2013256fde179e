#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The link on a desktop with no browser to open it (no handler, no
# xdg-open): the program says so in a message the user can close, and goes
# on working: its help dialog opens, and File > Exit ends it with status 0.
#   no_browser.sh DAD_AVOV XWIN
set -u
program=$1 xwin=$2
scratch=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Only windows of this program are on the display.
shown() { xdotool search --onlyvisible --name "$1" >/dev/null; }

mkdir -p "$scratch/bin" "$scratch/data" "$scratch/config"
PATH=$scratch/bin XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config \
    XDG_DATA_DIRS=$scratch/data "$program" & pid=$!
"$xwin" wait "Dad Avov" 30 || fail "no window titled Dad Avov"
sleep 1
xdotool key --delay 100 Tab Tab Return # the list, the link, open it
for _ in $(seq 50); do shown Error && break; sleep 0.1; done
shown Error || fail "no message that the browser could not be opened"
echo "ok   the program says: $(xdotool getwindowname "$(xdotool search --onlyvisible --name Error)")"
xdotool key Return # its OK button
for _ in $(seq 50); do shown Error || break; sleep 0.1; done
! shown Error || fail "the message did not close"
echo "ok   the message closed"

xdotool key --delay 200 alt+h Return
"$xwin" wait Help 10 || fail "the help dialog did not open after the message"
xdotool key Escape
sleep 1
xdotool key --delay 200 alt+f Return # File > Exit
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok   help opened, File > Exit, exit 0"
