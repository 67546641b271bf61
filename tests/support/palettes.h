// Desktop palettes the program meets, for the tests that look at it under a theme.
#pragma once

#include <QPalette>

// What Qt's GTK theme installs for Adwaita:dark.
QPalette adwaitaDark();
// A light desktop palette of its own colours.
QPalette adwaitaLight();
