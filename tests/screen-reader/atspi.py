#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""The calculator as a screen reader sees it, over the accessibility bus.

Starts the program, reads its tree through AT-SPI, types a bet the moment
the window is there, chooses "River" through the button's own action, reads
the list as a table, walks it with the arrow keys, listening for the cells
that a screen reader speaks, and opens the help dialog. The list is held to
what expected_rows prints. Run it in a D-Bus session of its own on an X
display:
    dbus-run-session -- atspi.py DAD_AVOV X_WINDOW EXPECTED_ROWS
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from harness import (HELP_TEXT, TABLE_NAME, TOOLS, Atspi, Ended, GLib, Program, check, expected,  # noqa: E402
                     failures, find, focused, headings, start_bus, stderr_faults, verdict, walk)

# The program under test, once started, and what its table answered.
program = None
asked = None


def settle_on(what, get, wanted, seconds=30):
    check(what, program.settle(get, wanted, seconds), wanted)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def answers(table):
    """What a screen reader may ask of a table with the keyboard on a row:
    its selection, each way, and cells and indexes in range and out."""
    asked = {
        "selected rows": lambda: list(Atspi.Table.get_selected_rows(table)),
        "rows said selected": lambda: [r for r in range(Atspi.Table.get_n_rows(table) + 1)
                                       if Atspi.Table.is_row_selected(table, r)],
        "selected children": lambda: Atspi.Selection.get_n_selected_children(table),
        "rows, columns": lambda: (Atspi.Table.get_n_rows(table),
                                  Atspi.Table.get_n_columns(table)),
        "index at 1,1": lambda: Atspi.Table.get_index_at(table, 1, 1),
        "index at 20,0 (past the last row)": lambda: Atspi.Table.get_index_at(table, 20, 0),
        "index at 0,4 (past the last column)": lambda: Atspi.Table.get_index_at(table, 0, 4),
        "row, column at index 9": lambda: (Atspi.Table.get_row_at_index(table, 9),
                                           Atspi.Table.get_column_at_index(table, 9)),
        "row, column at index 9999": lambda: (Atspi.Table.get_row_at_index(table, 9999),
                                              Atspi.Table.get_column_at_index(table, 9999)),
        "a cell at 20,0": lambda: Atspi.Table.get_accessible_at(table, 20, 0) is not None,
        "cell 1,1 selected, focused": lambda: [
            Atspi.Table.get_accessible_at(table, 1, 1).get_state_set().contains(state)
            for state in (Atspi.StateType.SELECTED, Atspi.StateType.FOCUSED)],
    }
    found = {}
    for question, ask in asked.items():
        try:
            found[question] = ask()
        except GLib.Error as error:
            found[question] = f"error: {error.message}"
    return found


def native_answers(rows_tool):
    """The same questions asked of a native GtkTreeView of the list's shape
    and rows (reference_window.py), with the keyboard brought to the same
    cell: Tab into the table, Down, Right."""
    native = Program([os.path.join(TOOLS, "reference_window.py"), rows_tool], "Reference")
    try:
        top = native.wait("the native window", lambda: native.window("Reference"))
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Reference$",
                        "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
        native.wait("its field focused", lambda: focused(top))
        table = find(top, "table", TABLE_NAME)
        keys("Tab", "Down", "Right")
        native.settle(lambda: list(Atspi.Table.get_selected_rows(table)), [1])
        return answers(table)
    finally:
        native.process.terminate()
        native.finish(10)


def drive(rows_tool):
    rows = expected(rows_tool, "100", "river")
    heads = expected(rows_tool, "headings")[0]
    frame = program.wait("the window on the accessibility bus",
                         lambda: program.window("Dad Avov"))
    # A window manager gives the new window the keyboard.
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Dad Avov$",
                    "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
    field = program.wait("the focused field", lambda: focused(frame))
    check("focus at start (role: name)",
          f"{field.get_role_name()}: {field.get_name()}", "text: Bet Amount")
    subprocess.run(["xdotool", "type", "--delay", "50", "100"], check=True)
    settle_on("text typed at once", lambda: Atspi.Text.get_text(field, 0, -1), "100")

    find(frame, "radio button", "River").do_action(0)
    table = find(frame, "table", TABLE_NAME)
    check("the list is a table named by its box", table is not None, True)
    settle_on("table rows", lambda: Atspi.Table.get_n_rows(table), 20)
    check("table columns", Atspi.Table.get_n_columns(table), 4)
    check("column headers", headings(table), heads)
    check("a cell", Atspi.Table.get_accessible_at(table, 1, 1).get_name(), rows[1][1])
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
    settle_on("cell told after Tab", lambda: told[-1:], [f"{heads[0]}: {rows[0][0]}"])
    keys("Down")
    settle_on("cell told on Down", lambda: told[-1:], [f"{heads[0]}: {rows[1][0]}"])
    keys("Right")
    settle_on("cell told on Right", lambda: told[-1:], [f"{heads[1]}: {rows[1][1]}"])
    global asked
    asked = answers(table)

    # Alt+H opens the Help menu, Return its one item.
    keys("alt+h", "Return")
    dialog = program.wait("the help dialog", lambda: find(frame.get_parent(), "dialog", "Help"))
    check("help text in the dialog", find(dialog, "label").get_name(), HELP_TEXT)

    print("The tree, role: name")
    for node, depth in walk(frame):
        if node.get_role_name() not in ("table cell", "column header"):
            print(f"  {'  ' * depth}{node.get_role_name()}: {node.get_name()}")


def main():
    global program
    dad_avov, x_window, rows_tool = sys.argv[1:4]
    start_bus()
    program = Program([dad_avov], "Dad Avov")
    try:
        drive(rows_tool)
    except Ended as error:
        failures.append(str(error))
    finally:
        subprocess.run([x_window, "close", "Help"], check=False, stderr=subprocess.DEVNULL)
        subprocess.run([x_window, "close", "Dad Avov"], check=False)
    status, said = program.finish(10)
    faults = stderr_faults(said)
    for fault in faults:
        print(f"FAIL stderr not expected: {fault}")
    if faults:
        failures.append("the program wrote on stderr what no test was told of")
    check("program exit status", status, 0)
    if asked is not None:
        native = native_answers(rows_tool)
        for question, answer in asked.items():
            check(f"the table, as GtkTreeView's, asked {question}", answer, native[question])
    verdict("atspi: named controls, typing at start, the list a table, the help a dialog")


main()
