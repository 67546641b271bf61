// Fonts as the designer names them, realized in whole pixels at 96 dots per inch.
#pragma once

#include "platform/definition.h"

#include <QFont>

QFont designFont(const FontDef &font);

// The font of every control that has none of its own: a compact sans that covers Cyrillic.
QFont defaultFont();

// Registers the faces built into the program (where the platform lends none), before
// anything asks for a font.
void loadEmbeddedFonts();

// Where the designer's faces are not installed, maps them to packaged faces
// that cover Cyrillic: a casual face and a narrow sans.
void installFontSubstitutes();
