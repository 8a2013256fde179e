#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Dad Avov authors
#
# SPDX-License-Identifier: MIT

"""A program's start-up and memory on the running sway: milliseconds from
its start to its window's map (sway's "new" window event), then, 3 s
later, its memory in KiB as bench/memory.sh reads it.
    wayland_start.py PROGRAM      prints "MS RSS USS CLEAN DIRTY"
"""

import json
import os
import socket
import struct
import subprocess
import sys
import time

MAGIC = b"i3-ipc"
SUBSCRIBE = 2


def message(ipc, kind, payload=b""):
    ipc.sendall(MAGIC + struct.pack("=II", len(payload), kind) + payload)


def reply(ipc):
    head = b""
    while len(head) < 14:
        head += ipc.recv(14 - len(head))
    length, kind = struct.unpack("=II", head[6:])
    body = b""
    while len(body) < length:
        body += ipc.recv(length - len(body))
    return kind, json.loads(body)


def smaps(pid):
    memory = os.path.join(os.path.dirname(os.path.abspath(__file__)), "memory.sh")
    return subprocess.run([memory, str(pid)], check=True, capture_output=True,
                          text=True).stdout.split()


def main():
    program = sys.argv[1]
    ipc = socket.socket(socket.AF_UNIX)
    ipc.connect(os.environ["SWAYSOCK"])
    ipc.settimeout(30)
    # Subscribed before the start, so the map cannot come first.
    message(ipc, SUBSCRIBE, b'["window"]')
    if not reply(ipc)[1].get("success"):
        sys.exit("wayland_start: sway refused the subscription")
    started = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        _, event = reply(ipc)
        if event.get("change") == "new" and event["container"].get("pid") == process.pid:
            break
    mapped = time.monotonic()
    time.sleep(3)
    memory = smaps(process.pid)
    process.terminate()
    process.wait()
    print(round((mapped - started) * 1000), *memory)


main()
