// Designer colours to Qt colours: 0x00BBGGRR, or 0x8000000n for system colour n.
#pragma once

#include "platform/definition.h"

#include <QColor>

class QWidget;

QColor toQColor(DesignColour colour);

// The toolkit's colours become a light palette whenever the desktop's would not read on the
// design's white: called at start and after every change of theme.
void fitPaletteToDesign();

// The WCAG contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// A widget's background, and its text colour, in designer colours.
void setBackground(QWidget *widget, DesignColour colour);
void setForeground(QWidget *widget, DesignColour colour);
