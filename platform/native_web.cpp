// What differs in a browser: the page is the display; windows are drawn on its canvas by
// Qt's web platform, which would show each one full screen without its title bar.
#include "platform/native.h"

#include "platform/narrow_arrangement.h"
#include "platform/one_line_edit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <utility>

namespace {

// The platform draws the Qt logo in the title bar of a window without an icon; a
// transparent one shows nothing, as a desktop's title bar does.
void keepLogoOutOfTitleBar(QWidget *window)
{
    if (!window->windowIcon().isNull())
        return;
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    window->setWindowIcon(QIcon(blank));
}

// The program ends when its last window goes, but a page stays: it is told, and says so
// to the player in place of the empty canvas.
class EndWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // At once: the program quits as its last window goes, and no queued call runs after.
        if (event->type() == QEvent::Hide)
            tellPageIfNoWindowLeft();
        return false;
    }

private:
    void tellPageIfNoWindowLeft()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (std::none_of(windows.begin(), windows.end(), [](QWidget *w) { return w->isVisible(); }))
            EM_ASM({ if (Module.onProgramEnd) Module.onProgramEnd(); });
    }
};

// What the page does with the program's events, on every widget, before the widget sees them.
class PageEvents final : public QObject {
public:
    explicit PageEvents(QObject *parent) : QObject(parent)
    {
        m_hold.setSingleShot(true);
        m_hold.setInterval(500);
        connect(&m_hold, &QTimer::timeout, this, &PageEvents::openMenuHeldFor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::ContextMenu:
            return openMenuWithoutNestedLoop(widget, static_cast<QContextMenuEvent *>(event));
        case QEvent::MouseButtonPress:
            holdForMenu(widget, static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseMove:
            letGoIfSliding(widget, static_cast<QMouseEvent *>(event));
            break;
        case QEvent::MouseButtonRelease:
            m_hold.stop();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            tellReaderOfMove(widget, event->type());
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool hasOwnMenu(QWidget *widget)
    {
        return widget->contextMenuPolicy() == Qt::ActionsContextMenu && !widget->actions().isEmpty();
    }

    // A widget's own menu (the result's «Копировать») opened the way Qt opens it, in a
    // nested event loop, froze the page; here it opens and the event loop stays the page's.
    static bool openMenuWithoutNestedLoop(QWidget *widget, QContextMenuEvent *event)
    {
        if (!hasOwnMenu(widget))
            return false;
        auto *menu = new QMenu(widget);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addActions(widget->actions());
        // After the press that asked for it: the platform closes every popup at a press
        // that no widget takes, and opened after it the menu outlives the press whether or
        // not it was taken (today it is, through this event).
        const QPoint at = event->globalPos();
        QMetaObject::invokeMethod(menu, [menu, at] { menu->popup(at); }, Qt::QueuedConnection);
        return true;
    }

    // A finger has no right button: held still for half a second on a widget with a menu of
    // its own, it opens the menu as a right click does. Its press is a touch made into a
    // mouse's by Qt.
    void holdForMenu(QWidget *widget, QMouseEvent *press)
    {
        if (press->source() == Qt::MouseEventNotSynthesized || !hasOwnMenu(widget))
            return;
        m_held = widget;
        m_heldAt = press->position().toPoint();
        m_hold.start();
    }

    // A finger that slides (selecting, say) is no long press, as on a phone's own pages: past
    // the distance that starts a drag, the press opens no menu.
    void letGoIfSliding(QWidget *widget, QMouseEvent *move)
    {
        if (widget == m_held && m_hold.isActive()
            && (move->position().toPoint() - m_heldAt).manhattanLength()
                   > QApplication::startDragDistance())
            m_hold.stop();
    }

    void openMenuHeldFor()
    {
        if (!m_held)
            return;
        QContextMenuEvent menu(QContextMenuEvent::Mouse, m_heldAt, m_held->mapToGlobal(m_heldAt));
        QCoreApplication::sendEvent(m_held, &menu);
    }

    // The screen reader's mirror puts each control where it is drawn, but Qt's widgets do
    // not say when one moves or changes size (a message box lays itself out as it opens,
    // the bars grow, a turned phone moves the panels and resizes the questionnaire); here
    // they do. A window's own moves carry its mirror along; its size is its element's.
    static void tellReaderOfMove(QWidget *widget, QEvent::Type change)
    {
        if (widget->isWindow() && change == QEvent::Move)
            return;
        QAccessibleEvent moved(widget, QAccessible::LocationChanged);
        QAccessible::updateAccessibility(&moved);
    }

    QTimer m_hold;
    QPointer<QWidget> m_held;
    QPoint m_heldAt;
};

void watchForTheEnd(QWidget *window)
{
    static auto *watch = new EndWatch(qApp);
    window->installEventFilter(watch);
}

void filterPageEvents()
{
    static const bool installed = [] {
        qApp->installEventFilter(new PageEvents(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

// A normal window of its own size, in the arrangement that fits the page, centred on it
// with its title bar in view.
void placeOnPage(QWidget *window)
{
    const QRect page = window->screen()->availableGeometry();
    const QMargins frame = window->windowHandle()->frameMargins();
    arrangeForPage(window, page.size(), frame);
    const QSize outer = window->size().grownBy(frame);
    const int left = page.left() + std::max(0, (page.width() - outer.width()) / 2);
    const int top = page.top() + std::max(0, (page.height() - outer.height()) / 2);
    window->move(left, top);
}

// A phone turned, or a browser window resized, changes the page: every window open on it
// is arranged and centred anew.
void followPageSize(QScreen *screen)
{
    static const bool following = [screen] {
        QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, [] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowType() != Qt::Popup)
                    placeOnPage(window);
            }
        });
        return true;
    }();
    Q_UNUSED(following);
}

QString pageText(const emscripten::val &text)
{
    return QString::fromStdString(text.as<std::string>());
}

// The window's control of the name the page gives, if the page names one.
template <typename Control>
Control *pageControl(QWidget *window, const emscripten::val &name)
{
    const QString found = pageText(name);
    return found.isEmpty() ? nullptr : window->findChild<Control *>(found);
}

// On a first visit the page draws the questionnaire itself and takes names and ticks while
// the program downloads (web/loader.js). The first window the program opens takes over what
// was done there as if the player had done it in the window, through its own rules: each
// box's text as a paste takes it (the length, one line), the ticks, the focus with a box's
// cursor and selection, and a press of a button made meanwhile, once. All in the task that
// opens the window, so that no key falls between; the page's drawing then gives way to the
// program's.
void takeOverFromPage(QWidget *window)
{
    const emscripten::val handOver = emscripten::val::module_property("handOver");
    if (handOver.isUndefined())
        return;
    const emscripten::val page = handOver();
    if (page.isNull())
        return;
    const emscripten::val controls = page["controls"];
    for (int i = 0, count = controls["length"].as<int>(); i < count; ++i) {
        const emscripten::val name = controls[i]["name"];
        const emscripten::val value = controls[i]["value"];
        if (auto *edit = pageControl<OneLineEdit>(window, name); edit && edit->text() != pageText(value))
            edit->replaceFitted(0, int(edit->text().size()), pageText(value));
        else if (auto *box = pageControl<QAbstractButton>(window, name); box && box->isCheckable())
            box->setChecked(value.as<bool>());
    }
    // The window's activation, which Qt delivers from its queue, delivered now: the next key
    // finds the focus, whenever the browser hands it on.
    QCoreApplication::processEvents();
    if (auto *focused = pageControl<QWidget>(window, page["focus"])) {
        focused->setFocus(page["keyboard"].as<bool>() ? Qt::TabFocusReason : Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
            const int end = int(edit->text().size());
            const int anchor = std::clamp(page["anchor"].as<int>(), 0, end);
            edit->setSelection(anchor, std::clamp(page["cursor"].as<int>(), 0, end) - anchor);
        }
    }
    emscripten::val::module_property("handedOver")();
    if (auto *button = pageControl<QAbstractButton>(window, page["pressed"]))
        button->click();
}

} // namespace

void prepareWindowSystem()
{
    // The page is set up by its loader.
}

void watchForLostDisplay()
{
    // A page's display goes only with the page.
}

bool hasDisplay()
{
    return true;
}

void keepOffTaskbar(QWidget *)
{
    // A page has no taskbar.
}

void keepFrameFixed(QWidget *)
{
    // The platform's windows are never resized by the player.
}

void showWindow(QWidget *window)
{
    keepLogoOutOfTitleBar(window);
    watchForTheEnd(window);
    filterPageEvents();
    followPageSize(window->screen());
    // Qt 6.8 knows the title bar's height only once the window is shown; it is placed
    // before the page draws it. A later window opens above the ones before.
    window->setVisible(true);
    placeOnPage(window);
    window->raise();
}

void windowOpened(QWidget *window)
{
    static bool first = true;
    if (std::exchange(first, false))
        takeOverFromPage(window);
}

void openModal(QMessageBox *box)
{
    // The page's event loop is the browser's: a nested one would need the whole program
    // rebuilt to unwind its stack (asyncify). Every caller ends its handler here. Shown
    // as it is, the box keeps the modality its caller gave it.
    keepLogoOutOfTitleBar(box);
    box->show();
}
