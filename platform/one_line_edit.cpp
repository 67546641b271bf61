// The one-line rule on every way text comes into a box, and the box's accessible interface.
#include "platform/one_line_edit.h"

#include <QAccessibleWidget>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Counts the characters of a text as the user sees them (grapheme clusters).
int visibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Line and paragraph separators would break a label's lines as a line feed does.
void blankControls(QString &text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = u' ';
    }
}

} // namespace

OneLineEdit::OneLineEdit(int maximum, QWidget *parent) : QLineEdit(parent), m_maximum(maximum)
{
}

QString OneLineEdit::fitted(QString inserted, const QString &around, int at) const
{
    inserted.truncate(std::find_if(inserted.cbegin(), inserted.cend(), isLineBreak)
                      - inserted.cbegin());
    blankControls(inserted);
    QString whole = around;
    whole.insert(at, inserted);
    int excess = visibleLength(whole) - m_maximum;
    if (m_maximum == 0 || excess <= 0)
        return inserted;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, whole);
    int end = at + int(inserted.size());
    finder.setPosition(end);
    while (excess > 0 && end > at) {
        end = std::max(at, int(finder.toPreviousBoundary()));
        --excess;
    }
    return excess > 0 ? QString() : whole.mid(at, end - at);
}

std::pair<int, int> OneLineEdit::selectionOrCursor() const
{
    if (hasSelectedText())
        return {selectionStart(), selectionEnd()};
    return {cursorPosition(), cursorPosition()};
}

QString OneLineEdit::fittedOverSelection(const QString &inserted) const
{
    const auto [from, to] = selectionOrCursor();
    return fitted(inserted, text().remove(from, to - from), from);
}

void OneLineEdit::replaceFitted(int from, int to, const QString &text)
{
    if (isReadOnly())
        return;
    from = std::clamp(from, 0, int(this->text().size()));
    to = std::clamp(to, from, int(this->text().size()));
    setSelection(from, to - from);
    insert(fittedOverSelection(text));
}

void OneLineEdit::pasteFitted(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const QString kept = fittedOverSelection(clip);
    // Qt's own paste keeps a paste a step of its own in the undo history, apart from the
    // typing just before it; its insert would not.
    if (mode == QClipboard::Clipboard && kept == clip)
        paste();
    else if (!kept.isEmpty() || hasSelectedText())
        insert(kept);
}

void OneLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert pastes X11's selection, as in every line edit there.
        const bool selection = event->key() == Qt::Key_Insert
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFitted(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    // A line edit types no text that starts with a control character (Enter, Tab, Backspace)
    // and none that comes with Ctrl, a shortcut's (AltGr, Ctrl+Alt on Windows, types).
    const QString typed = event->text();
    const bool shortcut = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                          == Qt::ControlModifier;
    if (isReadOnly() || shortcut || typed.isEmpty()
        || typed.front().category() == QChar::Other_Control)
        return QLineEdit::keyPressEvent(event);
    const QString kept = fittedOverSelection(typed);
    if (kept == typed)
        return QLineEdit::keyPressEvent(event);
    if (kept.isEmpty()) {
        event->accept(); // refused at the limit
        return;
    }
    QKeyEvent cleaned(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), kept,
                      event->isAutoRepeat(), quint16(event->count()), event->device());
    QLineEdit::keyPressEvent(&cleaned);
    event->setAccepted(cleaned.isAccepted());
}

void OneLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (isReadOnly() || committed.isEmpty())
        return QLineEdit::inputMethodEvent(event);
    // The commit takes the selection's place, and then that of the characters it replaces
    // around the cursor, as a phone keyboard's correction of the last word does.
    const auto [from, to] = selectionOrCursor();
    QString around = text().remove(from, to - from);
    const int at = std::max(0, from + event->replacementStart());
    if (at + event->replacementLength() <= around.size())
        around.remove(at, event->replacementLength());
    const QString kept = fitted(committed, around, at);
    if (kept == committed)
        return QLineEdit::inputMethodEvent(event);
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cleaned);
    event->setAccepted(cleaned.isAccepted());
}

void OneLineEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (isReadOnly() || dropped.isEmpty())
        return QLineEdit::dropEvent(event);
    // A drop goes in where it lands; the text already in the box stays.
    const QString kept = fitted(dropped, text(), cursorPositionAt(event->position().toPoint()));
    if (kept == dropped)
        return QLineEdit::dropEvent(event);
    QMimeData data;
    data.setText(kept);
    QDropEvent cleaned(event->position(), event->possibleActions(), &data, event->buttons(),
                       event->modifiers());
    QLineEdit::dropEvent(&cleaned);
    event->setDropAction(cleaned.dropAction());
    event->setAccepted(cleaned.isAccepted());
}

void OneLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // Where there is a selection clipboard (X11), the middle button pastes it where it was
    // pressed.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFitted(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void OneLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's paste is Ctrl+V's. Qt 6.4 connects it by the slot's name, later Qts by
    // the function.
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this,
                    [this] { pasteFitted(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

namespace {

// What Qt's own line edit offers a screen reader (the text, its selection and its cursor,
// and editing through the box's own rule), with one attribute run over the whole text.
class OneLineEditAccessibility final : public QAccessibleWidget,
                                       public QAccessibleTextInterface,
                                       public QAccessibleEditableTextInterface {
public:
    explicit OneLineEditAccessibility(OneLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString &text) override
    {
        if (which == QAccessible::Value)
            edit()->replaceFitted(0, characterCount(), text);
        else
            QAccessibleWidget::setText(which, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return start > end ? QString() : edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

    // A line of one look: a single run from the first character to the last.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // Measured from the cursor, whose rectangle Qt centres on it, by the widths of the
    // letters between.
    QRect characterRect(int offset) const override
    {
        const QString text = edit()->text();
        const QString letter = text.mid(offset, 1);
        if (letter.isEmpty())
            return {};
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(edit()->font());
        const int x = cursor.left() + cursor.width() / 2
                      + metrics.horizontalAdvance(text.left(offset))
                      - metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const QRect rect(edit()->mapToGlobal(QPoint(x, cursor.top())),
                         QSize(metrics.horizontalAdvance(letter), metrics.height()));
        return rect;
    }

    // The editable text interface.
    void deleteText(int start, int end) override { edit()->replaceFitted(start, end, QString()); }
    void insertText(int offset, const QString &text) override
    {
        edit()->replaceFitted(offset, offset, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        edit()->replaceFitted(start, end, text);
    }

private:
    OneLineEdit *edit() const { return static_cast<OneLineEdit *>(widget()); }
};

} // namespace

QAccessibleInterface *oneLineEditAccessibility(OneLineEdit *edit)
{
    return new OneLineEditAccessibility(edit);
}
