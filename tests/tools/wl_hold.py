#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""A Wayland socket of its own in front of the compositor's, passing every
client's bytes and file descriptors both ways, unread. What the compositor
sends a client can be held, and then let go in one piece, so a screen
reader hears a key before the program does.

    wl_hold.py SOCKET CONTROL

SOCKET is the socket's name in $XDG_RUNTIME_DIR, for WAYLAND_DISPLAY.
CONTROL is a FIFO of commands, one a line, each answered on stdout:
    hold PID       keep what the compositor sends PID's connections
    release PID    send it all, in order, and pass on again
"""

import array
import os
import selectors
import socket
import struct
import sys

FDS = socket.CMSG_SPACE(28 * array.array("i").itemsize)


def peer_pid(sock):
    creds = sock.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i"))
    return struct.unpack("3i", creds)[0]


class Pipe:
    """One direction of one client's connection."""

    def __init__(self, source, target, pid, held):
        self.source, self.target, self.pid, self.held = source, target, pid, held
        self.waiting = []

    def read(self):
        data, ancillary, _, _ = self.source.recvmsg(65536, FDS)
        if not data:
            return False
        fds = array.array("i")
        for level, kind, body in ancillary:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                fds.frombytes(body[:len(body) - len(body) % fds.itemsize])
        self.waiting.append((data, list(fds)))
        if not self.held(self.pid):
            self.flush()
        return True

    def flush(self):
        """Sends what waits, in order: the descriptors go with the first
        byte of the data they came with, as libwayland wants them no later."""
        for data, fds in self.waiting:
            ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds \
                else []
            sent = self.target.sendmsg([data], ancillary)
            while sent < len(data):
                sent += self.target.send(data[sent:])
            for fd in fds:
                os.close(fd)
        self.waiting = []


def main():
    runtime = os.environ["XDG_RUNTIME_DIR"]
    name, control = sys.argv[1:3]
    compositor = os.path.join(runtime, os.environ["WAYLAND_DISPLAY"])
    path = os.path.join(runtime, name)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(16)
    held, pipes = set(), []
    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ, "accept")
    commands = open(control, "r")
    selector.register(commands, selectors.EVENT_READ, "control")
    print("ready", flush=True)
    while True:
        for key, _ in selector.select():
            if key.data == "accept":
                client, _ = listener.accept()
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.connect(compositor)
                pid = peer_pid(client)
                down = Pipe(server, client, pid, lambda p: p in held)
                up = Pipe(client, server, pid, lambda p: False)
                pipes.append(down)
                selector.register(server, selectors.EVENT_READ, down)
                selector.register(client, selectors.EVENT_READ, up)
            elif key.data == "control":
                line = commands.readline()
                if not line:
                    return
                verb, pid = line.split()
                if verb == "hold":
                    held.add(int(pid))
                else:
                    held.discard(int(pid))
                    for pipe in pipes:
                        if pipe.pid == int(pid):
                            pipe.flush()
                print("ok", flush=True)
            else:
                pipe = key.data
                try:
                    alive = pipe.read()
                except OSError:
                    alive = False
                if not alive:
                    # One side gone: the connection ends both ways.
                    pipes[:] = [other for other in pipes if other.source is not pipe.target and
                                other.source is not pipe.source]
                    for sock in (pipe.source, pipe.target):
                        try:
                            selector.unregister(sock)
                        except (KeyError, ValueError):
                            pass
                        sock.close()


main()
