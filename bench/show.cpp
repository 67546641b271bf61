// Times the thinking show on whatever platform Qt is given: names typed, six traits ticked,
// then from the press to the hint painted and handed to the window system.
// Prints the seconds, how many frames of the bars were painted on the way, and when the
// first of them was.
#include "bench/subject.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the bars' paints and notes the moment the hint has been painted.
class ShowWatcher final : public QObject {
public:
    explicit ShowWatcher(QWidget *window)
    {
        for (const QString &name : {u"Label3"_s, u"Label6"_s, u"Label8"_s})
            window->findChild<QWidget *>(name)->installEventFilter(this);
        m_hint = window->findChild<QWidget *>(u"Label9"_s);
        m_hint->installEventFilter(this);
    }

    int barFrames = 0;
    std::function<void()> onFirstBarFrame;
    std::function<void()> onHintShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched != m_hint) {
            if (barFrames++ == 0 && onFirstBarFrame)
                onFirstBarFrame();
        } else if (onHintShown) {
            // The flush to the window system follows the paint within the same update.
            QTimer::singleShot(0, this, onHintShown);
            onHintShown = nullptr;
        }
        return false;
    }

private:
    QWidget *m_hint = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    Subject subject(argc, argv, argc > 1 && std::strcmp(argv[1], "plain") == 0);
    QWidget *window = subject.showQuestionnaire();
    if (!window) {
        std::fputs("show: the window was never exposed\n", stderr);
        return 1;
    }
    fillIn(window);
    QTest::qWait(300);

    ShowWatcher watcher(window);
    QElapsedTimer clock;
    double seconds = 0;
    double barsStart = 0;
    watcher.onFirstBarFrame = [&] { barsStart = double(clock.nsecsElapsed()) / 1e9; };
    watcher.onHintShown = [&] {
        seconds = double(clock.nsecsElapsed()) / 1e9;
        QCoreApplication::exit(0);
    };
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    clock.start();
    QTest::mouseClick(window->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    const int status = QCoreApplication::exec();
    if (status != 0) {
        std::fputs("show: the hint never appeared\n", stderr);
        return status;
    }
    std::printf("%.4f %d %.4f\n", seconds, watcher.barFrames, barsStart);
    std::fflush(stdout);
    // The windows go with the process; unloading them here would only add to its time.
    std::_Exit(0);
}
