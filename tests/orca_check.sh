#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The calculator with Orca, the GNOME screen reader, as a blind player uses
# it: what Orca says for each key, read from its debug log, in order. Runs
# in a D-Bus session of its own, with a window manager, and with Orca's
# speech server off (it still logs each utterance):
#   dbus-run-session -- orca_check.sh DAD_AVOV XWIN      (on an X display)
set -u
program=$1 xwin=$2
scratch=$(mktemp -d)
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache"
log="$scratch/orca.log"
cleanup() {
    [ -n "${orca:-}" ] && kill "$orca" 2>/dev/null
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -p "$XDG_DATA_HOME/orca"
cat > "$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import orca.settings
# No speech server: with no sound device it could hang; the log keeps all.
orca.settings.speechServerFactory = "none"
orca.settings.speechFactoryModules = []
PY

openbox >/dev/null 2>&1 &
wm=$!
orca --debug-file="$log" >"$scratch/orca.out" 2>&1 &
orca=$!
# Orca says so once it listens.
for _ in $(seq 100); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" 2>/dev/null && break
    sleep 0.2
done

"$program" 2>"$scratch/errors" &
pid=$!
"$xwin" wait "Dad Avov" 30 || { echo "FAIL: no window"; exit 1; }
sleep 3
press() { xdotool key "$@"; sleep 2; }
xdotool type --delay 100 100; sleep 1
press shift+Tab          # to the first situation
press Down               # River
press Tab                # back to the amount
press Tab                # into the list
press Down
press KP_Enter           # where am I
press Right
press Left
press alt+h
press Escape
press alt+f
press Escape
press alt+h Return       # Help > Help
"$xwin" close Help; sleep 1
"$xwin" close "Dad Avov"
wait "$pid"
status=$?
kill "$orca"; wait "$orca" 2>/dev/null; orca=

said="$scratch/said"
# Orca ends an utterance with a period or not as the next one follows
# sooner or later; the words are what is checked.
sed -n "s/.*SPEECH OUTPUT: '\([^']*\)'.*/\1/p" "$log" | sed 's/ *$//; s/\.$//' > "$said"
echo "Orca said:"
sed 's/^/  /' "$said"

# Each line wanted, in this order (other lines may come between).
fail=0
line=0
while IFS= read -r wanted; do
    wanted=${wanted%.}
    found=$(tail -n +"$((line + 1))" "$said" | grep -n -x -F -m 1 -- "$wanted" | cut -d: -f1)
    if [ -z "$found" ]; then
        echo "FAIL: Orca did not say '$wanted' after line $line"
        fail=1
    else
        line=$((line + found))
    fi
done <<'WANTED'
Dad Avov frame.
Bet Amount text.
Propability of completing.
table with 20 rows 4 columns
20.
43.47%
1.30:1.
129.99.
19.
41.30%
1.42:1.
141.99.
column 1 of 4 row 2 of 20.
Pct. column header 41.30%
Outs column header 19.
Help menu.
File menu.
Help dialog Visit Quillmark for information on using this Dad Avov Calculator.
WANTED
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; fail=1; }
[ "$fail" -eq 0 ] && echo "orca: the table, its cells with their headers, where am I, the menus' Alt keys, the help read"
exit "$fail"
