#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Waits until the application of process PID is on the AT-SPI desktop, as
a screen reader finds it once the program's accessibility bridge has
registered it: exit 0 then, 1 after SECONDS (10 by default) or as soon as
the process has ended. With --active it waits further, until the window
so titled is active (it has the keyboard); with --gone, until the
application has no window so titled.
    atspi_app.py PID [--active TITLE | --gone TITLE] [SECONDS]"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from harness import Atspi, GLib, children, role_and_name  # noqa: E402

args = sys.argv[1:]
pid = int(args.pop(0))
want, title = (args.pop(0), args.pop(0)) if args and args[0].startswith("--") else (None, None)
deadline = time.monotonic() + float(args[0] if args else 10)


def application():
    """The process's application, as the registry lists it now: asked
    afresh, as this process runs no loop to hear the registry's changes."""
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def windows(app):
    app.clear_cache()
    for window in children(app):
        named = role_and_name(window)
        if named and named[1] == title:
            yield window


def done():
    app = application()
    if app is None:
        return False
    if want == "--active":
        return any(window.get_state_set().contains(Atspi.StateType.ACTIVE)
                   for window in windows(app))
    if want == "--gone":
        return not any(windows(app))
    return True


def alive():
    """Whether the process runs: one that ended stays a zombie until its
    parent reaps it."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


while time.monotonic() < deadline and alive():
    if done():
        sys.exit(0)
    time.sleep(0.05)
what = {None: "has no application on the AT-SPI desktop",
        "--active": f"has no active window titled {title}",
        "--gone": f"still has a window titled {title}"}[want]
app = application()
seen = [f"{role_and_name(w)} {w.get_state_set().get_states()}" for w in children(app)] if app else []
print(f"the process {pid} {what} (its windows: {seen})", file=sys.stderr)
sys.exit(1)
