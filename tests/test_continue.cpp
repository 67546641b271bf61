// The continue button: the input checks, their messages, and what a press does in each phase.
#include "platform/window.h"
#include "questionnaire/continue_button.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "tests/support/messages.h"
#include "tests/support/near_misses.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"
#include "thinking/thinking_sequence.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// A refused press must show one of these two texts exactly; the tests compare whole strings, never
// parts.
const QString NamesMessage = u"Введите пожалуйста Ваши имена)"_s;
const QString TraitsMessage = u"Да ты совсем охуел)"_s;

// Both ends are included, so range(0, 5) gives the six indices 0 to 5 and range(0, 4) gives five.
// A first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> result;
    for (int i = first; i <= last; ++i)
        result << i;
    return result;
}

// Takes the first loaded window that is a Form2, or null when there is none, so a test that may
// end without a result must check for null before using it.
Form2 *resultWindow()
{
    for (Window *window : Window::loadedWindows()) {
        if (auto *result = dynamic_cast<Form2 *>(window))
            return result;
    }
    return nullptr;
}

} // namespace

// Qt Test calls init and cleanup around every data row as well as every test function, so each row
// starts from a newly loaded questionnaire and no tag, tick or timer state carries over.
class TestContinue : public QObject {
    Q_OBJECT

private:
    // Set by init and not owned here: cleanup destroys the windows, so the pointer is good only
    // between the two.
    Form1 *m_form = nullptr;

    Form1 &form() { return *m_form; }
    // Sets every box, ticking those listed and clearing the rest, so a later call in the same test
    // replaces the earlier choice: after range(0, 5), range(0, 4) clears box 5.
    void fill(const QString &his, const QString &her, const QList<int> &ticked)
    {
        form().Text1.setText(his);
        form().Text2.setText(her);
        for (int i = 0; i < TraitCount; ++i)
            qobject_cast<QCheckBox *>(form().Check1(i).widget())->setChecked(ticked.contains(i));
    }
    // One press; returns the messages it showed.
    QStringList press()
    {
        // The catcher must exist before the handler runs, as it collects the messages shown during
        // the call. The handler is called directly here, without going through the button.
        MessageCatcher messages;
        continueClicked(form());
        return messages.texts();
    }

private slots:
    void init() { m_form = &Window::load<Form1>(); }
    void cleanup() { Window::destroyAll(); }

    void validation_data()
    {
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("her");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("message"); // empty: accepted

        // The smallest number of traits that passes; the row with range(0, 4), one fewer, is
        // refused.
        const QList<int> six = range(0, 5);
        QTest::newRow("names and six traits") << "Вася" << "Маша" << six << "";
        // Only the untouched design text is refused, so an empty box counts as a filled one.
        QTest::newRow("empty names pass") << "" << "" << six << "";
        QTest::newRow("his at design") << "Его имя" << "Маша" << six << NamesMessage;
        QTest::newRow("her at design") << "Вася" << "Её имя" << six << NamesMessage;
        // This row and the next two hold the comparison to exact text: case, the letter ё and
        // blanks at either end all make a different string, which is then accepted as a name.
        QTest::newRow("case counts") << "его имя" << "её имя" << six << "";
        QTest::newRow("е is not ё") << "Вася" << "Ее имя" << six << "";
        QTest::newRow("a blank counts") << "Его имя " << " Её имя" << six << "";
        QTest::newRow("each box against its own text") << "Её имя" << "Его имя" << six << "";
        // Both checks would fail here, yet one message is expected: the names are checked first
        // and the press stops there.
        QTest::newRow("names first") << "Его имя" << "Её имя" << QList<int>{} << NamesMessage;
        QTest::newRow("no traits") << "Вася" << "Маша" << QList<int>{} << TraitsMessage;
        QTest::newRow("five traits") << "Вася" << "Маша" << range(0, 4) << TraitsMessage;
        QTest::newRow("all twenty") << "Вася" << "Маша" << range(0, 19) << "";
        // Traits are counted over all boxes together, so six pass whether they lie on one side of
        // index 10 or, as in the last row, on both.
        QTest::newRow("six in his panel") << "Вася" << "Маша" << range(4, 9) << "";
        QTest::newRow("six in her panel") << "Вася" << "Маша" << range(14, 19) << "";
        QTest::newRow("across panels") << "Вася" << "Маша" << QList<int>{0, 9, 10, 13, 18, 19}
                                       << "";
    }
    void validation()
    {
        QFETCH(QString, his);
        QFETCH(QString, her);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, message);
        fill(his, her, ticked);
        const QStringList shown = press();
        QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
        // Only an accepted press turns Timer2 on; after a refused one it stays off, as it was on
        // the fresh form.
        QCOMPARE(form().Timer2.Enabled(), message.isEmpty());
    }

    // Each design name, and each slip of it: only the design text itself asks for the names.
    void nearMissesOfTheDesignNames_data()
    {
        // The columns must keep the names and types used in validation_data, because the test body
        // is validation() itself and fetches them by name.
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("her");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("message");
        for (const bool his : {true, false}) {
            const QString design = his ? u"Его имя"_s : u"Её имя"_s;
            // Puts the text in one box and an ordinary name in the other, with six traits ticked,
            // so nothing but that text can decide the outcome. The empty message given for a near
            // miss means the press is accepted.
            const auto row = [&](const QString &how, const QString &text, const QString &message) {
                QTest::newRow(qPrintable(u"%1, %2"_s.arg(design, how)))
                    << (his ? text : u"Вася"_s) << (his ? u"Маша"_s : text) << range(0, 5)
                    << message;
            };
            row(u"as designed"_s, design, NamesMessage);
            for (const NearMiss &miss : nearMisses(design))
                row(miss.how, miss.text, QString());
        }
    }
    void nearMissesOfTheDesignNames() { validation(); }

    // The phase is the tag of Text3: empty before the first tick, "5" once the show is done. Of
    // the seven rows only a valid press at "5" opens the result.
    void pressByPhase_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("opensResult");
        QTest::newRow("before the first tick, invalid") << "" << false << false;
        QTest::newRow("before the first tick, valid") << "" << true << false;
        QTest::newRow("thinking, invalid") << "0" << false << false;
        QTest::newRow("thinking, valid") << "0" << true << false;
        QTest::newRow("bar 2, valid") << "3" << true << false;
        QTest::newRow("done, invalid") << "5" << false << false;
        QTest::newRow("done, valid") << "5" << true << true;
    }
    void pressByPhase()
    {
        QFETCH(QString, phase);
        QFETCH(bool, valid);
        QFETCH(bool, opensResult);
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        // The phase is set up by hand instead of running the show. Timer2 goes with it: off for
        // the empty tag and on for every other, including "5", where it stays enabled while
        // waiting.
        form().Text3.setTag(phase);
        const bool wasRunning = !phase.isEmpty();
        form().Timer2.setEnabled(wasRunning);
        fill(u"Вася"_s, valid ? u"Маша"_s : u"Её имя"_s, range(0, 5));

        const QStringList shown = press();

        QCOMPARE(shown.size(), valid ? 0 : 1);
        // A valid press leaves Timer2 enabled, and a refused one leaves it as it was: on at "5",
        // off at the empty tag. This is read even after the result has opened, so the form object
        // must outlast its unloading.
        QCOMPARE(form().Timer2.Enabled(), valid || wasRunning);
        QCOMPARE(form().isUnloaded(), opensResult);
        Form2 *result = resultWindow();
        QCOMPARE(result != nullptr, opensResult);
        if (opensResult) {
            QVERIFY(result->widget()->isVisible());
            QVERIFY(result->Label2.Caption().endsWith(
                u"\r\nВася и Маша, у Вас полюбому всё будет клааассно) Мутите)"_s));
            // The questionnaire leaves the list of loaded windows during the press itself,
            // although its widget is deleted later.
            QCOMPARE(Window::loadedWindows().size(), size_t(1));
        } else {
            // A press that opens nothing must not move the phase; the tag stays what the test set.
            QCOMPARE(form().Text3.Tag(), phase);
        }
    }

    void aCorrectedPressAfterTheShowOpensTheResultWithTheNamesOfThatPress()
    {
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        fill(u"Вася"_s, u"Маша"_s, range(0, 5));
        QVERIFY(press().isEmpty());
        form().Text3.setTag(u"5"_s); // the show has run
        fill(u"Вася"_s, u"Маша"_s, range(0, 4));
        QCOMPARE(press(), QStringList{TraitsMessage});
        // Names differ from those of the first press, so the final check can tell whether the
        // result uses the latest text or what was in the boxes when the show began.
        fill(u"Петя"_s, u"Её имя"_s, range(0, 5));
        QCOMPARE(press(), QStringList{NamesMessage});
        QVERIFY(!form().isUnloaded());
        fill(u"Петя"_s, u"Даша"_s, range(0, 5));
        QVERIFY(press().isEmpty());
        QVERIFY(form().isUnloaded());
        QVERIFY(resultWindow()->Label2.Caption().contains(u"\r\nПетя и Даша, "_s));
    }

    // The show run by its own ticks on a live window: at the hint everything reads as the
    // show left it, although the wait no longer wakes the program every millisecond.
    void theWaitAtTheHintReadsAsTheShowLeftItAndTheSecondPressOpensTheResult()
    {
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        form().Show();
        fill(u"Вася"_s, u"Маша"_s, range(0, 5));
        QVERIFY(press().isEmpty());
        // Calls the tick handler directly, so no event loop has to run. The count has to reach the
        // tick that shows Label9; a longer show needs a larger one.
        for (int tick = 0; tick < 484; ++tick)
            thinkingTick(form());
        QVERIFY(form().Label9.Visible());

        // A failed check returns from the lambda only: the test is marked as failed but carries on
        // with the lines after the call.
        const auto readsAsLeft = [this] {
            QVERIFY(form().Timer2.Enabled());
            QCOMPARE(form().Timer2.Interval(), 1);
            QVERIFY(form().Text3.Visible());
            QCOMPARE(form().Text3.Tag(), u"5"_s);
            QCOMPARE(form().Text3.Text(), u"думаю...))"_s);
            QCOMPARE(form().BarStep.text(), u"0"_s);
        };
        readsAsLeft();
        // Looks at the real Qt timers beneath the controls: Timer2 must still report an interval
        // of 1, while no active QTimer may run that fast.
        for (QTimer *timer : form().widget()->findChildren<QTimer *>())
            QVERIFY2(!timer->isActive() || timer->interval() > 1, "the wait still ticks at 1 ms");
        thinkingTick(form()); // a tick delivered all the same changes nothing
        readsAsLeft();
        form().Timer2.setEnabled(true); // as the press does
        readsAsLeft();

        QVERIFY(press().isEmpty());
        QVERIFY(form().isUnloaded());
        QVERIFY(resultWindow()->Label2.Caption().contains(u"\r\nВася и Маша, "_s));
    }

    void aSecondClickOnTheWayOutOpensNothingMore()
    {
        // The second value is a spare: should the second click open another result, the draw would
        // succeed and drawn() would show it by exceeding 1.
        ScriptedRandom random{0.5f, 0.5f};
        FixedClock clock(0);
        form().Text3.setTag(u"5"_s);
        fill(u"Вася"_s, u"Маша"_s, range(0, 5));
        auto *button = form().widget()->findChild<QPushButton *>(u"Command1"_s);
        MessageCatcher messages; // none is expected; a wrong handler must not hang the test
        button->click();
        button->click(); // the button lives on until the event loop deletes it
        QCOMPARE(Window::loadedWindows().size(), size_t(1));
        QCOMPARE(random.drawn(), 1);
    }

    // With the real event loop: the program must still be running once the questionnaire
    // has gone, with the result window shown; it ends only when that window is closed.
    void theProgramRunsOnWithTheResultWindowAlone()
    {
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        form().Show();
        for (Timer *timer : {&form().Timer1, &form().Timer3, &form().Timer4})
            timer->setEnabled(false);
        form().Text3.setTag(u"5"_s);
        fill(u"Вася"_s, u"Маша"_s, range(0, 5));
        // Becomes null when the widget is deleted, which is how the polling below learns that the
        // questionnaire has really gone and not merely been hidden.
        QPointer<QWidget> questionnaire = form().widget();
        auto *button = questionnaire->findChild<QPushButton *>(u"Command1"_s);

        MessageCatcher messages; // a message here would be a fault of its own: let it pass
        bool resultSeenAlone = false;
        // Queued so that the click happens inside exec(), with the event loop already running to
        // carry out the deferred deletion.
        QTimer::singleShot(0, button, &QPushButton::click);
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (questionnaire)
                return;
            // Stopped before anything else, so the result is examined and closed once. Closing it
            // as the last window is what lets exec() return 0.
            look.stop();
            Form2 *result = resultWindow();
            resultSeenAlone = result && result->widget()->isVisible()
                              && Window::loadedWindows().size() == 1;
            if (result)
                result->widget()->close();
        });
        look.start(10);
        // Ends a run that would otherwise hang, with a code of its own so that it fails the
        // comparison with 0. A program that quits too early also returns 0, and that case is
        // caught by resultSeenAlone.
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(3); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY2(resultSeenAlone, "the program ended before the result window was seen alone");
        QVERIFY(Window::loadedWindows().empty());
    }

    void theQuestionnaireGoesOnlyAfterTheResultWindowHasLoaded()
    {
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        form().Text3.setTag(u"5"_s);
        fill(u"Вася"_s, u"Маша"_s, range(0, 5));
        QPointer<QWidget> questionnaire = form().widget();
        QVERIFY(press().isEmpty());
        QVERIFY(questionnaire); // still there until the event loop deletes it
        QVERIFY(questionnaire->isHidden());
        // Delivers the pending deletions without an event loop, which separates the two stages:
        // hidden straight after the press, gone only after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!questionnaire);
        QVERIFY(resultWindow()->widget()->isVisible());
    }
};

PAROSKOP_TEST_MAIN(TestContinue)
#include "test_continue.moc"
