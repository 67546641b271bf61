// What the window system shows in a title bar: exactly the text given, even when empty.
#pragma once

#include <QString>

class QWidget;

void setTitleBarText(QWidget *window, const QString &text);
