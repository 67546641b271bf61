// The builder that turns a window definition into widgets, and the window's lifecycle.
#include "platform/window.h"

#include "platform/colours.h"
#include "platform/flat_look.h"
#include "platform/fonts.h"
#include "platform/frame_pacing.h"
#include "platform/native.h"
#include "platform/title_bar.h"
#include "platform/widgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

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

Qt::Alignment toQtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

Qt::WindowFlags windowFlags(const WindowDef &definition)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Off the taskbar means a tool window; on X11 Show keeps it off taskbars as well.
    const bool tool = definition.border == BorderStyle::FixedToolWindow || !definition.showInTaskbar;
    flags |= tool ? Qt::Tool : Qt::Window;
    if (definition.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (definition.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QLabel *makeLabel(const ControlDef &definition, QWidget *container)
{
    auto *label = definition.announced ? new NoticeLabel(container) : new ClickLabel(container);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(toQtAlignment(definition.alignment));
    if (definition.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    if (definition.selectable)
        makeSelectable(label);
    if (definition.opaque && definition.backColor) {
        label->setAutoFillBackground(true);
        setBackground(label, *definition.backColor);
    }
    return label;
}

QLineEdit *makeTextBox(const ControlDef &definition, QWidget *container)
{
    auto *edit = new QLineEdit(container);
    edit->setAlignment(toQtAlignment(definition.alignment) & Qt::AlignHorizontal_Mask);
    edit->setValidator(new OneLineText(definition.maxLength, edit));
    edit->setText(definition.text);
    edit->setReadOnly(definition.locked);
    if (definition.flat)
        edit->setStyle(flatTextBoxStyle());
    edit->setAccessibleName(definition.text);
    return edit;
}

QGroupBox *makeFrame(const ControlDef &definition, QWidget *container)
{
    // A single line around the panel with the caption set into it; children keep
    // their places measured from the frame's top left.
    return new FlatFrame(definition.text, container);
}

QPushButton *makeButton(const ControlDef &definition, QWidget *container)
{
    auto *button = new QPushButton(definition.text, container);
    // Enter presses a focused button too, not only Space.
    button->setAutoDefault(true);
    if (definition.backColor)
        setBackground(button, *definition.backColor);
    return button;
}

QLabel *makeImage(const ControlDef &definition, QWidget *container)
{
    auto *image = new QLabel(container);
    // An icon made from a file also takes the "@2x" file beside it, which a high-dpi screen
    // gets at the picture's own logical size.
    const QSize size(twipsToPixels(definition.width), twipsToPixels(definition.height));
    image->setPixmap(QIcon(definition.picture).pixmap(size, container->devicePixelRatioF()));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

} // namespace

Window::Window(const WindowDef &definition) : m_name(definition.name)
{
    build(definition);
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

void Window::build(const WindowDef &definition)
{
    m_widget = new FormWidget([this] { Unload(); }, definition.readOnOpen);
    m_widget->setObjectName(definition.name);
    // The title bar shows the caption alone; a listener needs a name that stays.
    if (!definition.accessibleName.isEmpty())
        m_widget->setAccessibleName(definition.accessibleName);
    m_widget->setWindowFlags(windowFlags(definition));
    m_showInTaskbar = definition.showInTaskbar;
    m_widget->setFixedSize(twipsToPixels(definition.clientWidth),
                           twipsToPixels(definition.clientHeight));
    m_widget->setAutoFillBackground(true);
    setBackground(m_widget, definition.backColor);
    paceRepaintsByFrames(m_widget);
    if (!definition.icon.isEmpty())
        m_widget->setWindowIcon(QIcon(definition.icon));
    m_caption = definition.caption;
    setTitleBarText(m_widget, titleBarText(m_caption));

    for (const ControlDef &def : definition.controls) {
        QWidget *container = def.container.isEmpty()
                                 ? m_widget
                                 : control<WidgetControl>(def.container).widget();
        buildControl(def, container);
    }
    setStackingOrder(definition);
    setFocusOrder(definition);
}

void Window::buildControl(const ControlDef &definition, QWidget *container)
{
    std::unique_ptr<Control> control;
    QWidget *widget = nullptr;
    switch (definition.kind) {
    case ControlKind::Timer: {
        auto *timer = new QTimer(m_widget);
        timer->setInterval(definition.interval);
        control = std::make_unique<Timer>(definition.name, timer, definition.enabled);
        break;
    }
    case ControlKind::Frame: {
        QGroupBox *frame = makeFrame(definition, container);
        widget = frame;
        control = std::make_unique<PlainControl>(definition.name, frame);
        break;
    }
    case ControlKind::Label: {
        QLabel *label = makeLabel(definition, container);
        widget = label;
        control = std::make_unique<Label>(definition.name, label, definition.text,
                                          definition.width);
        break;
    }
    case ControlKind::TextBox: {
        QLineEdit *edit = makeTextBox(definition, container);
        widget = edit;
        control = std::make_unique<TextBox>(definition.name, edit);
        break;
    }
    case ControlKind::CheckBox: {
        auto *box = new QCheckBox(definition.text, container);
        widget = box;
        control = std::make_unique<CheckBox>(definition.name, box);
        break;
    }
    case ControlKind::CommandButton: {
        QPushButton *button = makeButton(definition, container);
        widget = button;
        control = std::make_unique<CommandButton>(definition.name, button);
        break;
    }
    case ControlKind::Image: {
        QLabel *image = makeImage(definition, container);
        widget = image;
        control = std::make_unique<PlainControl>(definition.name, image);
        break;
    }
    }
    control->setTag(definition.tag);
    if (widget) {
        widget->setObjectName(definition.name);
        widget->setGeometry(twipsToPixels(definition.left), twipsToPixels(definition.top),
                            twipsToPixels(definition.width), twipsToPixels(definition.height));
        if (definition.font)
            widget->setFont(designFont(*definition.font));
        if (definition.foreColor)
            setForeground(widget, *definition.foreColor);
        if (definition.backColor && definition.kind != ControlKind::Label) {
            // A frame is see-through: what lies behind it shows, its colour goes to its controls.
            widget->setAutoFillBackground(definition.kind != ControlKind::Frame);
            setBackground(widget, *definition.backColor);
        }
        if (!definition.accessibleName.isEmpty())
            widget->setAccessibleName(definition.accessibleName);
        widget->setVisible(definition.visible);
    }
    m_controls.emplace(definition.name, std::move(control));
}

void Window::setStackingOrder(const WindowDef &definition)
{
    // Qt puts the sibling raised last in front, so raise from the back of the list.
    for (auto it = definition.controls.rbegin(); it != definition.controls.rend(); ++it) {
        if (auto *control = dynamic_cast<WidgetControl *>(m_controls.at(it->name).get()))
            control->widget()->raise();
    }
}

void Window::setFocusOrder(const WindowDef &definition)
{
    std::vector<const ControlDef *> ordered;
    for (const ControlDef &control : definition.controls) {
        if (control.tabIndex >= 0 && control.kind != ControlKind::Timer)
            ordered.push_back(&control);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](auto *a, auto *b) { return a->tabIndex < b->tabIndex; });
    for (const ControlDef *control : ordered) {
        QWidget *widget = this->control<WidgetControl>(control->name).widget();
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (!m_focusOrder.empty())
            QWidget::setTabOrder(m_focusOrder.back(), widget);
        m_focusOrder.push_back(widget);
    }
}

void Window::setTimersLive(bool live)
{
    for (auto &[name, control] : m_controls) {
        if (auto *timer = dynamic_cast<Timer *>(control.get()))
            timer->setWindowLive(live);
    }
}
