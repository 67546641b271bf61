// The controls' properties, mapped onto the widgets once, here.
#include "platform/controls.h"

#include "platform/colours.h"
#include "platform/design_units.h"
#include "platform/fonts.h"
#include "platform/widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

Control::Control(const QString &name) : m_name(name)
{
}

// Overrides pass on events they don't offer, so a wrong binding ends the program through qFatal,
// naming the control, instead of leaving a handler that never runs.
void Control::bind(Event, std::function<void()>)
{
    qFatal("%s has no such event", qPrintable(m_name));
}

WidgetControl::WidgetControl(const QString &name, QWidget *widget)
    : Control(name), m_widget(widget)
{
}

bool WidgetControl::Visible() const
{
    // isVisible() would read false for as long as the window itself is not shown; isHidden()
    // reflects the widget's own flag.
    return !m_widget->isHidden();
}

void WidgetControl::setVisible(bool visible)
{
    m_widget->setVisible(visible);
}

Label::Label(const QString &name, QLabel *label, const QString &caption, double widthTwips)
    : WidgetControl(name, label), m_label(label), m_widthTwips(widthTwips)
{
    // Goes through the setter so that the stored caption and the widget's text agree from the
    // start. The width is only recorded here; the widget is not resized until setWidth.
    setCaption(caption);
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    // replace() edits in place, so it works on a copy and m_caption keeps its carriage returns.
    m_label->setText(QString(caption).replace(u"\r\n"_s, u"\n"_s));
}

void Label::setForeColor(DesignColour colour)
{
    setForeground(m_label, colour);
}

double Label::FontSize() const
{
    return pixelsToPoints(m_label->font().pixelSize());
}

void Label::setFontSize(double points)
{
    QFont font = m_label->font();
    // Sizes are held in pixels because FontSize() reads pixelSize(), which is -1 for a font set in
    // points. At 96 dpi, 28 points is 37.33 pixels, kept as 37, which reads back as 27.75.
    font.setPixelSize(pointsToPixels(points));
    m_label->setFont(font);
}

void Label::setWidth(double twips)
{
    // Kept apart from the widget's width: a pixel is 15 twips at 96 dpi, so steps smaller than
    // that would be lost to rounding if read back from the widget.
    m_widthTwips = twips;
    m_label->resize(twipsToPixels(twips), m_label->height());
}

void Label::bind(Event event, std::function<void()> handler)
{
    // Only a label built as a ClickLabel can be clicked; binding a click to a plain QLabel ends in
    // the fatal base bind.
    auto *clickable = qobject_cast<ClickLabel *>(m_label);
    if (event != Event::Click || !clickable)
        return Control::bind(event, std::move(handler));
    QObject::connect(clickable, &ClickLabel::clicked, clickable, std::move(handler));
}

TextBox::TextBox(const QString &name, QLineEdit *edit) : WidgetControl(name, edit), m_edit(edit)
{
}

QString TextBox::Text() const
{
    return m_edit->text();
}

void TextBox::setText(const QString &text)
{
    m_edit->setText(text);
}

CheckBox::CheckBox(const QString &name, QCheckBox *box) : WidgetControl(name, box), m_box(box)
{
}

int CheckBox::Value() const
{
    return m_box->isChecked() ? 1 : 0;
}

CommandButton::CommandButton(const QString &name, QPushButton *button)
    : WidgetControl(name, button), m_button(button)
{
}

void CommandButton::bind(Event event, std::function<void()> handler)
{
    if (event != Event::Click)
        return Control::bind(event, std::move(handler));
    QObject::connect(m_button, &QPushButton::clicked, m_button, std::move(handler));
}

// An enabled timer does not start here: m_windowLive is still false, so the first start comes from
// setWindowLive(true).
Timer::Timer(const QString &name, QTimer *timer, bool enabled)
    : Control(name), m_timer(timer), m_enabled(enabled)
{
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

int Timer::Interval() const
{
    return m_timer->interval();
}

void Timer::setInterval(int milliseconds)
{
    // Qt restarts a running timer on every write, even of the same interval; the bars
    // write 1 ms on each 1 ms tick, which would push every tick back by the tick's own work.
    if (milliseconds != m_timer->interval())
        m_timer->setInterval(milliseconds);
}

void Timer::setWindowLive(bool live)
{
    m_windowLive = live;
    update();
}

void Timer::markRemainingTicksIdle()
{
    // Nothing in this class clears the flag, so a later setEnabled(true) will not restart the
    // ticks. m_enabled stays as it was, and Enabled() with it.
    m_idle = true;
    update();
}

void Timer::bind(Event event, std::function<void()> handler)
{
    if (event != Event::Timer)
        return Control::bind(event, std::move(handler));
    QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(handler));
}

void Timer::update()
{
    // Each setter changes one flag and leaves the decision to this line. A timer stopped by any of
    // them starts again with a full interval.
    const bool run = m_enabled && m_windowLive && !m_idle;
    // Enabling a running timer keeps its countdown.
    if (run && !m_timer->isActive())
        m_timer->start();
    else if (!run)
        m_timer->stop();
}
