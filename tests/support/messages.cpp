/*
 * A 5 ms timer looks for a visible modal message box, because a box's exec() holds up the test's
 * own code while timers still fire in its nested event loop. What the box shows is recorded first,
 * and then the click closes it.
 */
#include "tests/support/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

MessageCatcher::MessageCatcher()
{
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &MessageCatcher::answer);
    m_poll.start();
}

QStringList MessageCatcher::texts() const
{
    QStringList result;
    for (const SeenMessage &message : m_seen)
        result << message.text;
    return result;
}

void MessageCatcher::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_seen.push_back({.text = box->text(),
                      .title = box->windowTitle(),
                      .plainText = box->textFormat() == Qt::PlainText,
                      .iconless = box->icon() == QMessageBox::NoIcon,
                      .okOnly = box->buttons().size() == 1
                                && box->standardButtons() == QMessageBox::Ok});
    box->button(QMessageBox::Ok)->click();
}
