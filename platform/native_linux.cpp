// What differs on Linux: a display is one that the environment names, X11 is told directly
// what Qt does not tell it, and a lost X11 connection is said once.
#include "platform/native.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == u"xcb" && x11 ? x11->connection() : nullptr;
}

// Qt answers an I/O error that Xlib meets by saying the connection broke and then letting
// Xlib say it again in words of its own. Said once, in the words Qt uses when its own reading
// meets the loss, it reads the same whichever of the two meets it first.
[[noreturn]] int sayConnectionBroke(Display *)
{
    qWarning("The X11 connection broke (error %d). Did the X11 server die?",
             xcb_connection_has_error(x11Connection()));
    std::exit(1);
}

} // namespace

void prepareWindowSystem()
{
    // Through shared memory, Qt's X11 backing store must wait for the X server to have read
    // the previous frame before painting over the same place again: a round trip, and two
    // threads woken, for every change of the title, several a second. Sent over the
    // connection instead, a frame is the server's as soon as it is written.
    qputenv("QT_XCB_NO_MITSHM", "1");
    // A write to an X server that has just gone would raise SIGPIPE and end the program
    // silently; ignored, the write fails with EPIPE and Qt says the connection broke. The
    // program opens no pipes or sockets of its own that the signal could be meant for.
    std::signal(SIGPIPE, SIG_IGN);
}

void watchForLostDisplay()
{
    if (x11Connection())
        XSetIOErrorHandler(sayConnectionBroke);
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
           || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

void keepOffTaskbar(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || window->isVisible())
        return;
    // Qt marks a tool window only as a utility window, which taskbars still list when it
    // has no main window. A tool window stays out of the window lists of pagers as well.
    // The state goes on the window before it is mapped, where Qt keeps it beside its own.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t states[] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
}

void keepFrameFixed(QWidget *)
{
    // X11 window managers read the fixed size from the size hints Qt sets.
}
