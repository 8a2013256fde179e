#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""A user's case on Wayland, run on a native GTK window first, then on the
program, with the same keys from one keyboard made once (wl_input).

The native window must pass the case as the program must: a case where it
fails shows a fault of the compositor or the toolkit, not the program's.
Windows are read through AT-SPI, and under sway through its own tree too.
Run it in wayland_session.sh (sway) or gnome_session.sh (mutter):
    wayland.py CASE PROGRAM REFERENCE INPUT EXPECTED_ROWS
INPUT is wl_input under sway, mutter_input.py under mutter.
"""

import os
import json
import re
import select
import subprocess
import sys
import tempfile
from collections import namedtuple

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from harness import (FRAME_SIZE, TABLE_NAME, Atspi, Ended, Program, check, children, expected,  # noqa: E402
                     failures, find, focused, headings, role_and_name, rows, start_bus,
                     stderr_faults, verdict, walk)

APP_ID = "com.example.dadavov"
SCREEN = (1280, 1024)
# sway, or else GNOME's mutter.
SWAY = bool(os.environ.get("SWAYSOCK"))
Rect = namedtuple("Rect", "x y width height")
# A line of a client's Wayland log, and the app_id it sets. Each line
# starts with its time: in milliseconds, or in libwayland 1.26 as
# [hh:mm:ss.micro]. libwayland 1.21 logs xdg_toplevel@N, later releases
# xdg_toplevel#N.
WAYLAND_LOG = re.compile(r"^\[ *\d+(:\d+)*\.\d+\] ")
APP_ID_SET = re.compile(r'xdg_toplevel[@#]\d+\.set_app_id\("(.*)"\)')


# The control each process last gave the keyboard, by process id.
focus = {}


def focus_moved(event):
    named = role_and_name(event.source)
    if event.detail1 and named and named[0] != "table cell":
        focus[event.source.get_process_id()] = event.source


class Keyboard:
    """The one virtual keyboard, pointer and clipboard owner."""

    def __init__(self, helper):
        command = [helper, *map(str, SCREEN)] if SWAY else [helper]
        self.helper = Program(command, "wl_input", stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
        self.process = self.helper.process
        if self.process.stdout.readline().strip() != "ready":
            raise Ended("wl_input made no keyboard: " + self.helper.finish(0)[1])

    def send(self, command):
        """Sends a command, and waits for the helper's answer: a minute at
        most, so a helper stuck says which command."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        if not select.select([self.process.stdout], [], [], 60)[0]:
            raise Ended(f"wl_input did not answer '{command}' within 60 s")
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise Ended(f"wl_input could not do '{command}': {answer!r}")

    def close(self):
        """Ends the helper, which must end cleanly and say nothing on stderr
        (a sanitizer's report, say)."""
        self.process.stdin.close()
        check("wl_input: its exit status and stderr", self.helper.finish(10), (0, ""))

    def keys(self, *combos):
        self.send("key " + " ".join(combos))

    def type(self, text):
        self.send("type " + text)


def sway_tree():
    tree = subprocess.run(["swaymsg", "-r", "-t", "get_tree"], capture_output=True, text=True,
                          check=True)
    return json.loads(tree.stdout)


def sway_windows(node=None):
    node = node or sway_tree()
    if node.get("pid"):
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from sway_windows(child)


def label(node):
    named = node and role_and_name(node)
    if not named:
        return None
    # at-spi2-core 2.56 renamed "push button" to "button".
    return f"{named[0].replace('push button', 'button')}: {named[1]}"


class Window(Program):
    """A program under test, with its window on the accessibility bus and,
    under sway, in sway's tree."""

    def __init__(self, command, title, keyboard):
        # mutter has no tree to read the app_id from: the program's own
        # Wayland log tells it (WAYLAND_DEBUG), as in the package's test.
        super().__init__(command, title, env={**os.environ, "WAYLAND_DEBUG": "client"}
                         if not SWAY else None)
        self.keyboard = keyboard
        self.place = None
        self.app_id = None
        self.frame = self.wait("the window on the accessibility bus", lambda: self.window(title))
        if SWAY:
            self.con = self.wait("the window in sway's tree", self.find_con)
        # The keyboard is the window's once the compositor has made it active.
        self.wait("the window to become active", lambda: self.frame.get_state_set().contains(
            Atspi.StateType.ACTIVE))
        # A control may take the keyboard before the program's accessibility
        # bridge has heard of the test's listener, and its focus event is
        # then never sent. So the focus starts as the tree has it, as a
        # screen reader reads it on a window's activation.
        if self.process.pid not in focus:
            self.wait("the focused control in the tree", self.focus_from_tree)

    def settle(self, what, get, wanted, seconds=10):
        """Checks `get()` once it gives `wanted`, or at the end of the time."""
        got = super().settle(get, wanted, seconds)
        check(f"{self.title}: {what}", got, wanted)
        return got

    def focus_from_tree(self):
        node = focused(self.frame)
        named = node and role_and_name(node)
        if named and named[0] != "table cell" and self.process.pid not in focus:
            focus[self.process.pid] = node
        return self.process.pid in focus

    def find_con(self):
        return self.con_named(self.title)

    def find(self, role, name=None):
        return find(self.frame, role, name)

    def dialog(self, name):
        """The dialog so named on the accessibility bus, as the registry
        knows it now."""
        app = self.frame.get_parent()
        app.clear_cache()
        for node in children(app):
            if role_and_name(node) == ("dialog", name):
                return node
        return None

    def con_named(self, name):
        """The program's window so named in sway's tree, as a user sees it."""
        for con in sway_windows():
            if con["pid"] == self.process.pid and con.get("name") == name:
                return con
        return None

    def has_keyboard(self, name):
        """Whether the compositor gives the keyboard to the window so named:
        as sway's tree says, or under mutter as the window's toolkit tells."""
        if not SWAY:
            window = self.frame if name == self.title else self.dialog(name)
            return bool(window and window.get_state_set().contains(Atspi.StateType.ACTIVE))
        con = self.con_named(name)
        return bool(con and con.get("focused"))

    def in_field(self):
        """Waits until the keyboard is in the field, as a user sees the
        cursor there before typing."""
        self.settle("the keyboard's place before typing", lambda: label(self.focused()),
                    "text: Bet Amount")

    def focused(self):
        """The control that last took the keyboard: the table, not its
        cell. Told by focus events, as a screen reader is told: the states
        read from a tree may hold the old focus for a moment beside the new."""
        return focus.get(self.process.pid)

    def checked(self):
        return [label(node) for node, _ in walk(self.frame)
                if node.get_state_set().contains(Atspi.StateType.CHECKED)]

    def field(self):
        return self.find("text", "Bet Amount")

    def field_text(self):
        return Atspi.Text.get_text(self.field(), 0, -1)

    def settle_texts(self):
        """The texts not whole, once the window has drawn at its size."""
        steady(self, lambda: Atspi.Component.get_extents(self.frame, Atspi.CoordType.WINDOW).height)
        return broken_texts(self)

    def geometry(self):
        """The window as the user sees it, in the window's points: under
        mutter the title bar GTK draws and the content, without the
        shadows, which are GTK's too; under sway the surface sway places
        (its tree's "geometry" stays as the window first came)."""
        if SWAY:
            geometry = self.find_con()["window_rect"]
            return Rect(0, 0, geometry["width"], geometry["height"])
        boxes = [Atspi.Component.get_extents(node, Atspi.CoordType.WINDOW)
                 for node in children(self.frame)]
        left, top = min(b.x for b in boxes), min(b.y for b in boxes)
        return Rect(left, top, max(b.x + b.width for b in boxes) - left,
                    max(b.y + b.height for b in boxes) - top)

    def origin(self):
        """Where the window's point 0,0 is on the screen, in the screen's
        points. sway's tree tells. mutter tells no client its place, and
        has no tree: the window is found in the screen's pixels, alone on
        the screen then. A window stays where it was placed."""
        if SWAY:
            con = self.find_con()
            return (con["rect"]["x"] + con["window_rect"]["x"],
                    con["rect"]["y"] + con["window_rect"]["y"])
        if not self.place:
            seen = self.geometry()

            def drawn_whole():
                drawn, scale = drawn_window(self.keyboard)
                whole = drawn and [drawn.width, drawn.height] == [seen.width * scale,
                                                                   seen.height * scale]
                return whole and (drawn.x // scale - seen.x, drawn.y // scale - seen.y)
            self.place = self.wait("the window drawn whole on the screen", drawn_whole)
        return self.place

    def click(self, node):
        """A click in the middle of a control, at its place on the screen,
        as a hand aims: GTK's entry takes no click on its edge."""
        x, y = self.origin()
        box = Atspi.Component.get_extents(node, Atspi.CoordType.WINDOW)
        self.keyboard.send(f"point {x + box.x + box.width // 2} {y + box.y + box.height // 2}")
        self.keyboard.send("click")

    def close_request(self):
        """The compositor's close, as its title bar's button sends it; under
        mutter its own Alt+F4, to the window that has the keyboard."""
        if not SWAY:
            self.wait("the window to have the keyboard", lambda: self.has_keyboard(self.title))
            self.keyboard.keys("alt+F4")
            return
        subprocess.run(["swaymsg", f"[pid={self.process.pid}] kill"], check=True,
                       stdout=subprocess.DEVNULL)

    def ended(self, seconds=10):
        """The exit status, once the program has ended; what it said on
        stderr is checked then, its Wayland log aside."""
        status, said = self.finish(seconds, unshown=WAYLAND_LOG)
        logged, kept = [], []
        for line in said.splitlines(keepends=True):
            (logged if WAYLAND_LOG.match(line) else kept).append(line)
        named = [found.group(1) for found in map(APP_ID_SET.search, logged) if found]
        self.app_id = named[0] if named else None
        check(f"{self.title}: stderr lines the tests were not told of",
              stderr_faults("".join(kept)), [])
        return status


def drawn_window(keyboard):
    """The one window on mutter's screen, as its pixels show it: the box of
    light pixels, in pixels, on the dark background, or None. GTK's shadows
    are dark too, so the box is the title bar and content. Also the
    screen's scale: its pixels to a point."""
    shot = tempfile.NamedTemporaryFile(prefix="wayland-shot.", suffix=".ppm")
    keyboard.send(f"shot {shot.name}")
    data = open(shot.name, "rb").read()
    _, width, height, _ = data.split(maxsplit=4)[:4]
    width, height = int(width), int(height)
    pixels = data[len(data) - width * height * 3:]
    # A pixel is light when its green is over 180 of 255: Adwaita's window
    # is near white; mutter's background is a dark blue.
    light = bytes(1 if v > 180 else 0 for v in range(256))
    rows = []
    for y in range(height):
        green = pixels[y * width * 3 + 1:(y + 1) * width * 3:3].translate(light)
        left = green.find(1)
        if left >= 0:
            rows.append((y, left, green.rfind(1)))
    if not rows:
        return None, width // SCREEN[0]
    top, bottom = rows[0][0], rows[-1][0]
    left, right = min(r[1] for r in rows), max(r[2] for r in rows)
    return Rect(left, top, right + 1 - left, bottom + 1 - top), width // SCREEN[0]


def point_into(keyboard, window):
    """The pointer into the window, as a user's hand brings it: GTK 3 takes
    the first Alt+key for File when the pointer has never entered. mutter
    places a first window in the middle of the screen."""
    if not SWAY:
        keyboard.send(f"point {SCREEN[0] // 2 - 1} {SCREEN[1] // 2}")
        keyboard.send(f"point {SCREEN[0] // 2} {SCREEN[1] // 2}")
        return
    rect = window.con["rect"]
    keyboard.send(f"point {rect['x'] + rect['width'] // 2} {rect['y'] + rect['height'] - 20}")


def choose(keyboard, window, combo, item):
    """A menu's item by its keys, then Return. Under mutter Return waits
    until the menu shows the item and has the keyboard: a GTK menu asks
    mutter for the keyboard as it opens, with the serial of the last key it
    read, and mutter refuses it for keys already let go. A Return sent with
    the Alt+key could let them go first. The menu shows before mutter has
    granted it the keyboard; the window has the keyboard no more once it
    has. sway takes the two keys at once."""
    if SWAY:
        keyboard.keys(combo, "Return")
        return
    keyboard.keys(combo)

    def menu_has_keyboard():
        node = window.find("menu item", item)
        return (node and node.get_state_set().contains(Atspi.StateType.SHOWING)
                and not window.has_keyboard(window.title))
    window.wait(f"the menu with {item}, with the keyboard", menu_has_keyboard)
    keyboard.keys("Return")


# The cases: each takes the keyboard and a window, and checks what a user
# sees. Each runs on the native window first, then on the program.

def typing(keyboard, window):
    """Keys typed the moment the window is there land in the field; a key
    the field refuses leaves it as it was."""
    window.settle("the keyboard's place at start", lambda: label(window.focused()),
                  "text: Bet Amount")
    keyboard.type("100x5")
    window.settle("the field after 100x5", window.field_text, "1005")
    keyboard.keys("BackSpace")
    window.settle("the field after BackSpace", window.field_text, "100")


def tab_order(keyboard, window):
    """Tab and Shift+Tab walk the controls in reading order; the arrow keys
    choose among the radio buttons."""
    window.settle("the keyboard's place at start", lambda: label(window.focused()),
                  "text: Bet Amount")
    walked = []
    for combo in ["Tab"] * 5 + ["shift+Tab"] * 5:
        before = label(window.focused())
        keyboard.keys(combo)
        walked.append(window.wait(f"the keyboard to move on {combo}",
                                  lambda: (lambda now: now if now != before else None)(
                                      label(window.focused()))))
    check(f"{window.title}: Tab ×5, then Shift+Tab ×5", walked,
          ["table: Propability of completing", "button: Quillmark",
           "radio button: Turn or River", "radio button: River", "radio button: Turn",
           "radio button: River", "radio button: Turn or River", "button: Quillmark",
           "table: Propability of completing", "text: Bet Amount"])
    keyboard.keys("shift+Tab")
    window.settle("the keyboard's place after Shift+Tab", lambda: label(window.focused()),
                  "radio button: Turn")
    for key, radio in (("Down", "River"), ("Down", "Turn or River"), ("Up", "River")):
        keyboard.keys(key)
        window.settle(f"the radio chosen by {key}", window.checked, [f"radio button: {radio}"])


def whole_list(keyboard, window, wanted):
    """The list read whole through AT-SPI, as a screen reader reads it."""
    window.in_field()
    keyboard.type("100")
    keyboard.keys("shift+Tab")
    window.settle("the keyboard's place after Shift+Tab", lambda: label(window.focused()),
                  "radio button: Turn")
    keyboard.keys("Down")
    window.settle("the radio chosen by Down", window.checked, ["radio button: River"])
    table = window.find("table", TABLE_NAME)
    window.settle("the list's rows", lambda: Atspi.Table.get_n_rows(table), 20)
    check(f"{window.title}: the headings", headings(table), wanted["headings"])
    check(f"{window.title}: the rows for a bet of 100 on the river", rows(table),
          wanted["rows"])


def help_dialog(keyboard, window):
    """Help from its menu: modal, closed with Escape after a click behind it,
    and the keyboard back in the field. A click on the field first takes
    the keyboard there from the list: the click lands where the test means.
    The click behind waits for what a user sees first: the dialog on
    screen, with the keyboard."""
    window.in_field()
    keyboard.keys("Tab")
    window.settle("the keyboard's place after Tab", lambda: label(window.focused()),
                  "table: Propability of completing")
    window.click(window.field())
    window.settle("the keyboard's place after a click on the field",
                  lambda: label(window.focused()), "text: Bet Amount")
    choose(keyboard, window, "alt+h", "Help")
    dialog = window.wait("the Help dialog", lambda: window.dialog("Help"))
    check(f"{window.title}: the dialog is modal",
          dialog.get_state_set().contains(Atspi.StateType.MODAL), True)
    window.wait("the Help dialog on screen with the keyboard",
                lambda: window.has_keyboard("Help"))
    # A click on the field behind reaches nothing while the dialog is up.
    # sway gives the keyboard to the window clicked, and keys still go to
    # the dialog. The helper's answer comes once the compositor has taken
    # the click.
    window.click(window.field())
    window.wait("the keyboard in the window or its dialog after the click",
                lambda: window.has_keyboard(window.title) or window.has_keyboard("Help"))
    keyboard.type("7")
    keyboard.keys("Escape")
    window.wait("the Help dialog to close",
                lambda: (not SWAY or window.con_named("Help") is None)
                and window.dialog("Help") is None)
    # The field is read once the dialog has gone: the 7 came before Escape.
    check(f"{window.title}: the field behind the dialog after a click and 7",
          window.field_text(), "")
    window.settle("the keyboard's place after Escape", lambda: label(window.focused()),
                  "text: Bet Amount")
    keyboard.type("9")
    window.settle("the field after 9", window.field_text, "9")


# How each clipboard owner answers, what is typed after its Ctrl+V, and
# what the field then shows, in turn.
OWNERS = [
    ("now 100", "", [("after a paste answered at once", "100")]),
    ("after 1500 20", "5", [("while the owner is slow", "5"), ("once the owner answered", "520")]),
    ("never", "30", [("while the owner never answers", "30")]),
]


def paste(keyboard, window):
    """Ctrl+V from an owner that answers at once, late or never."""
    window.in_field()
    for owner, typed, shown in OWNERS:
        keyboard.keys("ctrl+a", "BackSpace")
        keyboard.send(f"copy {owner}")
        keyboard.keys("ctrl+v")
        if typed:
            keyboard.type(typed)
        for when, text in shown:
            window.settle(f"the field {when}", window.field_text, text)


def broken_texts(window):
    """The texts not shown whole: each character of a shown text inside its
    control, and the control inside the window."""
    frame = Atspi.Component.get_extents(window.frame, Atspi.CoordType.WINDOW)
    broken = []
    for node, _ in walk(window.frame):
        states = node.get_state_set()
        # The list's cells are the program's own drawing, checked in-process.
        if "Text" not in node.get_interfaces() or node.get_role_name() == "table cell" or \
                not states.contains(Atspi.StateType.SHOWING):
            continue
        count = Atspi.Text.get_character_count(node)
        box = Atspi.Component.get_extents(node, Atspi.CoordType.WINDOW)
        if box.x < 0 or box.y < 0 or box.x + box.width > frame.width or \
                box.y + box.height > frame.height:
            broken.append(f"{label(node)} outside the window")
        for i in range(count):
            c = Atspi.Text.get_character_extents(node, i, Atspi.CoordType.WINDOW)
            if c.width and (c.x < box.x or c.y < box.y or c.x + c.width > box.x + box.width or
                            c.y + c.height > box.y + box.height):
                broken.append(f"{label(node)}: character {i} cut")
                break
    return broken


def frame_size(window, factor):
    """The frame's outer size, title bar included, at a text scale: the
    program's, as it is on X11 inside a window manager's frame."""
    wanted = [int(side * factor + 0.5) for side in FRAME_SIZE]
    window.settle(f"the frame's size at {factor}", lambda: list(window.geometry()[2:]), wanted)


def text_height(window):
    """The height of the field's first character: it grows with the text."""
    return Atspi.Text.get_character_extents(window.field(), 0, Atspi.CoordType.WINDOW).height


def gsettings_text_scale(factor):
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "text-scaling-factor",
                    str(factor)], check=True)


def steady(window, get, runs=3):
    """What `get()` gives once it has given the same `runs` times running."""
    last, same = None, 0

    def unchanged():
        nonlocal last, same
        now = get()
        same = same + 1 if now == last else 1
        last = now
        return same >= runs
    window.wait("the window to settle", unchanged)
    return last


def text_scale(keyboard, window):
    """Text at 1.25 from the start, then 1.5 from GNOME's setting while the
    window is open: every text whole, the calculator still working."""
    window.in_field()
    keyboard.type("100")
    window.settle("the field at 1.25", window.field_text, "100")
    # GTK reads the setting just after the window shows.
    at_start = steady(window, lambda: text_height(window), runs=20)
    check(f"{window.title}: texts cut at 1.25", broken_texts(window), [])
    if window.title == "Dad Avov":
        frame_size(window, 1.25)
    gsettings_text_scale(1.5)
    window.wait("the texts to grow at 1.5", lambda: text_height(window) > at_start)
    grown = steady(window, lambda: text_height(window), runs=20)
    check(f"{window.title}: texts cut at 1.5", broken_texts(window), [])
    if window.title == "Dad Avov":
        frame_size(window, 1.5)
    # From 1.25 the text grows by a fifth; from 1 it would grow by half.
    check(f"{window.title}: 1.25 held from the start (growth to 1.5 near 1.2)",
          1.1 <= grown / at_start <= 1.3, True)
    keyboard.keys("BackSpace")
    window.settle("the field at 1.5 after BackSpace", window.field_text, "10")


def drawn_size(window):
    """The window's size in the screen's pixels, and the size in points it
    is drawn for: under sway what grim takes of sway's rectangle, under
    mutter the window found in the screen's pixels."""
    if not SWAY:
        seen = window.geometry()

        def found():
            drawn, _ = drawn_window(window.keyboard)
            return drawn and [drawn.width, drawn.height]
        return found, [seen.width, seen.height]
    rect = window.con["rect"]

    def grim():
        shot = tempfile.NamedTemporaryFile(prefix="wayland-shot.", suffix=".ppm")
        subprocess.run(["grim", "-t", "ppm", "-g",
                        f"{rect['x']},{rect['y']} {rect['width']}x{rect['height']}", shot.name],
                       check=True)
        header = open(shot.name, "rb").read(32).split()
        return [int(header[1]), int(header[2])]
    return grim, [rect["width"], rect["height"]]


def output_scale(keyboard, window):
    """On an output of scale 2: every text whole, the window drawn at twice
    its size in pixels, and the keyboard still in the field."""
    check(f"{window.title}: texts cut", window.settle_texts(), [])
    pixels, points = drawn_size(window)
    window.settle("the window's pixels", pixels, [points[0] * 2, points[1] * 2])
    if window.title == "Dad Avov":
        # The output's scale is the compositor's to apply, not the layout's.
        frame_size(window, 1)
    window.in_field()
    keyboard.type("100")
    window.settle("the field at scale 2", window.field_text, "100")


def exit_by_menu(keyboard, window):
    """File > Exit ends the program."""
    point_into(keyboard, window)
    choose(keyboard, window, "alt+f", "Exit")


def exit_by_close(keyboard, window):
    """The compositor's close request ends the program."""
    window.close_request()


CASES = {
    "typing": typing,
    "tab-order": tab_order,
    "list": whole_list,
    "help": help_dialog,
    "paste": paste,
    "exit-menu": exit_by_menu,
    "exit-close": exit_by_close,
    "text-scale": text_scale,
    "output-scale": output_scale,
}


def run(case, keyboard, command, title, wanted):
    print(f"--- {case} on {title}")
    if case == "text-scale":
        gsettings_text_scale(1.25)
    window = Window(command, title, keyboard)
    try:
        if case == "list":
            whole_list(keyboard, window, wanted)
        else:
            CASES[case](keyboard, window)
        if not case.startswith("exit"):
            window.close_request()
        check(f"{title}: exit status", window.ended(), 0)
    except Ended as error:
        failures.append(f"{title}: {error}")
        window.ended(0)
    return window


def main():
    case, program, reference, helper, expected_rows = sys.argv[1:6]
    start_bus()
    listener = Atspi.EventListener.new(focus_moved)
    listener.register("object:state-changed:focused")
    wanted = {"headings": expected(expected_rows, "headings")[0],
              "rows": expected(expected_rows, "100", "river")}
    keyboard = Keyboard(helper)
    run(case, keyboard, [reference, expected_rows, "--calculator"], "Reference", wanted)
    native_failed = bool(failures)
    program_window = run(case, keyboard, [program], "Dad Avov", wanted)
    keyboard.close()
    if native_failed:
        failures.insert(0, "the native window failed too: the compositor or toolkit, "
                        "not the program")
    check("the program's app_id", program_window.con.get("app_id") if SWAY
          else program_window.app_id, APP_ID)
    verdict(f"wayland {case}: the program does what the native window does")


main()
