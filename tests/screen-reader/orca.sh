#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The calculator with Orca, the GNOME screen reader, as a blind player uses
# it: what Orca says for each key, read from its debug log, in order.
# Orca's releases word GTK's own controls differently. So a native GTK
# window of the same shape is heard first, with the same keys. It gives
# the installed Orca's words for each key, and the calculator must be
# heard alike. It runs in a D-Bus session of its own, on X11 with a
# window manager, or in GNOME's Wayland session, where Orca hears the keys
# through mutter's keyboard monitor and says each as it is pressed (its
# key echo). Orca's speech server is off, but it still logs each utterance:
#   dbus-run-session -- orca.sh DAD_AVOV X_WINDOW EXPECTED_ROWS  (on an X display)
#   gnome_session.sh orca.sh DAD_AVOV - EXPECTED_ROWS
# With BRIMFOLD_ORCA_LOG naming a file, Orca's debug log is kept there.
# The native window's is kept beside it, with ".native" added. Every wait
# must end in what it waits for: the first that does not ends the test.
set -u
program=$1 x_window=$2 rows=$3
lib=$(dirname "$0")/../lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache"
said="$scratch/said"
at_exit '[ -n "${orca:-}" ] && pkill -TERM -P "$orca" 2>/dev/null'
at_exit '[ -n "${reference:-}" ] && kill "$reference" 2>/dev/null'
at_exit 'if [ -n "${BRIMFOLD_ORCA_LOG:-}" ]; then
    cp "$scratch/orca.log" "$BRIMFOLD_ORCA_LOG" 2>/dev/null
    cp "$scratch/reference.log" "$BRIMFOLD_ORCA_LOG.native" 2>/dev/null
fi'

mkdir -p "$XDG_DATA_HOME/orca"
cat > "$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import orca.settings
# No speech server: with no sound device it could hang; the log keeps all.
orca.settings.speechServerFactory = "none"
orca.settings.speechFactoryModules = []
# Each line at once, so what is said for a key is in the log after it.
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY

# The desktop's own ways: X11's with openbox, or GNOME's on Wayland.
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    # shellcheck source=tests/screen-reader/desk_gnome.sh
    . "$(dirname "$0")/desk_gnome.sh"
else
    # shellcheck source=tests/screen-reader/desk_x11.sh
    . "$(dirname "$0")/desk_x11.sh"
fi
desk_start

# Orca, started afresh for each program heard. Orca 48 remembers the
# objects it found gone by their Python hash, which a new object may be
# given again until it clears that memory a minute later: the native
# window's objects, gone with it, could make the calculator's table or
# frame seem gone too, and Orca then takes the frame for the focus.
#
# Orca refuses to start while another Orca runs for this user: its launcher
# asks pgrep. So the test's Orca runs in a PID namespace of its own, where
# it sees no other, and the user's own screen reader is never touched. Its
# buses are the session's, reached by address as from outside. The
# namespace's /proc is made private by unshare itself; / keeps its
# propagation, which cannot change in a plain chroot, where / is no mount.
start_orca() {
    log=$1
    own_pids=""
    [ "$(id -u)" -eq 0 ] || own_pids="--user --map-current-user"
    # shellcheck disable=SC2086
    unshare $own_pids --pid --fork --mount-proc --propagation unchanged --kill-child \
        orca --debug-file="$log" >>"$scratch/orca.out" 2>&1 &
    orca=$!
    # Orca says so once it listens (its first start on a machine is slow).
    # An Orca that ended, or a namespace that could not be made, ends the
    # wait at once.
    for _ in $(seq 300); do
        grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" 2>/dev/null && return 0
        alive "$orca" || break
        sleep 0.2
    done
    fail "Orca did not start: $(tail -n 5 "$scratch/orca.out")"
}
# Orca itself is asked to end, not unshare: unshare then reaps it and
# ends, and no dead Orca is left for the next Orca's pgrep to find.
stop_orca() {
    pkill -TERM -P "$orca" 2>/dev/null
    ended "$orca" 10 || echo "orca: Orca ended by force"
    orca=
}

# What Orca has said so far, an utterance a line, and how many lines. Orca
# ends an utterance with a period or not as the next one follows sooner or
# later; the words are what is checked.
heard() {
    sed -n "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/p" "$log" | sed 's/ *$//; s/\.$//' > "$said"
    wc -l < "$said"
}
presses() { grep -c 'vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT' "$log"; }
log_size() { wc -c < "$log"; }
# Waits until Orca has had $1 more key presses than $2.
heard_presses() {
    for _ in $(seq 80); do
        [ "$(presses)" -ge $(($2 + $1)) ] && return 0
        watched_alive || return 1
        sleep 0.25
    done
    return 1
}
# Waits until Orca has had $1 more key presses than $2 and has then been
# quiet for a second: its log unchanged, five looks a quarter second apart.
quiet() {
    heard_presses "$1" "$2" || fail "Orca heard $(($(presses) - $2)) of $1 key presses"
    watched_alive || exit 1
    steady 4 0.25 80 log_size || fail "Orca did not go quiet"
}
# Gives keys, each a key name or keys joined by "+", as desk_keys does, or
# with --type a text, as desk_type does. Where the desktop can, what it
# sends the window's program is held (desk_hold) until Orca has heard
# every key pressed: a user's key reaches the screen reader before the
# program answers it.
give() {
    if [ "$1" = --type ]; then
        count=${#2} send="desk_type $2"
    else
        count=$(echo "$@" | tr ' +' '\n\n' | wc -l) send="desk_keys $*"
    fi
    given=$(presses)
    desk_hold "$watched" || { $send; return; }
    $send
    heard_presses "$count" "$given"
    all_heard=$?
    desk_release "$watched"
    [ "$all_heard" -eq 0 ] || fail "Orca heard $(($(presses) - given)) of $count key presses"
}
# Presses keys and waits until Orca has said what it says for them.
press() {
    pressed=$(presses)
    give "$@"
    quiet 1 "$pressed"
}
# Runs a command and saves what Orca said meanwhile in $scratch/$1.
said_into() {
    into=$1
    shift
    before=$(heard)
    "$@"
    heard >/dev/null
    tail -n +"$((before + 1))" "$said" > "$scratch/$into"
}
# Presses keys, saving what Orca said for them in $scratch/$1.
press_into() {
    file=$1
    shift
    said_into "$file" press "$@"
}
# Waits until Orca has heard of the window titled $1 (its log names it) and
# gone quiet.
heard_of() {
    for _ in $(seq 120); do
        grep -q -F "$1" "$log" && break
        sleep 0.25
    done
    grep -q -F "$1" "$log" || fail "Orca did not hear of the window $1"
    quiet 0 0
}
# What Orca says in the window titled $1 of process $3, key by key
# through its field, table, menus and Help dialog, each into $scratch/$2-*.
# The calculator's field comes after its situations; the native one's
# after none.
hear() {
    pressed=$(presses)
    give --type 100
    quiet 3 "$pressed"
    if [ "$2" = program ]; then
        press shift+Tab        # to the first situation
        press Down             # River
        press Tab              # back to the amount
    fi
    press_into "$2-into-list" Tab
    press_into "$2-down" Down
    press_into "$2-where-am-i" KP_Enter
    press_into "$2-right" Right
    press_into "$2-left" Left
    press_into "$2-help-menu" alt+h
    press_into "$2-menu-closed" Escape
    press_into "$2-file-menu" alt+f
    press Escape
    press alt+h
    press_into "$2-help" Return    # Help > Help
    desk_close "$3" Help
    desk_gone "$3" Help
    quiet 0 0
}

# A native GTK window shaped as the calculator, in a session of its own.
start_orca "$scratch/reference.log"
echo "orca: Orca started"
# What Orca says from before each window starts, so that none of its
# first words come before what is saved.
open_reference() {
    "$(dirname "$0")/../tools/reference_window.py" "$rows" 2>/dev/null & reference=$!
    watched=$reference
    desk_activate "$reference" Reference
    heard_of Reference
}
said_into native-start open_reference
hear Reference native "$reference"
watched=
desk_close "$reference" Reference
ended "$reference" 10 || echo "orca: the native window ended by force"
reference=
stop_orca
echo "orca: the native window heard"

start_orca "$scratch/orca.log"
open_program() {
    start "$program"
    desk_activate "$pid" "Dad Avov"
    heard_of "Dad Avov"
}
said_into program-start open_program
hear "Dad Avov" program "$pid"
watched=
desk_close "$pid" "Dad Avov"
ended "$pid" 30 || fail "the program did not end on a close request"
pid=
status=$ended
stop_orca

echo "orca: the calculator driven"
heard >/dev/null
echo "Orca said:"
sed 's/^/  /' "$said"

fail=0
# Each key as for GTK's own controls: the same words, the window's title
# aside, and no word more (no state such as "not selected", say). Orca
# names the window as it opens, and on Wayland again each time a menu
# gives the keyboard back to it.
for step in "$scratch"/native-*; do
    sed -i 's/^Reference/Dad Avov/' "$step"
done
for window in native program; do
    # A window that opens tells its field's focus twice, GTK's own windows
    # as well. Orca drops the second only when both wait in its queue
    # together, so a slow start may say the field twice: once is compared.
    uniq "$scratch/$window-start" > "$scratch/$window-start.once"
    mv "$scratch/$window-start.once" "$scratch/$window-start"
    # A menu item's command runs once its menu has closed. GTK then gives
    # the keyboard back to the control it came from, and the dialog takes
    # it as the window manager activates it. Orca may speak that control in
    # between, for GTK's own window too, as the two race: once is dropped.
    tail -n +2 "$scratch/$window-menu-closed" > "$scratch/$window-back"
    back=$(wc -l < "$scratch/$window-back")
    if [ "$back" -gt 0 ] && sed -n "2,$((back + 1))p" "$scratch/$window-help" |
            cmp -s - "$scratch/$window-back"; then
        sed -i "2,$((back + 1))d" "$scratch/$window-help"
        echo "orca: the $window window's control spoken again before Help: dropped once"
    fi
done
# On Wayland a GTK 3 menu takes the keyboard from its window, which GTK
# then tells inactive, and Orca says no words of the open menu. The echo
# of keys pressed in it and the window's name as it closes come as Orca's
# queue meets GTK's events, for the native window too. There those words
# are not compared; the menus' words are, on X11. What comes before a menu
# opens must agree, and all that follows it: the list again, the dialog.
# Orca 51 says the dialog's role only when it had a focus before it; its
# queue may meet the window's deactivation first, for the native window
# too. So the role is not compared there; X11's test compares it.
settled() {
    case $1 in
        help-menu | file-menu) head -n 1 "$2" ;;
        menu-closed) grep -v -x -e escape -e "Dad Avov frame" -e "Dad Avov" "$2" ;;
        help) sed -n '/^Help \(dialog \)\{0,1\}Visit/,$p' "$2" | sed '1s/^Help dialog /Help /' ;;
        *) cat "$2" ;;
    esac
}
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    for step in help-menu menu-closed file-menu help; do
        for window in native program; do
            settled "$step" "$scratch/$window-$step" > "$scratch/$window-$step.settled"
            mv "$scratch/$window-$step.settled" "$scratch/$window-$step"
        done
    done
fi
for step in start into-list down where-am-i right left help-menu menu-closed file-menu help; do
    if [ ! -s "$scratch/native-$step" ]; then
        echo "FAIL: Orca said nothing at $step in the native window"
        fail=1
    elif ! cmp -s "$scratch/program-$step" "$scratch/native-$step"; then
        echo "FAIL: at $step Orca said other words than for the native window:"
        sed 's/^/    /' "$scratch/program-$step"
        echo "  for the native window:"
        sed 's/^/    /' "$scratch/native-$step"
        fail=1
    fi
done

# What every release says, in this order (other lines may come between):
# the field, the row moved to, where am I, the cells. (Orca 48 names no
# table on the way in, GTK's own neither.)
headings=$("$rows" headings)
second=$("$rows" 100 river | sed -n 2p)
cell() { echo "$1" | cut -f "$2"; }
line=0
while IFS= read -r wanted; do
    found=$(tail -n +"$((line + 1))" "$said" | grep -n -x -F -m 1 -- "$wanted" | cut -d: -f1)
    if [ -z "$found" ]; then
        echo "FAIL: Orca did not say '$wanted' after line $line"
        fail=1
    else
        line=$((line + found))
    fi
done <<WANTED
Bet Amount text
$(echo "$second" | tr '\t' '\n')
column 1 of 4 row 2 of 20
$(cell "$headings" 2) column header $(cell "$second" 2)
$(cell "$headings" 1) column header $(cell "$second" 1)
WANTED
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; fail=1; }
cat "$scratch/stderr"
"$lib/stderr_filter.py" --screen-reader "$scratch/stderr" || fail=1
if [ -n "$(desk_said)" ]; then
    echo "FAIL: the desktop's input said on stderr:"
    desk_said
    fail=1
fi
[ "$fail" -eq 0 ] && echo "orca: the window, its table, cells, where am I, menus and Help dialog heard as GTK's own"
exit "$fail"
