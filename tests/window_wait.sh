# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Waits on what a real program's window shows, for the tests that drive it
# from outside through the X server (sourced).

# How many pixels of two pictures differ, as a whole number: ImageMagick 6
# prints it alone, 7 with its normalised value after it. "none" when
# compare gave no count (pictures of other sizes, say).
pixels_differ() {
    compare -metric AE "$1" "$2" null: 2>&1 |
        awk 'NR == 1 { if ($1 ~ /^[0-9.]+(e[+]?[0-9]+)?$/) printf "%d\n", $1 + 0.5; else print "none" }'
}

# A digest of what the window with X id $1 shows now.
picture() { import -window "$1" rgba:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# settled ID [SIZE] [NOT]: waits up to 30 s until the window has SIZE (WxH,
# when given), shows other than the picture NOT (when given), and shows the
# same picture three times running: it has drawn what it was last given.
settled() {
    last="" same=0
    for _ in $(seq 300); do
        size=$(xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: //p')
        now=$(picture "$1")
        if { [ -z "${2:-}" ] || [ "$size" = "$2" ]; } && [ "$now" != "${3:-}" ] &&
            [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 2 ] && return 0
        else
            same=0
        fi
        last=$now
        sleep 0.1
    done
    echo "window $1 did not settle${2:+ at $2}" >&2
    return 1
}

# gone TITLE: waits up to 30 s until no window so titled is shown.
gone() {
    for _ in $(seq 300); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    echo "window $1 still shown" >&2
    return 1
}
