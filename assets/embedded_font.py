#!/usr/bin/python3
"""Writes the build's own cut of a face that the program brings with it (Windows, the web), or
that the page draws its questionnaire in before the program comes (an OUTPUT named .woff2, in
the web's own compressed form).

    embedded_font.py [--unhinted] SOURCE OUTPUT FAMILY [TEXT_FILE | U+XXXX | U+XXXX-YYYY ...]

With text files, only the characters in them are kept: for a face that draws nothing but the
program's own texts; with ranges of code points, only those the face has in them: for a face
that fills in a few scripts the others lack. With neither, every character the face has is
kept: a player's name may hold any of them. In every case the glyph names and the tables Qt
never reads go, and so do glyphs that only layout features Qt does not turn on would reach.
With --unhinted the hinting instructions and the tables only they read go too: for a page,
where Qt draws the program's faces unhinted and never runs them.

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


def code_points(selection):
    """U+0530-058F, or U+2764 alone."""
    first, _, last = selection[2:].partition("-")
    return range(int(first, 16), int(last or first, 16) + 1)


def characters(selections):
    kept = set()
    for selection in selections:
        if selection.startswith("U+"):
            kept.update(code_points(selection))
        else:
            kept.update(ord(c) for c in open(selection, encoding="utf-8").read() if c.isprintable())
    return sorted(kept)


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


def main(source, output, family, *selections, hinted=True):
    # Tables it has no rule for are dropped, as wanted, each with a warning.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    options = subset.Options()
    options.name_IDs = ["*"]  # the copyright and the licence stay with the face
    options.drop_tables += ["MATH"]  # DejaVu Sans's, for formulas
    # Unhinted, the subsetter drops GPOS's positioning hints too, which Qt would apply; the
    # faces embedded have none.
    options.hinting = hinted
    # The cut keeps its face's time of change, not the build's: the same source, the same bytes.
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    if selections:
        subsetter.populate(unicodes=characters(selections))
    else:
        subsetter.populate(unicodes=font.getBestCmap().keys())
    subsetter.subset(font)
    rename(font, family)
    if output.endswith(".woff2"):
        font.flavor = "woff2"
    font.save(output)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    unhinted = arguments[:1] == ["--unhinted"]
    if len(arguments) - unhinted < 3:
        sys.exit(__doc__)
    main(*arguments[unhinted:], hinted=not unhinted)
