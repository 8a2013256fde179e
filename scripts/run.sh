#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Installs what building and running need, builds the program alone, and
# opens the calculator. With no display it says so, shows the calculator on
# a virtual one (installing that too) with a bet of 100 on the river, saves
# a screenshot and closes it.
set -eu
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ]; then
    ./scripts/deps.sh run
else
    ./scripts/deps.sh run display
fi
# A folder of its own: build/ stays the test build (scripts/build.sh).
cmake -S . -B build-run -DBRIMFOLD_TESTS=OFF -DBRIMFOLD_BENCH=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target dad-avov >/dev/null
program=build-run/dad-avov

if [ -n "${DISPLAY:-}" ]; then
    exec "$program"
fi

shot=${SCREENSHOT:-$PWD/build-run/screenshot.png}
echo "No display (DISPLAY is not set): showing the calculator on a virtual display instead."
./tests/tools/on_xvfb.sh --screen 640x700 sh -c '
    set -eu
    "$1" & pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Dad Avov$" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Type a bet of 100 and pick "River"; the panel starts below the
    # 25-pixel menu bar of GTK'"'"'s default theme.
    Y=$((Y + 25))
    xdotool mousemove $((X + 221)) $((Y + 99)) click 1 type --delay 50 100
    xdotool mousemove $((X + 30)) $((Y + 76)) click 1
    sleep 1
    import -window root "$2"
    # File > Exit, as a user closes it from the keyboard.
    xdotool key --delay 200 alt+f Return
    wait "$pid"
' sh "$program" "$shot"
echo "Screenshot saved to $shot"
