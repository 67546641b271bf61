// What the window system shows of a window beyond its contents: the exact caption in the
// title bar.
#include "platform/title_bar.h"

#include <QGuiApplication>
#include <QWidget>

void keepEmptyTitlesBlank()
{
    // Qt's window systems show the application's name for an empty title, unless a display
    // name is set and the title does not end with it; an empty display name adds nothing, and
    // a null title is the one that does not end with it.
    QGuiApplication::setApplicationDisplayName(QStringLiteral(""));
}

void setTitleBarText(QWidget *window, const QString &text)
{
    window->setWindowTitle(text.isEmpty() ? QString() : text);
}
