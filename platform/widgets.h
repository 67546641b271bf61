// The few Qt widgets of our own that the controls need.
#pragma once

#include "platform/definition.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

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

class QAccessibleInterface;

// The top-level widget of a window: closing it asks the window to unload. It keeps the
// window's narrow arrangements for the page, which arranges it as the page's size asks.
class FormWidget final : public QWidget {
    Q_OBJECT
public:
    FormWidget(std::function<void()> onClose, bool readOnOpen,
               std::optional<NarrowArrangements> narrow);

    bool readOnOpen() const { return m_readOnOpen; }
    const std::optional<NarrowArrangements> &narrowArrangements() const { return m_narrow; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_onClose;
    bool m_readOnOpen;
    std::optional<NarrowArrangements> m_narrow;
};

// Screen readers see our windows as windows, or as alerts where all their texts are to be
// read as they open, notice labels as notifications, and text boxes through an interface of
// our own.
QAccessibleInterface *widgetAccessibility(const QString &className, QObject *object);

// Lets the user select a label's text with the mouse and copy it from the label's menu (the
// selection, or all of it), without the label ever taking the keyboard focus.
void makeSelectable(QLabel *label);
