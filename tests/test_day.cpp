// A day of the questionnaire left open after the thinking show, through the real event
// loop on a scripted clock: every tick of all four timers at its own interval, the
// invariants checked every second, the title clicked every hour, and the cost of a tick
// in the last hour set against the first.
#include "platform/application.h"
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "tests/support/invariants.h"
#include "tests/support/messages.h"
#include "tests/support/scripted.h"
#include "tests/support/virtual_time.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 Second = 1000;
constexpr qint64 Hour = 3600 * Second;
constexpr qint64 Day = 24 * Hour;

struct MeasuredTimer {
    const char *name;
    QTimer *timer;
    // Only appending to the caption may cost more as the day goes on.
    bool mayGrow;
};

// A figure of /proc/self/status: VmRSS now, VmHWM the peak so far.
long memoryKiB(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLong();
    }
    return 0;
}

} // namespace

class TestDay : public QObject {
    Q_OBJECT

public:
    explicit TestDay(VirtualTimeDispatcher &time) : m_time(time) {}

private slots:
    void cleanup() { Window::destroyAll(); }

    void aDayWithTheQuestionnaireOpen()
    {
        QElapsedTimer run;
        run.start();
        SeededRandom random(20261222);
        VirtualClock clock(m_time, 17);
        Invariants invariants;
        MessageCatcher messages;
        Form1 &form = Window::load<Form1>();
        form.Show();
        const std::vector<MeasuredTimer> timers = identifyTimers(form);
        for (const MeasuredTimer &t : timers)
            m_time.measure(t.timer);
        m_time.setMeasuring(true);

        // A second in, a user fills in the form and presses once: the show runs, and the
        // questionnaire then stays open for the rest of the day, Timer2 left enabled at 1 ms.
        QTimer::singleShot(Second, this, [&form] {
            form.Text1.setText(u"Вася"_s);
            form.Text2.setText(u"Маша"_s);
            for (int index : {0, 4, 6, 10, 13, 18})
                form.widget()->findChild<QCheckBox *>(u"Check1(%1)"_s.arg(index))->setChecked(true);
            form.widget()->findChild<QPushButton *>(u"Command1"_s)->click();
        });

        std::map<const QObject *, VirtualTimeDispatcher::Cost> firstHour, lastHour;
        long residentAfterFirstHour = 0;
        QString failure;
        QTimer checker;
        checker.setInterval(Second);
        connect(&checker, &QTimer::timeout, this, [&] {
            const qint64 now = m_time.now();
            failure = now % Hour == 0 ? invariants.checkAll() : invariants.check();
            if (failure.isEmpty() && now % Hour == 0)
                failure = clickTitle(form, messages);
            if (!failure.isEmpty()) {
                failure = u"at %1 s: %2"_s.arg(now / Second).arg(failure);
                QCoreApplication::exit(1);
            } else if (now == Hour) {
                firstHour = m_time.takeCosts();
                residentAfterFirstHour = memoryKiB("VmRSS:");
                m_time.setMeasuring(false);
            } else if (now == Day - Hour) {
                m_time.takeCosts();
                m_time.setMeasuring(true);
            } else if (now == Day) {
                lastHour = m_time.takeCosts();
                QCoreApplication::exit(0);
            }
        });
        checker.start();
        const int status = QCoreApplication::exec();
        QVERIFY2(status == 0, qPrintable(failure));

        // Every tick arrived: Timer1 counts its own, Timer4's caption grows 4 in 5.
        QCOMPARE(form.Timer1.Tag(), runtime::FormatNumber(double(Day / 300)));
        const qint64 smileyTicks = Day / 501;
        QCOMPARE(form.Caption().size(), 4 * (smileyTicks / 5) + std::min<qint64>(smileyTicks % 5, 4));
        QCOMPARE(form.Text3.Tag(), u"5"_s);
        QCOMPARE(messages.texts().size(), qsizetype(24));

        qInfo("driven: %lld virtual ms in %lld ms; resident %ld KiB after the first hour, "
              "%ld KiB after the day, peak %ld KiB",
              m_time.now(), run.elapsed(), residentAfterFirstHour, memoryKiB("VmRSS:"),
              memoryKiB("VmHWM:"));
        for (const MeasuredTimer &t : timers) {
            const auto &first = firstHour[t.timer];
            const auto &last = lastHour[t.timer];
            qInfo("%s: %llu ticks in the day; a tick costs %.0f ns (median %.0f) in the first "
                  "hour, %.0f ns (median %.0f) in the last",
                  t.name, static_cast<unsigned long long>(m_time.ticksOf(t.timer)), first.meanNs(),
                  first.medianNs(), last.meanNs(), last.medianNs());
            // A guard against gross growth, with room for a busy machine.
            if (!t.mayGrow)
                QVERIFY2(last.medianNs() <= 4 * first.medianNs() + 500, t.name);
        }
    }

private:
    VirtualTimeDispatcher &m_time;

    // The four timers by what tells them apart before the first press.
    static std::vector<MeasuredTimer> identifyTimers(const Form1 &form)
    {
        std::vector<MeasuredTimer> result;
        for (QTimer *timer : form.widget()->findChildren<QTimer *>()) {
            if (timer->interval() == 210)
                result.push_back({"Timer3", timer, false});
            else if (timer->interval() == 501)
                result.push_back({"Timer4", timer, true});
            else if (timer->interval() == 300)
                result.push_back({timer->isActive() ? "Timer1" : "Timer2", timer, false});
        }
        std::ranges::sort(result, [](auto &a, auto &b) { return qstrcmp(a.name, b.name) < 0; });
        return result;
    }

    // Through the mouse, as a user would; the box is answered on the scripted clock too.
    static QString clickTitle(Form1 &form, const MessageCatcher &messages)
    {
        const qsizetype before = messages.texts().size();
        const QString caption = form.Label1.Caption();
        QTest::mouseClick(form.Label1.widget(), Qt::LeftButton);
        if (messages.texts().size() != before + 1 || messages.texts().back() != caption)
            return u"the title click showed no box for \"%1\""_s.arg(caption);
        return {};
    }
};

int main(int argc, char *argv[])
{
    auto *time = new VirtualTimeDispatcher; // the application takes it over
    QCoreApplication::setEventDispatcher(time);
    Application app(argc, argv);
    TestDay test(*time);
    return QTest::qExec(&test, argc, argv);
}

#include "test_day.moc"
