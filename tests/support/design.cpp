/*
 * Checks window definitions against expected design values, and measures text in screen grabs.
 * compareWithDesign() works on the definition alone; inkIn() and inkLines() take the background
 * from the area's top left pixel and look for pixels that stand out from it, and marginsOf() turns
 * the extent found into distances from the area's edges. The area must therefore begin on
 * background and lie inside the image.
 */
#include "tests/support/design.h"

#include <QtTest>

#include <algorithm>
#include <cstdlib>

void compareWithDesign(const WindowDef &window, const QString &name, const DesignedControl &design)
{
    const auto found = std::find_if(window.controls.begin(), window.controls.end(),
                                    [&](const ControlDef &c) { return c.name == name; });
    // The failing check returns from the function, so the iterator is dereferenced only when a
    // control was found.
    QVERIFY2(found != window.controls.end(), qPrintable(name));
    const ControlDef &control = *found;
    QCOMPARE(control.container, design.container);
    QCOMPARE(QRect(control.left, control.top, control.width, control.height), design.twips);
    QCOMPARE(control.text, design.text);
    QCOMPARE(control.tabIndex, design.tabIndex);
    QCOMPARE(control.visible, design.visible);
    // Once this passes, a font in the design means one in the control too, so both can be read
    // below.
    QCOMPARE(control.font.has_value(), design.font.has_value());
    if (design.font) {
        QCOMPARE(control.font->face, design.font->face);
        QCOMPARE(control.font->points, design.font->points);
        QCOMPARE(control.font->bold, design.font->bold);
        QCOMPARE(control.font->underline, design.font->underline);
    }
    QCOMPARE(control.foreColor, design.foreColor);
    QCOMPARE(control.backColor, design.backColor);
    QCOMPARE(int(control.alignment), int(design.alignment));
}

namespace {

bool isInk(QRgb pixel, QRgb ground)
{
    const int difference = std::abs(qRed(pixel) - qRed(ground))
                           + std::abs(qGreen(pixel) - qGreen(ground))
                           + std::abs(qBlue(pixel) - qBlue(ground));
    // The three channel differences are summed: on white, grey 223 gives 3 * 32 = 96 and is still
    // ground, grey 222 gives 99 and is ink.
    return difference > 96;
}

bool rowHasInk(const QImage &image, int y, QRect area, QRgb ground)
{
    for (int x = area.left(); x <= area.right(); ++x) {
        if (isInk(image.pixel(x, y), ground))
            return true;
    }
    return false;
}

Ink extent(const QImage &image, QRect area, QRgb ground)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(image.pixel(x, y), ground))
                continue;
            if (ink.isEmpty()) {
                ink = {x, x, y, y};
                continue;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

} // namespace

Ink inkIn(const QImage &image, QRect area)
{
    return extent(image, area, image.pixel(area.topLeft()));
}

QString Margins::text() const
{
    return QStringLiteral("%1 px before the ink, %2 after").arg(before).arg(after);
}

Margins marginsOf(const Ink &ink, QRect area)
{
    // QRect's right() is the last column inside: for an area of columns 10 to 109 with ink in 20
    // to 99, both margins are 10.
    return {.before = ink.left - area.left(), .after = area.right() - ink.right};
}

QList<Ink> inkLines(const QImage &image, QRect area)
{
    const QRgb ground = image.pixel(area.topLeft());
    QList<Ink> lines;
    int y = area.top();
    while (y <= area.bottom()) {
        if (!rowHasInk(image, y, area, ground)) {
            ++y;
            continue;
        }
        const int top = y;
        // A single blank row stays inside the line: Windows draws the breve of "й" clear of
        // its letter.
        while (y <= area.bottom()
               && (rowHasInk(image, y, area, ground)
                   || (y < area.bottom() && rowHasInk(image, y + 1, area, ground))))
            ++y;
        // Here y is the first row past the line: ink in rows 5 to 7 and 9 to 12 with two blank
        // rows after gives top 5, y 13 and a height of 8.
        lines << extent(image, QRect(area.left(), top, area.width(), y - top), ground);
    }
    return lines;
}
