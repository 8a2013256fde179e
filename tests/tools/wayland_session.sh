#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND in a Wayland session of its own, with no X display:
# - sway's headless output, 1280x1024 at the given scale (1), with no
#   X server beside it; sway refuses to run as root, so as root it runs as
#   nobody, in a folder of its own that only it may enter;
# - keys that repeat only when held for 10 s: GTK repeats a key itself
#   while it has seen the press and not yet the release, so a window busy
#   on a loaded machine would see a test's key twice;
# - a D-Bus session for the accessibility bus;
# - GSettings kept in a file of the session's, so a test can change the
#   text scale as GNOME's settings do.
# What sway says is shown only when the command fails.
#   wayland_session.sh [--scale N] COMMAND...
set -u
scale=1
if [ "${1:-}" = --scale ]; then
    scale=$2
    shift 2
fi
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
trap 'exit 130' INT TERM HUP
session=$scratch
chmod 755 "$session"
compositor=""
at_exit '[ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null'

mkdir -m 700 "$session/sway" "$session/run"
cat >"$session/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 resolution 1280x1024 position 0 0 scale $scale
default_border none
input type:keyboard repeat_delay 10000
EOF
chmod 644 "$session/sway.conf"
as_user=""
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$session/sway"
    as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
# shellcheck disable=SC2086
env -i PATH=/usr/bin:/bin HOME="$session/sway" XDG_RUNTIME_DIR="$session/sway" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    $as_user sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
compositor=$!

# sway makes its Wayland socket, then its IPC socket.
display="" ipc=""
for _ in $(seq 100); do
    display=$(find "$session/sway" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    ipc=$(find "$session/sway" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
    [ -n "$display" ] && [ -n "$ipc" ] && break
    alive "$compositor" || break
    sleep 0.1
done
[ -n "$display" ] && [ -n "$ipc" ] || fail "sway did not start: $(cat "$session/sway.log")"

mkdir "$session/config"
env -u DISPLAY WAYLAND_DISPLAY="$display" SWAYSOCK="$ipc" XDG_RUNTIME_DIR="$session/run" \
    GDK_BACKEND=wayland GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$session/config" \
    dbus-run-session -- "$@"
status=$?
if [ "$status" -ne 0 ]; then
    echo "sway said:"
    cat "$session/sway.log"
fi
exit "$status"
