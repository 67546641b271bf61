// What the desktops (Linux and Windows) share of what differs from the web: the window system
// places a new window, and a modal box waits in a nested event loop.
#include "platform/native.h"

#include <QMessageBox>
#include <QWidget>

void showWindow(QWidget *window)
{
    window->show();
}

void windowOpened(QWidget *)
{
    // A desktop's program draws its windows from the start.
}

void openModal(QMessageBox *box)
{
    box->exec();
}
