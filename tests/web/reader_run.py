#!/usr/bin/python3
"""The real page as a screen reader reads and plays it, in headless Chromium.

A reader reads the browser's accessibility tree (Accessibility.getFullAXTree) and acts
on its nodes; so does this run. The switch that turns the reader's view on comes first and
speaks Russian; the questionnaire, the names message box and the result window are then
compared whole with tables written from the design (role, name, state), each panel's
controls within its group, and no group without a name; a name box clicked as drawn is the
one the reader is on, the keys and a keyboard's text typed there read in it, with no text
field on the page but the two boxes; the names are typed key by key into the box the reader
is on, six traits ticked and the button pressed through the tree; the hint and the result are
announced as live regions; the result window is closed through the tree, and the page
played again from its end with names that are markup, which stay text and never run.

usage: reader_run.py DIST_FOLDER SCREENSHOT_FOLDER
"""
import re
import sys
import time

from browser import soon
from page_run import LOADED, SOON, Failure, at, check, play

CONTROLS = ("button", "textbox", "checkbox", "image")
# A name that runs script if the mirror takes texts as markup, split over the two boxes as
# the result joins them ("… и …"): f sets the flag.
HOSTILE = ("<iframe", "onload=f()>")
SWITCH = ("button", "Включить чтение с экрана", "")

# Form1, in the order a reader walks it (a name box is called by its design text, as on the
# desktop, and holds what was typed): the window, its title and credits, then each
# panel front to back as the design stacks them. Hidden controls (the "думаю" box, the
# bars, the hint) are not read until they show.
HIS_TRAITS = ["Туповатый", "Толстый", "Бомж какой-то", "Храпит как трактор)",
              "Любит большую грудь", "Алкашло)", "Весёлый", "Энергичный", "Романтичный",
              "Красивый)"]
HER_TRAITS = ["Длинные волосы)", "Тупая нафиг)", "Ненавидит мужской пол", "Клаассная^^",
              "Красивая", "Афигенная тёлка)", "Позитивная", "Не пьющая",
              "Большая груууудь)))", "Любит музыку"]
# Six traits, as many as the button asks for, from both panels.
TICKED = [HIS_TRAITS[0], HIS_TRAITS[6], HIS_TRAITS[8], HER_TRAITS[0], HER_TRAITS[4], HER_TRAITS[6]]
SMILEYS = re.compile(r"[\^_ ]+")
RESULT_TEXT = r"Ну чтож\) \d+% вполне показатель\) .+ улыбайтесь чаще\)\s+"
SCORE = r"Совместимость: \d+%"
CREDITS = re.compile(r"\[\d+/200\]\s+\[VX™\] Brisko / Vantuk / Glimar")
# Where the design puts controls in panels, their top left corners in the client area (the
# frames add their offsets).
PLACES = {("textbox", "Его имя"): at(120 + 120 + 960, 960 + 120 + 240),
          ("textbox", "Её имя"): at(120 + 2880 + 1080, 960 + 120 + 240),
          ("button", "Продолжаем, да )"): at(120 + 5640 + 120, 960 + 120 + 4320)}


def window(caption, rows):
    """A window as Qt's web platform draws it: its title bar (the icon named by the
    caption, the caption, the close button), then what it holds."""
    return [("image", caption, ""), ("text", caption, ""), ("button", "Закрыть", "")] + rows


def questionnaire(his_name="Его имя", her_name="Её имя", ticked=()):
    """A panel is a group named by its caption, holding its controls; the frame around the
    three has no caption, and is no group a reader stops at."""
    def traits(captions):
        return [("checkbox", c, "checked" if c in ticked else "unchecked") for c in captions]
    return window(SMILEYS, [
             ("text", "Пароскоп", ""),
             ("text", "Пароскоп :ь", ""),
             ("text", CREDITS, ""),
             ("group", "Мужик", [("image", "Мужской знак", ""),
                                 ("textbox", "Его имя", his_name)] + traits(HIS_TRAITS)),
             ("group", "Женщина", [("image", "Женский знак", ""),
                                   ("textbox", "Её имя", her_name)] + traits(HER_TRAITS)),
             ("group", "Скрещиваем хД", [("image", "Мужской и женский знак", ""),
                                         ("button", "Продолжаем, да )", "")])])


# A box's controls (its text and its OK), then the box itself: an alert that reads its
# text as it opens.
NAMES_MESSAGE = window("Пароскоп", [
    ("text", "Введите пожалуйста Ваши имена)", ""), ("button", "OK", ""),
    ("alert", "", "assertive"), ("text", "Введите пожалуйста Ваши имена)", "")])


def result_text(his, her):
    """The result's message as a pattern, with the names as typed, letter for letter."""
    return (RESULT_TEXT + re.escape(his) + " и " + re.escape(her) +
            r", у Вас полюбому всё будет клааассно\) Мутите\)")


def result_window(his, her):
    """The result window: its picture, the score and the message, then the window itself,
    an alert that reads them as it opens."""
    text = result_text(his, her)
    return window("херня xD", [
        ("image", "Знак ⚧", ""), ("text", re.compile(SCORE), ""),
        ("text", re.compile(text, re.S), ""), ("alert", "", "assertive"),
        ("text", re.compile(SCORE + r"\s" + text, re.S), "")])


# The page once the program has ended, with its way back.
END_PAGE = [("text", "Пароскоп", ""),
            ("text", "Игра окончена: окно результата закрыто. Чтобы сыграть ещё раз, нажмите кнопку.", ""),
            ("button", "Сыграть ещё раз", "")]


def read(b):
    """The page as a reader walks it: each node it reads, as (role, name, state), in order;
    a group as (group, name, the rows within it). A text is read from the text nodes it
    holds; a box's state is its value or its tick."""
    nodes = b.send("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}

    def rows_of(node):
        role = node["role"]["value"]
        name = node.get("name", {}).get("value", "")
        within = [row for child in node.get("childIds", []) if child in by_id
                  for row in rows_of(by_id[child])]
        if node.get("ignored"):
            return within
        properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        if role == "group":
            return [(role, name, within)]
        if role == "StaticText":
            return [("text", name, "")]
        if role == "checkbox":
            row = (role, name, "checked" if properties.get("checked") == "true" else "unchecked")
        elif role == "textbox":
            row = (role, name, node.get("value", {}).get("value", ""))
        elif role in ("button", "image", "dialog", "status", "alert"):
            row = (role, name, properties.get("live", ""))
        else:
            return within
        # A control is read by its name: its own texts are that.
        return [row] + ([] if role in CONTROLS else within)

    return rows_of(nodes[0]), nodes


def matches(rows, table):
    if len(rows) != len(table):
        return False
    for row, expected in zip(rows, table):
        for got, want in zip(row, expected):
            if isinstance(want, list):
                if not matches(got, want):
                    return False
            elif not (want.fullmatch(got) if isinstance(want, re.Pattern) else got == want):
                return False
    return True


def flat(rows):
    """The rows in reading order, each group followed by the rows within it."""
    for row in rows:
        yield row
        if isinstance(row[2], list):
            yield from flat(row[2])


def lines(rows, indent="  "):
    """Rows one a line, a group's own rows indented under it."""
    return "".join("%s%s\n" % (indent, row[:2]) + lines(row[2], indent + "  ")
                   if isinstance(row[2], list) else "%s%s\n" % (indent, row) for row in rows)


def compare(b, table, what):
    rows, _ = read(b)
    # A group without a name says nothing but that something begins: a reader stops at it
    # for nothing.
    unnamed = [row for row in flat(rows) if row[0] == "group" and not row[1]]
    check(not unnamed, "every group a reader meets is named (unnamed: %d)" % len(unnamed))
    if not matches(rows, table):
        print("read:\n" + lines(rows) + "written:\n" + lines(table))
    check(matches(rows, table), what)


def node_of(b, role, name):
    _, nodes = read(b)
    for node in nodes:
        if (not node.get("ignored") and node["role"]["value"] == role
                and node.get("name", {}).get("value") == name):
            return node
    raise Failure("no %s «%s» in the tree" % (role, name))


def act(b, role, name, method="click"):
    """A reader's default action on a node: its element clicked (or focused)."""
    node = node_of(b, role, name)
    element = b.send("DOM.resolveNode", backendNodeId=node["backendDOMNodeId"])["object"]
    b.send("Runtime.callFunctionOn", objectId=element["objectId"],
           functionDeclaration="function () { this.%s(); }" % method)
    time.sleep(0.2)


def text_fields(b):
    """Every text field in the tree, as (name, value, focused)."""
    return [(n.get("name", {}).get("value", ""), n.get("value", {}).get("value", ""),
             any(p["name"] == "focused" and p["value"].get("value") for p in n.get("properties", [])))
            for n in read(b)[1] if not n.get("ignored") and n["role"]["value"] == "textbox"]


def name_box(b, index):
    """The index-th name box's element."""
    boxes = [n for n in read(b)[1] if not n.get("ignored") and n["role"]["value"] == "textbox"]
    return b.send("DOM.resolveNode", backendNodeId=boxes[index]["backendDOMNodeId"])["object"]


def click_into(chromium, index):
    """A click on the index-th name box as drawn, which its field lies under: Qt's focus
    goes there, the reader's stays where it was."""
    box = chromium.b.send("Runtime.callFunctionOn", objectId=name_box(chromium.b, index)["objectId"],
                          returnByValue=True, functionDeclaration="function () {"
                          " const r = this.getBoundingClientRect();"
                          " return [r.x + r.width / 2, r.y + r.height / 2]; }")["result"]["value"]
    for kind in ("move", "press", "release"):
        chromium.mouse(kind, *box)
    time.sleep(0.2)


def type_by_ear(chromium, index, text):
    """A reader on the index-th name box, typing key by key: the box's field focused, its
    text selected and replaced. True when the field kept the browser's focus throughout."""
    b = chromium.b
    box = name_box(b, index)["objectId"]
    b.send("Runtime.callFunctionOn", objectId=box, functionDeclaration="function () { this.focus(); }")
    time.sleep(0.2)
    for key, ctrl in [("a", True)] + [(ch, False) for ch in text]:
        chromium.key(key, ctrl)
        time.sleep(0.03)
    time.sleep(0.2)
    return b.send("Runtime.callFunctionOn", objectId=box, returnByValue=True,
                  functionDeclaration="function () { return this.getRootNode().activeElement === this; }"
                  )["result"]["value"]


def place_in_window(b, role, name):
    """Where the mirror puts a control's top left corner, in its window's client area."""
    element = b.send("DOM.resolveNode", backendNodeId=node_of(b, role, name)["backendDOMNodeId"])
    return b.send("Runtime.callFunctionOn", objectId=element["object"]["objectId"],
                  returnByValue=True, functionDeclaration="function () {"
                  " const r = this.getBoundingClientRect();"
                  " const w = this.closest('.qt-window-a11y-container').getBoundingClientRect();"
                  " return [r.x - w.x, r.y - w.y]; }")["result"]["value"]


def type_into(b, index, text):
    """A reader setting the index-th name box's text through its node, as a reader's edit
    of a field's value does: the value changed and the field told of its input."""
    b.send("Runtime.callFunctionOn", objectId=name_box(b, index)["objectId"],
           arguments=[{"value": text}],
           functionDeclaration="function (text) { this.value = text;"
                               " this.dispatchEvent(new InputEvent('input', {data: text})); }")
    time.sleep(0.2)


def announced(b, role, pattern, seconds):
    """A live region of the role and the text it holds, once the text matches: waited for
    as a reader waits for it."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        rows = list(flat(read(b)[0]))
        for region, held in zip(rows, rows[1:]):
            if region[0] == role and held[0] == "text" and pattern.search(held[1]):
                return region[2], held[1]
        time.sleep(0.1)
    raise Failure("never announced: %s %s" % (role, pattern.pattern))


def main(dist, shots):
    return play(dist, shots, "chromium", run, "reader-failure")


def read_within(b, table, what, seconds=SOON):
    """The page read whole once it matches the table, within the time, as a reader waits."""
    soon(lambda: read(b)[0], lambda rows: matches(rows, table), seconds)
    compare(b, table, what)


def start(chromium, b):
    """The page as a reader finds it: the switch first, then the questionnaire."""
    chromium.wait_for("document.readyState == 'complete' && document.getElementById('cover').hidden"
                      " && performance.getEntriesByName('paroskop-drawn').length", LOADED,
                      "the program never replaced the loading cover")
    first = soon(lambda: read(b)[0][:1], lambda first: first == [SWITCH])
    check(first == [SWITCH], "the first thing a reader finds: %s" % first)
    act(b, *SWITCH[:2])
    read_within(b, questionnaire(), "the questionnaire read whole, as designed")
    # Under its control, as a reader that finds controls by touch or shows where it is
    # needs them, each in its panel.
    for (role, name), design in PLACES.items():
        placed = place_in_window(b, role, name)
        check(max(abs(p - d) for p, d in zip(placed, design)) <= 1,
              "«%s» mirrored at %s, under the control at %s" % (name, placed, design))


def result(b, his, her):
    """The button pressed twice: the hint, then the result announced and read whole."""
    act(b, "button", "Продолжаем, да )")
    live, _ = announced(b, "status", re.compile(r"^Нажми ещё раз кнопку =\)$"), SOON)
    check(live == "polite", "the hint announced as it shows, politely")
    act(b, "button", "Продолжаем, да )")
    live, said = announced(b, "alert", re.compile(r"Совместимость: \d+%"), SOON)
    check(live == "assertive" and
          re.fullmatch(SCORE + r"\s" + result_text(his, her), said, re.S) is not None,
          "the result announced whole as it opens: " + said)
    read_within(b, result_window(his, her), "the result window read whole, the questionnaire hidden")


def run(chromium, page, url):
    b = chromium.b  # a reader's tree is Chromium's own protocol
    b.send("Accessibility.enable")
    b.send("DOM.enable")
    chromium.open(url)
    start(chromium, b)

    act(b, "button", "Продолжаем, да )")
    read_within(b, questionnaire() + NAMES_MESSAGE, "the names message box read whole")
    act(b, "button", "OK")
    read_within(b, questionnaire(), "OK pressed through the tree closes the box")

    # A click in his box as drawn, then keys and a phone keyboard's text there, each read in
    # his box, which the reader is on, and the page's text fields his and hers and no other,
    # whichever element of the page takes them. Then, Qt's focus still in his box, the reader
    # types into hers, then into his a name that is markup, to be read as typed.
    select_all = lambda: chromium.key("a", True)
    click_into(chromium, 0)
    for steps, his, what in [
            ([select_all, lambda: chromium.type("Ян")], {"Ян"}, "keys typed over the selection"),
            ([select_all, lambda: chromium.commit("Вася Пупкин Иванович")], {"Вася Пупкин"},
             "a keyboard's text over the selection, cut to the box's length"),
            # The click lands inside the name, wherever its letters fall.
            ([select_all, lambda: chromium.commit("Вася"), lambda: click_into(chromium, 0),
              lambda: chromium.commit("ня"), lambda: chromium.commit("ша")],
             {"Вася"[:i] + "няша" + "Вася"[i:] for i in (1, 2, 3)},
             "a keyboard's text twice where a click put the cursor, the second beside the first")]:
        for step in steps:
            step()
        time.sleep(0.2)
        fields = text_fields(b)
        (name, held, focused), *others = fields
        check(name == "Его имя" and held in his and focused
              and others == [("Её имя", "Её имя", False)],
              "in the clicked box, %s: %s" % (what, fields))
    for index, name in ((1, "Маша"), (0, "<b>Ян</b>")):
        check(type_by_ear(chromium, index, name), "the reader stays in the box it types «%s» in" % name)
    for trait in TICKED:
        act(b, "checkbox", trait)
    read_within(b, questionnaire("<b>Ян</b>", "Маша", TICKED),
            "names typed key by key into the box the reader is on, six traits ticked through"
            " the tree, each read back")
    result(b, "<b>Ян</b>", "Маша")

    act(b, "button", "Закрыть")
    read_within(b, END_PAGE, "the result window closed through the tree: the end page")

    # Again from the end page, with names that run script if taken as markup; his, as
    # long as the design's text it replaces, leaves the box's cursor where it stood.
    act(b, "button", "Сыграть ещё раз")
    start(chromium, b)
    chromium.evaluate("window.f = () => { window.markupRan = true; }")
    type_into(b, 0, HOSTILE[0])
    type_into(b, 1, HOSTILE[1])
    for trait in TICKED:
        act(b, "checkbox", trait)
    read_within(b, questionnaire(*HOSTILE, TICKED), "names that are markup held as text in their boxes")
    result(b, *HOSTILE)
    time.sleep(0.5)
    check(chromium.evaluate("window.markupRan") is None, "no name's markup ran in the page")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
