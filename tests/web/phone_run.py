#!/usr/bin/python3
"""A whole run of the real page on a phone's screen, by taps and the phone's keyboard.

An engine (Chromium unless named) as a phone held upright (390 × 844 CSS pixels, 3 device
pixels to one, touch; WebKit as near as its window goes, docs/web.md): the first paint
(printed for the figures, not judged: a busy machine is no slow page), the questionnaire
whole on the screen in its narrow arrangement, the names message box and its OK, both names
committed as an on-screen keyboard commits them (the one-line rule and the length limit
holding), every control on the screen at its design size, the questionnaire's own
arrangement for each shape as the phone turns and turns back and the design's places on a
page with room for them (each window's element in the reader's mirror on the window's drawn
box), six traits ticked by taps on their boxes and captions, both
presses, the result window, a finger sliding over the score (no menu) and «Копировать» at a
long press on it, and the page after the result window is closed. The phone is turned with
a box open and with the result open (the questionnaire is hidden by then), and everything
stays whole. Where an engine takes no committed text, the names are typed key by key; where
its page has no touch events, the finger is the mouse and the menu opens at its right button.
Screenshots of every state are left in the given folder.

usage: phone_run.py DIST_FOLDER SCREENSHOT_FOLDER [chromium|firefox|webkit]
"""
import math
import os
import re
import sys
import time
from operator import not_

from PIL import Image

from browser import soon
from engines import wait
from page_run import MENU_UP, SOON, check, in_qt, open_page, play, standing, windows_in

UPRIGHT = (390, 844)
TURNED = (844, 390)
WIDE = (800, 600)  # a tablet's page, with room for the design
DEVICE_PIXELS = 3
BORDER = 4  # the frame Qt's web platform draws around a window's client area
TWIPS_PER_PIXEL = 15

# The questionnaire in each shape, in twips: its client area, the title's and the credits'
# places in it, and Frame1's, with his, her and the third panel's places inside Frame1.
SHAPES = {
    "upright": dict(client=(5610, 11070), title=(60, 120, 5490, 855),
                    credits=(1815, 10825, 3735, 255), frame1=(60, 960),
                    him=(60, 60), her=(2775, 60), both=(1417, 4935)),
    "turned": dict(client=(12480, 5175), title=(8475, 60, 4005, 855),
                   credits=(8685, 4860, 3735, 255), frame1=(60, 60),
                   him=(120, 120), her=(2880, 120), both=(5640, 120)),
    "design": dict(client=(8655, 6315), title=(120, 120, 8415, 855),
                   credits=(4800, 6070, 3735, 255), frame1=(120, 960),
                   him=(120, 120), her=(2880, 120), both=(5640, 120)),
}
PANEL_SIZE = (2655, 4815)
PANEL_CAPTIONS = dict(him="Мужик", her="Женщина", both="Скрещиваем хД")
TITLE_TEXT = "Пароскоп :ь"  # until its first milestone, long after the turns below
CREDITS_TEXT = "[VX™] Brisko / Vantuk / Glimar"  # after the tick count


def in_panels(shape, panel):
    """Where a panel's top left is in the client area of the shape, in twips."""
    frame, place = SHAPES[shape]["frame1"], SHAPES[shape][panel]
    return frame[0] + place[0], frame[1] + place[1]


# The upright arrangement's client area, and where its panels are in it, in twips.
CLIENT = SHAPES["upright"]["client"]
HIS_PANEL = in_panels("upright", "him")
HER_PANEL = in_panels("upright", "her")
THIRD_PANEL = in_panels("upright", "both")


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


TRAIT_HEIGHT = 255 // TWIPS_PER_PIXEL
# In the result window's client area, in pixels.
RESULT_SCORE = ((960 + 1700) / TWIPS_PER_PIXEL, (240 + 247) / TWIPS_PER_PIXEL)


class Phone:
    def __init__(self, engine, shots):
        self.e = engine
        self.shots = shots
        self.size = UPRIGHT

    def hold(self, size):
        """The screen at size, or as near as the engine goes; size is then what it took. The
        program arranges its windows for it a moment later: whole() waits for that."""
        self.size = self.e.hold(size, DEVICE_PIXELS)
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

    def long_press(self, x, y, slide=0):
        """A finger held for 0.8 s, sliding this far to the left on the way."""
        self.e.touch("start", x, y)
        for step in range(1, 11):
            self.e.touch("move", x - slide * step / 10, y)
            time.sleep(0.03)
        time.sleep(0.5)
        self.e.touch("end", x - slide, y)
        time.sleep(0.3)

    def open_menu(self, page, x, y):
        """A widget's own menu, as the phone opens it: a long press, or the mouse's right
        click where the finger is the mouse."""
        if self.e.touches:
            self.long_press(x, y)
        else:
            page.right_click(x, y)

    def commit(self, text):
        """Text as an on-screen keyboard commits it, a word at a time."""
        self.e.commit(text)
        time.sleep(0.1)

    def backspace(self, times):
        for _ in range(times):
            self.e.key("Backspace")
        time.sleep(0.1)

    def whole(self, name, background, what):
        """Every window on the screen at once, nothing off an edge of the phone, once the
        program has arranged them for the screen; the picture is kept under the name."""
        width, height = self.size

        def inside(box):
            return box and box[0] > 0 and box[1] > 0 and box[2] < width - 1 and box[3] < height - 1
        box = soon(lambda: windows_in(self.picture(name), background), inside)
        check(inside(box), "%s whole on a %d × %d screen (%s)" % (what, width, height, box))
        return box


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


def pixels(*twips):
    """Twips as the program turns them into pixels, each rounded half away from zero."""
    return [math.floor(t / TWIPS_PER_PIXEL + 0.5) for t in twips]


def shape_in_pixels(shape):
    """What arrangement_on reads where the questionnaire stands in the shape."""
    given = SHAPES[shape]
    frame = pixels(*given["frame1"])
    places = {panel: [f + p for f, p in zip(frame, pixels(*given[panel]))] + pixels(*PANEL_SIZE)
              for panel in PANEL_CAPTIONS}
    return dict(client=pixels(*given["client"]), title=pixels(*given["title"]),
                credits=pixels(*given["credits"]), **places)


def arrangement_on(b):
    """The questionnaire's client size, and where the reader's mirror puts its title, its
    credits and its panels (the groups named by their captions) in its client area, in
    pixels."""
    window = b.evaluate(in_qt("""(() => { const r = qt.querySelector('.qt-window')
        .querySelector('.qt-window-canvas-container, canvas').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height]; })()"""))
    controls = reader_controls(b)
    panels = b.evaluate(in_qt("""[...qt.querySelectorAll('[role="group"][aria-label]')]
        .map(e => { const r = e.getBoundingClientRect();
                    return {label: e.getAttribute('aria-label'),
                            rect: [r.left, r.top, r.width, r.height]}; })"""))

    def place(found, among=controls):
        rect = next((c["rect"] for c in among if found(c)), None)
        return rect and [round(rect[0] - window[0]), round(rect[1] - window[1]),
                         round(rect[2]), round(rect[3])]

    places = {panel: place(lambda c: c["label"] == caption, panels)
              for panel, caption in PANEL_CAPTIONS.items()}
    return dict(client=[round(window[2]), round(window[3])],
                title=place(lambda c: c["text"] == TITLE_TEXT),
                credits=place(lambda c: c["tag"] == "DIV" and CREDITS_TEXT in c["text"]),
                **places)


def misplaced_windows(b):
    """Each open window whose own element in the reader's mirror (named by the application
    and the window alone, its controls' names below those) is not where the window's client
    area is drawn: its name, the element's box and the drawn one's, in pixels."""
    return b.evaluate(in_qt("""[...qt.querySelectorAll('.qt-window.has-title')]
        .filter(w => getComputedStyle(w).display != 'none').map(w => {
            const box = e => { const r = e.getBoundingClientRect();
                               return [r.left, r.top, r.width, r.height].map(Math.round); };
            const mirrored = [...w.querySelector('.qt-window-a11y-container').children];
            const own = mirrored.find(e => e.id.split('.').length == 2);
            return [own && own.id, own && box(own), box(w.querySelector('.qt-window-canvas-container'))]; })
        .filter(([, mirror, drawn]) => !mirror || mirror.some((side, i) => Math.abs(side - drawn[i]) > 1))"""))


def centre_of(b, text):
    """Where the reader's mirror puts the visible button of this text, on the screen, once
    it is there."""
    rect = wait(lambda: next((c["rect"] for c in reader_controls(b)
                              if c["tag"] == "BUTTON" and c["text"] == text), None),
                SOON, "no button «%s» on the screen" % text)
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def main(dist, shots, engine="chromium"):
    return play(dist, shots, engine, run, "phone-failure")


def run(b, page, url):
    phone = Phone(b, page.shots)
    phone.hold(UPRIGHT)
    first = open_page(b, url)
    print("first paint on the phone %.3f s after navigation" % (first / 1000))

    background = standing(lambda: phone.picture("phone-questionnaire")).getpixel((2, 2))
    left, top, right, bottom = phone.whole("phone-questionnaire", background, "the questionnaire")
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
    controls = soon(lambda: reader_controls(b), lambda controls: len(controls) > 25)
    traits = [c for c in controls if c["type"] == "checkbox"]
    width, height = phone.size
    off = [c for c in controls
           if c["rect"][2] and not (0 <= c["rect"][0] and c["rect"][0] + c["rect"][2] <= width
                                    and 0 <= c["rect"][1] and c["rect"][1] + c["rect"][3] <= height)]
    check(len(controls) > 25 and not off, "every control on the screen at once (off it: %s)" % off)
    check(len(traits) == 20 and all(round(c["rect"][3]) >= TRAIT_HEIGHT for c in traits),
          "each trait's row at least the design's height, %d px" % TRAIT_HEIGHT)

    # Upright, turned, upright again, a page as large as the design, and upright once more:
    # each shape gets its own arrangement, the large page the design's places exactly.
    for size, shape in ((None, "upright"), (TURNED, "turned"), (UPRIGHT, "upright"),
                        (WIDE, "design"), (UPRIGHT, "upright")):
        if size:
            phone.hold(size)
        phone.whole("phone-" + shape, background, "the %s questionnaire" % shape)
        found = soon(lambda: arrangement_on(b), lambda found: found == shape_in_pixels(shape))
        check(found == shape_in_pixels(shape),
              "the questionnaire's %s places at %d × %d: %s" % (shape, *phone.size, found))
        misplaced = soon(lambda: misplaced_windows(b), not_)
        check(not misplaced, "the questionnaire's element in the reader's mirror where it is"
              " drawn, %s (misplaced: %s)" % (shape, misplaced))

    # The names message box, its OK tapped; the phone turned while it is open.
    phone.tap(*client(CONTINUE))
    centre_of(b, "OK")
    phone.whole("phone-names-message", background, "the questionnaire and the names message box")
    phone.hold(TURNED)
    phone.whole("phone-turned-names-message", background, "the turned questionnaire and its box")
    misplaced = soon(lambda: misplaced_windows(b), not_)
    check(not misplaced, "both windows' elements in the reader's mirror where they are drawn,"
          " turned (misplaced: %s)" % misplaced)
    phone.hold(UPRIGHT)
    phone.whole("phone-names-message-upright", background, "the questionnaire and its box, upright")
    phone.tap(*centre_of(b, "OK"))
    check(not soon(lambda: any(c["text"] == "OK" for c in reader_controls(b)), not_),
          "a tap on OK closes the box")

    # The title, tapped, says its caption in a box.
    texts = [c["text"] for c in reader_controls(b) if c["tag"] == "DIV"]
    phone.tap(*client(TITLE))
    said = soon(lambda: [c["text"] for c in reader_controls(b) if c["role"] == "alert"], bool)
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
    def names():
        return [c["value"] for c in reader_controls(b) if c["tag"] == "INPUT" and c["type"] == "text"]

    # The page's hidden input is one line: the browser makes a committed line break a space.
    typed = soon(names, lambda typed: typed == ["Вася Петя", "Машенька Ив"])
    check(typed == ["Вася Петя", "Машенька Ив"],
          "committed text typed, on one line and up to the limit: %s" % typed)

    def ticks():
        return sorted(c["label"] for c in reader_controls(b) if c["type"] == "checkbox" and c["checked"])
    ticked = soon(ticks, lambda ticked: ticked == sorted(TAPPED))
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
    check(wait(hint_drawn, SOON, "the hint never showed"), "the hint on the screen")
    phone.tap(*client(CONTINUE))
    b.wait_for(in_qt("[...qt.querySelectorAll('.qt-window .window-name')]"
                     ".some(name => name.textContent == 'херня xD')"), SOON, "no result window")
    phone.whole("phone-result", background, "the result window")

    # The result window: the newest window, centred on the screen above the questionnaire.
    result = b.evaluate(in_qt("""(() => { const w = [...qt.querySelectorAll('.qt-window')]
        .pop().querySelector('.qt-window-canvas-container, canvas').getBoundingClientRect();
        return [w.left, w.top]; })()"""))
    sx, sy = result[0] + RESULT_SCORE[0], result[1] + RESULT_SCORE[1]
    score = page.copy_from_menu((sx, sy), lambda x, y: phone.open_menu(page, x, y), phone.tap)
    check(re.fullmatch(r"Совместимость: \d+%", score) is not None,
          "«Копировать» at a long press: " + score)
    if b.touches:
        # A finger sliding over the score, as one selecting does, opens no menu however long
        # it stays down.
        phone.long_press(sx, sy, slide=40)
        check(not b.evaluate(MENU_UP), "a finger that slides opens no menu")

    phone.hold(TURNED)
    phone.whole("phone-turned-result", background, "the turned result window")
    misplaced = soon(lambda: misplaced_windows(b), not_)
    check(not misplaced, "the result window's element in the reader's mirror where it is"
          " drawn, turned (misplaced: %s)" % misplaced)
    close = b.evaluate(in_qt("""(() => { const w = [...qt.querySelectorAll('.qt-window')].pop()
        .getBoundingClientRect(); return [w.right, w.top]; })()"""))
    phone.tap(close[0] - BORDER - 10, close[1] + 12)
    b.wait_for("!document.getElementById('cover').hidden", SOON,
               "the page did not say the run ended")
    said = b.evaluate("document.getElementById('message').textContent")
    check("Игра окончена" in said, "the page after the result window is closed: " + said)
    phone.picture("phone-ended")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
