# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=sh
# shellcheck disable=SC2154 # the sourcing script sets $scratch and $x_window

# How orca.sh works an X11 desktop: openbox places the windows, xdotool
# types, and x_window sends the window manager's close requests. This
# file is sourced; the sourcing script sets $x_window and $scratch.

# openbox gives a new window the keyboard as it maps. A GTK program's
# accessibility bridge may not have registered the program yet, and then
# tells nothing of the window's activation: under load Orca once heard the
# native window's field take the keyboard, but never the window, and so
# did not name it. So each window heard opens without the keyboard, and
# gets it once its program is on the AT-SPI desktop (desk_activate).
desk_start() {
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    sed 's|<applications>|&<application title="Reference"><focus>no</focus></application><application title="Dad Avov"><focus>no</focus></application>|' \
        /etc/xdg/openbox/rc.xml > "$XDG_CONFIG_HOME/openbox/rc.xml"
    openbox >/dev/null 2>&1 &
    # shellcheck disable=SC2034 # read by the at_exit command
    desk=$!
    at_exit 'kill "$desk" 2>/dev/null'
}

desk_keys() { xdotool key "$@"; }
desk_type() { xdotool type --delay 100 "$1"; }
# Nothing is held on X11 (desk_hold fails): there a key and the program's
# answer reach Orca in turn.
desk_hold() { return 1; }

# desk_activate PID TITLE: gives the window so titled of process PID the
# keyboard, as openbox gives it, once the process's accessibility bridge
# has put it on the AT-SPI desktop.
desk_activate() {
    id=$(window_of "$1" "$2") || fail "no window titled $2: $(cat "$scratch/stderr")"
    "$(dirname "$0")/../tools/atspi_app.py" "$1" || fail "$2 never reached the AT-SPI desktop"
    xdotool windowactivate --sync "$id" || fail "$2 was not given the keyboard"
}

# desk_close PID TITLE: the close request of the window so titled.
desk_close() { "$x_window" close "$2" || fail "no close request sent to $2"; }
# desk_gone PID TITLE: waits until no window so titled is shown.
desk_gone() { gone "$2" || fail "$2 did not close"; }
# desk_said: what the desktop's own tools said on stderr (none here).
desk_said() { :; }
