#!/usr/bin/python3
"""A first visit, the program's arrival held back by the test server: the page's own drawing
of the questionnaire, filled in, then handed over to the program.

In every engine (Chromium unless named): the questionnaire drawn in the program's faces
while the program's wasm and script are both asked for and none of their bytes has come;
names typed and traits ticked on it, the cursor left inside a name; the program let through:
each name, tick and the cursor in the program (the next letter typed lands where the
cursor was), and a whole run played on to the result, which names both.

In Chromium also: a press of the button before the program has come, said to be waiting and
replayed once as it comes (the names message, one box); typing that goes on key by key
across the hand-over, and a phone keyboard's word still being composed as it comes, each
letter in the program once; the page's questionnaire and the program's canvas just before
and just after the hand-over, at a desktop's size and on a phone upright and turned, the
same in all but anti-aliasing; and the page as a reader reads it, before (a form, its
switch first) and after (the program's mirror on, where the reader pressed the page's
switch, the focus on the same trait). Screenshots are left in the given folder.

usage: first_visit_run.py DIST_FOLDER SCREENSHOT_FOLDER [chromium|firefox|webkit]
"""
import base64
import io
import os
import re
import sys
import time

from PIL import Image, ImageChops, ImageStat

import reader_run
from browser import Gate, Server, soon
from engines import ENGINES, wait
from page_run import LOADED, SOON, Failure, check, in_qt
from phone_run import reader_controls

PROGRAM = ("/paroskop.wasm", "/paroskop.js")
DRAWN = "performance.getEntriesByName('questionnaire-drawn').length > 0"
TAKEN_OVER = "performance.getEntriesByName('paroskop-drawn').length > 0"
FACES = ("700 13px page-paroskop-casual-700", "700 37px page-paroskop-casual-700",
         "400 12px page-paroskop-casual-400", "400 11px page-paroskop-base-400",
         "400 11px page-paroskop-narrow-400")
HIS_TRAITS, HER_TRAITS = reader_run.HIS_TRAITS, reader_run.HER_TRAITS
TICKED = reader_run.TICKED
# Of a window's pixels, how many may differ beyond anti-aliasing between the page's drawing
# and the program's.
MOST_DIFFERING = 0.01
# A pixel differs beyond anti-aliasing where no pixel of the other picture within one of it
# comes within this of it in every channel.
CHANNEL_TOLERANCE = 32
# How far a control's drawing is looked for around its place in the other picture.
LOOKED_AROUND = 2
SCREENS = [("desktop", None, 1), ("upright", (390, 844), 3), ("turned", (844, 390), 3)]

# The program's first frame as it took the page's place: its canvas copied in the task in
# which the page marks the hand-over, before any of the program's effects has ticked.
FIRST_FRAME = """new PerformanceObserver((entries, watch) => {
  if (!entries.getEntriesByName('paroskop-drawn').length) return;
  watch.disconnect();
  const qt = document.querySelector('#qt-shadow-container').shadowRoot;
  const canvas = qt.querySelector('.qt-window canvas');
  const box = canvas.getBoundingClientRect();
  window.firstFrame = {png: canvas.toDataURL('image/png'), box: [box.x, box.y, box.width, box.height]};
}).observe({entryTypes: ['mark']});"""


def centre(b, element):
    """Where a player points at an element of the page, in CSS pixels."""
    return b.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                      "(document.getElementById(%r).getBoundingClientRect())" % element)


def trait_id(caption):
    return "Check1(%d)" % (HIS_TRAITS + HER_TRAITS).index(caption)


class Held:
    """The page served with the program held back, one gate for each of its files, in a
    fresh engine."""

    def __init__(self, dist, engine, before=None, size=None, scale=1, held=PROGRAM):
        self.gates = {path: Gate() for path in held}
        self.server = Server(dist, gates=self.gates)
        self.b = ENGINES[engine]()
        if size:
            self.b.hold(size, scale)
        if self.b.name == "chromium":
            # A headless page has no focus of its own; the player's window has.
            self.b.b.send("Emulation.setFocusEmulationEnabled", enabled=True)
            if before:
                self.b.b.send("Page.addScriptToEvaluateOnNewDocument", source=before)
        self.b.open(self.server.url)
        self.b.wait_for(DRAWN, LOADED, "the page's questionnaire was never drawn")

    def click(self, element):
        x, y = centre(self.b, element)
        self.b.mouse("move", x, y)
        self.b.mouse("press", x, y)
        self.b.mouse("release", x, y)
        time.sleep(0.1)

    def keys(self, *names):
        for name in names:
            self.b.key(name)
            time.sleep(0.03)

    def type_name(self, element, name):
        """A name box clicked, its design text selected and the name typed over it."""
        self.click(element)
        self.b.key("a", ctrl=True)
        self.keys(*name)

    def let_through(self):
        for gate in self.gates.values():
            gate.opened.set()
        self.b.wait_for(TAKEN_OVER, LOADED, "the program never took the page over")

    def close(self):
        for gate in self.gates.values():
            gate.opened.set()
        try:
            self.b.close()
        finally:
            self.server.close()


def page_value(b, element):
    return b.evaluate("(e => e.type == 'checkbox' ? e.checked : e.value)"
                      "(document.getElementById(%r).querySelector('input') ||"
                      " document.getElementById(%r))" % (element, element))


def program_state(b):
    """What the program holds, as its mirror says: each name box's text, and the traits
    ticked. The mirror is turned on to read it where it is not on yet."""
    b.evaluate(in_qt("(s => s && s.click())(qt.querySelector('.qt-screen > button'))"))
    controls = reader_controls(b)
    boxes = [c["value"] for c in controls if c["tag"] == "INPUT" and c["type"] == "text"]
    ticked = sorted(c["label"] for c in controls if c["type"] == "checkbox" and c["checked"])
    return boxes, ticked


def windows(b):
    return b.evaluate(in_qt("qt.querySelectorAll('.qt-window').length"))


def drawn_before_the_program(page):
    b = page.b
    check(all(gate.asked.is_set() for gate in page.gates.values()) and
          not any(gate.opened.is_set() for gate in page.gates.values()),
          "the questionnaire drawn while the program's wasm and script are both asked for,"
          " none of their bytes come")
    check(b.evaluate("[%s].every(face => document.fonts.check(face, 'Пароскоп'))"
                     % ", ".join(repr(face) for face in FACES)),
          "drawn in the program's faces")
    check([page_value(b, box) for box in ("Text1", "Text2")] == ["Его имя", "Её имя"],
          "the name boxes hold their design texts")


def whole_run(dist, shots, engine):
    """Filled in on the page, finished in the program."""
    page = Held(dist, engine)
    b = page.b
    try:
        drawn_before_the_program(page)
        for trait in TICKED:
            page.click(trait_id(trait))
        page.type_name("Text1", "Вася")
        page.type_name("Text2", "Мша")
        page.keys("ArrowLeft", "ArrowLeft")
        filled = soon(lambda: [page_value(b, box) for box in ("Text1", "Text2")] +
                      [page_value(b, trait_id(trait)) for trait in TICKED],
                      lambda values: values == ["Вася", "Мша"] + [True] * len(TICKED), SOON)
        check(filled == ["Вася", "Мша"] + [True] * len(TICKED),
              "names typed and six traits ticked on the page's questionnaire")
        b.picture().save(os.path.join(shots, "first-visit-filled.png"))
        page.let_through()
        # The cursor stood after his name's first letter in her box: the next letter goes there.
        page.keys("а")
        boxes, ticked = soon(lambda: program_state(b), lambda state: state[0] == ["Вася", "Маша"], SOON)
        check(boxes == ["Вася", "Маша"], "the names in the program, the next letter at the"
              " cursor: %s" % boxes)
        check(ticked == sorted(TICKED), "the traits ticked in the program, and no other: %s" % ticked)
        b.picture().save(os.path.join(shots, "first-visit-taken-over.png"))
        play_to_the_result(page, "Вася", "Маша")
    finally:
        page.close()


def mirror_text(b, role):
    """The texts of the mirror's regions of the role that are shown."""
    return b.evaluate(in_qt("[...qt.querySelectorAll('[role=%s]')]"
                            ".filter(e => !e.closest('[aria-hidden=\"true\"]'))"
                            ".map(e => e.textContent).join(' ')" % role))


def play_to_the_result(page, his, her):
    """The program's button pressed twice where the page had it: the hint, then the result
    with both names."""
    b = page.b
    x, y = button_place(b)

    def press():
        b.mouse("move", x, y)
        b.mouse("press", x, y)
        time.sleep(0.05)
        b.mouse("release", x, y)
    press()
    wait(lambda: "Нажми ещё раз кнопку =)" in mirror_text(b, "status"), SOON, "the hint never showed")
    check(True, "the hint after the first press in the program")
    press()
    said = wait(lambda: mirror_text(b, "alert"), SOON, "no result window")
    check(re.search(r"Совместимость: \d+%", said) and "%s и %s" % (his, her) in said,
          "a whole run to the result from the page's questionnaire: %s" % said)


def button_place(b):
    """The program's button, where the mirror puts it."""
    rect = next(c["rect"] for c in reader_controls(b)
                if c["tag"] == "BUTTON" and c["text"] == "Продолжаем, да )")
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def press_replayed_once(dist, shots):
    page = Held(dist, "chromium")
    b = page.b
    try:
        page.click("Command1")
        page.click("Command1")
        said = b.evaluate("document.getElementById('waiting').textContent")
        check("загружается" in said and b.evaluate("document.getElementById('waiting').getClientRects().length > 0"),
              "a press before the program has come says it is on its way: " + said)
        page.let_through()
        program_state(b)
        said = soon(lambda: mirror_text(b, "alert"), lambda said: said, SOON)
        # Replayed in the task that takes the page over, a second press would have opened a
        # second box with the first.
        check(windows(b) == 2 and "Введите пожалуйста Ваши имена)" in said,
              "the presses replayed once as the program comes: one names message")
        b.picture().save(os.path.join(shots, "first-visit-press-replayed.png"))
    finally:
        page.close()


def typing_across(dist, shots):
    """Keys typed on without a pause while the program takes over, a letter and its deletion
    over and over until it has, and then the rest of the name: every key lands once."""
    page = Held(dist, "chromium")
    b = page.b
    try:
        page.type_name("Text1", "Пе")
        for gate in page.gates.values():
            gate.opened.set()
        pairs = 0
        end = time.monotonic() + 60
        while not b.evaluate(TAKEN_OVER) and time.monotonic() < end:
            b.key("т")
            b.key("Backspace")
            pairs += 1
        page.keys(*"тя Иванов")
        boxes, _ = soon(lambda: program_state(b), lambda state: state[0] == "Петя Иванов", SOON)
        check(pairs > 1 and boxes[0] == "Петя Иванов",
              "typed on across the hand-over (%d keys and their deletions before it), no key lost"
              " or doubled: %s" % (pairs, boxes[0]))
    finally:
        page.close()


def composing_across(dist, shots):
    """A phone keyboard's word still being composed as the program comes: committed, and
    the next letter after it."""
    page = Held(dist, "chromium")
    b = page.b
    try:
        page.type_name("Text2", "Ма")
        b.b.send("Input.imeSetComposition", text="ш", selectionStart=1, selectionEnd=1)
        check(page_value(b, "Text2") == "Маш", "a word being composed on the page's questionnaire")
        page.let_through()
        b.b.send("Input.insertText", text="а")
        boxes, _ = soon(lambda: program_state(b), lambda state: state[0][1:] == ["Маша"], SOON)
        check(boxes[1] == "Маша", "the word being composed committed in the program, the next"
              " letter after it: %s" % boxes[1])
    finally:
        page.close()


# What comes into a name box on the page's questionnaire, and what the box keeps of it, as
# the program's box would: (case, how it comes, what comes, what is kept).
COMING_IN = [
    ("a paste of two lines", "paste", "Вася\nПетя", "Вася"),
    ("a paste with a tab", "paste", "Ва\tся", "Ва ся"),
    ("a paste too long", "paste", "Константинопольский", "Константино"),
    ("a couple in one emoji, six characters of fourteen code units", "paste",
     "\U0001F469\u200D\u2764\uFE0F\u200D\U0001F468 Маша", "\U0001F469\u200D\u2764\uFE0F\u200D\U0001F468 Маша"),
    ("a phone keyboard's word past the length", "composed", "Александрина", "Александрин"),
]


def kept_as_the_program_keeps(dist, shots):
    """Each of COMING_IN over the whole of his box: kept on the page as the program keeps it,
    and the last taken over as it stands."""
    page = Held(dist, "chromium")
    b = page.b
    try:
        for case, way, text, kept in COMING_IN:
            page.click("Text1")
            b.key("a", ctrl=True)
            if way == "paste":
                b.evaluate("navigator.clipboard.writeText(%r)" % text)
                b.key("v", ctrl=True)
            else:
                b.b.send("Input.imeSetComposition", text=text, selectionStart=len(text),
                         selectionEnd=len(text))
                b.b.send("Input.insertText", text=text)
            value = soon(lambda: page_value(b, "Text1"), lambda value: value == kept, SOON)
            check(value == kept, "%s: the page's box keeps %r" % (case, value))
        page.let_through()
        boxes, _ = soon(lambda: program_state(b), lambda state: state[0][0] == kept, SOON)
        check(boxes[0] == kept, "the program takes it over as it stands: %r" % boxes[0])
    finally:
        page.close()


def png_image(data):
    return Image.open(io.BytesIO(data)).convert("RGB")


def beyond_antialiasing(a, b):
    """The pixels of a and b, of one size, that differ beyond anti-aliasing, as a picture."""
    def one_way(a, b):
        nearest = None
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                difference = ImageChops.difference(a, ImageChops.offset(b, dx, dy))
                largest = ImageChops.lighter(ImageChops.lighter(*difference.split()[:2]),
                                             difference.split()[2])
                nearest = largest if nearest is None else ImageChops.darker(nearest, largest)
        return nearest.point(lambda v: 255 if v > CHANNEL_TOLERANCE else 0)
    return ImageChops.lighter(one_way(a, b), one_way(b, a))


def count(mask):
    return sum(1 for v in mask.getdata() if v)


# What the page draws, each thing's box in CSS pixels, named: each line of text, box, picture
# and button, each with a few pixels around for the glyphs that reach out of their line;
# and each frame's line, a strip along each of its sides.
DRAWINGS = """(() => {
  const found = {}, client = document.querySelector('#questionnaire .client');
  const box = (r, by) => [r.left - by, r.top - by, r.right + by, r.bottom + by];
  client.querySelectorAll('.text, input, img, button').forEach((e, i) => {
    found[(e.closest('[id]').id) + ' ' + e.tagName.toLowerCase() + i] = box(e.getBoundingClientRect(), 3);
  });
  client.querySelectorAll('.frame').forEach(frame => {
    const r = frame.getBoundingClientRect();
    const top = r.top + parseFloat(getComputedStyle(frame, '::before').top);
    found[frame.id + ' top'] = [r.left, top - 2, r.right, top + 3];
    found[frame.id + ' bottom'] = [r.left, r.bottom - 3, r.right, r.bottom + 2];
    found[frame.id + ' left'] = [r.left - 2, top, r.left + 3, r.bottom];
    found[frame.id + ' right'] = [r.right - 3, top, r.right + 2, r.bottom];
  });
  return found;
})()"""


def misplaced(drawn, program, places):
    """The controls that the program's picture shows elsewhere than the page's, each with how
    far: the shift, of a few pixels either way, at which the two pictures of its place
    differ least, where that is not none."""
    def distance(box, dx, dy):
        shifted = program.crop((box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy))
        return sum(ImageStat.Stat(ImageChops.difference(drawn.crop(box), shifted)).sum2)
    found = {}
    around = range(-LOOKED_AROUND, LOOKED_AROUND + 1)
    for name, box in places.items():
        best = min((distance(box, dx, dy), abs(dx) + abs(dy), (dx, dy)) for dx in around for dy in around)
        if best[2] != (0, 0) and best[0] < distance(box, 0, 0):
            found[name] = best[2]
    return found


def same_picture(dist, shots):
    """The page's drawing just before the hand-over and the program's just after, in the same
    state (names, ticks, the focus in her box), on each screen. The program's script is held
    back, its wasm let come whole, so that the download's line has gone before."""
    for screen, size, scale in SCREENS:
        page = Held(dist, "chromium", FIRST_FRAME, size, scale, held=("/paroskop.js",))
        b = page.b
        try:
            page.type_name("Text1", "Вася")
            for trait in TICKED:
                page.click(trait_id(trait))
            page.type_name("Text2", "Маша")
            b.wait_for("document.getElementById('amount').hidden", LOADED, "the wasm never came whole")
            before = png_image(b.png())
            window = [round(v * scale) for v in b.evaluate(
                "(r => [r.left, r.top, r.right, r.bottom])(document.getElementById('questionnaire').getBoundingClientRect())")]
            client = [round(v * scale) for v in b.evaluate(
                "(r => [r.left, r.top, r.right, r.bottom])(document.querySelector('#questionnaire .client').getBoundingClientRect())")]
            drawings = b.evaluate(DRAWINGS)
            page.let_through()
            frame = b.wait_for("window.firstFrame", SOON, "the program's first frame never copied")
            after = png_image(b.png())
            canvas = png_image(base64.b64decode(frame["png"].split(",", 1)[1]))
            placed = [round(v * scale) for v in (frame["box"][0], frame["box"][1],
                                                 frame["box"][0] + frame["box"][2], frame["box"][1] + frame["box"][3])]
            check(placed == client, "%s: the program's canvas where the page's questionnaire"
                  " stood (%s, the page's %s)" % (screen, placed, client))
            # The window's frame and title bar from the screen; inside it, the program's
            # first frame against the page's drawing.
            after.paste(canvas, tuple(client[:2]))
            drawn, program = before.crop(window), after.crop(window)
            differing = beyond_antialiasing(drawn, program)
            share = count(differing) / (differing.width * differing.height)
            for name, picture in (("page", drawn), ("program", program), ("differing", differing)):
                picture.save(os.path.join(shots, "first-visit-%s-%s.png" % (screen, name)))
            check(share <= MOST_DIFFERING, "%s: the page's questionnaire and the program's differ in"
                  " %.2f%% of the window's pixels beyond anti-aliasing (at most %.0f%%)"
                  % (screen, 100 * share, 100 * MOST_DIFFERING))
            # Where each thing is drawn, to the pixel, closer than anti-aliasing tells apart.
            css = [round(v / scale) for v in window]
            size = (css[2] - css[0], css[3] - css[1])
            places = {name: tuple(round(v) - origin for v, origin in zip(box, css[:2] * 2))
                      for name, box in drawings.items()}
            moved = misplaced(drawn.resize(size, Image.Resampling.BOX),
                              program.resize(size, Image.Resampling.BOX), places)
            check(not moved, "%s: everything where the page drew it (moved: %s)" % (screen, moved))
        finally:
            page.close()


def read_by_ear(dist, shots):
    """The page's questionnaire is a form to a reader, its switch first; a reader who
    pressed the page's switch finds the program's mirror on at the hand-over, on the trait
    it was on."""
    page = Held(dist, "chromium")
    chromium, b = page.b, page.b.b
    try:
        b.send("Accessibility.enable")
        b.send("DOM.enable")
        rows, _ = reader_run.read(b)
        check(rows[:1] == [reader_run.SWITCH], "the first thing a reader finds on the page: %s" % rows[:1])
        reader_run.compare(b, [reader_run.SWITCH] + page_form() + [("status", "", "polite")],
                           "the page's questionnaire read whole, as designed, and the status line at its foot")
        reader_run.act(b, *reader_run.SWITCH[:2])
        for trait in TICKED:
            reader_run.act(b, "checkbox", trait)
        reader_run.act(b, "checkbox", HER_TRAITS[4], "focus")
        page.let_through()
        reader_run.read_within(b, reader_run.questionnaire(ticked=TICKED),
                               "after the hand-over, the program's mirror on and read whole, the"
                               " traits ticked", SOON)
        focused = chromium.evaluate(in_qt("(e => e && e.getAttribute('aria-label'))(qt.activeElement)"))
        check(focused == HER_TRAITS[4], "the reader on the same trait after the hand-over: %s" % focused)
    finally:
        page.close()


def page_form():
    """The page's questionnaire as a reader walks it: the title and the credits as text, then
    each panel a group named by its caption, with its picture, its name box called by its
    design text, its traits, and in the third the button."""
    def traits(captions):
        return [("checkbox", c, "unchecked") for c in captions]
    return [("text", "Пароскоп :ь", ""), ("text", "[VX™] Brisko / Vantuk / Glimar", ""),
            ("group", "Мужик", [("image", "Мужской знак", ""), ("textbox", "Его имя", "Его имя")]
             + traits(HIS_TRAITS)),
            ("group", "Женщина", [("image", "Женский знак", ""), ("textbox", "Её имя", "Её имя")]
             + traits(HER_TRAITS)),
            ("group", "Скрещиваем хД", [("image", "Мужской и женский знак", ""),
                                        ("button", "Продолжаем, да )", "")])]


def main(dist, shots, engine="chromium"):
    os.makedirs(shots, exist_ok=True)
    try:
        whole_run(dist, shots, engine)
        if engine == "chromium":
            for run in (press_replayed_once, typing_across, composing_across,
                        kept_as_the_program_keeps, same_picture, read_by_ear):
                run(dist, shots)
    except (Failure, TimeoutError, RuntimeError) as failure:
        print("FAILED:", failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
