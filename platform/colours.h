// Designer colours to Qt colours: 0x00BBGGRR, or 0x8000000n for system colour n.
#pragma once

#include "platform/definition.h"

#include <QColor>

class QWidget;

QColor toQColor(DesignColour colour);

// A widget's background, and its text colour, in designer colours.
void setBackground(QWidget *widget, DesignColour colour);
void setForeground(QWidget *widget, DesignColour colour);
