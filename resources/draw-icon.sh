#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Makes the program icon's bitmaps from its one drawing, dad-avov.svg:
# - the 64 x 64 PNG (32 bits per pixel) that Linux installs and GTK shows;
# - the Windows icon group, with the sizes Windows asks for at 100 to 200 %
#   and in Explorer (256 stored as PNG). Needs rsvg-convert (librsvg2-bin)
# and icotool (icoutils). Run from the repository root after changing it.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 20 24 32 40 48 64 256; do
    rsvg-convert -w $size -h $size resources/dad-avov.svg -o "$work/$size.png"
done
cp "$work/64.png" resources/dad-avov.png
icotool -c -o resources/dad-avov.ico "$work/16.png" "$work/20.png" "$work/24.png" \
    "$work/32.png" "$work/40.png" "$work/48.png" "$work/64.png" -r "$work/256.png"
