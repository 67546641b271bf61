#!/usr/bin/python3
"""A whole run of the real page on a phone's screen, by taps and the phone's keyboard.

An engine (Chromium unless named) as a phone held upright (390 × 844 CSS pixels, 3 device
pixels to one, touch; WebKit as near as its window goes, docs/web.md): the first paint
(printed for the figures, not judged: a busy machine is no slow page), the questionnaire
whole on the screen in its narrow arrangement, the names message box and its OK, both names
committed as an on-screen keyboard commits them (the one-line rule and the length limit
holding), every control on the screen at its design size, six traits ticked by taps on their
boxes and captions, both presses, the result window, «Копировать» at a long press on the
score, and the page after the result window is closed. The phone is turned with a box open
and with the result open (the questionnaire is hidden by then), and everything stays whole.
Where an engine takes no committed text, the names are typed key by key; where its menu's
«Копировать» reaches no clipboard, the long press is left out.
Screenshots of every state are left in the given folder.

usage: phone_run.py DIST_FOLDER SCREENSHOT_FOLDER [chromium|firefox|webkit]
"""
import os
import re
import sys
import time

from PIL import Image

from engines import wait
from page_run import check, open_page, play, windows_in

UPRIGHT = (390, 844)
TURNED = (844, 390)
DEVICE_PIXELS = 3
BORDER = 4  # the frame Qt's web platform draws around a window's client area
TWIPS_PER_PIXEL = 15

# The upright arrangement's client area, and where its panels are in it, in twips.
CLIENT = (5610, 11070)
HIS_PANEL = (60 + 60, 960 + 60)
HER_PANEL = (60 + 2775, 960 + 60)
THIRD_PANEL = (60 + 1417, 960 + 4935)


def inside(panel, x, y):
    return (panel[0] + x) / TWIPS_PER_PIXEL, (panel[1] + y) / TWIPS_PER_PIXEL


HIS_NAME_END = inside(HIS_PANEL, 960 + 1400, 240 + 187)  # the box's right end: the text's end
HER_NAME_END = inside(HER_PANEL, 1080 + 1400, 240 + 187)
TITLE = (60 + 2745) / TWIPS_PER_PIXEL, (120 + 427) / TWIPS_PER_PIXEL
CONTINUE = inside(THIRD_PANEL, 120 + 1207, 4320 + 187)
HINT = (inside(THIRD_PANEL, 120, 4080), inside(THIRD_PANEL, 120 + 2415, 4320))
TRAIT_BOX = lambda panel, i: inside(panel, 120 + 120, 1080 + 360 * i + 127)
TRAIT_CAPTION = lambda panel, i: inside(panel, 120 + 1000, 1080 + 360 * i + 127)
# The traits tapped below, his and hers: on boxes 0 and 6, on captions 8 and 4.
TAPPED = ["Туповатый", "Весёлый", "Романтичный", "Любит большую грудь",
          "Длинные волосы)", "Позитивная", "Большая груууудь)))", "Красивая"]


def in_qt(expression):
    """An expression over qt, the shadow root Qt draws into on the page."""
    return ("(qt => (%s))(document.querySelector('#qt-shadow-container').shadowRoot)"
            % expression)


TRAIT_HEIGHT = 255 // TWIPS_PER_PIXEL
# In the result window's client area, in pixels.
RESULT_SCORE = ((960 + 1700) / TWIPS_PER_PIXEL, (240 + 247) / TWIPS_PER_PIXEL)


class Phone:
    def __init__(self, engine, shots):
        self.e = engine
        self.shots = shots
        self.size = UPRIGHT

    def hold(self, size):
        """The screen at size, or as near as the engine goes; size is then what it took."""
        self.size = self.e.hold(size, DEVICE_PIXELS)
        time.sleep(0.5)
        print("held at %d × %d" % self.size)

    def picture(self, name):
        """The screen in CSS pixels; the screenshot itself, at the phone's pixels, is kept."""
        path = os.path.join(self.shots, name + ".png")
        with open(path, "wb") as out:
            out.write(self.e.png())
        return Image.open(path).convert("RGB").resize(self.size, Image.Resampling.BOX)

    def tap(self, x, y):
        self.e.touch("start", x, y)
        self.e.touch("end", x, y)
        time.sleep(0.5)

    def long_press(self, x, y):
        self.e.touch("start", x, y)
        time.sleep(0.8)
        self.e.touch("end", x, y)
        time.sleep(0.3)

    def commit(self, text):
        """Text as an on-screen keyboard commits it, a word at a time."""
        self.e.commit(text)
        time.sleep(0.1)

    def backspace(self, times):
        for _ in range(times):
            self.e.key("Backspace")
        time.sleep(0.1)

    def whole(self, picture, background, what):
        """Every window on the screen at once: nothing off an edge of the phone."""
        left, top, right, bottom = windows_in(picture, background)
        width, height = self.size
        check(left > 0 and top > 0 and right < width - 1 and bottom < height - 1,
              "%s whole on a %d × %d screen (%d, %d to %d, %d)"
              % (what, width, height, left, top, right, bottom))
        return left, top, right, bottom


def reader_controls(b):
    """Every control of the questionnaire as the reader's mirror places it: role, name,
    value, state and the rectangle on the screen. The panels that hold them are left out,
    and what a hidden panel or window holds."""
    return b.evaluate(in_qt("""[...qt.querySelectorAll('.qt-window-a11y-container *')]
        .filter(e => e.getAttribute('role') != 'group' && !e.closest('[aria-hidden="true"]'))
        .map(e => { const r = e.getBoundingClientRect();
                    return {tag: e.tagName, type: e.type || '', role: e.getAttribute('role'),
                            label: e.getAttribute('aria-label'),
                            text: e.textContent, value: e.value, checked: e.checked,
                            rect: [r.left, r.top, r.width, r.height]}; })"""))


def centre_of(b, text):
    """Where the reader's mirror puts the visible button of this text, on the screen."""
    rect = next(c["rect"] for c in reader_controls(b) if c["tag"] == "BUTTON" and c["text"] == text)
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def main(dist, shots, engine="chromium"):
    return play(dist, shots, engine, run, "phone-failure")


def run(b, page, url):
    phone = Phone(b, page.shots)
    phone.hold(UPRIGHT)
    first = open_page(b, url)
    print("first paint on the phone %.3f s after navigation" % (first / 1000))
    time.sleep(0.5)

    shot = phone.picture("phone-questionnaire")
    background = shot.getpixel((2, 2))
    left, top, right, bottom = phone.whole(shot, background, "the questionnaire")
    width, height = (side // TWIPS_PER_PIXEL for side in CLIENT)
    check(right - left + 1 == width + 2 * BORDER, "the narrow arrangement's width (%d)" % width)
    client_left, client_bottom = left + BORDER, bottom - BORDER + 1
    client_top = client_bottom - height

    def client(point):
        return client_left + point[0], client_top + point[1]

    # The reader's mirror of the controls, turned on as a reader's user turns it on, tells
    # where each control is: every one on the screen, at the design's size, and where a
    # message box put its OK.
    b.evaluate(in_qt("qt.querySelector('.qt-screen > button').click()"))
    controls = reader_controls(b)
    traits = [c for c in controls if c["type"] == "checkbox"]
    width, height = phone.size
    off = [c for c in controls
           if c["rect"][2] and not (0 <= c["rect"][0] and c["rect"][0] + c["rect"][2] <= width
                                    and 0 <= c["rect"][1] and c["rect"][1] + c["rect"][3] <= height)]
    check(len(controls) > 25 and not off, "every control on the screen at once (off it: %s)" % off)
    check(len(traits) == 20 and all(round(c["rect"][3]) >= TRAIT_HEIGHT for c in traits),
          "each trait's row at least the design's height, %d px" % TRAIT_HEIGHT)

    # The names message box, its OK tapped; the phone turned while it is open.
    phone.tap(*client(CONTINUE))
    phone.whole(phone.picture("phone-names-message"), background,
                "the questionnaire and the names message box")
    phone.hold(TURNED)
    phone.whole(phone.picture("phone-turned-names-message"), background,
                "the turned questionnaire and its box")
    phone.hold(UPRIGHT)
    phone.tap(*centre_of(b, "OK"))
    time.sleep(0.2)
    check(not any(c["text"] == "OK" for c in reader_controls(b)), "a tap on OK closes the box")

    # The title, tapped, says its caption in a box.
    texts = [c["text"] for c in reader_controls(b) if c["tag"] == "DIV"]
    phone.tap(*client(TITLE))
    said = [c["text"] for c in reader_controls(b) if c["role"] == "alert"]
    check(len(said) == 1 and said[0] in texts, "a tap on the title says its caption: %s" % said)
    phone.tap(*centre_of(b, "OK"))

    # The names, as the phone's keyboard commits them: the design's text taken away first.
    phone.tap(*client(HIS_NAME_END))
    phone.backspace(len("Его имя"))
    if b.commits_text:
        phone.commit("Ва")
        phone.commit("ся\nПетя")
    else:
        phone.commit("Вася Петя")
    phone.tap(*client(HER_NAME_END))
    phone.backspace(len("Её имя"))
    phone.commit("Машенька Иванова")
    check(b.evaluate("scrollX == 0 && scrollY == 0"), "the page never scrolled under the keyboard")
    for trait in (0, 6):
        phone.tap(*client(TRAIT_BOX(HIS_PANEL, trait)))
        phone.tap(*client(TRAIT_BOX(HER_PANEL, trait)))
    for trait in (8, 4):
        phone.tap(*client(TRAIT_CAPTION(HIS_PANEL, trait)))
        phone.tap(*client(TRAIT_CAPTION(HER_PANEL, trait)))
    phone.picture("phone-ticked")

    # What the taps and commits did, read as a screen reader reads it.
    controls = reader_controls(b)
    boxes = [c for c in controls if c["tag"] == "INPUT" and c["type"] == "text"]
    # The page's hidden input is one line: the browser makes a committed line break a space.
    check([c["value"] for c in boxes] == ["Вася Петя", "Машенька Ив"],
          "committed text typed, on one line and up to the limit: %s"
          % [c["value"] for c in boxes])
    ticked = sorted(c["label"] for c in controls if c["type"] == "checkbox" and c["checked"])
    check(ticked == sorted(TAPPED), "the tapped traits ticked, and no other: %s" % ticked)

    # Both presses, the show, and the result window.
    (hx0, hy0), (hx1, hy1) = HINT
    x0, y0 = client((hx0, hy0))
    x1, y1 = client((hx1, hy1))
    phone.tap(*client(CONTINUE))

    def hint_drawn():
        hint = phone.picture("phone-thinking").crop((round(x0), round(y0), round(x1), round(y1)))
        return sum(1 for p in hint.getdata() if sum(p) < 200) > 20

    # WebKit draws the frame a little after the program shows the hint.
    check(wait(hint_drawn, 20, "the hint never showed"), "the hint on the screen")
    phone.tap(*client(CONTINUE))
    time.sleep(1.0)
    shot = phone.picture("phone-result")
    phone.whole(shot, background, "the result window")

    # The result window: the newest window, centred on the screen above the questionnaire.
    # WebKit keeps the clipboard from the menu's «Копировать» (docs/web.md).
    if b.menu_copies:
        result = b.evaluate(in_qt("""(() => { const w = [...qt.querySelectorAll('.qt-window')]
            .pop().querySelector('.qt-window-canvas-container, canvas').getBoundingClientRect();
            return [w.left, w.top]; })()"""))
        b.clear_clipboard()
        sx, sy = result[0] + RESULT_SCORE[0], result[1] + RESULT_SCORE[1]
        phone.long_press(sx, sy)
        phone.picture("phone-result-menu")
        phone.tap(sx + 20, sy + 10)
        score = page.copied()
        check(re.fullmatch(r"Совместимость: \d+%", score) is not None,
              "«Копировать» at a long press: " + score)
    else:
        print("not checked in %s: «Копировать» at a long press" % b.name)

    phone.hold(TURNED)
    shot = phone.picture("phone-turned-result")
    phone.whole(shot, background, "the turned result window")
    close = b.evaluate(in_qt("""(() => { const w = [...qt.querySelectorAll('.qt-window')].pop()
        .getBoundingClientRect(); return [w.right, w.top]; })()"""))
    phone.tap(close[0] - BORDER - 10, close[1] + 12)
    b.wait_for("!document.getElementById('cover').hidden", 5,
               "the page did not say the run ended")
    said = b.evaluate("document.getElementById('message').textContent")
    check("Игра окончена" in said, "the page after the result window is closed: " + said)
    phone.picture("phone-ended")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
