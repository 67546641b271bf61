// Fonts, quitting and clean-up shared by the program and its tests.
#include "platform/application.h"

#include <QAccessible>

#include "platform/fonts.h"
#include "platform/widgets.h"
#include "platform/window.h"

Application::Application(int &argc, char **argv) : m_app(argc, argv)
{
    installFontSubstitutes();
    QApplication::setFont(defaultFont());
    QAccessible::installFactory(formAccessibility);
    // The program ends when no window is left, unloaded by the user or by a handler.
    QApplication::setQuitOnLastWindowClosed(false);
    Window::setOnLastUnloaded([] { QCoreApplication::quit(); });
}

Application::~Application()
{
    Window::setOnLastUnloaded({});
    Window::destroyAll();
}

int Application::run()
{
    return QApplication::exec();
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
           || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
