# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""What the tests that drive a program through AT-SPI share: its tree
found, walked and waited on, the program ended and its stderr read, and
the figures the tests hold it to."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
TOOLS = os.path.join(os.path.dirname(HERE), "tools")
import stderr_filter  # noqa: E402

HELP_TEXT = "Visit Quillmark for information on using this Dad Avov Calculator"
TABLE_NAME = "Propability of completing"


# The frame's outer size at 96 DPI: the tests' own figure, never read from
# the program's source.
FRAME_SIZE = (389, 585)


def expected(tool, *args):
    """The rows expected_rows prints for its arguments, each a list of its
    cells: `expected(tool, "headings")` gives the headings alone."""
    printed = subprocess.run([tool, *args], capture_output=True, text=True, check=True).stdout
    return [line.split("\t") for line in printed.splitlines()]


# What failed so far, for the script's verdict at its end.
failures = []


def check(what, got, wanted):
    """Says what was found, and counts it as failed unless it is `wanted`."""
    print(f"{'ok  ' if got == wanted else 'FAIL'} {what}: {got!r}")
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def verdict(passed):
    """Ends the script: with the failures, or saying `passed`."""
    if failures:
        sys.exit("FAIL: " + "; ".join(failures))
    print(passed)


class Ended(Exception):
    """A wait that cannot end well: the program ended, or time ran out."""


def children(node):
    """A node's children as the tree has them now. A node that goes while
    it is read has none: a list's cells go as its rows are refilled, and a
    screen reader reading the tree then meets them gone."""
    try:
        count = node.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            return
        if child is not None:
            yield child


def walk(node, depth=0):
    """Each node below `node`, itself first, with its depth."""
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def role_and_name(node):
    """A node's role and name; None once it is gone, as a closing window's
    nodes go while the tree is read."""
    try:
        return node.get_role_name(), node.get_name()
    except GLib.Error:
        return None


def find(top, role, name=None):
    """The first node of the role, and of the name when given. The role is
    an Atspi.Role, the same on every at-spi release, or the role's name,
    which some releases word differently."""
    for node, _ in walk(top):
        try:
            kind = node.get_role() if isinstance(role, Atspi.Role) else node.get_role_name()
            if kind == role and (name is None or node.get_name() == name):
                return node
        except GLib.Error:
            continue  # gone while read
    return None


def focused(top):
    for node, _ in walk(top):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return node
    return None


def rows(table):
    """Every cell's name, a list per row."""
    return [[Atspi.Table.get_accessible_at(table, r, c).get_name()
             for c in range(Atspi.Table.get_n_columns(table))]
            for r in range(Atspi.Table.get_n_rows(table))]


def headings(table):
    return [Atspi.Table.get_column_header(table, c).get_name()
            for c in range(Atspi.Table.get_n_columns(table))]


def stderr_faults(said, **options):
    """The lines of a program's stderr that no test was told of; the
    options are stderr_filter's, one start by default."""
    defaults = {"starts": 1, "screen_reader": False, "menu_actions": 0}
    return stderr_filter.check(said, argparse.Namespace(**{**defaults, **options}))


def start_bus():
    """The accessibility bus and its registry up first, on demand, so a
    program started next finds them at once."""
    Atspi.get_desktop(0).get_child_count()


class Program:
    """A program under test: its process, its stderr, and waits that end
    at once when it has ended."""

    def __init__(self, command, title, **popen):
        self.title = title
        self.errors = tempfile.NamedTemporaryFile(prefix="stderr.")
        self.process = subprocess.Popen(command, stderr=self.errors, **popen)

    def alive(self):
        if self.process.poll() is not None:
            raise Ended(f"{self.title} ended (status {self.process.returncode}) "
                        "while the test waited on it")

    def wait(self, what, find, seconds=30):
        """What `find` gives once it gives something; waits on the buses."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.alive()
            while GLib.MainContext.default().iteration(False):
                pass
            found = find()
            if found:
                return found
            time.sleep(0.02)
        raise Ended(f"{what} did not come within {seconds} s")

    def settle(self, get, wanted, seconds=10):
        """What `get()` gives once it gives `wanted`, or at the end of the
        time; at once if the program ends."""
        got = None

        def matches():
            nonlocal got
            got = get()
            return got == wanted
        try:
            self.wait("", matches, seconds)
        except Ended:
            self.alive()
        return got

    def window(self, name):
        """The program's top-level window so named, as the registry knows it
        now: an application that registered since is seen."""
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for app in children(desktop):
            if app.get_process_id() == self.process.pid:
                for top in children(app):
                    if role_and_name(top) and top.get_name() == name:
                        return top
        return None

    def finish(self, seconds, before_kill=None, unshown=None):
        """The exit status once the program has ended, or "still running" if
        it had to be killed after `seconds`; and its stderr, shown but for
        the lines `unshown` matches. A program still running is first given
        to `before_kill`."""
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            if before_kill:
                before_kill(self.process)
            self.process.kill()
            self.process.wait()
            status = "still running"
        self.errors.seek(0)
        said = self.errors.read().decode(errors="replace")
        sys.stdout.write("".join(line for line in said.splitlines(keepends=True)
                                 if not (unshown and unshown.match(line))))
        sys.stdout.flush()
        return status, said
