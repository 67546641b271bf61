// What a window costs while it waits for the user: CPU time and wake-ups (context switches
// of all its threads) over a hold, in one of three states: the questionnaire before any
// press, the questionnaire waiting at the hint for the second press, and the result window
// alone once the questionnaire has gone.
// Usage: bench_idle paroskop|plain questionnaire|hint|result SECONDS
// Prints: CPU seconds and context switches during the hold.
#include "bench/subject.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Usage {
    double cpuSeconds = 0;
    long long switches = 0;
};

// Summed over the threads alive at the moment.
Usage usage()
{
    Usage result;
    const QDir tasks(u"/proc/self/task"_s);
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + u"/schedstat"_s));
        if (schedstat.open(QIODevice::ReadOnly))
            result.cpuSeconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
        QFile status(tasks.filePath(task + u"/status"_s));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")
                || line.startsWith("nonvoluntary_ctxt_switches:"))
                result.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return result;
}

// The event loop as the program runs it, with nothing polling beside it.
void runFor(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// Looks every 10 ms between rounds of a real event loop: QTest's waits sleep between rounds,
// which would slow the 1 ms ticks. Outside any event loop, so that a window closed by a
// press made outside one is deleted here.
bool waitUntil(const std::function<bool()> &reached)
{
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (reached())
            return true;
        runFor(0.01);
    }
    return false;
}

bool press(QWidget *questionnaire)
{
    auto *button = questionnaire->findChild<QPushButton *>(u"Command1"_s);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool waitForHint(QWidget *questionnaire)
{
    fillIn(questionnaire);
    auto *hint = questionnaire->findChild<QWidget *>(u"Label9"_s);
    return press(questionnaire) && waitUntil([&] { return hint->isVisible(); });
}

// The second press; the questionnaire goes and the result window stays.
bool waitForResult(QWidget *questionnaire)
{
    QPointer<QWidget> gone = questionnaire;
    if (!waitForHint(questionnaire) || !press(questionnaire))
        return false;
    return waitUntil([&] {
        return !gone && std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget *w) {
                   return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
               });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: bench_idle paroskop|plain questionnaire|hint|result SECONDS\n", stderr);
        return 2;
    }
    const QByteArray state = argv[2];
    const double hold = std::atof(argv[3]);
    Subject subject(argc, argv, std::strcmp(argv[1], "plain") == 0);
    QWidget *questionnaire = subject.showQuestionnaire();
    const bool reached = questionnaire
                         && (state == "questionnaire" || (state == "hint" && waitForHint(questionnaire))
                             || (state == "result" && waitForResult(questionnaire)));
    if (!reached) {
        std::fprintf(stderr, "idle: the state %s was never reached\n", state.constData());
        return 1;
    }
    runFor(0.5); // the last repaints of reaching the state
    const Usage before = usage();
    runFor(hold);
    const Usage after = usage();
    std::printf("%.4f %lld\n", after.cpuSeconds - before.cpuSeconds,
                after.switches - before.switches);
    std::fflush(stdout);
    std::_Exit(0);
}
