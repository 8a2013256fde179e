#!/bin/sh

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Runs COMMAND on a virtual X display of its own, and ends the display
# after it. Xvfb picks the display by binding its sockets (-displayfd):
# roots on this machine share its abstract sockets but not its lock files,
# so a number picked from lock files could be taken already. The server
# never resets: a command that starts programs one after another would
# otherwise meet it resetting as each last client leaves.
#   on_xvfb.sh [--screen WIDTHxHEIGHT] COMMAND...     (1280x1024 unless told)
set -u
screen=1280x1024
if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: on_xvfb.sh [--screen WIDTHxHEIGHT] COMMAND..." >&2; exit 2; }

folder=$(mktemp -d)
server=""
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server"; }; rm -rf "$folder"' EXIT
trap 'exit 130' INT TERM HUP
mkfifo "$folder/display"
# The number comes down the pipe once the server takes connections; a
# server that ends first closes the pipe with nothing said.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
    3>"$folder/display" >"$folder/log" 2>&1 &
server=$!
read -r display <"$folder/display" || display=""
if [ -z "$display" ]; then
    echo "on_xvfb: Xvfb did not start: $(tail -n 5 "$folder/log")" >&2
    exit 1
fi
DISPLAY=:$display "$@"
