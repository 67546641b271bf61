// The builder: one widget per control of the definition, with the designer's properties.
#include "platform/window_builder.h"

#include "platform/colours.h"
#include "platform/design_units.h"
#include "platform/flat_look.h"
#include "platform/fonts.h"
#include "platform/frame_pacing.h"
#include "platform/native.h"
#include "platform/one_line_edit.h"
#include "platform/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Each result also carries AlignTop, which makeTextBox masks off again. Left has no return of its
// own: it breaks out to the last line, which also catches a value outside the enum.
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
    // CustomizeWindowHint turns off Qt's default title bar hints, so a button appears only if its
    // flag is named here or added below.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Off the taskbar means a tool window; on X11 Show keeps it off taskbars as well.
    const bool tool = definition.border == BorderStyle::FixedToolWindow || !definition.showInTaskbar;
    // Form1, with a FixedSingle border and showInTaskbar true, comes out as Qt::Window. Either a
    // tool border or showInTaskbar false is enough to make it Qt::Tool.
    flags |= tool ? Qt::Tool : Qt::Window;
    if (definition.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (definition.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Sets up everything but the text, which buildControl hands to the Label control together with the
// design width.
QLabel *makeLabel(const ControlDef &definition, QWidget *container)
{
    auto *label = definition.announced ? new NoticeLabel(container) : new ClickLabel(container);
    // With plain text forced, a caption that contains something like "<b>" shows as written; Qt's
    // default would guess whether it is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(toQtAlignment(definition.alignment));
    if (definition.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    if (definition.selectable)
        makeSelectable(label);
    // A label's colour is painted only if the label is also opaque. The bar outlines of Form1 have
    // a backColor but are not opaque, so they stay see-through and the fills behind them show.
    if (definition.opaque && definition.backColor) {
        label->setAutoFillBackground(true);
        setBackground(label, *definition.backColor);
    }
    return label;
}

QLineEdit *makeTextBox(const ControlDef &definition, QWidget *container)
{
    auto *edit = new OneLineEdit(definition.maxLength, container);
    // Dropping the vertical part leaves QLineEdit to centre its line in the box's height; AlignTop
    // would push the text to the upper edge.
    edit->setAlignment(toQtAlignment(definition.alignment) & Qt::AlignHorizontal_Mask);
    edit->setText(definition.text);
    edit->setReadOnly(definition.locked);
    if (definition.flat)
        edit->setStyle(flatTextBoxStyle());
    // The design text serves as the spoken name and stays so when the user types something else.
    // buildControl replaces it if the definition has an accessibleName.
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
    // QIcon may return a picture smaller than the size asked for, as it does not enlarge; the
    // alignment below then keeps it in the top left corner.
    image->setPixmap(QIcon(definition.picture).pixmap(size, container->devicePixelRatioF()));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

FormWidget *makeForm(const WindowDef &definition, std::function<void()> onClose)
{
    auto *form = new FormWidget(std::move(onClose), definition.readOnOpen, definition.narrow);
    form->setObjectName(definition.name);
    // The title bar shows the caption alone; a listener needs a name that stays.
    if (!definition.accessibleName.isEmpty())
        form->setAccessibleName(definition.accessibleName);
    // Flags are set while the form is still unshown, because Qt hides a visible widget when its
    // window flags change.
    form->setWindowFlags(windowFlags(definition));
    form->setFixedSize(twipsToPixels(definition.clientWidth),
                       twipsToPixels(definition.clientHeight));
    keepFrameFixed(form);
    form->setAutoFillBackground(true);
    setBackground(form, definition.backColor);
    paceRepaintsByFrames(form);
    if (!definition.icon.isEmpty())
        form->setWindowIcon(QIcon(definition.icon));
    return form;
}

// The name must already be in the map, or at() throws std::out_of_range, and must belong to a
// control with a widget, or the cast throws std::bad_cast. Callers therefore look up containers
// only after building them, and leave timers out.
WidgetControl &widgetControl(const BuiltWindow &window, const QString &name)
{
    return dynamic_cast<WidgetControl &>(*window.controls.at(name));
}

// Works in two steps: the switch makes what differs by kind, then the shared part applies tag,
// geometry, font, colours and visibility. A timer leaves widget null and so skips all of the
// shared part but the tag.
void buildControl(BuiltWindow &window, const ControlDef &definition, QWidget *container)
{
    std::unique_ptr<Control> control;
    QWidget *widget = nullptr;
    // Each case must set control, since setTag dereferences it right after the switch. A new kind
    // with something to show must set widget too, or it gets no geometry, font or colours.
    switch (definition.kind) {
    case ControlKind::Timer: {
        // The form is the QTimer's parent and deletes it. Nothing is started here: the enabled
        // state goes to the Timer control, and Window::Show later marks the window's timers live.
        auto *timer = new QTimer(window.widget);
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
        // The width passed here is in twips, unlike the pixels given to setGeometry below.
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
        // Positions count from the container's top left corner, because the container is the
        // widget's parent.
        widget->setGeometry(twipsToPixels(definition.left), twipsToPixels(definition.top),
                            twipsToPixels(definition.width), twipsToPixels(definition.height));
        // A control without a font of its own keeps the one it inherits from its container.
        if (definition.font)
            widget->setFont(designFont(*definition.font));
        if (definition.foreColor)
            setForeground(widget, *definition.foreColor);
        // Labels are left out because makeLabel has already settled their background by the opaque
        // flag. Filling them here would paint the bar outlines over the fills that lie behind
        // them.
        if (definition.backColor && definition.kind != ControlKind::Label) {
            // A frame is see-through: what lies behind it shows, its colour goes to its controls.
            widget->setAutoFillBackground(definition.kind != ControlKind::Frame);
            setBackground(widget, *definition.backColor);
        }
        if (!definition.accessibleName.isEmpty())
            widget->setAccessibleName(definition.accessibleName);
        // A control hidden explicitly stays hidden when the form is shown, and Window::Show passes
        // over it when choosing the first focus.
        widget->setVisible(definition.visible);
    }
    // Names must be unique within a window: emplace keeps the first entry and discards a later
    // Control of the same name.
    window.controls.emplace(definition.name, std::move(control));
}

// raise() reorders a widget only among the children of its own parent, so one backward pass over
// the flat list stacks every container correctly.
void setStackingOrder(const BuiltWindow &window, const WindowDef &definition)
{
    // Qt puts the sibling raised last in front, so raise from the back of the list.
    for (auto it = definition.controls.rbegin(); it != definition.controls.rend(); ++it) {
        // The pointer cast yields null for a timer, which has no widget to raise; the reference
        // cast in widgetControl would throw instead.
        if (auto *control = dynamic_cast<WidgetControl *>(window.controls.at(it->name).get()))
            control->widget()->raise();
    }
}

// Collects the controls with a tab index of zero or more, sorts them, and links those that accept
// focus into a chain. Window::Show later walks the same list for the first control that is enabled
// and not hidden.
void setFocusOrder(BuiltWindow &window, const WindowDef &definition)
{
    std::vector<const ControlDef *> ordered;
    for (const ControlDef &control : definition.controls) {
        if (control.tabIndex >= 0 && control.kind != ControlKind::Timer)
            ordered.push_back(&control);
    }
    // std::sort does not keep equal elements in order, so tab indexes should differ within a
    // window. The sort moves pointers only; the definition's own order, which decides stacking, is
    // untouched.
    std::sort(ordered.begin(), ordered.end(),
              [](auto *a, auto *b) { return a->tabIndex < b->tabIndex; });
    for (const ControlDef *control : ordered) {
        QWidget *widget = widgetControl(window, control->name).widget();
        // Labels carry tab indexes too, such as 0 and 1 in Form1, but take no focus, so they drop
        // out here and the chain joins their neighbours.
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        // Each call places a widget directly after the one before it, so the pairs must be linked
        // from front to end. The first widget has no predecessor to link to.
        if (!window.focusOrder.empty())
            QWidget::setTabOrder(window.focusOrder.back(), widget);
        window.focusOrder.push_back(widget);
    }
}

} // namespace

// The form comes first, as parent of everything else. Stacking and focus order come last, because
// both look up every listed control in the finished map.
BuiltWindow buildWindow(const WindowDef &definition, std::function<void()> onClose)
{
    BuiltWindow window;
    window.widget = makeForm(definition, std::move(onClose));
    for (const ControlDef &def : definition.controls) {
        // An empty container name means the form itself. Any other must belong to a control listed
        // earlier: Form1 lists Frame1 before Frame4, and Frame4 before its labels.
        QWidget *container = def.container.isEmpty()
                                 ? window.widget
                                 : widgetControl(window, def.container).widget();
        buildControl(window, def, container);
    }
    setStackingOrder(window, definition);
    setFocusOrder(window, definition);
    return window;
}
