// The runtime services: number texts, text replacement, the draw and loose values.
#include "platform/loose_value.h"
#include "platform/runtime.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"

#include <QTime>

#include <limits>

using namespace runtime;
using namespace Qt::Literals::StringLiterals;

// Checks the runtime services one by one, mostly as tables of inputs and expected results. Qt Test
// runs the private slots in the order they are declared, and a slot whose name ends in _data fills
// the table for the slot named before the suffix, which then runs once a row. The process
// generator is state the tests share, so the order matters for the first test alone. Tests that
// need chosen draws put a scripted source in its place and read exact results from it.
class TestRuntime : public QObject {
    Q_OBJECT

private slots:
    // First of all, before any other test draws: the generator as the program uses it,
    // never seeded, so every run of the program starts with these values.
    void unseededGeneratorStartsTheSameInEveryRun()
    {
        // The draws times 2^24: each is a whole number below 2^24.
        const QList<qint64> first = {13668795, 2272926, 15196666, 14009119, 2130485, 16254903};
        // A draw scaled by 2^24 loses nothing to rounding, as a power of two changes just the
        // exponent of a float. The integers therefore compare exactly.
        QList<qint64> drawn;
        for (qsizetype i = 0; i < first.size(); ++i)
            drawn << qint64(NextRandom() * 0x1p24f);
        QCOMPARE(drawn, first);
    }

    // Read between two readings of the local time that agree on the second, and at a
    // moment when the minute differs from it, so a clock that reads the minute is caught.
    void clockReadsTheSecondOfTheLocalTime()
    {
        // Forty tries 100 ms apart span about four seconds. That outlasts the one second in a
        // minute, such as 12:07:07, when minute and second are equal.
        for (int attempt = 0; attempt < 40; ++attempt) {
            const QTime before = QTime::currentTime();
            const int second = CurrentSecond();
            const QTime after = QTime::currentTime();
            // Equal seconds on both sides pin the reading taken between them. A reading that
            // straddles a tick of the clock is thrown away and tried again.
            if (before.second() == after.second() && before.minute() != before.second()) {
                QCOMPARE(second, before.second());
                return;
            }
            QTest::qWait(100);
        }
        QFAIL("the local time never stood still long enough to be read");
    }

    void formatNumber_data()
    {
        // Column names and types must match the QFETCH lines of the test below, which look them up
        // by name at run time.
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero equals zero but carries a sign, which must not reach the text as "-0".
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 160.0 << "160";
        QTest::newRow("no grouping") << 2400.0 << "2400";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("realized font size") << 27.75 << "27.75";
        QTest::newRow("bar width") << 2385.0 << "2385";
        // 255 * 65536 + 192 * 256 + 192 = 16761024. Six significant digits would be too few here
        // and would bring in an exponent.
        QTest::newRow("colour") << double(0x00FFC0C0) << "16761024";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("million") << 1e6 << "1000000";
    }
    void formatNumber()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(number), text);
    }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // Text without a leading number reads as 0 and is no error, as the rows for plain text and
        // the lone point show too.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("digits") << "160" << 160.0;
        QTest::newRow("tick tag") << "2400" << 2400.0;
        QTest::newRow("fraction") << "0.5" << 0.5;
        QTest::newRow("realized size") << "27.75" << 27.75;
        QTest::newRow("leading point") << ".5" << 0.5;
        // Reading stops at the first character that cannot continue the number, and what was read
        // so far counts.
        QTest::newRow("number then text") << "12abc" << 12.0;
        QTest::newRow("text") << "думаю" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("leading blanks") << "  7" << 7.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(ParseNumber(text), number);
    }

    void numberTextRoundTrip()
    {
        // 0.1 has no exact binary form, so it shows that the text keeps enough digits. QCOMPARE
        // allows doubles a relative difference of about 1e-12.
        for (double x : {0.0, 1.0, 15.0, 2401.0, 24.75, 32.25, 0.1, 1e6})
            QCOMPARE(ParseNumber(FormatNumber(x)), x);
    }

    void truncate_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("truncated");
        QTest::newRow("positive") << 10.999999 << 10.0;
        QTest::newRow("whole") << 41.0 << 41.0;
        // Truncation goes toward zero; rounding down would give -3 here.
        QTest::newRow("negative") << -2.5 << -2.0;
    }
    void truncate()
    {
        QFETCH(double, x);
        QFETCH(double, truncated);
        QCOMPARE(Truncate(x), truncated);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("result");
        QTest::newRow("once") << "Ну чтож) #% вполне" << "#%" << "57%" << "Ну чтож) 57% вполне";
        QTest::newRow("every occurrence") << "#%#%" << "#%" << "500%" << "500%500%";
        // The inserted text holds the searched text twice. Searching it again would never end.
        QTest::newRow("not rescanned") << "#%" << "#%" << "#%#%" << "#%#%";
        // The match at the first character wins and leaves "#%". A search from the right would
        // give "#x%".
        QTest::newRow("left to right") << "###%" << "##" << "x" << "x#%";
        QTest::newRow("case-sensitive") << "Ёё" << "ё" << "е" << "Ёе";
        QTest::newRow("absent") << "abc" << "#%" << "1%" << "abc";
        // An empty search text leaves the input as it is, whereas QString::replace would put "x"
        // around every letter.
        QTest::newRow("empty find") << "abc" << "" << "x" << "abc";
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(QString, result);
        QCOMPARE(ReplaceAll(text, find, with), result);
    }

    void unitFloatStaysBelowOne_data()
    {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<float>("value");
        QTest::newRow("lowest") << quint32(0) << 0.0f;
        // As a float this number rounds up to 2^32, so a plain division by 2^32 would give 1.
        QTest::newRow("highest") << std::numeric_limits<quint32>::max() << LargestBelowOne;
        QTest::newRow("half") << quint32(0x80000000u) << 0.5f;
        // 0xFFFFFF00 is (2^24 - 1) * 256, so it fits a float exactly and gives 1 - 2^-24 without
        // rounding.
        QTest::newRow("just below top") << quint32(0xFFFFFF00u) << LargestBelowOne;
    }
    void unitFloatStaysBelowOne()
    {
        QFETCH(quint32, bits);
        QFETCH(float, value);
        QCOMPARE(unitFloat(bits), value);
        // Needed beside the comparison above: QCOMPARE on floats is approximate and would accept 1
        // for LargestBelowOne.
        QVERIFY(unitFloat(bits) < 1.0f);
    }

    void processGeneratorDrawsInRange()
    {
        // Random draws seldom land on the edges, which the fixed bit patterns above cover; this
        // loop checks the generator itself.
        for (int i = 0; i < 100000; ++i) {
            const float r = NextRandom();
            QVERIFY(r >= 0.0f && r < 1.0f);
        }
    }

    void lastOfNDraw_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<float>("r");
        QTest::addColumn<double>("result");
        QTest::newRow("colour, r = 0") << 10.0 << 1.0 << 0.0f << 1.0;
        // 10 * r + 1 is about 10.9999994, which stays below 11 in single precision and truncates
        // to 10.
        QTest::newRow("colour, largest r") << 10.0 << 1.0 << LargestBelowOne << 10.0;
        QTest::newRow("size, r = 0") << 3.0 << 1.0 << 0.0f << 1.0;
        QTest::newRow("size, largest r") << 3.0 << 1.0 << LargestBelowOne << 3.0;
        QTest::newRow("score, r = 0") << 60.0 << 41.0 << 0.0f << 41.0;
        // 100.9999964 rounds to 101 in single precision before it is truncated.
        QTest::newRow("score, largest r") << 60.0 << 41.0 << LargestBelowOne << 101.0;
        // One step lower, the sum is about 100.9999928. The nearest float is still below 101, so
        // the result is 100.
        QTest::newRow("score, next below") << 60.0 << 41.0 << (LargestBelowOne - 0x1p-24f)
                                           << 100.0;
    }
    void lastOfNDraw()
    {
        QFETCH(double, scale);
        QFETCH(double, offset);
        QFETCH(float, r);
        QFETCH(double, result);
        ScriptedRandom random{r};
        QCOMPARE(LastOfNDraw(1, scale, offset), result);
    }

    void lastOfNDrawKeepsOnlyTheLast()
    {
        ScriptedRandom random;
        // Each of these 59 draws would give 101 by itself, so a result of 41 can come from the
        // last draw alone.
        random.repeat(LargestBelowOne, 59);
        random.push(0.0f);
        QCOMPARE(LastOfNDraw(60, 60, 41), 41.0);
        // The earlier draws are still taken from the source although their values do not count.
        QCOMPARE(random.drawn(), 60);
        QCOMPARE(random.left(), 0);
    }

    void looseValueText()
    {
        QCOMPARE(LooseValue().text(), QString());
        QCOMPARE(LooseValue::fromText(u"0"_s).text(), u"0"_s);
        QCOMPARE(LooseValue::fromNumber(160).text(), u"160"_s);
        QVERIFY(LooseValue::fromNumber(160) == u"160");
        // The comparison is between texts, not numbers: 160 is written "160", and "160.0" differs
        // from it.
        QVERIFY(!(LooseValue::fromNumber(160) == u"160.0"));
    }

    void looseValueAdvance_data()
    {
        QTest::addColumn<int>("start"); // 0 nothing, 1 the text "0", 2 the number 159
        QTest::addColumn<double>("after");
        QTest::newRow("nothing") << 0 << 1.0;
        QTest::newRow("text zero") << 1 << 1.0;
        QTest::newRow("number") << 2 << 160.0;
    }
    void looseValueAdvance()
    {
        QFETCH(int, start);
        QFETCH(double, after);
        LooseValue value = start == 0   ? LooseValue()
                           : start == 1 ? LooseValue::fromText(u"0"_s)
                                        : LooseValue::fromNumber(159);
        // Advancing adds one and leaves a number whatever was held before: nothing and "0" both
        // become 1, and 159 becomes 160.
        value.advance();
        QVERIFY(value.holdsNumber());
        QCOMPARE(value.number(), after);
    }

    void looseValueNumber()
    {
        QCOMPARE(LooseValue().number(), 0.0);
        QCOMPARE(LooseValue::fromText(u"0"_s).number(), 0.0);
        QCOMPARE(LooseValue::fromText(u"42"_s).number(), 42.0);
        QCOMPARE(LooseValue::fromNumber(65280).number(), 65280.0);
    }
};

// The class is defined in a .cpp file, so moc's output must be included after it, or its
// meta-object code would be missing at link time.
PAROSKOP_TEST_MAIN(TestRuntime)
#include "test_runtime.moc"
