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
#   xsettings_run.sh text_scale_live.sh DAD_AVOV X_WINDOW
# Every step it waits on must succeed: the first that fails ends the test.
set -u
program=$1 x_window=$2
fail=0
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"

# Publishes the scale $1, and waits until the manager has loaded it.
scale() {
    loaded=$(grep -c Loaded "$BRIMFOLD_XSETTINGS_LOG")
    awk -v s="$1" 'BEGIN { printf "Xft/DPI %d\n", s * 96 * 1024 + 0.5 }' > "$BRIMFOLD_XSETTINGS"
    kill -HUP "$BRIMFOLD_XSETTINGSD"
    for _ in $(seq 100); do
        [ "$(grep -c Loaded "$BRIMFOLD_XSETTINGS_LOG")" -gt "$loaded" ] && return
        sleep 0.1
    done
    fail "the settings manager did not load scale $1"
}
# Saves a window's picture and size as $2 once it shows the same picture
# running, at the size of $3 when given.
shot() {
    id=$(window_of "$pid" "$1") || fail "no window titled $1"
    settled "$id" "$([ -n "${3:-}" ] && cat "$scratch/$3.size")" || fail "$1 did not settle for $2"
    window_size "$id" > "$scratch/$2.size"
    import -window "$id" "$scratch/$2.png" || fail "no picture of $1 for $2"
}
# Each start's stderr is kept for the end.
open_calculator() {
    start "$program"
    shown "Dad Avov" || fail "the window did not show and settle at start"
    before=$(picture "$id")
    xdotool type --delay 50 100
    xdotool key --delay 100 shift+Tab Down Tab
    settled "$id" "" "$before" || fail "the window did not settle after the bet and River"
}
stop() { ends_on "File > Exit" xdotool key --delay 200 alt+f Return; }
open_help() {
    xdotool key --delay 200 alt+h Return
    window_of "$pid" Help >/dev/null || fail "the help dialog did not open"
}
close_help() {
    xdotool key Escape
    gone Help || fail "the help dialog did not close"
}

# Whether the picture $1 is the fresh start's $2, to a pixel in 500.
close_to() {
    size=$(cat "$scratch/$1.size")
    differ=$(pixels_differ "$scratch/$1.png" "$scratch/$2.png")
    allowed=$(echo "$size" | awk -Fx '{ print int($1 * $2 / 500) }')
    [ "$size" = "$(cat "$scratch/$2.size")" ] && [ "$differ" -le "$allowed" ] 2>/dev/null
}
# Saves the window titled $1 as $2, and compares it with the fresh start's
# $3. A loaded machine can hold the program up between two steps of a
# change for longer than settled's looks: while the picture differs, the
# window is given until it next changes, three times at most.
same() {
    shot "$1" "$2" "$3"
    for _ in 1 2 3; do
        close_to "$2" "$3" && break
        settled "$id" "$(cat "$scratch/$3.size")" "$(picture "$id")" 2>/dev/null || break
        shot "$1" "$2" "$3"
    done
    if close_to "$2" "$3"; then
        echo "ok   $2: $size, $differ pixels differ from $3 (at most $allowed)"
    else
        echo "FAIL $2: $size with $differ pixels differing; $3: $(cat "$scratch/$3.size"), at most $allowed"
        fail=1
    fi
}

for s in 1 1.25 1.5 2; do
    scale "$s"
    open_calculator
    shot "Dad Avov" "fresh-$s"
    if [ "$s" = 1 ] || [ "$s" = 1.5 ]; then
        open_help
        shot Help "fresh-help-$s"
        close_help
    fi
    stop
done

scale 1
open_calculator
step=0
for s in 1.25 1.5 1 2 1.25 1; do
    step=$((step + 1))
    scale "$s"
    same "Dad Avov" "step-$step-at-$s" "fresh-$s"
done
open_help
for s in 1.5 1; do
    scale "$s"
    same Help "help-at-$s" "fresh-help-$s"
done
close_help
stop
stderr_clean || fail=1
[ "$fail" -eq 0 ] && echo "text_scale_live: both windows as a fresh start after every change"
exit "$fail"
