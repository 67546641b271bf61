#!/usr/bin/env python3
"""Stands between one Wayland client and the compositor, passing everything through, and asks
a window to close as the compositor does (xdg_toplevel.close) once a toplevel id is written to
the control file.

Usage: wayland_close.py LISTEN_SOCKET COMPOSITOR_SOCKET CONTROL_FILE
"""
import array
import os
import select
import socket
import struct
import sys

MAX_FDS = 28  # what libwayland sends with one message at most
XDG_TOPLEVEL_CLOSE = 1  # event opcode


def relay(source, target, pending, whole_messages):
    """Moves what source has sent on to target, with its file descriptors; with whole_messages,
    holds back the start of a message until its end has come. Returns what is held back, or
    None once source has closed."""
    fds = array.array("i")
    data, ancdata, _, _ = source.recvmsg(65536, socket.CMSG_LEN(MAX_FDS * fds.itemsize))
    if not data:
        return None
    for level, kind, payload in ancdata:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
    pending += data
    ready = len(pending)
    if whole_messages:
        # Each message starts with its object id and a word holding its size in the high half.
        ready = 0
        while ready + 8 <= len(pending):
            size = struct.unpack_from("=I", pending, ready + 4)[0] >> 16
            if size < 8 or ready + size > len(pending):
                break
            ready += size
    ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, fds.tobytes())] if fds else []
    if ready or ancillary:
        target.sendmsg([pending[:ready]], ancillary)
    for fd in fds:
        os.close(fd)
    return pending[ready:]


listen_path, compositor_path, control_path = sys.argv[1:]
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(listen_path)
listener.listen(1)
client, _ = listener.accept()
compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
compositor.connect(compositor_path)

held = {client: b"", compositor: b""}
while True:
    ready, _, _ = select.select([client, compositor], [], [], 0.05)
    for source in ready:
        target = compositor if source is client else client
        rest = relay(source, target, held[source], whole_messages=source is compositor)
        if rest is None:
            sys.exit(0)
        held[source] = rest
    # Only whole messages have gone to the client, so an event fits in here.
    if os.path.exists(control_path):
        with open(control_path) as control:
            toplevel = int(control.read())
        os.remove(control_path)
        client.sendall(struct.pack("=II", toplevel, (8 << 16) | XDG_TOPLEVEL_CLOSE))
