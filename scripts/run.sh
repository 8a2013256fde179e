#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs what is missing, builds, and opens the calculator. With no
# display it says so, shows the calculator on a virtual one with a bet of
# 100 on the river, saves a screenshot and closes it.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh >/dev/null
program=build/dad-avov

if [ -n "${DISPLAY:-}" ]; then
    exec "$program"
fi

shot=${SCREENSHOT:-$PWD/build/screenshot.png}
echo "No display (DISPLAY is not set): showing the calculator on a virtual display instead."
xvfb-run -a -s "-screen 0 640x700x24 -nolisten tcp" sh -c '
    "$1" & pid=$!
    build/tests/xwin wait "Dad Avov" 30
    window=$(xdotool search --name "^Dad Avov$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Type a bet of 100 and pick "River"; the panel starts below the
    # 25-pixel menu bar of GTK'"'"'s default theme.
    Y=$((Y + 25))
    xdotool mousemove $((X + 221)) $((Y + 99)) click 1 type --delay 50 100
    xdotool mousemove $((X + 30)) $((Y + 76)) click 1
    sleep 1
    import -window root "$2"
    build/tests/xwin close "Dad Avov"
    wait "$pid"
' sh "$program" "$shot"
echo "Screenshot saved to $shot"
