// The life of a loaded window: load, show, unload, its caption and its timers, and the
// list of the windows still loaded.
#include "platform/window.h"

#include "platform/native.h"
#include "platform/title_bar.h"
#include "platform/widgets.h"
#include "platform/window_builder.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

std::vector<std::unique_ptr<Window>> &loaded()
{
    // Never destroyed at exit: when the display goes away, Qt ends the process from inside
    // an event, and a window deleted then would delete a message box still on the stack.
    static auto *windows = new std::vector<std::unique_ptr<Window>>;
    return *windows;
}

std::function<void()> &lastUnloaded()
{
    static std::function<void()> callback;
    return callback;
}

// Window systems show only the start of a long title; the rest stays in Caption.
constexpr int TitleBarLength = 1024;

QString titleBarText(const QString &caption)
{
    QString shown = caption.left(TitleBarLength);
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    // Qt reads "[*]" as the modified marker; doubled, it shows as written.
    return shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace

Window::Window(const WindowDef &definition)
    : m_name(definition.name), m_caption(definition.caption),
      m_showInTaskbar(definition.showInTaskbar)
{
    BuiltWindow built = buildWindow(definition, [this] { Unload(); });
    m_widget = built.widget;
    m_controls = std::move(built.controls);
    m_focusOrder = std::move(built.focusOrder);
    setTitleBarText(m_widget, titleBarText(m_caption));
}

Window::~Window()
{
    delete m_widget;
}

QWidget *Window::widget() const
{
    return m_widget;
}

void Window::keepLoaded(std::unique_ptr<Window> window)
{
    loaded().push_back(std::move(window));
}

std::vector<Window *> Window::loadedWindows()
{
    std::vector<Window *> result;
    for (const auto &window : loaded())
        result.push_back(window.get());
    return result;
}

void Window::destroyAll()
{
    auto windows = std::move(loaded());
    loaded().clear();
    for (auto &window : windows)
        window->setTimersLive(false);
    windows.clear();
    // Windows unloaded earlier wait for the event loop; finish them too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Window::setOnLastUnloaded(std::function<void()> callback)
{
    lastUnloaded() = std::move(callback);
}

void Window::setCaption(const QString &caption)
{
    const QString before = titleBarText(m_caption);
    m_caption = caption;
    updateTitleBar(before);
}

void Window::appendToCaption(const QString &piece)
{
    // Past what the title bar is given, more text changes nothing shown.
    if (m_caption.size() >= TitleBarLength) {
        m_caption += piece;
        return;
    }
    const QString before = titleBarText(m_caption);
    m_caption += piece;
    updateTitleBar(before);
}

void Window::updateTitleBar(const QString &shownBefore)
{
    const QString shown = titleBarText(m_caption);
    if (shown != shownBefore)
        setTitleBarText(m_widget, shown);
}

void Window::Show()
{
    if (!m_loadRaised) {
        m_loadRaised = true;
        if (m_onLoad)
            m_onLoad();
    }
    if (!m_showInTaskbar)
        keepOffTaskbar(m_widget);
    showWindow(m_widget);
    // Some window managers give no focus by themselves to a window that keeps off the
    // taskbar; a window that opens is where the user's keys go next.
    m_widget->activateWindow();
    setTimersLive(true);
    const auto first = std::find_if(m_focusOrder.begin(), m_focusOrder.end(),
                                    [](QWidget *w) { return !w->isHidden() && w->isEnabled(); });
    if (first != m_focusOrder.end())
        (*first)->setFocus(Qt::OtherFocusReason);
    windowOpened(m_widget);
}

void Window::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    setTimersLive(false);
    m_widget->hide();
    auto &windows = loaded();
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [this](const auto &w) { return w.get() == this; });
    if (it == windows.end())
        return;
    // The event that asked for the unload may still be running in one of our widgets,
    // so the destruction waits until control is back in the event loop.
    it->release()->deleteLater();
    windows.erase(it);
    if (windows.empty() && lastUnloaded())
        lastUnloaded()();
}

void Window::bind(const QString &control, Event event, std::function<void()> handler)
{
    if (event == Event::Load && control == m_name) {
        m_onLoad = std::move(handler);
        return;
    }
    // Events still queued for an unloaded window (a second click, a late tick) do nothing.
    m_controls.at(control)->bind(event, [this, handler = std::move(handler)] {
        if (!m_unloaded)
            handler();
    });
}

void Window::setTimersLive(bool live)
{
    for (auto &[name, control] : m_controls) {
        if (auto *timer = dynamic_cast<Timer *>(control.get()))
            timer->setWindowLive(live);
    }
}
