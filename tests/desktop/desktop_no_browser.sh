#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The link on a desktop with no browser to open it: no handler, and no
# xdg-open. The program says so in a message the user can close. It goes
# on working: its help dialog opens, and File > Exit ends it with status 0.
#   desktop_no_browser.sh DAD_AVOV X_WINDOW
set -u
program=$1 x_window=$2
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
mkdir -p "$scratch/bin" "$scratch/data" "$scratch/config"
# The system's data stays but for its applications, the handlers: GTK
# finds its theme's images through the MIME database and image loaders.
for data in /usr/share/*; do
    [ "${data##*/}" = applications ] || ln -s "$data" "$scratch/data/"
done
# So does the sandbox those loaders run in, where there is one (glycin).
! bwrap=$(command -v bwrap) || ln -s "$bwrap" "$scratch/bin/"
start env PATH="$scratch/bin" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_DATA_DIRS="$scratch/data" "$program"
# Drawn, so it takes keys.
shown "Dad Avov" || fail "no window titled Dad Avov, settled"
# Every window of the program is classed as the frame is (smoke.sh checks
# the frame's against the desktop entry).
class=$(xprop -id "$id" WM_CLASS)
same_class() {
    [ "$(xprop -id "$1" WM_CLASS)" = "$class" ] || fail "the $2 is $(xprop -id "$1" WM_CLASS), not $class"
}
xdotool key --delay 100 Tab Tab Return # the list, the link, open it
# The toolkit titles its box with the program's display name.
box=$(window_of "$pid" "Dad Avov Error") ||
    fail "no message titled \"Dad Avov Error\" that the browser could not be opened"
same_class "$box" "message box"
echo "ok   the program says, in \"$(xdotool getwindowname "$box")\": $(xprop -id "$box" WM_CLASS)"
xdotool key Return # its OK button
gone "Dad Avov Error" || fail "the message did not close"
echo "ok   the message closed"

xdotool key --delay 200 alt+h Return
help=$(window_of "$pid" Help) || fail "the help dialog did not open after the message"
same_class "$help" "help dialog"
xdotool key Escape
gone Help || fail "the help dialog did not close"
ends_on "File > Exit" xdotool key --delay 200 alt+f Return
stderr_clean || exit 1
echo "ok   help opened, File > Exit, exit 0, nothing unexpected on stderr"
