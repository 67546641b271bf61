// The questionnaire's panels arranged anew where a page is too small for the design, as
// on a phone: upright, his and her panels side by side with the third below them; turned,
// the title and the credits beside the panels.
#pragma once

class QMargins;
class QSize;
class QWidget;

// Gives a window the arrangement that fits a page of this size, with the window's frame
// around it: the design's own where that fits, so a wide page keeps the design's places
// exactly. Windows without arrangements of their own keep the design's.
void arrangeForPage(QWidget *window, const QSize &page, const QMargins &frame);
