#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""Fails on any line on stderr that no test was told of.

The program prints nothing on stderr in normal use. A few lines are
allowed, each with its reason (ALLOWED), and only where the environment
itself makes them. This is the one list of them: the package's tests
(debian/tests/drive) and every script that starts the program use it.
Each start may say each of them at most once, or once a menu action.

  stderr_filter.py [--starts N] [--screen-reader] [--menu-actions N] FILE
      Checks what N starts (1) of a program wrote on stderr, saved in FILE.
      --screen-reader: a screen reader read the program meanwhile.
      --menu-actions: menu items taken through their accessible action.
  stderr_filter.py [--screen-reader] [--menu-actions N] --run COMMAND...
      Runs COMMAND as one start, and checks what it writes on stderr. Its
      stderr still shows, for the test's log.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

GLIB_LINE = r"^\(({program}):\d+\): {domain}-{level} \*\*: [\d:.]+: {message}$"


def glib_line(domain, level, message, program=r"[\w.-]+"):
    """A pattern for one line of GLib's default log handler."""
    return GLIB_LINE.format(program=program, domain=re.escape(domain), level=level,
                            message=re.escape(message))


def sandbox_refused():
    """Whether bubblewrap is here but cannot make its namespaces.

    gdk-pixbuf 2.44 loads images through glycin, which runs its loaders in
    bubblewrap. A chroot, or a container without user namespaces, refuses
    it; glycin then loads unsandboxed and says so once a start.
    """
    bwrap = shutil.which("bwrap")
    if not bwrap:
        return False
    result = subprocess.run([bwrap, "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/",
                             "true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            check=False)
    return result.returncode != 0


def window_manager_runs():
    """Whether a window manager runs on this X display, as the EWMH tells;
    not where there is no X display or no xprop to ask it."""
    xprop = shutil.which("xprop")
    if not xprop or not os.environ.get("DISPLAY"):
        return False
    result = subprocess.run([xprop, "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"],
                            capture_output=True, text=True, check=False)
    return result.returncode == 0 and "window id" in result.stdout


def program_line(domain, level, message):
    """A GLib line of this program's, named by its desktop entry's ID."""
    return glib_line(domain, level, message, program=re.escape("com.example.dadavov"))


# Each allowed line: its pattern, why it is allowed, the question that
# tells whether it applies here, what the test's output then says, and
# how often a start may say it (once, unless told otherwise).
ALLOWED = [
    (re.escape("WARNING: Glycin running without sandbox. "
               "Bubblewrap (bwrap) doesn't work in the environment."),
     "glycin, which loads GTK's theme images on Debian testing, cannot "
     "sandbox where bubblewrap makes no namespaces",
     lambda options: sandbox_refused(),
     "glycin cannot sandbox here: its line is allowed"),
    # wxWidgets 3.2's frame with a menu bar says it under any window
    # manager: the decorations, learnt after the first allocation, shrink
    # the window once while its menu bar is being laid out. A frame of a
    # few lines with a menu bar, and no code of this program, says it too.
    (glib_line("Gtk", "CRITICAL", "gtk_distribute_natural_allocation: "
               "assertion 'extra_space >= 0' failed"),
     "wxWidgets 3.2's menu bar, laid out once as the window manager's "
     "decorations arrive",
     lambda options: window_manager_runs(),
     "a window manager runs here: wxWidgets' menu bar line is allowed"),
    # GTK 3's radio button accessible removes a member-of relation it
    # has not yet made, the first time a screen reader asks a radio button
    # that has a label relation. wxWidgets makes the label of a static box
    # the label of the next control, here the hidden radio button that holds
    # the group's selection before the user picks a situation.
    (glib_line("Atk", "CRITICAL", "atk_relation_get_relation_type: "
               "assertion 'ATK_IS_RELATION (relation)' failed"),
     "GTK 3's radio button accessible, asked for its relations by a screen "
     "reader",
     lambda options: options.screen_reader,
     "a screen reader asked here: GTK's radio button line is allowed"),
] + [
    # GTK 3 itself, when a menu item's accessible action runs while its
    # menu is closed: it selects the item in an unrealized menu, then
    # walks up the accessibles to the application's.
    (program_line(domain, level, message),
     "GTK 3's menu item, taken through its accessible action while its "
     "menu is closed",
     lambda options: options.menu_actions > 0,
     f"menu items were taken through AT-SPI here: GTK's {domain} line is allowed",
     lambda options: options.menu_actions)
    for domain, level, message in [
        ("Gdk", "CRITICAL", "gdk_window_get_window_type: assertion 'GDK_IS_WINDOW (window)' failed"),
        ("GLib-GObject", "WARNING",
         "invalid cast from 'GtkToplevelAccessible' to 'GtkAccessible'"),
        ("Gtk", "CRITICAL",
         "gtk_accessible_get_widget: assertion 'GTK_IS_ACCESSIBLE (accessible)' failed"),
    ]
]


def allowed_lines(options):
    """The patterns allowed here, each with how often a start may say it."""
    allowed = []
    for pattern, _, applies, says, *times in ALLOWED:
        if applies(options):
            print(f"stderr: {says}")
            allowed.append((re.compile(pattern), times[0](options) if times else 1))
    return allowed


def check(text, options):
    """The faults in what was written: lines no test was told of, or an
    allowed line said more often than once a start."""
    lines = text.splitlines()
    allowed = allowed_lines(options)
    counts = [0] * len(allowed)
    faults = []
    for number, line in enumerate(lines):
        # GLib puts an empty line before each message.
        if not line and number + 1 < len(lines) and "**" in lines[number + 1]:
            continue
        matched = [i for i, (pattern, _) in enumerate(allowed) if pattern.match(line)]
        if matched:
            counts[matched[0]] += 1
        else:
            faults.append(f"not expected: {line}")
    for (pattern, times), count in zip(allowed, counts):
        if count > options.starts * times:
            faults.append(f"said {count} times in {options.starts} starts: {pattern.pattern}")
    return faults


def report(faults):
    for fault in faults:
        print(f"FAIL stderr {fault}")
    return 1 if faults else 0


def run(command, options):
    with tempfile.TemporaryFile() as saved:
        process = subprocess.Popen(command, stderr=subprocess.PIPE)
        for chunk in iter(lambda: process.stderr.read1(4096), b""):
            saved.write(chunk)
            sys.stderr.buffer.write(chunk)
            sys.stderr.flush()
        status = process.wait()
        saved.seek(0)
        text = saved.read().decode(errors="replace")
    faults = report(check(text, options))
    return status if status != 0 else faults


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--starts", type=int, default=1)
    parser.add_argument("--screen-reader", action="store_true")
    parser.add_argument("--menu-actions", type=int, default=0)
    parser.add_argument("--run", action="store_true")
    parser.add_argument("rest", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if options.run:
        return run(options.rest, options)
    if len(options.rest) != 1:
        parser.print_usage(sys.stderr)
        return 2
    with open(options.rest[0], encoding="utf-8", errors="replace") as file:
        return report(check(file.read(), options))


if __name__ == "__main__":
    sys.exit(main())
