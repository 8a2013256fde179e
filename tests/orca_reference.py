#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""A native GTK window shaped as the calculator, so the Orca test hears what
the installed Orca says for GTK's own controls, in that release's words:
its menus, a field, a table named as the calculator's list with the same
headings and first rows, and a Help dialog opened from the Help menu.
    orca_reference.py      (on an X display; closes on a close request)
"""

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

HEADINGS = ("Outs", "Pct.", "Odds", "Pot size should be at least $")
# The rows Orca reads in the test (a bet of 100 on the river); the others
# hold their outs only, as nothing reads them.
FIRST_ROWS = (("20", "43.47%", "1.30:1", "129.99"), ("19", "41.30%", "1.42:1", "141.99"))
HELP_TEXT = "Visit Quillmark for information on using this Dad Avov Calculator"

window = Gtk.Window(title="Reference")


def show_help(_item):
    dialog = Gtk.Dialog(title="Help", transient_for=window, modal=True)
    area = dialog.get_content_area()
    area.pack_start(Gtk.Label(label=HELP_TEXT), False, False, 0)
    area.pack_start(Gtk.LinkButton(uri="https://example.com/", label="Quillmark"), False, False, 0)
    dialog.show_all()
    dialog.run()
    dialog.destroy()


box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
bar = Gtk.MenuBar()
for title, label, action in (("_File", "Exit", lambda _item: window.destroy()),
                             ("_Help", "Help", show_help)):
    menu = Gtk.Menu()
    item = Gtk.MenuItem(label=label)
    item.connect("activate", action)
    menu.append(item)
    top = Gtk.MenuItem.new_with_mnemonic(title)
    top.set_submenu(menu)
    bar.append(top)
box.pack_start(bar, False, False, 0)

entry = Gtk.Entry()
entry.get_accessible().set_name("Bet Amount")
box.pack_start(entry, False, False, 0)

rows = Gtk.ListStore(str, str, str, str)
for row in FIRST_ROWS:
    rows.append(list(row))
for outs in range(20 - len(FIRST_ROWS), 0, -1):
    rows.append([str(outs), "", "", ""])
table = Gtk.TreeView(model=rows)
for column, heading in enumerate(HEADINGS):
    table.append_column(Gtk.TreeViewColumn(heading, Gtk.CellRendererText(), text=column))
table.get_accessible().set_name("Propability of completing")
scrolled = Gtk.ScrolledWindow()
scrolled.set_size_request(360, 300)
scrolled.add(table)
box.pack_start(scrolled, True, True, 0)

window.add(box)
window.connect("destroy", Gtk.main_quit)
window.show_all()
entry.grab_focus()
Gtk.main()
