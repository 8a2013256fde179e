#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""A native GTK window with the calculator's menus, so the Orca test hears
what the installed Orca says for GTK's own menus, in that release's words.
    orca_reference.py      (on an X display; closes on a close request)
"""

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

window = Gtk.Window(title="Reference")
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
bar = Gtk.MenuBar()
for title, item in (("_File", "Exit"), ("_Help", "Help")):
    menu = Gtk.Menu()
    menu.append(Gtk.MenuItem(label=item))
    top = Gtk.MenuItem.new_with_mnemonic(title)
    top.set_submenu(menu)
    bar.append(top)
box.pack_start(bar, False, False, 0)
box.pack_start(Gtk.Entry(), False, False, 0)
window.add(box)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
