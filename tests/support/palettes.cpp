/*
 * Each palette starts from a single button colour, from which QPalette derives the other roles,
 * and then overrides some of them.
 */
#include "tests/support/palettes.h"

QPalette adwaitaDark()
{
    QPalette palette(QColor(0x32, 0x32, 0x32));
    // Set without a colour group, a colour holds for all groups, so disabled text looks like
    // enabled text.
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
    palette.setColor(QPalette::Dark, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, QColor(0xf0, 0xf0, 0xf0));
    return palette;
}

QPalette adwaitaLight()
{
    QPalette palette(QColor(0xf6, 0xf5, 0xf4));
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    return palette;
}
