// The thinking show driven tick by tick on a real questionnaire window.
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "tests/support/test_main.h"
#include "thinking/thinking_sequence.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What a bar's fill shows: width in twips, caption, and whether it and its outline are visible.
struct BarState {
    double width;
    QString caption;
    bool visible;
};

} // namespace

// Lets a BarState travel through a test table. The macro needs the complete type and must stand
// outside every namespace.
Q_DECLARE_METATYPE(BarState)

class TestThinking : public QObject {
    Q_OBJECT

private:
    // Owned by Window, not by the test. It is valid from init() to cleanup(), and each table row
    // gets a new form.
    Form1 *m_form = nullptr;

    Form1 &form() { return *m_form; }
    // Calls the handler directly, without the event loop, so the state after a given number of
    // ticks does not depend on time.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            thinkingTick(form());
    }
    // A failed QCOMPARE returns from this helper alone: the test is marked as failed, but its
    // caller goes on to the next bar.
    void compareBar(const Label &outline, const Label &fill, const BarState &expected)
    {
        QCOMPARE(fill.Width(), expected.width);
        QCOMPARE(fill.Caption(), expected.caption);
        QCOMPARE(fill.Visible(), expected.visible);
        QCOMPARE(outline.Visible(), expected.visible);
    }

private slots:
    void init() { m_form = &Window::load<Form1>(); }
    void cleanup() { Window::destroyAll(); }

    // Five ticks grow the text and the sixth prepares bar 1, which then takes 160 steps, ticks 7
    // to 166. Bars 2 and 3 each take their first step in the tick that fills the bar before, so
    // they end at 166 + 159 = 325 and 325 + 159 = 484.
    void timeline_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("barStep");
        QTest::addColumn<BarState>("bar1");
        QTest::addColumn<BarState>("bar2");
        QTest::addColumn<BarState>("bar3");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<int>("interval");

        // 2401 is the width that marks bar 1 as untouched, one twip more than a full bar.
        const BarState untouched1{2401, u"100%"_s, false};
        const BarState untouched{15, {}, false};
        const BarState full{2400, u"100%"_s, true};
        QTest::newRow("1") << 1 << "думаю." << "0" << "" << untouched1 << untouched
                           << untouched << false << 300;
        QTest::newRow("2") << 2 << "думаю.." << "0" << "" << untouched1 << untouched
                           << untouched << false << 300;
        QTest::newRow("3") << 3 << "думаю..." << "0" << "" << untouched1 << untouched
                           << untouched << false << 300;
        QTest::newRow("4") << 4 << "думаю...)" << "0" << "" << untouched1 << untouched
                           << untouched << false << 300;
        // The last text and phase "1" arrive in the same tick; the bar code first sees that phase
        // a tick later.
        QTest::newRow("5") << 5 << "думаю...))" << "1" << "" << untouched1 << untouched
                           << untouched << false << 300;
        // The width still reads 2401, so this tick sets it to 100 and ends before any step, with
        // the interval still at 300.
        QTest::newRow("6 narrows bar 1 unseen")
            << 6 << "думаю...))" << "2" << "0" << BarState{100, u"100%"_s, false} << untouched
            << untouched << false << 300;
        QTest::newRow("7 first step") << 7 << "думаю...))" << "2" << "1"
                                      << BarState{15, u"0%"_s, true} << untouched << untouched
                                      << false << 1;
        QTest::newRow("8") << 8 << "думаю...))" << "2" << "2" << BarState{30, u"1%"_s, true}
                           << untouched << untouched << false << 1;
        // 159 steps * 15 = 2385 twips, and 2385 / 24 = 99.375 is cut to 99%.
        QTest::newRow("165") << 165 << "думаю...))" << "2" << "159"
                             << BarState{2385, u"99%"_s, true} << untouched << untouched
                             << false << 1;
        // Step 160 resets the count and sets phase "3", which the same tick then finds and acts
        // on. The count therefore reads "1" and never shows "0" here.
        QTest::newRow("166 bar 1 full, bar 2 starts")
            << 166 << "думаю...))" << "3" << "1" << full << BarState{15, u"0%"_s, true}
            << untouched << false << 1;
        QTest::newRow("324") << 324 << "думаю...))" << "3" << "159" << full
                             << BarState{2385, u"99%"_s, true} << untouched << false << 1;
        QTest::newRow("325 bar 2 full, bar 3 starts")
            << 325 << "думаю...))" << "4" << "1" << full << full
            << BarState{15, u"0%"_s, true} << false << 1;
        QTest::newRow("483") << 483 << "думаю...))" << "4" << "159" << full << full
                             << BarState{2385, u"99%"_s, true} << false << 1;
        // No bar follows the third, so the count stays at the text "0" and the hint appears.
        QTest::newRow("484 done") << 484 << "думаю...))" << "5" << "0" << full << full << full
                                  << true << 1;
        QTest::newRow("485 nothing changes") << 485 << "думаю...))" << "5" << "0" << full
                                             << full << full << true << 1;
        QTest::newRow("600 nothing changes") << 600 << "думаю...))" << "5" << "0" << full
                                             << full << full << true << 1;
    }
    void timeline()
    {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        QFETCH(QString, phase);
        QFETCH(QString, barStep);
        QFETCH(BarState, bar1);
        QFETCH(BarState, bar2);
        QFETCH(BarState, bar3);
        QFETCH(bool, hint);
        QFETCH(int, interval);
        tick(ticks);
        QVERIFY(form().Text3.Visible());
        QCOMPARE(form().Text3.Text(), text);
        QCOMPARE(form().Text3.Tag(), phase);
        QCOMPARE(form().BarStep.text(), barStep);
        // During a bar the step is a number; between bars the text "0".
        QCOMPARE(form().BarStep.holdsNumber(), barStep != u"0" && !barStep.isEmpty());
        // The outline comes first. In this pair it has the higher label number, in the other two
        // the lower.
        compareBar(form().Label4, form().Label3, bar1);
        compareBar(form().Label5, form().Label6, bar2);
        compareBar(form().Label7, form().Label8, bar3);
        QCOMPARE(form().Label9.Visible(), hint);
        QCOMPARE(form().Timer2.Interval(), interval);
    }

    void everyStepShowsItsShareOfTheWidth()
    {
        tick(6);
        for (int k = 1; k <= 160; ++k) {
            tick(1);
            QCOMPARE(form().Label3.Width(), 15.0 * k);
            // 15 * k / 24 is 5 * k / 8, and integer division cuts it as the show does: k = 159
            // gives 795 / 8 = 99.
            QCOMPARE(form().Label3.Caption(), QString::number(5 * k / 8) + u"%"_s);
            QCOMPARE(form().Label3.widget()->width(), k); // 15 twips a pixel
        }
    }

    void aFillThatReadsBackOtherwiseStartsOneTickEarlier()
    {
        // Any width other than 2401 makes the sixth tick skip the narrowing and go straight on to
        // the first step.
        form().Label3.setWidth(2400);
        tick(6);
        QCOMPARE(form().Text3.Tag(), u"2"_s);
        QCOMPARE(form().Label3.Width(), 15.0);
        QCOMPARE(form().Label3.Caption(), u"0%"_s);
        QVERIFY(form().Label3.Visible());
        QCOMPARE(form().Timer2.Interval(), 1);
        // 6 + 476 = 482 ticks, where bar 3 is at step 159. The normal run gets there at tick 483.
        tick(476);
        QCOMPARE(form().Text3.Tag(), u"4"_s);
        QVERIFY(!form().Label9.Visible());
        tick(1);
        QCOMPARE(form().Text3.Tag(), u"5"_s);
        QVERIFY(form().Label9.Visible());
    }

    void theBarsFillInAboutHalfASecondOfRealTicks()
    {
        form().Show();
        // Leaves Timer2 as the one form timer that runs during the measurement.
        for (Timer *timer : {&form().Timer1, &form().Timer3, &form().Timer4})
            timer->setEnabled(false);
        // The show itself lowers the interval only at the first bar step, so without this the
        // sixth tick would wait 300 ms and be counted in the time.
        form().Timer2.setInterval(1);
        tick(5); // the text part runs at 300 ms; time the bars
        // A plain event loop: QTRY's waits sleep between rounds and would slow the ticks.
        QEventLoop loop;
        QTimer watch;
        // Looks at the phase every millisecond from the same event loop. The show sends no signal
        // for its end that the test could wait for.
        connect(&watch, &QTimer::timeout, &loop, [&] {
            if (form().Text3.Tag() == u"5")
                loop.quit();
        });
        watch.start(1);
        // Ends the loop if the show gets stuck, so the phase check below fails instead of the test
        // hanging.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        // Started last, with the clock already running: 479 ticks remain, about 0.48 s at 1 ms
        // each.
        form().Timer2.setEnabled(true);
        loop.exec();
        QCOMPARE(form().Text3.Tag(), u"5"_s);
        // About half a second here, and under three and a half seconds on a machine busy
        // with other tests under Wine; a tick paced at 10 ms would take nearly five.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }
};

PAROSKOP_TEST_MAIN(TestThinking)
#include "test_thinking.moc"
