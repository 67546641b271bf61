// A seeded monkey on the real windows and the real event loop, the timers at their own
// intervals: clicks anywhere, keys, hostile texts typed and pasted, windows closed, message
// boxes answered; the invariants are checked after every action. MONKEY_SEED and
// MONKEY_ACTIONS in this test's environment choose another run.
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "tests/support/invariants.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBoundaryFinder>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::uint32_t DefaultSeed = 20261222;
constexpr int DefaultActions = 10000;
// Longer than any action takes, even under the sanitizers on a busy machine.
constexpr auto HangAfter = std::chrono::seconds(20);
// Between two actions the event loop runs on its own for a while, so the timers tick at
// their real intervals in between. The run starts as a slow user, long enough for the
// title to show the names at tick 40, then goes fast: 10,000 actions in about 40 s.
constexpr int SlowActions = 300;
constexpr int SlowPauseMs = 50;
constexpr int PauseMs = 2;
// Of every 100,000 actions in a life, the share that closes a window: some lives end
// soon, some last long enough for the title's milestones and the thinking show.
constexpr int CloseRates[] = {1000, 100, 10};

const QStringList HostileTexts = {
    u"Аня\tи\nБоря"_s, u"Аня\r\nБоря"_s, u"\r\n"_s, u"\n\nВася"_s, u"\tТаб\t"_s,
    u"😀"_s, u"👨\u200D👩\u200D👧\u200D👦"_s, u"🇷🇺🇺🇦🏳\uFE0F\u200D🌈"_s, u"👍🏽👍🏿"_s,
    u"е\u0301\u0308\u0323"_s, u"Z\u0351\u0352\u0353\u0354a\u0355\u0356\u0357l\u0358g\u0359o"_s,
    u"שלום"_s, u"مرحبا بك"_s, u"\u202Eамом\u202C"_s, u"\u200F\u200E\u200B\uFEFF"_s,
    u"<b>Аня</b>"_s, u"<img src=x>"_s, u"&amp;&lt;"_s, u"#%"_s, u"%1 %2"_s, u"[*]"_s,
    u"Его имя"_s, u"Её имя"_s, u"Ево имя"_s, u"Ее имя"_s, u"его имя"_s, u"Его имя "_s,
    u"Лёша"_s, u"Сиськи"_s, u""_s, u"   "_s, u"a\0b"_s, QString(QChar(0xD800)) + u"x"_s,
    u"\x01\x1b[31m\x7f"_s, u"Аня\u2028Боря"_s, QString(10000, u'я'),
};

// A text as it can be read in a log: controls and invisible characters as escapes.
QString readable(const QString &text)
{
    QString out;
    for (QChar c : text.left(40)) {
        if (c.isPrint() && c != u'\\')
            out += c;
        else
            out += u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QChar(u'0'));
    }
    return u"\"%1\"%2"_s.arg(out, text.size() > 40 ? u"…(%1)"_s.arg(text.size()) : QString());
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowHandle())
            result << widget;
    }
    return result;
}

QString windowName(const QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// A second of the minute drawn afresh at each reading, so draws of 1 to 60 all happen.
class RandomSecond final : public runtime::Clock {
public:
    explicit RandomSecond(std::uint32_t seed) : m_bits(seed), m_previous(runtime::setClock(this)) {}
    ~RandomSecond() override { runtime::setClock(m_previous); }
    int currentSecond() override { return int(m_bits() % 60); }

private:
    std::mt19937 m_bits;
    runtime::Clock *m_previous;
};

// Ends the test program, with what led there, if no action finishes for a long while.
class HangWatch {
public:
    explicit HangWatch(std::function<QString()> report)
        : m_report(std::move(report)), m_thread([this] { watch(); })
    {
    }
    ~HangWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void progress() { ++m_progress; }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        unsigned seen = m_progress;
        while (!m_wake.wait_for(lock, HangAfter, [this] { return m_done; })) {
            if (m_progress == seen) {
                std::fprintf(stderr, "monkey: hung\n%s\n", qPrintable(m_report()));
                std::abort();
            }
            seen = m_progress;
        }
    }

    std::function<QString()> m_report;
    std::atomic<unsigned> m_progress = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Window::destroyAll(); }

    void randomUserActions()
    {
        const auto seed = qEnvironmentVariableIsSet("MONKEY_SEED")
                              ? std::uint32_t(qEnvironmentVariable("MONKEY_SEED").toULong())
                              : DefaultSeed;
        m_actions = qEnvironmentVariableIsSet("MONKEY_ACTIONS")
                        ? qEnvironmentVariableIntValue("MONKEY_ACTIONS")
                        : DefaultActions;
        m_seed = seed;
        m_rng.seed(seed);
        SeededRandom random(seed);
        RandomSecond clock(seed + 1);
        Invariants invariants;
        m_invariants = &invariants;
        HangWatch watch([this] { return report(u"no action ended for a while"_s); });
        m_watch = &watch;
        QElapsedTimer elapsed;
        elapsed.start();

        while (m_done < m_actions && m_failure.isEmpty()) {
            ++m_life;
            {
                std::lock_guard lock(m_trailMutex);
                m_trail.clear();
            }
            m_closeRate = m_life == 1 ? CloseRates[2] : CloseRates[pick(int(std::size(CloseRates)))];
            note(u"a new questionnaire; closes at %1 in 100,000 actions"_s.arg(m_closeRate));
            Window::load<Form1>().Show();
            scheduleStep();
            const int status = QCoreApplication::exec();
            if (m_failure.isEmpty() && (status != 0 || !Window::loadedWindows().empty()))
                fail(u"the program ended with status %1 and %2 windows left"_s.arg(status).arg(
                    Window::loadedWindows().size()));
        }
        QVERIFY2(m_failure.isEmpty(), qPrintable(report(m_failure)));
        qInfo("seed %u: %d actions in %lld ms over %d lives: %d clicks, %d keys, %d typed, "
              "%d pasted, %d closes; %d message boxes, %d thinking shows finished, %d results; "
              "Timer1 reached tick %d, %d titles showed the names",
              m_seed, m_done, elapsed.elapsed(), m_life, m_count.clicks, m_count.keys,
              m_count.typed, m_count.pasted, m_count.closes, m_count.boxes, m_count.shows,
              m_count.results, m_count.maxTick, m_count.namesInTitle);
    }

private:
    struct Counts {
        int clicks = 0, keys = 0, typed = 0, pasted = 0, closes = 0;
        int boxes = 0, shows = 0, results = 0, maxTick = 0, namesInTitle = 0;
    };

    std::uint32_t m_seed = 0;
    int m_actions = 0;
    int m_done = 0;
    int m_life = 0;
    int m_depth = 0;
    int m_closeRate = 0;
    bool m_pending = false;
    std::mt19937 m_rng;
    Invariants *m_invariants = nullptr;
    HangWatch *m_watch = nullptr;
    QString m_failure;
    std::mutex m_trailMutex; // the hang watch reads the trail from its own thread
    QStringList m_trail;
    Counts m_count;
    QPointer<QWidget> m_lastBox, m_lastResult, m_lastNamed;
    bool m_showSeen = false;

    int pick(int n) { return int(m_rng() % std::uint32_t(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    void scheduleStep()
    {
        if (m_pending)
            return;
        m_pending = true;
        // A step left over from the life before is this life's first.
        QTimer::singleShot(m_done < SlowActions ? SlowPauseMs : PauseMs, this, [this] {
            m_pending = false;
            step();
        });
    }

    // The next step is scheduled before this one acts: when the action opens a modal box,
    // the next step runs inside the box's own loop and answers it.
    void step()
    {
        if (!m_failure.isEmpty())
            return;
        // QTest runs the event loop inside an action; only a box that the action opened
        // may take a step from there.
        if (m_depth > 1 || (m_depth == 1 && !QApplication::activeModalWidget())) {
            scheduleStep();
            return;
        }
        if (Window::loadedWindows().empty()) {
            // The last window is gone and the loop must end now; it may not take a step.
            QTimer::singleShot(2000, this, [this, life = m_life] {
                if (life == m_life)
                    fail(u"no window is left, but the program runs on"_s);
            });
            return;
        }
        ++m_depth;
        scheduleStep();
        if (m_done < m_actions)
            act();
        else
            closeSomething();
        ++m_done;
        m_watch->progress();
        observe();
        if (const QString broken = m_invariants->check(); !broken.isEmpty())
            fail(broken);
        --m_depth;
    }

    void fail(const QString &failure)
    {
        if (m_failure.isEmpty())
            m_failure = failure;
        QCoreApplication::exit(1);
    }

    void note(const QString &action)
    {
        std::lock_guard lock(m_trailMutex);
        m_trail << u"%1: %2"_s.arg(m_done).arg(action);
    }

    QString report(const QString &failure)
    {
        std::lock_guard lock(m_trailMutex);
        constexpr int Shown = 300;
        const QStringList last = m_trail.mid(std::max<qsizetype>(0, m_trail.size() - Shown));
        return u"monkey seed %1 (MONKEY_SEED=%1 MONKEY_ACTIONS=%2), life %3, action %4: %5\n"
               "the actions of this life%6:\n  %7"_s
            .arg(m_seed)
            .arg(m_actions)
            .arg(m_life)
            .arg(m_done)
            .arg(failure,
                 m_trail.size() > Shown ? u", the last %1"_s.arg(Shown) : QString(),
                 last.join(u"\n  "_s));
    }

    // What the run reached, for the figures.
    void observe()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            box && box != m_lastBox) {
            m_lastBox = box;
            ++m_count.boxes;
        }
        for (Window *window : Window::loadedWindows()) {
            if (auto *form = dynamic_cast<Form1 *>(window)) {
                m_count.maxTick =
                    std::max(m_count.maxTick, int(runtime::ParseNumber(form->Timer1.Tag())));
                if (form->Text3.Tag() == u"5" && !m_showSeen)
                    ++m_count.shows;
                m_showSeen = form->Text3.Tag() == u"5";
                if (form->Label1.Caption().endsWith(u" = ?") && form->widget() != m_lastNamed) {
                    m_lastNamed = form->widget();
                    ++m_count.namesInTitle;
                }
            } else if (window->widget() != m_lastResult) {
                m_lastResult = window->widget();
                ++m_count.results;
            }
        }
    }

    void act()
    {
        // The result window is the last stage: a user closes it soon.
        const bool result = std::ranges::any_of(Window::loadedWindows(), [](Window *window) {
            return dynamic_cast<Form2 *>(window) != nullptr;
        });
        if (pick(100000) < (result ? CloseRates[0] : m_closeRate))
            return closeWindow();
        const int roll = pick(100);
        if (roll < 50)
            click();
        else if (roll < 78)
            key();
        else if (roll < 89)
            type();
        else
            paste();
    }

    // Mostly the box when one is open: everything else is blocked behind it.
    QWidget *someWindow()
    {
        const QList<QWidget *> windows = shownWindows();
        if (windows.isEmpty())
            return nullptr;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && chance(70))
            return modal;
        return windows.at(pick(int(windows.size())));
    }

    void click()
    {
        QWidget *window = someWindow();
        if (!window)
            return;
        QPoint at(pick(window->width()), pick(window->height()));
        QString on = u"anywhere"_s;
        // Half the clicks aim at a control, so that buttons and boxes get pressed.
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        if (chance(50) && !children.isEmpty()) {
            QWidget *child = children.at(pick(int(children.size())));
            if (child->isVisibleTo(window)) {
                at = child->mapTo(window, child->rect().center());
                on = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                   : child->objectName();
            }
        }
        ++m_count.clicks;
        note(u"click %1 at %2,%3 (%4)"_s.arg(windowName(window)).arg(at.x()).arg(at.y()).arg(on));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    QWindow *keyWindow()
    {
        if (QWindow *focus = QGuiApplication::focusWindow())
            return focus;
        QWidget *window = someWindow();
        return window ? window->windowHandle() : nullptr;
    }

    void key()
    {
        static const std::pair<Qt::Key, const char *> keys[] = {
            {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Shift+Tab"}, {Qt::Key_Space, "Space"},
            {Qt::Key_Return, "Enter"},  {Qt::Key_Escape, "Escape"},     {Qt::Key_Backspace, "Backspace"},
            {Qt::Key_Delete, "Delete"}, {Qt::Key_Home, "Home"},         {Qt::Key_End, "End"},
        };
        QWindow *window = keyWindow();
        if (!window)
            return;
        const auto &[code, name] = keys[pick(int(std::size(keys)))];
        ++m_count.keys;
        note(u"key %1 to %2"_s.arg(QLatin1String(name), window->objectName()));
        QTest::keyClick(window, code, code == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // One key event for each character as the user sees it, as a keyboard sends them;
    // past the first few, the rest goes as one, as an input method commits a phrase.
    // As a user often does before typing: a click into one of the text boxes.
    void maybeClickATextBox()
    {
        QWidget *window = someWindow();
        if (!window || !chance(50))
            return;
        QList<QLineEdit *> boxes;
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (edit->isVisibleTo(window))
                boxes << edit;
        }
        if (boxes.isEmpty())
            return;
        QLineEdit *box = boxes.at(pick(int(boxes.size())));
        const QPoint at = box->mapTo(window, box->rect().center());
        note(u"click %1 at %2,%3 (%4)"_s.arg(windowName(window)).arg(at.x()).arg(at.y()).arg(
            box->objectName()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    void type()
    {
        maybeClickATextBox();
        QWindow *window = keyWindow();
        if (!window)
            return;
        const QString text = HostileTexts.at(pick(int(HostileTexts.size())));
        ++m_count.typed;
        note(u"type %1 to %2"_s.arg(readable(text), window->objectName()));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype from = 0;
        for (int events = 0; events < 16 && from < text.size(); ++events) {
            const qsizetype to = finder.toNextBoundary();
            if (to < 0)
                break;
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, text.mid(from, to - from),
                                Qt::NoModifier);
            from = to;
        }
        if (from < text.size())
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, text.mid(from), Qt::NoModifier);
    }

    void paste()
    {
        maybeClickATextBox();
        QWindow *window = keyWindow();
        if (!window)
            return;
        const QString text = HostileTexts.at(pick(int(HostileTexts.size())));
        ++m_count.pasted;
        note(u"paste %1 to %2"_s.arg(readable(text), window->objectName()));
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }

    // As a window manager asks: a window behind a modal box refuses, as Qt has it.
    void closeWindow()
    {
        QWidget *window = someWindow();
        if (!window)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        const bool refused = modal && modal != window;
        ++m_count.closes;
        note(u"close %1%2"_s.arg(windowName(window), refused ? u" (refused: a box is open)"_s : QString()));
        if (!refused)
            window->close();
    }

    // Once the actions are spent: answer any box, then close what is left.
    void closeSomething()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            note(u"answer the box"_s);
            box->button(QMessageBox::Ok)->click();
            return;
        }
        const QList<QWidget *> windows = shownWindows();
        if (windows.isEmpty())
            return;
        note(u"close %1 at the end"_s.arg(windowName(windows.front())));
        windows.front()->close();
    }
};

PAROSKOP_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"
