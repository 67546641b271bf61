// Qt paints a widget window at every change and hands each frame to the compositor; a
// Wayland compositor releases a buffer only once it has shown it, so past a few frames
// ahead Qt stops and waits, and a 1 ms timer that moves a bar ends up paced by the
// compositor's refresh. Here a change asks for the next frame instead, and everything
// changed until then is painted together in it: the ticks run on, the screen keeps up.
#include "platform/frame_pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

class FramePacer final : public QObject {
public:
    explicit FramePacer(QWidget *window) : QObject(window), m_widget(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        if (watched == m_widget)
            return holdUntilFrame();
        // The window's own update request: the compositor is ready for a frame.
        if (m_held) {
            m_held = false;
            m_releasing = true;
            QEvent paint(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(m_widget, &paint);
            m_releasing = false;
        }
        return false;
    }

private:
    bool holdUntilFrame()
    {
        QWindow *window = m_widget->windowHandle();
        if (m_releasing || !window)
            return false;
        if (window != m_window) {
            m_window = window;
            window->installEventFilter(this);
        }
        m_held = true;
        window->requestUpdate();
        return true;
    }

    QWidget *m_widget;
    QWindow *m_window = nullptr;
    bool m_held = false;
    bool m_releasing = false;
};

} // namespace

void paceRepaintsByFrames(QWidget *window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        new FramePacer(window);
}
