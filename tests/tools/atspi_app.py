#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Waits until the application of process PID is on the AT-SPI desktop, as
a screen reader finds it once the program's accessibility bridge has
registered it: exit 0 then, 1 after SECONDS (10 by default) or as soon as
the process has ended.
    atspi_app.py PID [SECONDS]"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from harness import Atspi, GLib, children  # noqa: E402

pid = int(sys.argv[1])
deadline = time.monotonic() + float(sys.argv[2] if len(sys.argv) > 2 else 10)
def registered():
    """Whether the registry lists the process's application now: asked
    afresh, as this process runs no loop to hear the registry's changes."""
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return True
        except GLib.Error:
            continue
    return False


while time.monotonic() < deadline and os.path.exists(f"/proc/{pid}"):
    if registered():
        sys.exit(0)
    time.sleep(0.05)
print(f"the process {pid} has no application on the AT-SPI desktop", file=sys.stderr)
sys.exit(1)
