#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The calculator and its help dialog as a user sees them while the
# desktop's text scaling changes, as GNOME's Large Text switch changes it.
# After each change the window has the size of a fresh start at that
# scale. At most 0.2 % of its pixels differ from it, as the caret blinks.
# Fresh starts and the open window get the same input: a bet of 100 typed,
# and River chosen from the keyboard. It runs beside an X settings
# manager, on a display that holds the window at twice the scale:
#   xsettings_run.sh text_scale_live.sh DAD_AVOV XWIN
# Every step it waits on must succeed: the first that fails ends the test.
set -u
program=$1 xwin=$2
fail=0
. "$(dirname "$0")/window_wait.sh"
shots=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    rm -rf "$shots"
}
trap cleanup EXIT

die() { echo "FAIL: $*"; exit 1; }

# Publishes the scale $1, and waits until the manager has loaded it.
scale() {
    loaded=$(grep -c Loaded "$BRIMFOLD_XSETTINGS_LOG")
    awk -v s="$1" 'BEGIN { printf "Xft/DPI %d\n", s * 96 * 1024 + 0.5 }' > "$BRIMFOLD_XSETTINGS"
    kill -HUP "$BRIMFOLD_XSETTINGSD"
    for _ in $(seq 100); do
        [ "$(grep -c Loaded "$BRIMFOLD_XSETTINGS_LOG")" -gt "$loaded" ] && return
        sleep 0.1
    done
    die "the settings manager did not load scale $1"
}
# Saves a window's picture and size as $2 once it shows the same picture
# running, at the size of $3 when given.
shot() {
    id=$(window_of "$pid" "$1") || die "no window titled $1"
    settled "$id" "$([ -n "${3:-}" ] && cat "$shots/$3.size")" || die "$1 did not settle for $2"
    window_size "$id" > "$shots/$2.size"
    import -window "$id" "$shots/$2.png" || die "no picture of $1 for $2"
}
# Each start's stderr is kept for the end.
starts=0
start() {
    "$program" 2>>"$shots/stderr" & pid=$!
    watched=$pid starts=$((starts + 1))
    id=$(window_of "$pid" "Dad Avov") || die "no window titled Dad Avov"
    settled "$id" || die "the window did not settle at start"
    before=$(picture "$id")
    xdotool type --delay 50 100
    xdotool key --delay 100 shift+Tab Down Tab
    settled "$id" "" "$before" || die "the window did not settle after the bet and River"
}
stop() {
    watched=
    xdotool key --delay 200 alt+f Return # File > Exit
    wait "$pid" || die "File > Exit ended the program with status $?"
    pid=
}
open_help() {
    xdotool key --delay 200 alt+h Return
    window_of "$pid" Help >/dev/null || die "the help dialog did not open"
}
close_help() {
    xdotool key Escape
    gone Help || die "the help dialog did not close"
}

# Compares the picture $1 with the fresh start's $2.
same() {
    size=$(cat "$shots/$1.size")
    differ=$(pixels_differ "$shots/$1.png" "$shots/$2.png")
    allowed=$(echo "$size" | awk -Fx '{ print int($1 * $2 / 500) }')
    if [ "$size" = "$(cat "$shots/$2.size")" ] &&
        [ "$differ" -le "$allowed" ] 2>/dev/null; then
        echo "ok   $1: $size, $differ pixels differ from $2 (at most $allowed)"
    else
        echo "FAIL $1: $size with $differ pixels differing; $2: $(cat "$shots/$2.size"), at most $allowed"
        fail=1
    fi
}

for s in 1 1.25 1.5 2; do
    scale "$s"
    start
    shot "Dad Avov" "fresh-$s"
    if [ "$s" = 1 ] || [ "$s" = 1.5 ]; then
        open_help
        shot Help "fresh-help-$s"
        close_help
    fi
    stop
done

scale 1
start
step=0
for s in 1.25 1.5 1 2 1.25 1; do
    step=$((step + 1))
    scale "$s"
    shot "Dad Avov" "step-$step-at-$s" "fresh-$s"
    same "step-$step-at-$s" "fresh-$s"
done
open_help
for s in 1.5 1; do
    scale "$s"
    shot Help "help-at-$s" "fresh-help-$s"
    same "help-at-$s" "fresh-help-$s"
done
close_help
stop
stderr_clean "$shots/stderr" "$starts" || fail=1
[ "$fail" -eq 0 ] && echo "text_scale_live: both windows as a fresh start after every change"
exit "$fail"
