// Fonts, quitting and clean-up shared by the program and its tests.
#include "platform/application.h"

#include <QAccessible>

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/native.h"
#include "platform/title_bar.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <mutex>

namespace {

QtMessageHandler printMessage = nullptr;

// Qt's Wayland backend can notice a lost compositor on two threads at once, and each says
// so before the process ends: the same message twice in a row is printed once.
void printUnlessRepeated(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    static std::mutex printing;
    static auto *last = new QString; // still there for a thread that prints during exit
    std::lock_guard lock(printing);
    if (text == *last)
        return;
    *last = text;
    printMessage(type, context, text);
}

} // namespace

bool DesktopApplication::event(QEvent *event)
{
    // A switch to a dark theme, say: only events sent to the application itself come here,
    // so watching for it costs the other events nothing.
    if (event->type() == QEvent::ApplicationPaletteChange)
        fitPaletteToDesign();
    return QApplication::event(event);
}

Application::BeforeQt::BeforeQt()
{
    prepareWindowSystem();
}

Application::Application(int &argc, char **argv) : m_app(argc, argv)
{
    printMessage = qInstallMessageHandler(printUnlessRepeated);
    watchForLostDisplay();
    // One id ties the running window to its launcher and icon: Wayland's app id is the
    // desktop file name, the class in X11's WM_CLASS is the application name.
    QGuiApplication::setDesktopFileName(DesktopId);
    QCoreApplication::setApplicationName(DesktopId);
    keepEmptyTitlesBlank();
    // The whole interface is Russian, whatever the desktop's language.
    if (m_qtWords.load(QStringLiteral(":/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(&m_qtWords);
    fitPaletteToDesign();
    loadEmbeddedFonts();
    installFontSubstitutes();
    QApplication::setFont(defaultFont());
    QAccessible::installFactory(widgetAccessibility);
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
