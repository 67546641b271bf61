// The few Qt widgets of our own that the controls need.
#pragma once

#include <QLabel>
#include <QValidator>
#include <QWidget>

#include <functional>

// A label that reports a click of the left button, as the title needs.
class ClickLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Limits a text box to a number of characters as the user sees them: an emoji or a
// letter with its accents counts once and is never cut in two. What would overflow is
// dropped from the text just inserted, so a long paste keeps its start.
class CharacterLimit final : public QValidator {
    Q_OBJECT
public:
    CharacterLimit(int maximum, QObject *parent);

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
    explicit FormWidget(std::function<void()> onClose);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_onClose;
};

// Screen readers see our windows as windows, named by their caption.
QAccessibleInterface *formAccessibility(const QString &className, QObject *object);

// Lets the user select a label's text with the mouse and copy it from the label's menu (the
// selection, or all of it), without the label ever taking the keyboard focus.
void makeSelectable(QLabel *label);
