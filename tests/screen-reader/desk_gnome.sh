# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=sh
# shellcheck disable=SC2154 # the sourcing script sets $scratch and $x_window

# How orca.sh works GNOME's Wayland session (gnome_session.sh): mutter
# places the windows and gives each the keyboard as it maps; keys go
# through mutter's RemoteDesktop API (mutter_input.py), and a window
# closes on mutter's own Alt+F4. This file is sourced; the sourcing script
# sets $scratch.

# The input helper answers each command once mutter has it, on fds 5 and 6.
desk_start() {
    mkfifo "$scratch/input.in" "$scratch/input.out"
    "$(dirname "$0")/../tools/mutter_input.py" <"$scratch/input.in" >"$scratch/input.out" \
        2>"$scratch/input.err" &
    # shellcheck disable=SC2034 # read by the at_exit command
    desk=$!
    exec 5>"$scratch/input.in" 6<"$scratch/input.out"
    at_exit 'kill "$desk" 2>/dev/null; wait "$desk" 2>/dev/null'
    read -r ready <&6 || ready=""
    [ "$ready" = ready ] || fail "mutter_input did not start: $(cat "$scratch/input.err")"
    # The windows' programs reach mutter through wl_hold.py, which can
    # hold what mutter sends them (desk_hold).
    mkfifo "$scratch/hold.in" "$scratch/hold.out"
    "$(dirname "$0")/../tools/wl_hold.py" wayland-hold "$scratch/hold.in" \
        >"$scratch/hold.out" 2>"$scratch/hold.err" &
    # shellcheck disable=SC2034 # read by the at_exit command
    hold=$!
    exec 8<"$scratch/hold.out" 7>"$scratch/hold.in"
    at_exit 'kill "$hold" 2>/dev/null; wait "$hold" 2>/dev/null'
    read -r ready <&8 || ready=""
    [ "$ready" = ready ] || fail "wl_hold did not start: $(cat "$scratch/hold.err")"
    export WAYLAND_DISPLAY=wayland-hold
}
# desk_hold PID keeps what mutter sends the program PID until desk_release
# PID. mutter tells Orca a key through its keyboard monitor, on a D-Bus
# connection of its own, as it sends the key to the program. Orca 51 takes
# what comes in turn: on a busy machine the program's answer on the
# accessibility bus (the list's focus on Tab) came before the key, and
# Orca worded both otherwise, for a native window too. The program runs
# meanwhile, so Orca can ask it about the key.
desk_hold() { desk_hold_send hold "$1"; }
desk_release() { desk_hold_send release "$1"; }
desk_hold_send() {
    echo "$1 $2" >&7
    read -r answer <&8 || answer="no answer"
    [ "$answer" = ok ] || fail "wl_hold could not $1 $2: $answer"
}

desk_send() {
    echo "$*" >&5
    read -r answer <&6 || answer="no answer"
    [ "$answer" = ok ] || fail "mutter_input could not do '$*': $answer"
}
desk_keys() { desk_send key "$@"; }
desk_type() { desk_send type "$1"; }

# desk_activate PID TITLE: waits until mutter has given the window so
# titled of process PID the keyboard, as its program's accessibility
# bridge tells. The pointer then moves into it, to the middle of the
# screen, where mutter places a first window: GTK 3 on Wayland takes the
# first Alt+key for a menu only once the pointer has entered the window.
desk_activate() {
    "$(dirname "$0")/../tools/atspi_app.py" "$1" --active "$2" 30 ||
        fail "$2 never had the keyboard on the AT-SPI desktop: $(cat "$scratch/stderr" 2>/dev/null)"
    desk_send point 639 511
    desk_send point 640 512
}

# desk_close PID TITLE: Alt+F4, mutter's close, to the window so titled,
# once it has the keyboard.
desk_close() {
    desk_activate "$1" "$2"
    desk_keys alt+F4
}
desk_gone() {
    "$(dirname "$0")/../tools/atspi_app.py" "$1" --gone "$2" 30 || fail "$2 did not close"
}
# desk_said: what the input helpers said on stderr; the test names none.
desk_said() { cat "$scratch/input.err" "$scratch/hold.err"; }
