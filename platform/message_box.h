// The program's message box: the text as it stands, an OK button, no icon.
#pragma once

#include <QString>

// The title of every message box.
inline const QString ApplicationTitle = QStringLiteral("Пароскоп");

// Modal for the whole program; returns when the box is dismissed.
void ShowMessage(const QString &text);
