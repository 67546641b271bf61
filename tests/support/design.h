// A control's design values as the window table lists them, checked against a window's
// definition, and what the eye sees of a control's text in a grab.
#pragma once

#include "platform/definition.h"

#include <QImage>
#include <QMetaType>
#include <QRect>

#include <optional>

struct DesignedControl {
    QString container; // empty: on the window itself
    QRect twips;
    QString text;
    int tabIndex = -1;
    bool visible = true;
    std::optional<FontDef> font;
    std::optional<DesignColour> foreColor;
    std::optional<DesignColour> backColor;
    Alignment alignment = Alignment::Left;
};
Q_DECLARE_METATYPE(DesignedControl)

// Compares the named control of a definition with its design values; a difference fails the test.
void compareWithDesign(const WindowDef &window, const QString &name, const DesignedControl &design);

// The columns and rows of a text's pixels: everything that differs clearly from the colour
// at the image's top left corner.
struct Ink {
    int left = -1; // -1 when there is no ink at all
    int right = -1;
    int top = -1;
    int bottom = -1;
    bool isEmpty() const { return left < 0; }
};
Ink inkIn(const QImage &image, QRect area);
// How far the ink stands from the left and the right edge of an area.
struct Margins {
    int before = 0;
    int after = 0;
    // Clear of both edges, and in the middle but for the few pixels that glyphs are uneven.
    bool centred() const { return before > 0 && after > 0 && qAbs(before - after) <= 4; }
    QString text() const;
};
Margins marginsOf(const Ink &ink, QRect area);
// The bands of rows with ink, top to bottom: the lines of a text, each with its extent.
QList<Ink> inkLines(const QImage &image, QRect area);
