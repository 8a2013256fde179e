#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# A process's memory in KiB, from its smaps_rollup: "RSS USS CLEAN DIRTY".
# - USS is what no other process maps: Private_Clean + Private_Dirty.
# - Its clean part is file pages, read once and never written. The kernel
#   can drop them under pressure, and they stay cached after the exit.
# - Its dirty part is written memory: the hard cost, freed only at exit.
# A page another process maps too is not private. So while another process
# maps wx's libraries, USS reads low: then it prints "RSS - - - NAME(PID)"
# for the first such process, and USS and its parts are not given.
#   memory.sh PID
set -eu
pid=$1
# A library is its device and inode: a root's own wx has the same path.
libraries=$(awk '$6 ~ /\/libwx_/ { print " " $4 " " $5 " " }' "/proc/$pid/maps" | sort -u)
sharer=""
if [ -n "$libraries" ]; then
    for maps in /proc/[0-9]*/maps; do
        other=${maps#/proc/}
        other=${other%/maps}
        [ "$other" != "$pid" ] || continue
        if grep -qF "$libraries" "$maps" 2>/dev/null; then
            sharer="$(cat "/proc/$other/comm" 2>/dev/null)($other)"
            break
        fi
    done
fi
awk -v sharer="$sharer" '/^Rss:/ { r = $2 } /^Private_Clean:/ { c = $2 } /^Private_Dirty:/ { d = $2 }
     END { if (sharer != "") printf "%d - - - %s\n", r, sharer
           else printf "%d %d %d %d\n", r, c + d, c, d }' "/proc/$pid/smaps_rollup"
