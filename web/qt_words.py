#!/usr/bin/python3
"""Qt's own words for the page: Qt's Russian translation cut to the contexts that the page's
Qt reaches, a fifth of the whole file, which covers all of Qt's modules.

    qt_words.py cut WHOLE.qm CUT.qm
    qt_words.py check WHOLE.qm CUT.qm PAGE.wasm

cut writes the cut; check fails where the wasm's code names a message of the whole file that
the cut lacks: Qt looks a message up by its context and its source text, both strings in the
code that asks for it, so a message whose two strings the wasm does not hold is never asked
for. Qt's lconvert reads and writes the files.
"""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LCONVERT = "/usr/lib/qt6/bin/lconvert"

# What the page's Qt can say, by the class that says it.
CONTEXTS = {
    "QLineEdit",  # the name boxes' menu
    "QWidgetTextControl",  # the result's texts' menu
    "QUnicodeControlCharacterMenu",  # a submenu of both, for right-to-left text
    "QShortcut",  # the names of keys, as the menus show shortcuts
    "QMessageBox",  # the message boxes and their buttons
    "QDialogButtonBox",
    "QPlatformTheme",
    "QAccessibleActionInterface",  # what a screen reader is told a control does
    "QGuiApplication",  # the direction of the language's text
    "QWidget",  # the mark of a window's unsaved changes in its title
    "QFontDatabase",  # the names of styles and writing systems
    # Errors of reading pictures and files, and of loading plugins, which no window shows.
    "QImageReader",
    "QImageWriter",
    "QIODevice",
    "QSaveFile",
    "QLibrary",
}


def translations(qm):
    """The file as a TS document."""
    with tempfile.NamedTemporaryFile(suffix=".ts") as ts:
        subprocess.run([LCONVERT, "-i", qm, "-o", ts.name], check=True)
        return ET.parse(ts.name)


def messages(document):
    """{(context, source text)}"""
    return {(context.findtext("name"), message.findtext("source"))
            for context in document.getroot().iter("context")
            for message in context.iter("message")}


def cut(whole, output):
    document = translations(whole)
    root = document.getroot()
    for context in root.findall("context"):
        if context.findtext("name") not in CONTEXTS:
            root.remove(context)
    with tempfile.NamedTemporaryFile(suffix=".ts") as ts:
        document.write(ts.name, encoding="utf-8", xml_declaration=True)
        subprocess.run([LCONVERT, "-i", ts.name, "-o", output], check=True)


def check(whole, kept, wasm):
    with open(kept, "rb") as file:
        embedded = file.read()
    with open(wasm, "rb") as file:
        code = file.read()
    if embedded not in code:
        sys.exit(f"{kept} is not in {wasm} as it is")
    # The cut's own copies of the strings are no request for them.
    code = code.replace(embedded, bytes(len(embedded)))
    lacking = {}
    for context, source in messages(translations(whole)) - messages(translations(kept)):
        if context.encode() + b"\0" in code and source.encode() + b"\0" in code:
            lacking.setdefault(context, []).append(source)
    for context, sources in sorted(lacking.items()):
        print(f"{context}: {', '.join(sorted(sources))}")
    if lacking:
        sys.exit(f"the page's code asks for Qt's words that {kept} lacks: CONTEXTS in {__file__}")
    print("every message of Qt's that the page's code names is in the cut")


if __name__ == "__main__":
    commands = {"cut": (cut, 2), "check": (check, 3)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != commands[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    commands[sys.argv[1]][0](*sys.argv[2:])
