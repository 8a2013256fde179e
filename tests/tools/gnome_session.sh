#!/bin/sh

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND in a GNOME Wayland session of its own, as GNOME's compositor
# gives one:
# - mutter's headless backend with one virtual monitor of 1280x1024 points
#   at the given scale (1), drawn with no GPU;
# - Xwayland beside it: Orca reads the keyboard's layout from $DISPLAY;
# - a D-Bus session, where mutter serves its RemoteDesktop and ScreenCast
#   APIs (mutter_input.py) and the keyboard monitor that Orca listens to;
# - PipeWire, which a ScreenCast stream needs, and WirePlumber, which
#   links a reader to the stream;
# - keys that never repeat: a stroke's keys stay down until the next
#   (mutter_input.py), and on a busy machine a wait between two strokes
#   outlasted a delay of 10 s; mutter then told Orca the held key over and
#   over;
# - no zoom as a window opens: mutter's own plugin zooms it in for 250 ms,
#   and a click meanwhile lands beside the window's place;
# - GSettings kept in a file of the session's.
# mutter runs COMMAND and ends with it. The command's output is shown once
# it has ended; what mutter and PipeWire say, only when it failed.
#   gnome_session.sh [--scale N] COMMAND...
set -u
here=$(dirname "$0")
display_config() {
    method=$1
    shift
    gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
        --object-path /org/gnome/Mutter/DisplayConfig \
        --method "org.gnome.Mutter.DisplayConfig.$method" "$@"
}
if [ "${1:-}" = --inside ]; then
    # In mutter's session: $DISPLAY and $WAYLAND_DISPLAY are mutter's. The
    # command's output is kept apart from mutter's: mutter closes every
    # other file its command might have inherited.
    session=$2 scale=$3 mode=$4
    shift 4
    exec >"$session/out" 2>"$session/err"
    pipewire >"$session/pipewire.log" 2>&1 &
    media=$!
    # WirePlumber gives up when PipeWire's socket is not there yet.
    for _ in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || ! kill -0 "$media" 2>/dev/null && break
        sleep 0.05
    done
    wireplumber >"$session/wireplumber.log" 2>&1 &
    linker=$!
    status=0
    if [ "$scale" != 1 ]; then
        # The monitor's scale, as GNOME's display settings apply it.
        serial=$(display_config GetCurrentState | sed -n 's/^(uint32 \([0-9]*\),.*/\1/p')
        display_config ApplyMonitorsConfig "$serial" 1 \
            "[(0, 0, $scale, 0, true, [('Meta-0', '$mode@60.000', @a{sv} {})])]" \
            '@a{sv} {}' >/dev/null || status=1
    fi
    [ "$status" -ne 0 ] || "$@" || status=$?
    echo "$status" >"$session/status"
    kill "$linker" "$media" 2>/dev/null
    wait "$linker" "$media" 2>/dev/null
    exit 0
fi
scale=1
if [ "${1:-}" = --scale ]; then
    scale=$2
    shift 2
fi
mode=$((1280 * scale))x$((1024 * scale))
lib=$here/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
trap 'exit 130' INT TERM HUP
session=$scratch
chmod 755 "$session"
mkdir -m 700 "$session/run"
mkdir "$session/config"
# Xwayland's sockets go where X's always go, shared by every user.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$session/run" \
    GDK_BACKEND=wayland GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$session/config" \
    MUTTER_DEBUG_DISABLE_ANIMATIONS=1 dbus-run-session -- sh -c '
        gsettings set org.gnome.desktop.peripherals.keyboard repeat false &&
        monitor=$1
        shift
        exec mutter --headless --wayland --virtual-monitor "$monitor" -- "$@" 2>"$0"
    ' "$session/mutter.log" "$mode" "$0" --inside "$session" "$scale" "$mode" "$@" \
    >"$session/mutter.out" 2>&1 &
compositor=$!
# What the command said, and on a failure what the session said. Also when
# the session is stopped (ctest's timeout, say), once mutter has gone.
report() {
    cat "$session/out" 2>/dev/null
    cat "$session/err" >&2 2>/dev/null
    status=$(cat "$session/status" 2>/dev/null || echo 1)
    [ "$status" -ne 0 ] || return 0
    [ -s "$session/status" ] || echo "gnome_session: the command did not end before mutter did"
    echo "mutter said:"
    cat "$session/mutter.out" "$session/mutter.log"
    echo "PipeWire and WirePlumber said:"
    cat "$session/pipewire.log" "$session/wireplumber.log"
}
at_exit '[ -z "$compositor" ] || report'
at_exit '[ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null'
wait "$compositor"
compositor=""
report
exit "$status"
