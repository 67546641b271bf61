// Click reporting, the one-line text rule, the window's close hook and selectable labels.
#include "platform/widgets.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include <algorithm>

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

OneLineText::OneLineText(int maximum, QObject *parent) : QValidator(parent), m_maximum(maximum)
{
}

int visibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The box never holds a line break, so any in the input came with the text just inserted,
// which ends at the cursor: that text stops at its first one.
void stopAtLineBreak(QString &input, int &pos)
{
    const auto first = std::find_if(input.cbegin(), input.cbegin() + pos, isLineBreak);
    const auto cut = int(first - input.cbegin());
    input.remove(cut, pos - cut);
    pos = cut;
}

// Line and paragraph separators would break a label's lines as a line feed does.
void blankControls(QString &input)
{
    for (QChar &c : input) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    }
}

} // namespace

QValidator::State OneLineText::validate(QString &input, int &pos) const
{
    stopAtLineBreak(input, pos);
    blankControls(input);
    int excess = visibleLength(input) - m_maximum;
    if (m_maximum == 0 || excess <= 0)
        return Acceptable;
    // The text just typed or pasted ends at the cursor: drop its last characters, whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, input);
    finder.setPosition(pos);
    int cut = pos;
    while (excess > 0 && cut > 0) {
        cut = finder.toPreviousBoundary();
        --excess;
    }
    input.remove(cut, pos - cut);
    pos = cut;
    return excess > 0 ? Invalid : Acceptable;
}

FormWidget::FormWidget(std::function<void()> onClose, bool readOnOpen)
    : m_onClose(std::move(onClose)), m_readOnOpen(readOnOpen)
{
}

void FormWidget::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_onClose();
}

namespace {

// Qt before 6.8 has no announcement event; a notification that becomes visible is what
// screen readers speak without moving the focus.
class NoticeAccessibility final : public QAccessibleWidget {
public:
    explicit NoticeAccessibility(NoticeLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface *formAccessibility(const QString &className, QObject *object)
{
    if (className == QLatin1String(FormWidget::staticMetaObject.className())) {
        auto *form = static_cast<FormWidget *>(object);
        // An alert is read whole as it opens; a plain window only by its name.
        return new QAccessibleWidget(form, form->readOnOpen() ? QAccessible::AlertMessage
                                                              : QAccessible::Window);
    }
    if (className == QLatin1String(NoticeLabel::staticMetaObject.className()))
        return new NoticeAccessibility(static_cast<NoticeLabel *>(object));
    return nullptr;
}

void makeSelectable(QLabel *label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    // A menu of our own, in the window's language; Ctrl+C would need the focus.
    auto *copy = new QAction(QStringLiteral("Копировать"), label);
    QObject::connect(copy, &QAction::triggered, label, [label] {
        QString text = label->hasSelectedText() ? label->selectedText() : label->text();
        QGuiApplication::clipboard()->setText(text.replace(QChar::ParagraphSeparator, u'\n'));
    });
    label->addAction(copy);
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
}
