// Designer colours to Qt colours: 0x00BBGGRR, or 0x8000000n for system colour n.
#pragma once

#include "platform/definition.h"

#include <QColor>

QColor toQColor(DesignColour colour);
