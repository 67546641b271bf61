// Text as a user brings it into a box: typed in one key event (as an input method may commit
// it too), committed by an input method, dropped, or pasted from the box's own menu.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

inline void typeText(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// As a phone's keyboard commits a word, or corrects the `replaced` characters before the
// cursor with it.
inline void commitText(QWidget *widget, const QString &text, int replaced = 0)
{
    QInputMethodEvent commit;
    commit.setCommitString(text, -replaced, replaced);
    QApplication::sendEvent(widget, &commit);
}

// Dropped on the cursor's place: handed to the box as the drag manager hands a drop to the
// widget under it (the application passes on no drop outside a drag).
inline void dropText(QLineEdit *edit, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QDropEvent drop(cursor, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(edit)->event(&drop);
}

// The clipboard's text, through the box's menu as a user opens it and chooses «Вставить».
inline void pasteFromMenu(QLineEdit *edit)
{
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(edit, &open);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (action->text().remove(u'&').startsWith(QStringLiteral("Вставить")))
            action->trigger();
    }
    menu->close();
}
