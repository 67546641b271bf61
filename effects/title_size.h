// Timer3 of Form1: the title jumps between font sizes, and to a larger one on a repeat.
#pragma once

#include <array>

class Form1;

// Points for the draw d (1 to 3) at index d - 1.
inline constexpr std::array<double, 3> TitleSizeTable = {25, 28, 32};
// Taken when the size set is realized as the size the title already had.
inline constexpr double TitleRepeatSize = 33;

void titleSizeTick(Form1 &form);
