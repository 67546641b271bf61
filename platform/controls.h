// The controls as the handlers see them: the designer's properties over Qt widgets.
// Sizes are twips, font sizes points, colours designer colours; no Qt type leaks out.
#pragma once

#include "platform/definition.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QTimer;
class QWidget;

enum class Event { Click, Timer, Load };

class Control {
public:
    explicit Control(const QString &name);
    virtual ~Control() = default;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const QString &Name() const { return m_name; }
    // A free text the toolkit never looks at.
    const QString &Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Runs the handler on each occurrence of the event; a control offers only its own events.
    virtual void bind(Event event, std::function<void()> handler);

private:
    QString m_name;
    QString m_tag;
};

class WidgetControl : public Control {
public:
    WidgetControl(const QString &name, QWidget *widget);

    // The control's own flag, whether or not its container is shown.
    bool Visible() const;
    void setVisible(bool visible);

    QWidget *widget() const { return m_widget; }

private:
    QWidget *m_widget;
};

class Label final : public WidgetControl {
public:
    Label(const QString &name, QLabel *label, const QString &caption, double widthTwips);

    // Reads back exactly what was written; a carriage return and line feed start a new line.
    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setForeColor(DesignColour colour);
    // Reads back the size as realized: whole pixels at 96 dpi, so 28 reads back as 27.75.
    double FontSize() const;
    void setFontSize(double points);
    // Reads back exactly the twips last written; the widget gets the nearest whole pixel.
    double Width() const { return m_widthTwips; }
    void setWidth(double twips);

    void bind(Event event, std::function<void()> handler) override;

private:
    QLabel *m_label;
    QString m_caption;
    double m_widthTwips;
};

class TextBox final : public WidgetControl {
public:
    TextBox(const QString &name, QLineEdit *edit);

    QString Text() const;
    void setText(const QString &text);

private:
    QLineEdit *m_edit;
};

class CheckBox final : public WidgetControl {
public:
    CheckBox(const QString &name, QCheckBox *box);

    // 1 ticked, 0 not.
    int Value() const;

private:
    QCheckBox *m_box;
};

class CommandButton final : public WidgetControl {
public:
    CommandButton(const QString &name, QPushButton *button);

    void bind(Event event, std::function<void()> handler) override;

private:
    QPushButton *m_button;
};

// Frames and pictures: nothing beyond what every control has.
class PlainControl final : public WidgetControl {
public:
    using WidgetControl::WidgetControl;
};

// Ticks only while enabled and while its window is shown.
class Timer final : public Control {
public:
    Timer(const QString &name, QTimer *timer, bool enabled);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const;
    void setInterval(int milliseconds);

    // Called by the window as it is shown and unloaded.
    void setWindowLive(bool live);
    // The handler's word that every tick from now on changes nothing: the timer goes on
    // reading enabled, with its interval, but no longer wakes the program to deliver them.
    void markRemainingTicksIdle();

    void bind(Event event, std::function<void()> handler) override;

private:
    void update();

    QTimer *m_timer;
    bool m_enabled;
    bool m_windowLive = false;
    bool m_idle = false;
};
