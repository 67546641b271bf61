#!/usr/bin/python3
"""A whole run of the real page in one browser engine (Chromium unless named), as a player makes it.

Served from a loopback server like any static one: the first paint, the questionnaire's
size and place and its title bar, the names message box, both names typed in Cyrillic,
six traits ticked, both presses, the thinking show timed, the result window and its texts,
and the page after the result window is closed. The texts are read as a player copies
them (Ctrl+C) and the picture from screenshots, which are left in the given folder.

usage: page_run.py DIST_FOLDER SCREENSHOT_FOLDER [chromium|firefox|webkit]
"""
import os
import re
import sys
import time
from operator import not_

from PIL import Image

from browser import Server, soon
from engines import ENGINES, wait

TWIPS_PER_PIXEL = 15
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SHOW_FLOOR = 2.577  # s: five 300 ms ticks, a sixth, the first bar step at 2.1 s, 477 of 1 ms
TEXT_TICKS = 2.1  # s: the thinking text's ticks of 300 ms, up to the first bar step
BAR_STEPS = 480  # the bars' ticks of 1 ms, one pixel each
BARS_FULL = BAR_STEPS - 10  # pixels of filled bars: their outlines' borders cover a few
# Time limits, in seconds: guards against a page that never gets there, generous for a loaded
# machine of two cores, not measures of its speed.
LOADED = 120  # for the program to replace the loading cover
SOON = 30  # for the page to show what an action brings


def client_size(definition):
    """A window's client size in pixels, as its definition gives it in twips."""
    text = open(os.path.join(SOURCE, definition), encoding="utf-8").read()
    width = int(re.search(r"\.clientWidth = (\d+)", text).group(1))
    height = int(re.search(r"\.clientHeight = (\d+)", text).group(1))
    return width // TWIPS_PER_PIXEL, height // TWIPS_PER_PIXEL


def at(twips_x, twips_y):
    return twips_x / TWIPS_PER_PIXEL, twips_y / TWIPS_PER_PIXEL


# Places in the questionnaire's client area, from its definition (frames add their offsets).
HIS_NAME = at(120 + 120 + 960 + 727, 960 + 120 + 240 + 187)
HER_NAME = at(120 + 2880 + 1080 + 727, 960 + 120 + 240 + 187)
CONTINUE = at(120 + 5640 + 120 + 1207, 960 + 120 + 4320 + 187)
HIS_TRAIT = lambda i: at(120 + 120 + 120 + 120, 960 + 120 + 1080 + 360 * i + 127)
HER_TRAIT = lambda i: at(120 + 2880 + 120 + 120, 960 + 120 + 1080 + 360 * i + 127)
# The hint's upper part: the button, in front of it, covers the rest.
HINT = (at(120 + 5640 + 120, 960 + 120 + 4080), at(120 + 5640 + 120 + 2415, 960 + 120 + 4320))
# A row through each bar's fill, below its caption.
BAR_ROWS = [at(120 + 5640 + 120, 960 + 120 + top + 420) for top in (1560, 2280, 3000)]
# The show as the questionnaire's own canvas shows it, frame by frame on the page's clock:
# when the press came, and at each frame that changed the bars' filled pixels, how many
# there were and how many milliseconds the page had run for by then. Each frame is read
# once the program has drawn it, at the page's next task, and timed when it began.
#
# A busy machine holds the page now and then, the ticks with it, so the bars are judged
# against the page's own running time, not the clock's: a beat of its own, a task that
# posts itself again at once as the program's short waits do, counts each millisecond in
# which the page got to run. Held, the page counts one; stepped by waits that a browser
# stretches to 4 ms, the bars fall behind the beat, however idle the machine.
SHOW_WATCH = """(rows => {
    const canvas = %s;
    const context = canvas.getContext('2d');
    const box = canvas.getBoundingClientRect(), scale = canvas.width / box.width;
    const watch = window.showWatch = {pressed: null, steps: []};
    document.addEventListener('pointerdown', () => { watch.pressed = performance.now(); },
                              {capture: true, once: true});
    const filled = ([x, y]) => {
        const row = context.getImageData(Math.round((x - box.left) * scale),
                                         Math.round((y - box.top) * scale), 170 * scale, 1).data;
        let blue = 0;
        for (let i = 0; i < row.length; i += 4)
            blue += row[i + 2] > 150 && row[i] < 120;
        return blue / scale;
    };
    let ran = 0, beatAt = performance.now(), done = false;
    const beat = new MessageChannel();
    beat.port1.onmessage = () => {
        const now = performance.now();
        if (now - beatAt >= 1) {
            ran++;
            beatAt = now;
        }
        if (!done) beat.port2.postMessage(null);
    };
    beat.port2.postMessage(null);
    const drawn = new MessageChannel();
    drawn.port1.onmessage = ({data: time}) => {
        const steps = Math.round(rows.reduce((sum, row) => sum + filled(row), 0));
        if (!watch.steps.length || watch.steps.at(-1)[1] != steps)
            watch.steps.push([time, steps, ran]);
        done = steps >= %d;
        if (!done) requestAnimationFrame(look);
    };
    const look = time => drawn.port2.postMessage(time);
    requestAnimationFrame(look);
    return true;
})(%s)"""

# The result's two texts, each selected as a player would, from its first corner to its last.
RESULT_SCORE = (at(960 + 15, 240 + 247), at(960 + 3495 - 15, 240 + 247))
RESULT_MESSAGE = (at(120 + 15, 1080 + 15), at(120 + 4335 - 15, 1080 + 1335 - 15))


def in_qt(expression):
    """An expression over qt, the shadow root Qt draws into on the page."""
    return ("(qt => (%s))(document.querySelector('#qt-shadow-container').shadowRoot)"
            % expression)


# A menu is the one window on the page without a title bar.
MENU_UP = in_qt("qt.querySelectorAll('.qt-window:not(.has-title)').length == 1")


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what)


class Page:
    """The player's hands on the page, over whichever engine shows it."""

    def __init__(self, engine, shots):
        self.e = engine
        self.shots = shots

    def picture(self, name):
        picture = self.e.picture()
        picture.save(os.path.join(self.shots, name + ".png"))
        return picture

    def click(self, x, y, button="left"):
        self.e.mouse("move", x, y)
        self.e.mouse("press", x, y, button)
        time.sleep(0.05)
        self.e.mouse("release", x, y, button)
        time.sleep(0.15)

    def key(self, name, ctrl=False):
        self.e.key(name, ctrl)
        time.sleep(0.03)

    def type(self, text):
        for ch in text:
            self.key(ch)

    def dark_pixels(self, box):
        """How many pixels of the box on the page are nearly black."""
        return sum(1 for pixel in self.e.picture(box).getdata() if sum(pixel) < 200)

    def copied(self):
        return wait(lambda: (lambda text: text not in ("-", "") and text)(self.e.clipboard()), SOON,
                    "nothing was copied")

    def copy(self):
        """What Ctrl+C puts on the clipboard, as a player would paste it."""
        self.e.clear_clipboard()
        self.key("c", ctrl=True)
        return self.copied()

    def drag(self, start, end):
        self.e.mouse("move", *start)
        self.e.mouse("press", *start)
        for step in range(1, 11):
            x = start[0] + (end[0] - start[0]) * step / 10
            y = start[1] + (end[1] - start[1]) * step / 10
            self.e.mouse("move", x, y)
            time.sleep(0.02)
        self.e.mouse("release", *end)
        time.sleep(0.1)

    def right_click(self, x, y):
        self.e.mouse("move", x, y)
        self.e.mouse("press", x, y, "right")
        time.sleep(0.3)
        self.e.mouse("release", x, y, "right")
        time.sleep(0.3)

    def copy_from_menu(self, point, open_menu=None, choose=None):
        """The result's texts take no focus: their own menu's «Копировать», opened at a
        right-click and chosen by a click (or by a phone's hands). It stays up once the press
        that opened it is over, copies nothing until chosen, and copies the whole text then."""
        self.e.clear_clipboard()
        x, y = point
        (open_menu or self.right_click)(x, y)
        check(soon(lambda: self.e.evaluate(MENU_UP), bool) and self.e.clipboard() in ("-", ""),
              "the menu up after the press that opened it, nothing copied yet")
        (choose or self.click)(x + 20, y + 10)
        return self.copied()

    def select_all_and_copy(self):
        self.key("a", ctrl=True)
        return self.copy()


def on_background(pixel, background):
    """The page's empty canvas, or the shadow a window casts on it (the same colour, darker)."""
    shades = [channel / base for channel, base in zip(pixel, background)]
    return max(shades) <= 1 and max(shades) - min(shades) < 0.05


def windows_in(picture, background):
    """The bounding box of everything that is not the page's empty canvas or a shadow on it."""
    pixels = picture.load()
    width, height = picture.size
    box = None
    for y in range(0, height):
        row = [x for x in range(width) if not on_background(pixels[x, y], background)]
        if row:
            left, right = row[0], row[-1]
            box = (min(box[0], left), box[1], max(box[2], right), y) if box else (left, y, right, y)
    return box


def standing(take, seconds=SOON):
    """A picture of the page once its windows stand still, the same box round them in two
    pictures in a row: a loaded machine draws a change a frame or more late."""
    last = [None]

    def still():
        picture = take()
        box = windows_in(picture, picture.getpixel((2, 2)))
        steady, last[0] = box is not None and box == last[0], box
        return steady and picture
    return wait(still, seconds, "the page's windows never stood still")


def main(dist, shots, engine="chromium"):
    return play(dist, shots, engine, run, "failure")


def play(dist, shots, engine, run, failure_picture, server=None):
    """Serves the folder (or has the server given serve it) to a fresh engine and calls
    run(engine, page, url); the exit status is 1 when it failed, with what failed, a
    screenshot and the console."""
    os.makedirs(shots, exist_ok=True)
    server = server or Server(dist)
    browser = ENGINES[engine]()
    print("in", browser.name, browser.version)
    page = Page(browser, shots)
    try:
        run(browser, page, server.url)
    except (Failure, TimeoutError, RuntimeError) as failure:
        print("FAILED:", failure)
        page.picture(failure_picture)
        print("\n".join(browser.console()))
        return 1
    finally:
        browser.close()
        server.close()
    return 0


def open_page(b, url):
    """Opens the page and waits for the program in place of its loading cover; returns the
    first paint after navigation, in ms."""
    b.open(url)
    b.wait_for("document.readyState == 'complete' && document.getElementById('cover').hidden",
               LOADED, "the program never replaced the loading cover")
    # The loader marks the first frame drawn after the program started.
    return b.wait_for("performance.getEntriesByName('paroskop-drawn').length &&"
                      " performance.getEntriesByName('paroskop-drawn')[0].startTime", SOON)


def check_show_ticks(b):
    """The show's ticks on time, within generous bounds: the thinking text's by the page's
    clock, as the page waits idle between them, and the bars' 1 ms ones against the
    milliseconds the page ran for. (Qt lets a 300 ms tick come up to 5% early; each figure
    is a frame's worth out.)"""
    watch = b.wait_for("showWatch.steps.at(-1)[1] >= %d && showWatch" % BARS_FULL, SOON,
                       "the bars never filled on the canvas")
    steps = watch["steps"]
    first = next(step for step in steps if step[1] > 0)
    full = next(step for step in steps if step[1] >= BARS_FULL)
    text = (first[0] - watch["pressed"]) / 1000
    rate = (full[1] - first[1]) / max(1, full[2] - first[2])
    print("on the page's clock: the first bar step %.3f s after the press, the bars full %.3f s"
          " after it, of which the page ran %d ms, in %d frames: %.2f steps a millisecond run"
          % (text, (full[0] - first[0]) / 1000, full[2] - first[2], steps.index(full) - steps.index(first),
             rate))
    check(0.9 * TEXT_TICKS <= text <= 1.5 * TEXT_TICKS,
          "the thinking text's 300 ms ticks on time (%.3f s for %.1f)" % (text, TEXT_TICKS))
    check(rate >= 0.55, "the bars' ticks of 1 ms on time (%.2f steps a millisecond the page ran)" % rate)


def run(b, page, url):
    first = open_page(b, url)
    print("first paint %.3f s after navigation" % (first / 1000))
    check(b.evaluate("document.title") == "Пароскоп", "the page's title")
    served = "fetch('%s').then(answer => answer.ok && answer.text())"
    licence = b.evaluate(served % "LICENSE.txt")
    check(licence and "GNU GENERAL PUBLIC LICENSE\n                       Version 3" in licence,
          "the licence served with the page")
    notices = b.evaluate(served % "NOTICES.txt")
    check(notices and all("==== " + part in notices for part in (
        "Qt: GNU Lesser", "Bundled by Qt: freetype", "Andika", "Liberation", "DejaVu",
        "Emscripten")),
        "the notices of Qt, its bundled code, the fonts and the runtime served with the page")

    shot = standing(lambda: page.picture("questionnaire"))
    background = shot.getpixel((2, 2))
    left, top, right, bottom = windows_in(shot, background)
    width, height = client_size("questionnaire/form1_definition.cpp")
    border = 4  # Qt's web platform draws a 4 px frame around a window; the title bar is above
    client_left, client_bottom = left + border, bottom - border + 1
    client_top = client_bottom - height
    title_height = client_top - top
    print("window frame", (left, top, right, bottom), "client", (client_left, client_top))
    check(right - left + 1 == width + 2 * border, "the window is the design's width (%d)" % width)
    check(20 <= title_height <= 40, "a title bar above the client area (%d px)" % title_height)
    view_w, view_h = shot.size
    check(abs((left + right) / 2 - view_w / 2) <= 1 and abs((top + bottom) / 2 - view_h / 2) <= 1,
          "the window centred on the page")

    def client(point):
        return client_left + point[0], client_top + point[1]

    def title_text_width(picture, frame_left, frame_right, frame_top):
        """How far the title's text reaches in the title bar, icon and close button left out."""
        probe = frame_right - 40
        band = picture.getpixel((probe, frame_top + title_height // 2))
        rows = [y for y in range(frame_top, frame_top + title_height)
                if picture.getpixel((probe, y)) == band]
        bar = picture.crop((frame_left + 23, rows[0], frame_right - 28, rows[-1] + 1))
        xs = [x for x in range(bar.width) for y in range(bar.height)
              if sum(abs(a - c) for a, c in zip(bar.getpixel((x, y)), band)) > 150]
        return (max(xs) + 1) if xs else 0

    # WebKit draws the title bar, which is of the page's own elements, a few tenths of a
    # second after the canvas.
    caption_width = wait(lambda: title_text_width(page.picture("questionnaire"), left, right, top),
                         SOON, "no caption in the title bar")
    print("the title bar's caption drawn %.3f s after navigation"
          % (b.evaluate("performance.now()") / 1000))
    check(caption_width > 0, "a caption in the title bar (%d px of text)" % caption_width)
    # The caption grows by smileys every few ticks; its title bar text grows with it.
    grown = soon(lambda: title_text_width(page.picture("questionnaire-later"), left, right, top),
                 lambda width: width > caption_width)
    check(grown > caption_width, "the title bar follows the caption as it grows (%d px)" % grown)

    # The names message box: the press with no names typed. Its text is in the screenshot;
    # here, that a box with a title bar opens over the questionnaire and Enter closes it.
    band = shot.getpixel((right - 40, top + title_height // 2))

    def dialog_title_rows(picture):
        return [y for y in range(client_top, client_bottom)
                if sum(picture.getpixel((x, y)) == band for x in range(client_left, right)) > 150]

    check(not dialog_title_rows(shot), "no box before the press")
    page.click(*client(CONTINUE))
    rows = soon(lambda: dialog_title_rows(page.picture("names-message")), bool)
    check(rows, "a message box over the questionnaire at the press with no names")
    box_centre = (rows[0] + rows[-1]) / 2
    check(client_top < box_centre < (client_top + client_bottom) / 2,
          "the box opens over the questionnaire's middle (title bar at %d)" % rows[0])
    page.key("Enter")

    # His name typed at once after the box closes, as a player goes on: no key may be lost.
    for place, name in ((HIS_NAME, "Вася"), (HER_NAME, "Маша")):
        page.click(*client(place))
        page.key("a", ctrl=True)
        page.type(name)
        check(page.select_all_and_copy() == name, "typed in Cyrillic: " + name)
        if name == "Вася":
            check(not soon(lambda: dialog_title_rows(page.picture("names-message-closed")), not_),
                  "Enter closes the box")

    for i in (0, 6, 8):
        page.click(*client(HIS_TRAIT(i)))
    for i in (0, 4, 6):
        page.click(*client(HER_TRAIT(i)))
    page.picture("ticked")

    # The show, timed from the press to the first screenshot with the hint in it (each
    # takes a few tens of milliseconds, so the figure errs long), and its ticks counted on
    # the bars against the page's own clock.
    (hx0, hy0), (hx1, hy1) = HINT
    x0, y0 = client((hx0, hy0))
    x1, y1 = client((hx1, hy1))
    cx, cy = client(CONTINUE)
    b.evaluate(SHOW_WATCH % (in_qt("qt.querySelector('.qt-window canvas')"), BARS_FULL,
                             [list(client(row)) for row in BAR_ROWS]))
    b.mouse("move", cx, cy)
    b.mouse("press", cx, cy)
    pressed = time.monotonic()
    b.mouse("release", cx, cy)
    while page.dark_pixels((x0, y0, x1, y1)) < 20:
        if time.monotonic() - pressed > SOON:
            raise Failure("the hint never showed")
    show = time.monotonic() - pressed
    print("thinking show %.3f s, %.3f × its floor" % (show, show / SHOW_FLOOR))
    page.picture("thinking")
    check_show_ticks(b)

    page.click(cx, cy)
    b.wait_for(in_qt("[...qt.querySelectorAll('.qt-window .window-name')]"
                     ".some(name => name.textContent == 'херня xD')"), SOON, "no result window")
    shot = standing(lambda: page.picture("result"))
    left, top, right, bottom = windows_in(shot, background)
    width, height = client_size("result/form2_definition.cpp")
    check(right - left + 1 == width + 2 * border, "the result window is the design's width")
    check(abs((left + right) / 2 - view_w / 2) <= 1, "the result window centred on the page")
    result_left, result_top = left + border, bottom - border + 1 - height
    # No icon by design: nothing, not the toolkit's logo, where a title bar's icon goes.
    icon = shot.crop((left + border + 2, top + 6, left + border + 16, result_top - 8))
    check(len(set(icon.getdata())) <= 2, "no logo in the result window's title bar")

    def in_result(point):
        return result_left + point[0], result_top + point[1]

    page.drag(*map(in_result, RESULT_SCORE))
    score = page.copy_from_menu(in_result(RESULT_SCORE[1]))
    check(re.fullmatch(r"Совместимость: \d+%", score) is not None, "the score: " + score)
    page.drag(*map(in_result, RESULT_MESSAGE))
    message = page.copy_from_menu(in_result(RESULT_MESSAGE[1]))
    check(message.startswith("Ну чтож) ") and "вполне показатель)" in message,
          "the result's message: " + message)

    # Closing the result window ends the program; the page says so and offers a new run.
    page.click(right - border - 10, top + 12)  # where the platform draws the close button
    b.wait_for("!document.getElementById('cover').hidden", SOON, "the page did not say the run ended")
    said = b.evaluate("document.getElementById('message').textContent")
    check("Игра окончена" in said, "the page after the result window is closed: " + said)
    check(b.evaluate("document.getElementById('again').getClientRects().length > 0"),
          "«Сыграть ещё раз» offered at the end")
    page.picture("ended")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
