// The program's one kind of text box, and how screen readers read it.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <utility>

class QAccessibleInterface;

// Keeps to one line of at most a number of characters as the user sees them: an emoji or a
// letter with its accents counts once and is never cut in two. Text that arrives with a line
// break stops there, as a pasted paragraph does in a one-line box, and tabs and other control
// characters become blanks, so a name never breaks the lines of a label that shows it. What
// would overflow is dropped from the end of the text coming in, so a long paste keeps its
// start. A maximum of 0 sets no limit.
//
// The text is cleaned before it reaches the box, on every way in (typed, pasted, dropped,
// committed by an input method, written by a screen reader): Qt forgets a line edit's whole
// undo history when a validator changes the text, and Ctrl+Z must undo a trimmed paste.
class OneLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    OneLineEdit(int maximum, QWidget *parent);

    // Puts text in place of the characters from `from` to `to`, as far as it fits; a
    // read-only box takes nothing.
    void replaceFitted(int from, int to, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // What of `inserted` the box takes when it goes into `around` at `at`.
    QString fitted(QString inserted, const QString &around, int at) const;
    // The same, in place of the selection (or at the cursor).
    QString fittedOverSelection(const QString &inserted) const;
    std::pair<int, int> selectionOrCursor() const;
    void pasteFitted(QClipboard::Mode mode);

    int m_maximum;
};

// Qt's own interface of a line edit reports every text attribute run as empty, and Orca ends
// a line where the last run ends: it heard "Его имя" as "Его им".
QAccessibleInterface *oneLineEditAccessibility(OneLineEdit *edit);
