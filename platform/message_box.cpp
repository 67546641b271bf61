// A plain modal box; its text is never read as markup.
#include "platform/message_box.h"

#include "platform/native.h"

#include <QApplication>
#include <QMessageBox>

void ShowMessage(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setObjectName(QStringLiteral("ShowMessage"));
    box->setTextFormat(Qt::PlainText);
    // Its text can be selected and copied whatever the platform's style would allow.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    openModal(box);
}
