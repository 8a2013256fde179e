#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The program opens its display without GTK's OpenGL stack, looks the same
# to the pixel as with it at every start scale, and hands the user's own
# environment to the browser the link opens.
#   without_gl.sh DAD_AVOV X_WINDOW [NEIGHBOUR ARGS...]
#     (on an X display that holds a 2x window)
# With NEIGHBOUR, a GTK 3 program that stays open throughout, the display
# is a desktop's: GTK's GL visuals cached before the first start.
set -u
program=$1 x_window=$2
shift 2
neighbour=${1:-}
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
at_exit '[ -n "${next_door:-}" ] && kill "$next_door" 2>/dev/null'
fail=0
check() { # check CONDITION-STATUS MESSAGE
    if [ "$1" -eq 0 ]; then echo "ok   $2"; else echo "FAIL $2"; fail=1; fi
}
# A step that later steps need: the test ends at once when it fails.
must() { # must CONDITION-STATUS MESSAGE
    [ "$1" -eq 0 ] || { echo "FAIL $2"; exit 1; }
}

# Starts the program with the environment given, waits for its window.
# Each start's stderr is kept for the end.
open_with() {
    start env "$@" "$program"
    shown "Dad Avov"
    must $? "the program started and showed its window ($*)"
}
stop() {
    watched=
    xdotool key --delay 200 alt+f Return # File > Exit
    ended "$pid" 30 && [ "$ended" -eq 0 ]
    must $? "File > Exit ended the program with status 0"
    pid=
}
# Whether GL is mapped into the running program; a gone process or an
# unreadable map ends the test, as nothing could be said of it.
gl_loaded() {
    maps=$(cat "/proc/$pid/maps" 2>/dev/null) && [ -n "$maps" ] && alive "$pid"
    must $? "the program's memory map read while it runs"
    echo "$maps" | grep -qE '/lib(GLX?|EGL)[._]'
}
# GTK keeps its GL visuals on the root window (GDK_VISUALS) for as long as
# the server keeps its state; later programs read them and load no GL. A
# start that expects GTK's default therefore finds them gone, whatever ran
# on this display before.
forget_visuals() {
    xprop -root -remove GDK_VISUALS 2>/dev/null
    ! visuals_cached
    check $? "no GL visuals cached on the display"
}

# A bet of 100 on the river, the keyboard in the list (no caret to blink),
# saved as $1.png with the window's size in $1.size. The picture must hold
# for a second: a loaded machine can hold the program up between two keys
# for longer than settled's three looks.
shot() {
    before=$(picture "$id")
    xdotool type --delay 50 100
    xdotool key --delay 100 shift+Tab Down Tab Tab
    steady 10 0.1 300 shown_picture "$id" "" "$before"
    must $? "the window settled after the bet and River"
    window_size "$id" > "$scratch/$1.size"
    import -window "$id" "$scratch/$1.png"
    must $? "the window's picture taken"
}

if [ -n "$neighbour" ]; then
    env -u GDK_GL "$@" 2>"$scratch/neighbour.stderr" & next_door=$!
    for _ in $(seq 100); do visuals_cached && break; sleep 0.1; done
    visuals_cached
    check $? "a GTK 3 program open beside, its GL visuals cached on the display"
fi

# GDK_GL set, even empty, is the user's: GTK's default, GL on.
for scale in "" GDK_DPI_SCALE=1.25 GDK_DPI_SCALE=1.5 GDK_SCALE=2; do
    name=${scale:-default}
    open_with -u GDK_GL $scale
    gl_loaded
    check $((!$?)) "$name: no GL library mapped"
    shot off
    stop
    forget_visuals
    open_with GDK_GL= $scale
    gl_loaded
    check $? "$name: with the user's GDK_GL, GL mapped as GTK's default"
    shot on
    stop
    differ=$(pixels_differ "$scratch/off.png" "$scratch/on.png")
    [ "$(cat "$scratch/off.size")" = "$(cat "$scratch/on.size")" ] && [ "$differ" -eq 0 ]
    check $? "$name: $(cat "$scratch/off.size") with GL off, $(cat "$scratch/on.size") on, $differ pixels differ"
done

# A stand-in browser that records the environment it was given, found
# both as the desktop's handler for web links and as xdg-open.
mkdir -p "$scratch/bin" "$scratch/data/applications" "$scratch/config"
cat > "$scratch/bin/xdg-open" <<EOS
#!/bin/sh
env > "$scratch/given.tmp" && mv "$scratch/given.tmp" "$scratch/given"
EOS
chmod +x "$scratch/bin/xdg-open"
printf '[Desktop Entry]\nType=Application\nName=Stand-in\nExec=%s %%u\nMimeType=x-scheme-handler/http;\n' \
    "$scratch/bin/xdg-open" > "$scratch/data/applications/standin.desktop"
printf '[Default Applications]\nx-scheme-handler/http=standin.desktop\n' > "$scratch/config/mimeapps.list"
browse() { # browse ENV... : opens the link, leaves what the browser got in $scratch/given
    rm -f "$scratch/given"
    set -- "$@" PATH="$scratch/bin:$PATH" XDG_DATA_HOME="$scratch/data" \
        XDG_CONFIG_HOME="$scratch/config"
    open_with "$@"
    env "$@" sh -c env | sort > "$scratch/started"
    xdotool key --delay 100 Tab Tab Return # the list, the link, open it
    for _ in $(seq 50); do [ -e "$scratch/given" ] && break; sleep 0.1; done
    stop
    sort "$scratch/given" > "$scratch/given.sorted" 2>/dev/null
    # Every variable the program was started with reaches the browser as it was.
    [ -e "$scratch/given" ] && [ -z "$(comm -23 "$scratch/started" "$scratch/given.sorted" | grep -v '^_=')" ]
}
browse -u GDK_GL
check $? "the browser gets the environment the program was started with"
[ -e "$scratch/given" ] && ! grep -q '^GDK_GL=' "$scratch/given"
check $? "the browser gets no GDK_GL when the user set none"
browse GDK_GL=texture-rectangle
grep -qx 'GDK_GL=texture-rectangle' "$scratch/given"
check $? "the browser gets the user's own GDK_GL"
stderr_clean
check $? "nothing unexpected on stderr in $starts starts"
if [ -n "$neighbour" ]; then
    alive "$next_door"
    check $? "the native window stayed open throughout"
    stderr_clean "$scratch/neighbour.stderr" 1
    check $? "nothing unexpected on the native window's stderr"
fi
exit "$fail"
