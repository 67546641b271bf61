// The designer's units in pixels at 96 dots per inch: the program's windows and the page's
// own drawing of the questionnaire (web/questionnaire_page/) measure through these alike.
#pragma once

// Twips, 15 to the pixel; Qt's high-dpi scaling does the rest.
int twipsToPixels(double twips);

// Sizes in points step by 0.75: 28 points become 37 pixels, which read back as 27.75.
int pointsToPixels(double points);
double pixelsToPoints(int pixels);
