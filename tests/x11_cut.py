#!/usr/bin/env python3
"""Stands between one X11 client and the X server as a display of its own, passing everything
through, and on SIGUSR1 stops taking what the client writes: its end of the connection is shut
for reading, while the connection itself stays open. The client's next write then meets a peer
that is gone (EPIPE), with nothing to read first that would tell it so.

Usage: x11_cut.py SERVER_DISPLAY_NUMBER; prints its own display number once it listens.
"""
import os
import select
import signal
import socket
import sys


def take_display():
    """A display number taken as an X server takes one, so that no server starting meanwhile
    takes it too: its lock file, and the socket that clients try first on Linux."""
    for number in range(100, 1000):
        lock = "/tmp/.X%d-lock" % number
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            listener.bind("\0/tmp/.X11-unix/X%d" % number)
        except OSError:
            os.remove(lock)
            continue
        return number, lock, listener
    sys.exit("no free display number")


def relay(listener, server_path):
    client, _ = listener.accept()
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.connect(server_path)
    cut = False

    def stop_reading(*_):
        nonlocal cut
        cut = True
        client.shutdown(socket.SHUT_RD)

    signal.signal(signal.SIGUSR1, stop_reading)
    sources = [client, server]
    while True:
        for source in select.select(sources, [], [])[0]:
            data = source.recv(65536)
            if source is client and cut:
                # What was written before the cut is dropped, which frees the client's buffer
                # for its next write; once that is read, the end reads as closed.
                if not data:
                    sources.remove(client)
            elif not data:
                return
            else:
                (server if source is client else client).sendall(data)


number, lock, listener = take_display()
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
try:
    listener.listen(1)
    print(number, flush=True)
    relay(listener, "/tmp/.X11-unix/X" + sys.argv[1])
finally:
    os.remove(lock)
