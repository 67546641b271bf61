// The page's arrangements of a window where the page is too small for the design, as on a
// phone: the window's definition gives them (NarrowArrangements), this applies them.
#pragma once

class QMargins;
class QSize;
class QWidget;

// Gives a window the arrangement that fits a page of this size, with the window's frame
// around it: the design's own where that fits, so a wide page keeps the design's places
// exactly. Windows without arrangements of their own keep the design's.
void arrangeForPage(QWidget *window, const QSize &page, const QMargins &frame);
