// Timer1 of Form1: the title's flashing colour, its milestone captions and the credits
// line's count of the ticks.
#pragma once

#include "platform/definition.h"

#include <array>

class Form1;

// Row d of the draw (1 to 10) at index d - 1; rows 2 and 7 are the same green.
inline constexpr std::array<DesignColour, 10> TitleColorTable = {
    0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00000000, 0x00FF0000,
    0x00FFC0C0, 0x0000FF00, 0x00FFFF00, 0x00FF00FF, 0x000080FF,
};
// Shown when a tick draws the colour of the tick before; no row holds it.
inline constexpr DesignColour TitleRepeatColor = 0x00C0FFC0;

void titleColourTick(Form1 &form);
