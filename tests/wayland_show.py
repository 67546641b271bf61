#!/usr/bin/python3
"""Runs the show of a program under Wayland through its accessibility interface (there is no
seat to type with): both names set, six traits ticked, the button pressed. Then, from the
client's protocol log, checks that frames kept reaching the compositor up to the hint.

Usage: wayland_show.py PROTOCOL_LOG
"""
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
# "[1234567.890]  -> wl_surface@20.attach(wl_buffer@35, 0, 0)": a new frame handed over.
frames = [float(m.group(1)) for m in
          re.finditer(r"^\[\s*(\d+\.\d+)\]\s+-> wl_surface@\d+\.attach\(wl_buffer@", show, re.M)]
if len(frames) < FEWEST_FRAMES:
    fail(f"{len(frames)} frames from the press to the hint")
gap = max(b - a for a, b in zip(frames, frames[1:]))
if gap > LONGEST_GAP_MS:
    fail(f"no frame for {gap:.0f} ms during the show ({len(frames)} frames)")
print(f"{len(frames)} frames from the press to the hint, {gap:.0f} ms apart at most")
