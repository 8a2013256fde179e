#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Draws footprint.sh's last table as an SVG bar chart.

The table gives each program's start-up and memory 3 s after its window
is mapped, on a brand-new X display, on an X desktop's and, in newer
runs, on Wayland. The chart shows start-up and private dirty memory:
written pages, which only the program's end gives back.

  chart.py TITLE < footprint-output > chart.svg
"""

import html
import sys

HEADING = "3 s after the map"
# The cases, a column of panels each, in the table's order.
CASES = ["brand-new display", "desktop display", "Wayland"]
# What each row of panels shows: (the table's column, what, unit).
MEASURES = [("start", "start-up", "ms"), ("dirty", "private dirty memory", "MiB")]
PROGRAM_COLOUR, OTHER_COLOUR = "#1a5fb4", "#9a9996"
ROW, LABEL, BAR, GAP = 18, 110, 220, 30


def last_table(lines):
    """The last table: its column names, a case's after another's, and its
    rows, each a name and its figures."""
    start = max(i for i, line in enumerate(lines) if line.startswith(HEADING))
    columns = lines[start + 2].split()
    rows = []
    for line in lines[start + 3:]:
        fields = line.split()
        if len(fields) != len(columns) + 1:
            break
        rows.append((fields[0], [None if f == "-" else float(f) for f in fields[1:]]))
    return columns, rows


def panel(x, y, rows, column, title, unit):
    values = [figures[column] for _, figures in rows if figures[column] is not None]
    top = max(values)
    out = [f'<text x="{x}" y="{y}" font-weight="bold">{html.escape(title)}</text>']
    for i, (name, figures) in enumerate(rows):
        row_y = y + 10 + i * ROW
        value = figures[column]
        colour = PROGRAM_COLOUR if name == "dad-avov" else OTHER_COLOUR
        out.append(f'<text x="{x}" y="{row_y + 12}">{html.escape(name)}</text>')
        if value is None:
            out.append(f'<text x="{x + LABEL}" y="{row_y + 12}">-</text>')
            continue
        width = BAR * value / top
        out.append(f'<rect x="{x + LABEL}" y="{row_y + 2}" width="{width:.1f}" '
                   f'height="{ROW - 5}" fill="{colour}"/>')
        out.append(f'<text x="{x + LABEL + width + 4:.1f}" y="{row_y + 12}">'
                   f'{value:g} {unit}</text>')
    return out


def main():
    title = sys.argv[1] if len(sys.argv) > 1 else "Footprint"
    columns, rows = last_table(sys.stdin.read().splitlines())
    if not rows:
        print("chart: no footprint table in the input", file=sys.stderr)
        return 1
    # Each case has the same columns; older tables have fewer cases.
    per_case = columns.index("start", 1) if columns.count("start") > 1 else len(columns)
    cases = CASES[:len(columns) // per_case]
    panel_height = 10 + len(rows) * ROW + GAP
    panel_width = LABEL + BAR + 80
    width, height = len(cases) * panel_width + 20, 40 + len(MEASURES) * panel_height
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="10" y="20" font-size="14" font-weight="bold">{html.escape(title)}</text>']
    for m, (column, what, unit) in enumerate(MEASURES):
        for c, case in enumerate(cases):
            x = 10 + c * panel_width
            y = 50 + m * panel_height
            offset = c * per_case + columns.index(column)
            out += panel(x, y, rows, offset, f"{what}, {case}", unit)
    out.append("</svg>")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
