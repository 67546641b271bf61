// What the window system shows of a window: exactly the given title bar text, even when
// empty.
#pragma once

#include <QString>

class QWidget;

void setTitleBarText(QWidget *window, const QString &text);

// Once, when the application starts: what makes an empty title stay blank.
void keepEmptyTitlesBlank();
