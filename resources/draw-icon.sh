#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

# Draws the program icon (64 x 64, 32 bits per pixel) with ImageMagick:
# two cards on green felt beside a stack of chips for the pot.
# Run from the repository root after changing the artwork.
set -e
convert -size 64x64 xc:none \
  -fill '#1f6b3a' -stroke '#0e3d20' -strokewidth 2 -draw 'roundrectangle 2,2 61,61 10,10' \
  -stroke '#555555' -strokewidth 1 \
  -fill white -draw 'affine 0.97,-0.26,0.26,0.97,4,16 roundrectangle 0,0 22,32 3,3' \
  -fill white -draw 'affine 0.97,0.17,-0.17,0.97,22,10 roundrectangle 0,0 22,32 3,3' \
  -stroke none -fill '#d01c1c' -draw 'polygon 30,20 36,27 30,34 24,27' \
  -fill '#d01c1c' -draw 'circle 13,26 13,29' \
  -stroke '#7a5a00' -strokewidth 1 -fill '#f2c230' \
  -draw 'ellipse 47,54 10,4 0,360' -draw 'ellipse 47,49 10,4 0,360' \
  -draw 'ellipse 47,44 10,4 0,360' \
  PNG32:resources/dad-avov.png
convert resources/dad-avov.png -define icon:auto-resize=64,48,32,16 resources/dad-avov.ico
