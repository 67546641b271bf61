// Text as the keyboard brings it: one key event that carries it, as an input method commits.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void typeText(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}
