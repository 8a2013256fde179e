#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Reads a running program's table through AT-SPI, as a screen reader
does on opening it: exit 0 once it has read every cell.
    atspi_read.py PID"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from harness import Atspi, children, find, rows  # noqa: E402

pid = int(sys.argv[1])
for app in children(Atspi.get_desktop(0)):
    if app.get_process_id() != pid:
        continue
    table = find(app, "table")
    if table is None:
        break
    read = rows(table)
    print(len(read), "rows:", " ".join(read[0] if read else []))
    sys.exit(0 if read and all(all(row) for row in read) else 1)
print("no table in the program", pid, file=sys.stderr)
sys.exit(1)
