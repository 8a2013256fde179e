#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""The keyboard, pointer and clipboard of a user at GNOME's compositor,
mutter, for the tests in gnome_session.sh. It speaks wl_input's language,
so a test drives either compositor alike.

Keys and the pointer go through mutter's RemoteDesktop API, in one session
held for the helper's whole life: the session ends with its D-Bus
connection. The pointer moves to a place on the screen through a ScreenCast
stream of the monitor, as mutter asks for absolute motion; the stream needs
PipeWire, which gnome_session.sh runs. The clipboard is the session's
own, through the same API: mutter asks it for the text when a program
pastes.

    mutter_input.py

Prints "ready" once the session has started, then takes commands on stdin,
one a line, and answers each with "ok" once mutter has taken it:
    key COMBO...       keys such as 1 Tab shift+Tab alt+h ctrl+v Escape
    type TEXT          each character's key, shifted where the layout wants
    point X Y          the pointer to X,Y
    click              the left button
    shot FILE          the monitor's pixels into FILE, a PPM
    copy now TEXT | copy after MS TEXT | copy never
"""

import os
import sys

import gi
gi.require_version("Gdk", "3.0")
gi.require_version("Gst", "1.0")
gi.require_version("GstVideo", "1.0")
from gi.repository import Gdk, Gio, GLib, Gst, GstVideo  # noqa: E402

BUS = "org.gnome.Mutter.RemoteDesktop"
CAST = "org.gnome.Mutter.ScreenCast"
MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L", "super": "Super_L"}
BTN_LEFT = 0x110


def until(done, why, seconds=30):
    """Runs the main loop until `done()` holds; RuntimeError(why) after
    `seconds`. A timer wakes the loop to look at the clock."""
    deadline = GLib.get_monotonic_time() + seconds * 1000000
    timer = GLib.timeout_add(100, lambda: True)
    try:
        while not done():
            if GLib.get_monotonic_time() >= deadline:
                raise RuntimeError(why)
            GLib.MainContext.default().iteration(True)
    finally:
        GLib.source_remove(timer)


class Mutter:
    def __init__(self):
        self.down = []
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        (self.session,) = self.call(BUS, "/org/gnome/Mutter/RemoteDesktop", BUS,
                                    "CreateSession", None, "(o)")
        session_id = self.property(self.session, BUS + ".Session", "SessionId")
        (cast,) = self.call(CAST, "/org/gnome/Mutter/ScreenCast", CAST, "CreateSession",
                            GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                      GLib.Variant("s", session_id)},)),
                            "(o)")
        monitor = self.monitor()
        (self.stream,) = self.call(CAST, cast, CAST + ".Session", "RecordMonitor",
                                   GLib.Variant("(sa{sv})", (monitor, {})), "(o)")
        added = []
        self.bus.signal_subscribe(CAST, CAST + ".Stream", "PipeWireStreamAdded", self.stream,
                                  None, Gio.DBusSignalFlags.NONE,
                                  lambda *args: added.append(args[-1].unpack()[0]))
        self.remote("Start")
        # Absolute motion is refused until the stream is there.
        until(lambda: added, "the monitor's ScreenCast stream never started")
        self.read_screen(added[0])
        self.make_devices()

    def make_devices(self):
        """mutter makes the session's keyboard and pointer at their first
        event, and only then gives the seat a keyboard: a program's first
        key would be lost while its toolkit binds it. So both are made now,
        with a Shift and a move, before any program starts, and this
        helper's own Wayland connection sees them come."""
        Gdk.init([])
        seat = Gdk.Display.get_default().get_default_seat()
        self.stroke(Gdk.KEY_Shift_L)
        self.release()
        self.point(0, 0)
        until(lambda: seat.get_slaves(Gdk.SeatCapabilities.KEYBOARD) and
              seat.get_slaves(Gdk.SeatCapabilities.POINTER),
              "the seat never got the session's keyboard and pointer")

    def call(self, name, path, interface, method, args=None, reply=None):
        return self.bus.call_sync(name, path, interface, method, args,
                                  GLib.VariantType(reply) if reply else None,
                                  Gio.DBusCallFlags.NONE, -1, None).unpack()

    def property(self, path, interface, name):
        return self.call(BUS, path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (interface, name)), "(v)")[0]

    def monitor(self):
        """The connector of the first monitor, the virtual one."""
        state = self.call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                          "org.gnome.Mutter.DisplayConfig", "GetCurrentState")
        return state[1][0][0][0]

    def remote(self, method, signature=None, *args):
        self.call(BUS, self.session, BUS + ".Session", method,
                  GLib.Variant(signature, args) if signature else None)

    def keysym(self, keysym, pressed):
        self.remote("NotifyKeyboardKeysym", "(ub)", keysym, pressed)

    def stroke(self, keysym, held=()):
        """A stroke's keys stay down until the next stroke, as a hand lifts
        them only as it moves on. A GTK menu opened by Alt+key asks mutter
        for the keyboard with the serial of the last key event it read;
        mutter grants it only for a key still down or the last one let
        go. Keys let go at once could both come after that serial before
        mutter hears GTK ask, and the menu would close as it opened."""
        self.release()
        self.down = [Gdk.keyval_from_name(MODIFIERS.get(name, name)) for name in held] + [keysym]
        for key in self.down:
            self.keysym(key, True)

    def release(self):
        for key in reversed(self.down):
            self.keysym(key, False)
        self.down = []

    def combo(self, combo):
        *held, key = combo.split("+") if combo != "+" else ["+"]
        keysym = Gdk.keyval_from_name(key)
        if keysym in (0, Gdk.KEY_VoidSymbol):
            raise ValueError(f"no key named {key}")
        self.stroke(keysym, held)

    def point(self, x, y):
        self.remote("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))

    def read_screen(self, node):
        """One reader of the stream for the helper's whole life, through
        GStreamer, keeping a copy of the last frame: mutter sends one as the
        reader starts and one after each change on the screen. A reader
        made for each look waited at times for a first frame that never
        came, and then could not be stopped. The copy gives each of the
        stream's few buffers back at once, for mutter to draw into."""
        Gst.init(None)
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={node} ! video/x-raw,format={{BGRx,BGRA}} ! "
            "appsink name=sink emit-signals=true max-buffers=1 drop=true sync=false")
        self.last = None

        def keep(sink):
            sample = sink.emit("pull-sample")
            info = GstVideo.VideoInfo.new_from_caps(sample.get_caps())
            buffer = sample.get_buffer()
            ok, frame = buffer.map(Gst.MapFlags.READ)
            if ok:
                self.last = info.width, info.height, info.stride[0], bytes(frame.data)
                buffer.unmap(frame)
            return Gst.FlowReturn.OK
        self.pipeline.get_by_name("sink").connect("new-sample", keep)
        self.pipeline.set_state(Gst.State.PLAYING)
        until(lambda: self.last, "the monitor's stream gave no first frame")

    def shot(self, path):
        """The screen as the stream's last frame shows it, into a PPM file."""
        width, height, stride, data = self.last
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = data[y * stride:y * stride + width * 4]
            out = y * width * 3
            # BGRx or BGRA: blue, green, red, then a byte not read.
            rgb[out:out + width * 3:3] = row[2::4]
            rgb[out + 1:out + width * 3:3] = row[1::4]
            rgb[out + 2:out + width * 3:3] = row[0::4]
        with open(path, "wb") as out:
            out.write(f"P6 {width} {height} 255\n".encode())
            out.write(rgb)

    def click(self):
        for pressed in (True, False):
            self.remote("NotifyPointerButton", "(ib)", BTN_LEFT, pressed)


class Clipboard:
    """The session owns the clipboard, as a program does after a copy, through
    mutter's RemoteDesktop clipboard: mutter asks for the text when a
    program pastes, and the answer comes at once, after a delay, or never."""

    MIME_TYPES = ["text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"]

    def __init__(self, mutter):
        self.mutter, self.text, self.delay = mutter, "", 0
        mutter.remote("EnableClipboard", "(a{sv})", {})
        mutter.bus.signal_subscribe(BUS, BUS + ".Session", "SelectionTransfer", mutter.session,
                                    None, Gio.DBusSignalFlags.NONE, self.asked)

    def copy(self, how, words):
        if how == "now":
            self.delay, self.text = 0, " ".join(words)
        elif how == "after":
            self.delay, self.text = int(words[0]), " ".join(words[1:])
        elif how == "never":
            self.delay, self.text = -1, ""
        else:
            raise ValueError(f"no copy {how}")
        self.mutter.remote("SetSelection", "(a{sv})",
                           {"mime-types": GLib.Variant("as", self.MIME_TYPES)})

    def asked(self, _bus, _sender, _path, _interface, _signal, args):
        _mime_type, serial = args.unpack()
        if self.delay >= 0:
            text = self.text
            GLib.timeout_add(self.delay, lambda: self.answer(serial, text))

    def answer(self, serial, text):
        reply, fds = self.mutter.bus.call_with_unix_fd_list_sync(
            BUS, self.mutter.session, BUS + ".Session", "SelectionWrite",
            GLib.Variant("(u)", (serial,)), GLib.VariantType("(h)"), Gio.DBusCallFlags.NONE,
            -1, None, None)
        fd = fds.get(reply.unpack()[0])
        with os.fdopen(fd, "wb") as out:
            out.write(text.encode())
        self.mutter.remote("SelectionWriteDone", "(ub)", serial, True)
        return False


def run(mutter, clipboard, line):
    verb, _, rest = line.partition(" ")
    if verb == "key":
        for combo in rest.split():
            mutter.combo(combo)
    elif verb == "type":
        for char in rest:
            mutter.stroke(Gdk.unicode_to_keyval(ord(char)))
    elif verb == "point":
        mutter.point(*map(int, rest.split()))
    elif verb == "shot":
        mutter.shot(rest)
    elif verb == "click":
        mutter.release()
        mutter.click()
    elif verb == "copy":
        how, *words = rest.split(" ")
        clipboard.copy(how, words)
    else:
        raise ValueError(f"no command {verb}")


def main():
    mutter = Mutter()
    clipboard = Clipboard(mutter)
    loop = GLib.MainLoop()

    def command(stream, _condition):
        line = stream.readline()
        if not line:
            loop.quit()
            return False
        try:
            run(mutter, clipboard, line.rstrip("\n"))
            print("ok", flush=True)
        except (ValueError, GLib.Error) as error:
            print(f"failed: {error}", flush=True)
        return True

    print("ready", flush=True)
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    try:
        loop.run()
    finally:
        mutter.release()
        mutter.pipeline.set_state(Gst.State.NULL)


main()
