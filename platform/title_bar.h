// What the window system shows of a window: exactly the given title bar text, even when
// empty, and whether a taskbar lists the window.
#pragma once

#include <QString>

class QWidget;

void setTitleBarText(QWidget *window, const QString &text);

// Once, when the application starts: what makes an empty title stay blank.
void keepEmptyTitlesBlank();

// Keeps a window that is about to be shown out of taskbars and pagers (X11).
void keepOffTaskbar(QWidget *window);
