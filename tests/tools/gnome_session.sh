#!/bin/sh

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND in a GNOME Wayland session of its own, as GNOME's compositor
# gives one:
# - mutter's headless backend with one virtual monitor of 1280x1024, drawn
#   with no GPU;
# - Xwayland beside it: Orca reads the keyboard's layout from $DISPLAY;
# - a D-Bus session, where mutter serves its RemoteDesktop and ScreenCast
#   APIs (mutter_input.py) and the keyboard monitor that Orca listens to;
# - PipeWire, which a ScreenCast stream needs;
# - keys that repeat only when held for 10 s, as in wayland_session.sh;
# - GSettings kept in a file of the session's.
# mutter runs COMMAND and ends with it. The command's output is shown once
# it has ended; what mutter and PipeWire say, only when it failed.
#   gnome_session.sh COMMAND...
set -u
here=$(dirname "$0")
if [ "${1:-}" = --inside ]; then
    # In mutter's session: $DISPLAY and $WAYLAND_DISPLAY are mutter's. The
    # command's output is kept apart from mutter's: mutter closes every
    # other file its command might have inherited.
    session=$2
    shift 2
    exec >"$session/out" 2>"$session/err"
    pipewire >"$session/pipewire.log" 2>&1 &
    media=$!
    "$@"
    echo $? >"$session/status"
    kill "$media" 2>/dev/null
    wait "$media" 2>/dev/null
    exit 0
fi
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
    dbus-run-session -- sh -c '
        gsettings set org.gnome.desktop.peripherals.keyboard delay 10000 &&
        exec mutter --headless --wayland --virtual-monitor 1280x1024 -- "$@" 2>"$0"
    ' "$session/mutter.log" "$0" --inside "$session" "$@" \
    >"$session/mutter.out" 2>&1 &
compositor=$!
at_exit '[ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null'
wait "$compositor"
compositor=""
cat "$session/out" 2>/dev/null
cat "$session/err" >&2 2>/dev/null
status=$(cat "$session/status" 2>/dev/null || echo 1)
if [ "$status" -ne 0 ]; then
    [ -s "$session/status" ] || echo "gnome_session: mutter ended before the command did"
    echo "mutter said:"
    cat "$session/mutter.out" "$session/mutter.log"
    echo "PipeWire said:"
    cat "$session/pipewire.log"
fi
exit "$status"
