#!/usr/bin/python3
"""Runs the show of a program under Wayland through its accessibility interface (there is no
seat to type with): both names set, six traits ticked, the button pressed. Then, from the
client's protocol log, checks that frames kept reaching the compositor up to the hint, and
never more of them than the compositor said it had shown.

Usage: wayland_show.py PROTOCOL_LOG
"""
import collections
import re
import sys
import time

import pyatspi

log_path = sys.argv[1]
LONGEST_GAP_MS = 1000  # the title alone changes every 210 ms; the bars every frame
FEWEST_FRAMES = 10


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def messages(log):
    """Each message of a client's protocol log: its time in ms, whether the client sent it,
    the object's interface and id, the message's name and its arguments. libwayland 1.21
    writes "[1234567.890]  -> wl_surface@20.attach(wl_buffer@35, 0, 0)" for a request and
    "[1234567.890] wl_callback@24.done(1234)" for an event; later releases may name the
    queue in braces after the time and write "#" for "@"."""
    line = re.compile(
        r"^\[\s*(\d+\.\d+)\]\s+(?:\{[^}]*\}\s+)?(->\s+)?(\w+)[@#](\d+)\.(\w+)\((.*)\)", re.M)
    for m in line.finditer(log):
        yield float(m.group(1)), bool(m.group(2)), m.group(3), m.group(4), m.group(5), m.group(6)


def frames_and_shown(log):
    """For the surface that handed over the most frames (the window's, not a decoration's):
    the times of its frames, and how many of the frames it asked to hear about the
    compositor said it had shown (its frame callbacks done)."""
    frames = collections.defaultdict(list)
    awaited = {}
    shown = collections.Counter()
    for ms, sent, interface, object_id, name, arguments in messages(log):
        if sent and interface == "wl_surface" and name == "attach" \
                and arguments.startswith("wl_buffer"):
            frames[object_id].append(ms)
        elif sent and interface == "wl_surface" and name == "frame":
            awaited[re.search(r"wl_callback[@#](\d+)", arguments).group(1)] = object_id
        elif not sent and interface == "wl_callback" and name == "done" and object_id in awaited:
            shown[awaited.pop(object_id)] += 1
    surface = max(frames, key=lambda s: len(frames[s]), default=None)
    return frames[surface], shown[surface]


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda node: node.getRole() == role and (name is None or node.name == name))


def wait_for(what, condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    fail(f"waited in vain for {what}")


def questionnaire():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "Пароскоп":
                return window
    return None


window = wait_for("the questionnaire on the accessibility bus", questionnaire)
for box, name in (("Его имя", "Вася"), ("Её имя", "Маша")):
    find(window, pyatspi.ROLE_TEXT, box).queryEditableText().setTextContents(name)
boxes = pyatspi.findAllDescendants(window, lambda node: node.getRole() == pyatspi.ROLE_CHECK_BOX)
for box in boxes[:6]:
    box.queryAction().doAction(0)
hint = find(window, pyatspi.ROLE_NOTIFICATION, "Нажми ещё раз кнопку =)")
if hint is None:
    fail("no hint in the window")

with open(log_path, "rb") as log:
    log.seek(0, 2)
    pressed_at = log.tell()
find(window, pyatspi.ROLE_PUSH_BUTTON, "Продолжаем, да )").queryAction().doAction(0)
wait_for("the hint", lambda: hint.getState().contains(pyatspi.STATE_SHOWING))
time.sleep(0.5)  # the hint's own frame

with open(log_path, "rb") as log:
    log.seek(pressed_at)
    show = log.read().decode("utf-8", "replace")
frames, shown = frames_and_shown(show)
if len(frames) < FEWEST_FRAMES:
    fail(f"{len(frames)} frames from the press to the hint")
gap = max(b - a for a, b in zip(frames, frames[1:]))
if gap > LONGEST_GAP_MS:
    fail(f"no frame for {gap:.0f} ms during the show ({len(frames)} frames)")
# Each frame waits for the compositor to have shown the one before; only the first after
# the press may find it ready already.
if len(frames) > shown + 1:
    fail(f"{len(frames)} frames handed over from the press to the hint, {shown} shown")
print(f"{len(frames)} frames from the press to the hint, {shown} shown, "
      f"{gap:.0f} ms apart at most")
