// Twips and points in whole pixels.
#include "platform/design_units.h"

#include <algorithm>
#include <cmath>

int twipsToPixels(double twips)
{
    constexpr double TwipsPerPixel = 15.0;
    // Nearest pixel, not truncated: 22 twips give 1, 23 give 2.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

int pointsToPixels(double points)
{
    // At least 1: FontDef's points default to 0, which QFont::setPixelSize does not accept.
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

double pixelsToPoints(int pixels)
{
    return pixels * 72.0 / 96.0;
}
