// What differs on Windows: there is always a desktop to show windows on, and the frame of a
// fixed-size window has to be asked for.
#include "platform/native.h"

#include <QWidget>

void prepareWindowSystem()
{
    // Qt reads nothing here that the program needs to set.
}

void watchForLostDisplay()
{
    // Qt's own handling is all there is: the desktop goes only with the session.
}

bool hasDisplay()
{
    // No variable names the display here; a windowed program has nowhere to say so anyway.
    return true;
}

void keepOffTaskbar(QWidget *)
{
    // A tool window (the only kind the program keeps off the taskbar) is off it on Windows.
}

void keepFrameFixed(QWidget *window)
{
    // Without this Qt gives every window a sizing border, and the system offers to resize it.
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}
