// What the window system shows of a window beyond its contents: the exact caption in the
// title bar, and no taskbar entry for a window that must not have one.
#include "platform/title_bar.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef Q_OS_LINUX
#include <xcb/xcb.h>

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

} // namespace
#endif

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

void keepOffTaskbar(QWidget *window)
{
#ifdef Q_OS_LINUX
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
#else
    // Elsewhere the tool window keeps off the taskbar by itself.
    Q_UNUSED(window);
#endif
}
