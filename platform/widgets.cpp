// Click reporting, the character limit, the window's close hook and selectable labels.
#include "platform/widgets.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

CharacterLimit::CharacterLimit(int maximum, QObject *parent)
    : QValidator(parent), m_maximum(maximum)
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

QValidator::State CharacterLimit::validate(QString &input, int &pos) const
{
    int excess = visibleLength(input) - m_maximum;
    if (excess <= 0)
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

FormWidget::FormWidget(std::function<void()> onClose) : m_onClose(std::move(onClose))
{
}

void FormWidget::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_onClose();
}

QAccessibleInterface *formAccessibility(const QString &className, QObject *object)
{
    if (className == QLatin1String(FormWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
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
