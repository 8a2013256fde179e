#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Reads a running program's table through AT-SPI, as a screen reader
does on opening it: exit 0 once it has read every cell.
    atspi_read.py PID"""

import sys

import pyatspi

pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.get_process_id() != pid:
        continue
    table = pyatspi.findDescendant(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
    if table is None:
        break
    cells = table.queryTable()
    read = [cells.getAccessibleAt(r, c).name
            for r in range(cells.nRows) for c in range(cells.nColumns)]
    print(cells.nRows, "rows:", " ".join(read[:4]))
    sys.exit(0 if cells.nRows > 0 and all(read) else 1)
print("no table in the program", pid, file=sys.stderr)
sys.exit(1)
