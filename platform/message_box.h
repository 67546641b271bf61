// The program's message box: the text as it stands, an OK button, no icon.
#pragma once

#include <QString>

// The title of every message box.
inline const QString ApplicationTitle = QStringLiteral("Пароскоп");

// Modal for the whole program; returns when the box is dismissed, except on a page, which
// cannot wait and returns at once: a handler that calls it does nothing after it.
void ShowMessage(const QString &text);
