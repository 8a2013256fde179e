# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# shellcheck shell=sh

# What the tests that run programs from outside share: failing, cleaning
# up, starting the program and waiting on what it shows. The sourcing
# script sets $lib to this folder first. Each wait fails at once when the
# program it waits on, $watched, has ended.

# fail WORDS...: says why the test failed, and ends it.
fail() { echo "FAIL: $*"; exit 1; }

# The test's own folder. At the end the program started last ($pid) is
# ended, then each command given to at_exit runs, the last first, and the
# folder goes. None of it may fail the test: a script under set -e would
# otherwise end with the status of a kill of what had already ended.
scratch=$(mktemp -d)
at_exit() {
    exit_commands="$1
${exit_commands:-}"
}
cleanup() {
    if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
    eval "${exit_commands:-}" || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# start COMMAND...: runs COMMAND in the background as the program under
# test, $pid, which every wait here watches. Its stderr is added to
# $scratch/stderr, and $starts counts the starts for stderr_clean.
starts=0
start() {
    "$@" 2>>"$scratch/stderr" &
    pid=$! watched=$! starts=$((starts + 1))
}

# shown TITLE: waits until the program's window so titled is shown and has
# settled. Its X id is left in $id.
shown() {
    id=$(window_of "$pid" "$1") && settled "$id"
}

# alive PID: the process runs, and has not ended unreaped.
alive() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

# ended PID SECONDS: waits up to SECONDS for the child PID to end, then ends
# it by force; false if it had to. Its exit status is left in $ended.
ended() {
    for _ in $(seq "$(($2 * 10))"); do
        alive "$1" || break
        sleep 0.1
    done
    forced=0
    alive "$1" && { kill -9 "$1" 2>/dev/null; forced=1; }
    wait "$1"
    ended=$?
    return "$forced"
}

# ends_on WHAT COMMAND...: runs COMMAND, which asks the program to end (a
# close request, File > Exit), and waits up to 30 s for its end. It fails
# unless the program ended by itself, with status 0.
ends_on() {
    ends_on_what=$1
    shift
    watched=
    "$@" || fail "$ends_on_what: not sent"
    ended "$pid" 30 || fail "$ends_on_what did not end the program"
    pid=
    [ "$ended" -eq 0 ] || fail "$ends_on_what ended the program with status $ended"
}

# The first GTK 3 program on an X display works out its GL visuals and
# keeps them on the root window for the programs after it.
visuals_cached() { xprop -root -notype GDK_VISUALS 2>/dev/null | grep -q ' = '; }

# watched_alive: false, and says so, when the watched program has ended.
watched_alive() {
    [ -z "${watched:-}" ] || alive "$watched" && return 0
    echo "FAIL: the program has ended while a test step waited on it"
    return 1
}

# How many pixels of two pictures differ, as a whole number: ImageMagick 6
# prints it alone, 7 with its normalised value after it. "none" when
# compare gave no count (pictures of other sizes, say).
pixels_differ() {
    compare -metric AE "$1" "$2" null: 2>&1 |
        awk 'NR == 1 { if ($1 ~ /^[0-9.]+(e[+]?[0-9]+)?$/) printf "%d\n", $1 + 0.5; else print "none" }'
}

# The size of the window with X id $1, as WxH, from xdotool's output for
# scripts rather than its words for people.
window_size() {
    xdotool getwindowgeometry --shell "$1" 2>/dev/null |
        awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { if (w != "") print w "x" h }'
}

# A digest of what the window with X id $1 shows now.
picture() { import -window "$1" rgba:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# steady RUNS STEP TRIES COMMAND...: runs COMMAND every STEP seconds, at
# most TRIES times, until it has printed the same, not empty, RUNS + 1
# times running; false if it never did.
steady() {
    steady_runs=$1 steady_step=$2 steady_tries=$3
    shift 3
    steady_last="" steady_same=0
    for _ in $(seq "$steady_tries"); do
        watched_alive || return 1
        steady_now=$("$@")
        if [ -n "$steady_now" ] && [ "$steady_now" = "$steady_last" ]; then
            steady_same=$((steady_same + 1))
            [ "$steady_same" -ge "$steady_runs" ] && return 0
        else
            steady_same=0
        fi
        steady_last=$steady_now
        sleep "$steady_step"
    done
    return 1
}

# What the window with X id $1 shows, when it has the size $2 (WxH, when
# given) and shows other than the picture $3 (when given); nothing else.
shown_picture() {
    if [ -n "${2:-}" ] &&
        [ "$(window_size "$1")" != "$2" ]; then
        return
    fi
    shown=$(picture "$1")
    [ "$shown" != "${3:-}" ] && echo "$shown"
}

# settled ID [SIZE] [NOT]: waits up to 30 s until the window has SIZE (WxH,
# when given), shows other than the picture NOT (when given), and shows the
# same picture three times running: it has drawn what it was last given.
settled() {
    steady 2 0.1 300 shown_picture "$1" "${2:-}" "${3:-}" && return 0
    echo "window $1 did not settle${2:+ at $2}" >&2
    return 1
}

# appears TITLE, gone TITLE: wait up to 30 s until a window so titled is
# shown, or until none is. appears serves where x_window cannot be given
# the window's process (a program under Wine).
appears() { showing "$1" yes "no window titled $1 shown"; }
gone() { showing "$1" no "window $1 still shown"; }
# showing TITLE yes|no WHY: the wait of both.
showing() {
    for _ in $(seq 300); do
        watched_alive || return 1
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)
        if [ -n "$found" ]; then now=yes; else now=no; fi
        [ "$now" = "$2" ] && return 0
        sleep 0.1
    done
    echo "$3" >&2
    return 1
}

# window_of PID TITLE: the X id of the window so titled, once shown, waiting
# up to 30 s on the X server's events (x_window, as $x_window); fails at
# once when the process PID ends first.
window_of() {
    # shellcheck disable=SC2154 # the sourcing script sets $x_window
    "$x_window" wait "$2" 30 "$1" || { echo "FAIL: no window titled $2" >&2; return 1; }
    xdotool search --onlyvisible --name "^$2\$" | head -n 1
}

# stderr_clean [FILE [STARTS]]: nothing in FILE, the stderr of STARTS
# starts of a program, that no test was told of; by default the started
# program's stderr, over all its starts.
stderr_clean() {
    # shellcheck disable=SC2154 # the sourcing script sets $lib
    "$lib/stderr_filter.py" --starts "${2:-$starts}" "${1:-$scratch/stderr}"
}
