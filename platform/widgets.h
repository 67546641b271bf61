// The few Qt widgets of our own that the controls need.
#pragma once

#include <QLabel>
#include <QValidator>
#include <QWidget>

#include <functional>

// A label that reports a click of the left button, as the title needs.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A label that screen readers announce as it appears (a notification): known by its
// class, since Qt settles a widget's accessibility while constructing it.
class NoticeLabel final : public ClickLabel {
    Q_OBJECT
public:
    using ClickLabel::ClickLabel;
};

// Keeps a text box to one line of at most a number of characters as the user sees them:
// an emoji or a letter with its accents counts once and is never cut in two. Text that
// arrives with a line break stops there, as a pasted paragraph does in a one-line box,
// and tabs and other control characters become blanks, so a name never breaks the lines
// of a label that shows it. What would overflow is dropped from the text just inserted,
// so a long paste keeps its start. A maximum of 0 sets no limit.
class OneLineText final : public QValidator {
    Q_OBJECT
public:
    OneLineText(int maximum, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    int m_maximum;
};

// Counts the characters of a text as the user sees them (grapheme clusters).
int visibleLength(const QString &text);

class QAccessibleInterface;

// The top-level widget of a window: closing it asks the window to unload.
class FormWidget final : public QWidget {
    Q_OBJECT
public:
    FormWidget(std::function<void()> onClose, bool readOnOpen);

    bool readOnOpen() const { return m_readOnOpen; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_onClose;
    bool m_readOnOpen;
};

// Screen readers see our windows as windows, or as alerts where all their texts are to be
// read as they open, and notice labels as notifications.
QAccessibleInterface *formAccessibility(const QString &className, QObject *object);

// Lets the user select a label's text with the mouse and copy it from the label's menu (the
// selection, or all of it), without the label ever taking the keyboard focus.
void makeSelectable(QLabel *label);
