#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""A native GTK window shaped as the calculator, for the tests that hold
the program to GTK's own controls: the Orca test hears what the installed
Orca says for them, in that release's words; the AT-SPI and Wayland tests
and the start on a desktop's display (without_gl) run it beside the
program. It has its menus, a field, a table named as the calculator's
list with the same headings and the rows for a bet of 100 on the river,
as expected_rows prints them, and a Help dialog opened from the Help menu.
    reference_window.py EXPECTED_ROWS [--calculator]  (closes on a close request)
--calculator adds what the Wayland cases use: the radio buttons, and a
field that takes only the keys of a number, as the calculator's does.
"""

import os
import sys
import warnings

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from harness import HELP_TEXT, TABLE_NAME, expected  # noqa: E402

HEADINGS = expected(sys.argv[1], "headings")[0]
ROWS = expected(sys.argv[1], "100", "river")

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


def number_keys_only(_field, event):
    """Refuses a key that types other than a number's characters."""
    typed = chr(Gdk.keyval_to_unicode(event.keyval))
    held = event.state & (Gdk.ModifierType.CONTROL_MASK | Gdk.ModifierType.MOD1_MASK)
    return not held and typed.isprintable() and typed not in "0123456789.,eE+-"


calculator = "--calculator" in sys.argv
if calculator:
    entry.connect("key-press-event", number_keys_only)
    # The group starts with none chosen, as the calculator's. Its buttons
    # stand in the calculator's places, Turn on top, and come before the
    # field in the keyboard's order, Turn or River first.
    first = Gtk.RadioButton()
    radios = [Gtk.RadioButton.new_with_label_from_widget(first, name)
              for name in ("Turn", "River", "Turn or River")]
    for radio in radios:
        box.pack_start(radio, False, False, 0)
        box.reorder_child(radio, len(box.get_children()) - 2)

rows = Gtk.ListStore(str, str, str, str)
for row in ROWS:
    rows.append(row)
table = Gtk.TreeView(model=rows)
for column, heading in enumerate(HEADINGS):
    table.append_column(Gtk.TreeViewColumn(heading, Gtk.CellRendererText(), text=column))
table.get_accessible().set_name(TABLE_NAME)
scrolled = Gtk.ScrolledWindow()
scrolled.set_size_request(360, 300)
scrolled.add(table)
box.pack_start(scrolled, True, True, 0)
if calculator:
    link = Gtk.LinkButton(uri="https://example.com/", label="Quillmark")
    box.pack_start(link, False, False, 0)
    # GTK 3's one way to an order other than the places', deprecated only.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        box.set_focus_chain([bar, *reversed(radios), entry, scrolled, link])

window.add(box)
window.connect("destroy", Gtk.main_quit)
window.show_all()
entry.grab_focus()
Gtk.main()
