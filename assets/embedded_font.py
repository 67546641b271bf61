#!/usr/bin/python3
"""Writes the build's own cut of a face that the program brings with it (Windows, the web).

    embedded_font.py SOURCE OUTPUT FAMILY [TEXT_FILE...]

With text files, only the characters in them are kept: for a face that draws nothing but the
program's own texts. Without, every character the face has is kept: a player's name may hold
any of them. Either way the glyph names and the tables Qt never reads go, and so do glyphs
that only layout features Qt does not turn on would reach.

A cut is a modified font, and the faces' licences reserve their names for the originals, so
the cut carries FAMILY as its name and says what it was made from.
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The names that say which face this is; the typographic ones would name the original.
FAMILY, SUBFAMILY, UNIQUE, FULL, POSTSCRIPT, DESCRIPTION = 1, 2, 3, 4, 6, 10
ORIGINAL_ONLY = (16, 17, 18, 21, 22, 25)


def characters(text_files):
    text = "".join(open(name, encoding="utf-8").read() for name in text_files)
    return sorted({ord(c) for c in text if c.isprintable()})


def rename(font, family):
    names = font["name"]
    original = names.getDebugName(FULL)
    style = names.getDebugName(SUBFAMILY)
    full = family if style == "Regular" else f"{family} {style}"
    names.names = [n for n in names.names if n.nameID not in ORIGINAL_ONLY]
    for name_id, value in (
        (FAMILY, family),
        (FULL, full),
        (UNIQUE, f"{full}; cut down from {original}"),
        (POSTSCRIPT, f"{family.replace(' ', '')}-{style.replace(' ', '')}"),
        (DESCRIPTION, f"Cut down from {original} by Пароскоп's build, keeping its outlines."),
    ):
        names.setName(value, name_id, 3, 1, 0x409)


def main(source, output, family, *text_files):
    # Tables it has no rule for are dropped, as wanted, each with a warning.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    options = subset.Options()
    options.name_IDs = ["*"]  # the copyright and the licence stay with the face
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    if text_files:
        subsetter.populate(unicodes=characters(text_files))
    else:
        subsetter.populate(unicodes=font.getBestCmap().keys())
    subsetter.subset(font)
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
