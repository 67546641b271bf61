// What the desktops (Linux and Windows) share of what differs from the web: the window system
// places a new window, and a modal box waits in a nested event loop.
#include "platform/native.h"

#include <QMessageBox>
#include <QWidget>

void showWindow(QWidget *window)
{
    window->show();
}

void openModal(QMessageBox *box)
{
    box->exec();
}
