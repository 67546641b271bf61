#!/usr/bin/python3
"""The real page as a screen reader reads and plays it, in headless Chromium.

A reader reads the browser's accessibility tree (Accessibility.getFullAXTree) and acts
on its nodes; so does this run. The switch that turns the reader's view on comes first and
speaks Russian; the questionnaire, the names message box and the result window are then
compared whole with tables written from the design (role, name, state); the names are
typed into the boxes' nodes, six traits ticked and the button pressed through the tree;
the hint and the result are announced as live regions.

usage: reader_run.py DIST_FOLDER SCREENSHOT_FOLDER
"""
import re
import sys
import time

from page_run import Failure, check, open_page, play

# Qt's hidden input for a phone's keyboard, which the browser shows readers while it has
# the focus: not the program's, and not in the tables.
KEYBOARD_INPUT = "Ввод с клавиатуры"
CONTROLS = ("button", "textbox", "checkbox", "image")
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
SMILEYS = re.compile(r"[\^_ ]+")
RESULT_TEXT = r"Ну чтож\) \d+% вполне показатель\) .+ улыбайтесь чаще\) .+"
SCORE = r"Совместимость: \d+%"
CREDITS = re.compile(r"\[\d+/200\]\s+\[VX™\] Brisko / Vantuk / Glimar")


def title_bar(caption):
    """A window's title bar as Qt's web platform draws it: its icon, its caption, its close
    button; the icon and the close are pictures without names."""
    return [("image", "", ""), ("text", caption, ""), ("image", "", "")]


def questionnaire(his_name="Его имя", her_name="Её имя", ticked=()):
    def traits(captions):
        return [("checkbox", c, "checked" if c in ticked else "unchecked") for c in captions]
    return (title_bar(SMILEYS) + [("text", "Пароскоп", ""),
             ("text", "Пароскоп :ь", ""),
             ("text", CREDITS, ""),
             ("text", "Мужик", ""), ("image", "Мужской знак", ""),
             ("textbox", "Его имя", his_name)] + traits(HIS_TRAITS) +
            [("text", "Женщина", ""), ("image", "Женский знак", ""),
             ("textbox", "Её имя", her_name)] + traits(HER_TRAITS) +
            [("text", "Скрещиваем хД", ""), ("image", "Мужской и женский знак", ""),
             ("button", "Продолжаем, да )", "")])


# A box's controls, then the box itself: an alert that reads its text as it opens.
NAMES_MESSAGE = title_bar("Пароскоп") + [
    ("text", "Введите пожалуйста Ваши имена)", ""), ("button", "OK", ""),
    ("alert", "", "assertive"), ("text", "Введите пожалуйста Ваши имена)", "")]


# The result window: its picture, the score and the message, then the window itself, an
# alert that reads them as it opens.
RESULT_WINDOW = title_bar("херня xD") + [
    ("image", "Знак ⚧", ""), ("text", re.compile(SCORE), ""),
    ("text", re.compile(RESULT_TEXT, re.S), ""), ("alert", "", "assertive"),
    ("text", re.compile(SCORE + r"\s" + RESULT_TEXT, re.S), "")]


def read(b):
    """The page as a reader walks it: each node it reads, as (role, name, state), in order.
    A text is read from the text nodes it holds; a box's state is its value or its tick."""
    nodes = b.send("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}

    def walked(node):
        yield node
        if node["role"]["value"] in CONTROLS:  # read by its name: its own texts are that
            return
        for child in node.get("childIds", []):
            if child in by_id:
                yield from walked(by_id[child])

    rows = []
    for node in walked(nodes[0]):
        if node.get("ignored") or node.get("name", {}).get("value") == KEYBOARD_INPUT:
            continue
        role = node["role"]["value"]
        name = node.get("name", {}).get("value", "")
        properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        if role == "StaticText":
            rows.append(("text", name, ""))
        elif role == "checkbox":
            rows.append((role, name, "checked" if properties.get("checked") == "true"
                         else "unchecked"))
        elif role == "textbox":
            rows.append((role, name, node.get("value", {}).get("value", "")))
        elif role in ("button", "image", "dialog", "status", "alert"):
            rows.append((role, name, properties.get("live", "")))
    return rows, nodes


def matches(rows, table):
    if len(rows) != len(table):
        return False
    for row, expected in zip(rows, table):
        for got, want in zip(row, expected):
            if not (want.fullmatch(got) if isinstance(want, re.Pattern) else got == want):
                return False
    return True


def compare(b, table, what):
    rows, _ = read(b)
    if not matches(rows, table):
        print("read:\n  " + "\n  ".join(map(str, rows)))
        print("written:\n  " + "\n  ".join(map(str, table)))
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


def type_into(b, index, text):
    """A reader setting the index-th name box's text through its node, as a reader's edit
    of a field's value does: the value changed and the field told of its input."""
    boxes = [n for n in read(b)[1] if not n.get("ignored") and n["role"]["value"] == "textbox"
             and n.get("name", {}).get("value") != KEYBOARD_INPUT]
    element = b.send("DOM.resolveNode", backendNodeId=boxes[index]["backendDOMNodeId"])["object"]
    b.send("Runtime.callFunctionOn", objectId=element["objectId"], arguments=[{"value": text}],
           functionDeclaration="function (text) { this.value = text;"
                               " this.dispatchEvent(new InputEvent('input', {data: text})); }")
    time.sleep(0.2)


def announced(b, role, pattern, seconds):
    """A live region of the role and the text it holds, once the text matches: waited for
    as a reader waits for it."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        rows, _ = read(b)
        for region, held in zip(rows, rows[1:]):
            if region[0] == role and held[0] == "text" and pattern.search(held[1]):
                return region[2], held[1]
        time.sleep(0.1)
    raise Failure("never announced: %s %s" % (role, pattern.pattern))


def main(dist, shots):
    return play(dist, shots, "chromium", run, "reader-failure")


def run(chromium, page, url):
    b = chromium.b  # a reader's tree is Chromium's own protocol
    b.send("Accessibility.enable")
    b.send("DOM.enable")
    open_page(chromium, url)
    time.sleep(0.5)
    rows, _ = read(b)
    check(rows[:1] == [SWITCH], "the first thing a reader finds: %s" % rows[:1])

    act(b, *SWITCH[:2])
    compare(b, questionnaire(), "the questionnaire read whole, as designed")

    act(b, "button", "Продолжаем, да )")
    compare(b, questionnaire() + NAMES_MESSAGE, "the names message box read whole")
    act(b, "button", "OK")
    compare(b, questionnaire(), "OK pressed through the tree closes the box")

    type_into(b, 0, "Вася")
    type_into(b, 1, "Маша")
    ticked = [HIS_TRAITS[0], HIS_TRAITS[6], HIS_TRAITS[8], HER_TRAITS[0], HER_TRAITS[4],
              HER_TRAITS[6]]
    for trait in ticked:
        act(b, "checkbox", trait)
    compare(b, questionnaire("Вася", "Маша", ticked),
            "names typed and six traits ticked through the tree, each read back")

    act(b, "button", "Продолжаем, да )")
    live, _ = announced(b, "status", re.compile(r"^Нажми ещё раз кнопку =\)$"), 20)
    check(live == "polite", "the hint announced as it shows, politely")
    act(b, "button", "Продолжаем, да )")
    live, said = announced(b, "alert", re.compile(r"Совместимость: \d+%"), 10)
    check(live == "assertive" and re.fullmatch(SCORE + r"\s" + RESULT_TEXT, said, re.S) is not None,
          "the result announced whole as it opens: " + said)
    compare(b, RESULT_WINDOW, "the result window read whole, the questionnaire hidden")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
