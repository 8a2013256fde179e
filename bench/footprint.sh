#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# The program's footprint beside its floor and the same window in GTK 3
# alone. The desktop calculators a user might pick instead are measured
# too, where installed (galculator, mate-calc, speedcrunch). There are three
# cases a user meets:
# - a brand-new display: every start on an X display of its own. The first
#   GTK 3 program there pays for OpenGL, as in a Qt or KDE session, a
#   remote or kiosk session, or a test display.
# - a GTK desktop's display: a GTK 3 window open throughout. It started
#   with GL and cached GTK's GL visuals on the root window (GDK_VISUALS).
#   No later GTK 3 program loads GL, and GTK's pages are shared.
# - a Wayland session: sway's headless output (tests/tools/wayland_session.sh).
#   GTK 3 loads no GL there, and the display server is the compositor.
# Figures:
# - Start-up, exec to the window mapped, and peak memory (VmHWM) on
#   brand-new displays: the program and its floor in interleaved pairs,
#   each pair's ratio taken.
# - In each case, 3 s after the map: start-up, then private dirty memory
#   (the hard cost), USS's clean part, USS and resident memory (RSS), as
#   bench/memory.sh reads them. On Wayland the map is sway's "new" window
#   event (bench/wayland_start.py).
# - On brand-new displays: resident and private dirty memory after 1,000
#   recalculation passes (keys typed into the field), after the help
#   dialog has opened and closed, and after a live text-scale change to
#   1.25 through an X settings manager.
#   footprint.sh STARTUP_DRIVER DAD_AVOV FLOOR_WINDOW NATIVE_WINDOW
# RUNS sets the pairs (21), REPS the memory runs per program (3). Each X
# run is on a display of its own.
set -eu

here=$(dirname "$0")
on_xvfb() { "$here/../tests/tools/on_xvfb.sh" --screen 1920x1440 "$@"; }
# The tests' shell helpers: a scratch folder, and whether GL visuals are
# cached on the display.
lib=$here/../tests/lib
# shellcheck source=tests/lib/harness.sh
. "$lib/harness.sh"
# A process's memory in KiB: "RSS USS CLEAN DIRTY", or "RSS - - - SHARER"
# while another process maps wx's libraries.
smaps() { "$here/memory.sh" "$1"; }

# One program on the current display, 3 s after its window is mapped:
# "RSS USS CLEAN DIRTY" in KiB, as smaps prints it.
after_map() {
    "$1" >/dev/null 2>&1 & after_map_pid=$!
    timeout 30 xdotool search --sync --onlyvisible --pid "$after_map_pid" >/dev/null
    sleep 3
    smaps "$after_map_pid"
    kill "$after_map_pid"
    wait "$after_map_pid" 2>/dev/null || true
}
# Each program REPS times on the running sway, as "wayland NAME MS RSS USS
# CLEAN DIRTY".
if [ "${1:-}" = --wayland ]; then
    reps=$2
    shift 2
    for _ in $(seq "$reps"); do
        for program in "$@"; do
            echo "wayland $(basename "$program") $("$here/wayland_start.py" "$program")"
        done
    done
    exit 0
fi
if [ "${1:-}" = --after-map ]; then
    after_map "$2"
    exit 0
fi
# A GTK desktop's display, on the current one: the native window started
# with GL stays open; then each program, REPS times, as "NAME MS RSS USS
# CLEAN DIRTY".
if [ "${1:-}" = --desktop ]; then
    driver=$2 native=$3 reps=$4
    shift 4
    env -u GDK_GL "$native" 2>/dev/null & beside=$!
    # Mapped before any start is timed, so no start takes it for its own.
    timeout 30 xdotool search --sync --onlyvisible --pid "$beside" >/dev/null
    for _ in $(seq 100); do visuals_cached && break; sleep 0.1; done
    visuals_cached ||
        { echo "footprint: GTK cached no GL visuals on the display" >&2; kill "$beside"; exit 1; }
    for _ in $(seq "$reps"); do
        for program in "$@"; do
            ms=$("$driver" --once "$program" 2>/dev/null | cut -d' ' -f1)
            echo "$(basename "$program") $ms $(after_map "$program")"
        done
    done
    kill "$beside"
    wait "$beside" 2>/dev/null || true
    exit 0
fi

# One program through the memory stages, on the current display; prints
# "RSS PRIVATE" in KiB per stage, "-" where a program has no help dialog.
if [ "${1:-}" = --stages ]; then
    program=$2 help=$3
    echo "Xft/DPI 98304" > "$scratch/settings"
    xsettingsd -c "$scratch/settings" 2>"$scratch/log" & manager=$!
    for _ in $(seq 100); do grep -qs "Took ownership" "$scratch/log" && break; sleep 0.1; done
    "$program" >/dev/null 2>&1 & pid=$!
    id=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    xdotool mousemove --window "$id" 40 40 # the keyboard follows the pointer: no window manager
    memory() { smaps "$pid" | awk '{ printf "%s %s ", $1, $4 }'; }
    sleep 3
    memory
    xdotool type --delay 20 10
    keys=$(for _ in $(seq 500); do printf '0 BackSpace '; done)
    # shellcheck disable=SC2086
    xdotool key --delay 2 $keys
    sleep 2
    memory
    if [ "$help" = yes ]; then
        xdotool key --delay 200 alt+h Return
        timeout 10 xdotool search --sync --onlyvisible --name '^Help$' >/dev/null
        sleep 1
        xdotool key Escape
        sleep 1
        memory
    else
        printf -- '- - '
    fi
    echo "Xft/DPI 122880" > "$scratch/settings" # 1.25
    kill -HUP "$manager"
    sleep 3
    memory
    echo
    kill "$pid" "$manager" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    exit 0
fi

driver=$1 program=$2 floor=$3 native=$4
runs=${RUNS:-21} reps=${REPS:-3}
table=$scratch/table

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; else printf "-" }'; }
# Peers talk on stderr (their settings, dconf): not ours to show.
once() { on_xvfb "$driver" --once "$1" 2>/dev/null; }

peers=""
for peer in galculator mate-calc speedcrunch; do
    path=$(command -v "$peer" || true)
    [ -n "$path" ] && peers="$peers $path"
done

echo "Footprint, each start on a display of its own (Debian $(cat /etc/debian_version), $(nproc) cores):"
# The pairs, alternating which starts first; the peers in the same rounds.
for run in $(seq "$runs"); do
    if [ $((run % 2)) -eq 0 ]; then a=$(once "$program"); b=$(once "$floor")
    else b=$(once "$floor"); a=$(once "$program"); fi
    echo "dad-avov $a" >> "$table"
    echo "floor_window $b" >> "$table"
    echo "$a $b" | awk '{ print "ratio", $1 / $3, $2 / $4 }' >> "$table"
    for peer in $peers; do echo "$(basename "$peer") $(once "$peer")" >> "$table"; done
done
col() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$table" | median; }
printf '  %-14s %14s %14s\n' "" "start→map ms" "peak RSS MiB"
for name in dad-avov floor_window $(for p in $peers; do basename "$p"; done); do
    printf '  %-14s %14s %14s\n' "$name" "$(col "$name" 2)" \
        "$(awk -v n="$name" '$1 == n { print $3 / 1024 }' "$table" | median)"
done
printf '  %-14s %14s %14s   (median of %d pairs)\n' "ratio" "$(col ratio 2)" "$(col ratio 3)" "$runs"

echo "Memory, resident / private (Private_Dirty) MiB, median of $reps runs each:"
printf '  %-14s %17s %17s %17s %17s\n' "" "3 s after map" "1,000 passes" "help opened" "text scale 1.25"
stage_table=$scratch/stages
for entry in "$program yes" "$floor no" "$native no" $(for p in $peers; do echo "$p:no"; done); do
    entry=$(echo "$entry" | tr ':' ' ')
    set -- $entry
    for _ in $(seq "$reps"); do
        on_xvfb "$here/footprint.sh" --stages "$1" "$2"
    done > "$stage_table"
    line=$(printf '  %-14s' "$(basename "$1")")
    for stage in 1 2 3 4; do
        rss=$(awk -v c=$((stage * 2 - 1)) '$c != "-" { print $c / 1024 }' "$stage_table" | median)
        private=$(awk -v c=$((stage * 2)) '$c ~ /^[0-9]+$/ { print $c / 1024 }' "$stage_table" | median)
        cell=-
        [ "$rss" = - ] || [ "$private" = - ] || cell=$(printf '%.1f / %.1f' "$rss" "$private")
        line="$line $(printf '%17s' "$cell")"
    done
    echo "$line"
done

# Both cases, 3 s after the map.
cases=$scratch/cases
everyone="$program $floor $native $peers"
for _ in $(seq "$reps"); do
    for entry in $everyone; do
        ms=$(once "$entry" | cut -d' ' -f1)
        echo "new $(basename "$entry") $ms $(on_xvfb "$here/footprint.sh" \
            --after-map "$entry" 2>/dev/null)" >> "$cases"
    done
done
# shellcheck disable=SC2086
on_xvfb "$here/footprint.sh" --desktop "$driver" "$native" "$reps" \
    $everyone | sed 's/^/desktop /' >> "$cases"
# shellcheck disable=SC2086
"$here/../tests/tools/wayland_session.sh" "$here/footprint.sh" --wayland "$reps" $everyone \
    2>/dev/null | grep "^wayland " >> "$cases"
# The median of column C of NAME's lines in CASE, over D, to one decimal;
# figures left out as shared ("-") do not count.
cell() {
    awk -v k="$1" -v n="$2" -v c="$3" -v d="$4" '$1 == k && $2 == n && $c ~ /^[0-9.]+$/ { print $c / d }' \
        "$cases" | median | awk '$1 == "-" { printf "-"; next } { printf "%.1f", $1 }'
}
echo "3 s after the map, median of $reps runs (start-up ms; private dirty, USS's clean part, USS and RSS MiB):"
printf '  %-14s %-40s  %-40s  %s\n' "" "brand-new X display" "X desktop (GL visuals cached)" \
    "Wayland (sway)"
printf '  %-14s' ""
for _ in 1 2 3; do printf ' %6s %6s %6s %6s %6s' start dirty clean USS RSS; done
echo
for entry in $everyone; do
    name=$(basename "$entry")
    line=$(printf '  %-14s' "$name")
    for case in new desktop wayland; do
        line="$line $(printf '%6s %6s %6s %6s %6s ' "$(cell $case "$name" 3 1)" \
            "$(cell $case "$name" 7 1024)" "$(cell $case "$name" 6 1024)" \
            "$(cell $case "$name" 5 1024)" "$(cell $case "$name" 4 1024)")"
    done
    echo "$line" | sed 's/ *$//'
done
# Who shared wx's pages, where a figure was left out for it.
awk 'NF == 8 && $5 == "-" { printf "footprint: %s %s: USS not given, as %s mapped wx'"'"'s libraries too\n", $1, $2, $8 }' \
    "$cases" | sort -u
