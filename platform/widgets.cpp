// Click reporting, the window's close hook, selectable labels and whose accessibility is ours.
#include "platform/widgets.h"

#include "platform/one_line_edit.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

FormWidget::FormWidget(std::function<void()> onClose, bool readOnOpen,
                       std::optional<NarrowArrangements> narrow)
    : m_onClose(std::move(onClose)), m_readOnOpen(readOnOpen), m_narrow(std::move(narrow))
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

QAccessibleInterface *widgetAccessibility(const QString &className, QObject *object)
{
    if (className == QLatin1String(FormWidget::staticMetaObject.className())) {
        auto *form = static_cast<FormWidget *>(object);
        // An alert is read whole as it opens; a plain window only by its name.
        return new QAccessibleWidget(form, form->readOnOpen() ? QAccessible::AlertMessage
                                                              : QAccessible::Window);
    }
    if (className == QLatin1String(NoticeLabel::staticMetaObject.className()))
        return new NoticeAccessibility(static_cast<NoticeLabel *>(object));
    if (className == QLatin1String(OneLineEdit::staticMetaObject.className()))
        return oneLineEditAccessibility(static_cast<OneLineEdit *>(object));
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
