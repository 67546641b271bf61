// The program on its way out when its display goes away. Qt says so, perhaps on two threads
// at once, and ends the process with exit() from inside the event that found it out, which
// may run in an open message box's own loop.
#include "platform/application.h"
#include "platform/window.h"
#include "questionnaire/form1.h"

#include <QMessageBox>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;

static bool forkedChild = false;

// Read by the leak checker of a sanitizer build as the process exits. A forked child takes the
// parent's threads for its own, cannot stop them, and reports what they hold as leaks.
extern "C" int __lsan_is_turned_off()
{
    return forkedChild;
}

namespace {

const QString DisplayGone = u"The connection to the display broke."_s;
const QString Other = u"Another message."_s;

// What the program's message handler passes on to the handler beneath it.
std::mutex passing;
QStringList passedOn;

void recordPassedOn(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::lock_guard lock(passing);
    passedOn << text;
}

QtMessageHandler programsHandler = nullptr;

// For its lifetime messages go through the program's handler, not the test framework's,
// starting from a message of its own so that nothing said before counts as a repeat.
class ThroughProgramsHandler {
public:
    ThroughProgramsHandler() : m_framework(qInstallMessageHandler(programsHandler))
    {
        qWarning().noquote() << "a test starts:" << QTest::currentTestFunction()
                             << QTest::currentDataTag();
        passedOn.clear();
    }
    ~ThroughProgramsHandler() { qInstallMessageHandler(m_framework); }

private:
    QtMessageHandler m_framework;
};

void say(int fd, const char *text)
{
    [[maybe_unused]] const auto written = ::write(fd, text, std::strlen(text));
}

// In a child process: the questionnaire's title box open, and the process ended from inside
// the box's loop as Qt ends it. Reports on fd whether the box was open and what was destroyed.
[[noreturn]] void exitFromInsideTheTitleBox(int fd)
{
    Form1 &form = Window::load<Form1>();
    form.Show();
    if (!QTest::qWaitForWindowExposed(form.widget()))
        std::_Exit(2);
    QObject::connect(form.widget(), &QObject::destroyed, [fd] { say(fd, "Form1 destroyed\n"); });
    QTimer::singleShot(0, [fd] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            say(fd, "title box open\n");
            QObject::connect(box, &QObject::destroyed, [fd] { say(fd, "box destroyed\n"); });
        }
        std::exit(1);
    });
    QTest::mouseClick(form.Label1.widget(), Qt::LeftButton);
    say(fd, "the box returned\n");
    std::_Exit(3);
}

} // namespace

class TestLeaving : public QObject {
    Q_OBJECT

private slots:
    void messageRepeatedInARowIsSaidOnce_data()
    {
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("once") << QStringList{DisplayGone} << QStringList{DisplayGone};
        QTest::newRow("twice") << QStringList{DisplayGone, DisplayGone} << QStringList{DisplayGone};
        QTest::newRow("three times")
            << QStringList{DisplayGone, DisplayGone, DisplayGone} << QStringList{DisplayGone};
        QTest::newRow("two different") << QStringList{Other, DisplayGone}
                                       << QStringList{Other, DisplayGone};
        QTest::newRow("another in between") << QStringList{DisplayGone, Other, DisplayGone}
                                            << QStringList{DisplayGone, Other, DisplayGone};
    }
    void messageRepeatedInARowIsSaidOnce()
    {
        QFETCH(QStringList, said);
        QFETCH(QStringList, printed);
        ThroughProgramsHandler through;
        for (const QString &text : said)
            qWarning().noquote() << text;
        QCOMPARE(passedOn, printed);
    }

    void displayGoneSeenOnTwoThreadsIsSaidOnce()
    {
        ThroughProgramsHandler through;
        std::latch bothReady(2);
        const auto notice = [&bothReady] {
            bothReady.arrive_and_wait();
            qWarning().noquote() << DisplayGone;
        };
        std::thread first(notice);
        std::thread second(notice);
        first.join();
        second.join();
        QCOMPARE(passedOn, QStringList{DisplayGone});
    }

    // The process ends with the windows and the box still there, as they were: destroying
    // them from inside exit() would pull them out from under the handlers still running.
    void displayGoneWithTheTitleBoxOpen()
    {
        int report[2];
        QVERIFY(::pipe(report) == 0);
        std::fflush(nullptr); // nothing buffered here is written twice by the child's exit
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            forkedChild = true;
            ::close(report[0]);
            exitFromInsideTheTitleBox(report[1]);
        }
        ::close(report[1]);
        QByteArray said;
        char buffer[256];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(report[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(said, QByteArray("title box open\n"));
        QVERIFY2(WIFEXITED(status), qPrintable(u"ended by signal %1"_s.arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 1);
    }
};

int main(int argc, char *argv[])
{
    qInstallMessageHandler(recordPassedOn);
    Application app(argc, argv);
    programsHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(programsHandler);
    TestLeaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_leaving.moc"
