#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""The calculator as a screen reader sees it, over the accessibility bus.

Starts the program, reads its tree through AT-SPI, types a bet the moment
the window is there, chooses "River" through the button's own action, reads
the list as a table, walks it with the arrow keys, listening for the cells
that a screen reader speaks, and opens the help dialog. Run it in a D-Bus session of its own on an X display:
    dbus-run-session -- atspi_check.py DAD_AVOV XWIN
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []
# The program under test: a wait ends at once when it has ended.
program_process = None


class ProgramEnded(Exception):
    pass


def still_running():
    if program_process is not None and program_process.poll() is not None:
        raise ProgramEnded(f"the program ended (status {program_process.returncode}) "
                           "while the test waited on it")


def settle_on(what, get, wanted, seconds=30):
    """Checks `get()` once it gives `wanted`, or at the end of the time."""
    deadline = time.monotonic() + seconds
    got = get()
    while got != wanted and time.monotonic() < deadline:
        still_running()
        GLib.MainContext.default().iteration(False)
        time.sleep(0.02)
        got = get()
    check(what, got, wanted)


def check(what, got, wanted):
    print(f"{'ok  ' if got == wanted else 'FAIL'} {what}: {got!r}")
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def wait_for(what, find, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        still_running()
        while GLib.MainContext.default().iteration(False):
            pass
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise TimeoutError(f"{what} did not appear within {seconds} s")


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def frame_of_program():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        for window in children(app):
            if window.get_name() == "Dad Avov":
                return window
    return None


def find(frame, role, name=None):
    for node, _ in walk(frame):
        if node.get_role_name() == role and (name is None or node.get_name() == name):
            return node
    return None


def focused(frame):
    for node, _ in walk(frame):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return node
    return None


def name_of(node):
    return node.get_name() if node else None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def drive():
    frame = wait_for("the window on the accessibility bus", frame_of_program)
    # A window manager gives the new window the keyboard.
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Dad Avov$",
                    "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
    field = wait_for("the focused field", lambda: focused(frame))
    check("focus at start (role: name)",
          f"{field.get_role_name()}: {field.get_name()}", "text: Bet Amount")
    subprocess.run(["xdotool", "type", "--delay", "50", "100"], check=True)
    settle_on("text typed at once", lambda: Atspi.Text.get_text(field, 0, -1), "100")

    find(frame, "radio button", "River").do_action(0)
    table = find(frame, "table", "Propability of completing")
    check("the list is a table named by its box", table is not None, True)
    settle_on("table rows", lambda: Atspi.Table.get_n_rows(table), 20)
    check("table columns", Atspi.Table.get_n_columns(table), 4)
    check("column headers",
          [Atspi.Table.get_column_header(table, c).get_name() for c in range(4)],
          ["Outs", "Pct.", "Odds", "Pot size should be at least $"])
    check("a cell", Atspi.Table.get_accessible_at(table, 1, 1).get_name(), "41.30%")
    for node, _ in walk(frame):
        states = node.get_state_set()
        if states.contains(Atspi.StateType.FOCUSABLE) and \
                states.contains(Atspi.StateType.SHOWING):
            check(f"{node.get_role_name()} {node.get_name()!r} has a name",
                  node.get_name() != "", True)
        elif node.get_role_name() == "radio button":
            check("the hidden group starter stays out of sight",
                  states.contains(Atspi.StateType.SHOWING) or
                  states.contains(Atspi.StateType.VISIBLE), False)

    told = []

    def on_cell(event):
        cell = event.any_data
        headers = Atspi.TableCell.get_column_header_cells(cell)
        told.append(f"{headers[0].get_name() if headers else '?'}: {cell.get_name()}")

    listener = Atspi.EventListener.new(on_cell)
    listener.register("object:active-descendant-changed")
    keys("Tab")
    settle_on("the table focused after Tab",
              lambda: table.get_state_set().contains(Atspi.StateType.FOCUSED), True)
    settle_on("cell told after Tab", lambda: told[-1:], ["Outs: 20"])
    keys("Down")
    settle_on("cell told on Down", lambda: told[-1:], ["Outs: 19"])
    keys("Right")
    settle_on("cell told on Right", lambda: told[-1:], ["Pct.: 41.30%"])

    # Alt+H opens the Help menu, Return its one item.
    keys("alt+h", "Return")
    dialog = wait_for("the help dialog", lambda: find(frame.get_parent(), "dialog", "Help"))
    check("help text in the dialog",
          find(dialog, "label").get_name(),
          "Visit Quillmark for information on using this Dad Avov Calculator")

    print("The tree, role: name")
    for node, depth in walk(frame):
        if node.get_role_name() not in ("table cell", "column header"):
            print(f"  {'  ' * depth}{node.get_role_name()}: {node.get_name()}")


def main():
    program, xwin = sys.argv[1:3]
    # The accessibility bus and its registry come up first, on demand, so
    # the program finds them at once.
    Atspi.get_desktop(0).get_child_count()
    global program_process
    errors = tempfile.NamedTemporaryFile(prefix="atspi-stderr.")
    process = program_process = subprocess.Popen([program], stderr=errors)
    try:
        drive()
    except (TimeoutError, ProgramEnded) as error:
        failures.append(str(error))
    finally:
        subprocess.run([xwin, "close", "Help"], check=False, stderr=subprocess.DEVNULL)
        subprocess.run([xwin, "close", "Dad Avov"], check=False)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    program_process = None
    errors.seek(0)
    sys.stdout.write(errors.read().decode(errors="replace"))
    sys.stdout.flush()
    checker = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stderr_check.py")
    if subprocess.run([checker, errors.name], check=False).returncode != 0:
        failures.append("the program wrote on stderr what no test was told of")
    check("program exit status", process.returncode, 0)
    if failures:
        sys.exit("FAIL: " + "; ".join(failures))
    print("atspi: named controls, typing at start, the list a table, the help a dialog")


main()
