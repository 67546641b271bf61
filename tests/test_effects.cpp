// The title effects of Form1, ticked by hand on a real window with a scripted generator
// and clock: the title's colour and milestones, its size, and the caption's smileys.
#include "effects/caption_smileys.h"
#include "effects/title_colour.h"
#include "effects/title_size.h"
#include "platform/colours.h"
#include "questionnaire/form1.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"

#include <QElapsedTimer>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// The caption Label1 carries until a milestone replaces it. Several rows expect it long after the
// first tick, because ticks that reach no milestone leave the caption alone.
const QString DesignTitle = QStringLiteral("Пароскоп :ь");
const QString Credits = QStringLiteral("[VX™] Brisko / Vantuk / Glimar");
constexpr double DesignTitleSize = 27.75;

// What a day of smiley ticks may take, even in an instrumented build.
constexpr qint64 DayOfSmileysMs = 2000;

// A generator value that draws row d of a table with the given number of rows.
float drawing(int row, int rows)
{
    // Rows count from 1, and the value is the middle of the row's share of the range from 0 to 1.
    // Row 2 of 10 gives 1.5 / 10 = 0.15, halfway between 0.1 and 0.2, so float rounding cannot tip
    // the draw into a neighbouring row.
    return (float(row) - 0.5f) / float(rows);
}

// Reads the colour back from the label's palette, so the tests judge what is painted and not the
// value a handler remembers.
QColor titleColour(const Form1 &form)
{
    return form.Label1.widget()->palette().color(QPalette::WindowText);
}

// Ticks of Timer1 in second 0, one draw each; the colours drawn do not matter here.
void tickColour(Form1 &form, int ticks)
{
    // The generator and the clock are not passed to the tick; they stand in for the real ones
    // while these two objects live. In second 0 a tick takes one value, so the number of values
    // equals the number of ticks. The tick count itself lives in the form, which lets a test call
    // this helper twice and carry on counting.
    ScriptedRandom random;
    random.repeat(0.5f, ticks);
    FixedClock clock(0);
    for (int tick = 0; tick < ticks; ++tick)
        titleColourTick(form);
}

// One Timer3 tick that draws d; the three draws before it pick another row, so only
// a handler that keeps the fourth draw lands on d.
void tickSize(Form1 &form, ScriptedRandom &random, int d)
{
    // The expression d % 3 + 1 maps 1 to 2, 2 to 3 and 3 to 1, so the decoy row differs from d in
    // all three cases.
    random.repeat(drawing(d % 3 + 1, 3), 3);
    random.push(drawing(d, 3));
    titleSizeTick(form);
}

} // namespace

// Tests come in pairs, a _data slot that fills the rows and a slot that runs once per row. A run
// loads a new Form1, scripts the generator and where needed the clock, calls the tick functions
// directly, and then reads the controls. The window is not shown and no timer runs, except in
// boundToTheirTimers. Between ticks the state stays in the form, so a sequence must use one form
// throughout.
class TestEffects : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also after a failed one, so the next row starts from
    // design values. References obtained from Window::load must not be used after it.
    void cleanup() { Window::destroyAll(); }

    // The colours as seen, red, green and blue, so the byte order of the table shows too.
    void firstTickColour_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<QColor>("shown");
        const QColor green(0, 255, 0);
        QTest::newRow("r = 0 draws red") << 0.0f << QColor(255, 0, 0);
        QTest::newRow("row 2 green") << drawing(2, 10) << green;
        QTest::newRow("row 3 yellow") << drawing(3, 10) << QColor(255, 255, 0);
        // Nothing is remembered before the first tick, and that empty start counts as equal to
        // black. The first black draw is therefore taken for a repeat and shows the pale green of
        // TitleRepeatColor.
        QTest::newRow("black repeats the empty start") << drawing(4, 10) << QColor(192, 255, 192);
        QTest::newRow("row 5 blue") << drawing(5, 10) << QColor(0, 0, 255);
        QTest::newRow("row 6 light blue") << drawing(6, 10) << QColor(192, 192, 255);
        QTest::newRow("row 7 green") << drawing(7, 10) << green;
        QTest::newRow("row 8 cyan") << drawing(8, 10) << QColor(0, 255, 255);
        QTest::newRow("row 9 magenta") << drawing(9, 10) << QColor(255, 0, 255);
        // The two ends of the range are pinned: 0 gives the first row and the largest float below
        // 1 gives the tenth, so the row number neither falls below 1 nor runs past the table.
        QTest::newRow("largest r draws orange") << LargestBelowOne << QColor(255, 128, 0);
    }
    void firstTickColour()
    {
        QFETCH(float, r);
        QFETCH(QColor, shown);
        auto &form = Window::load<Form1>();
        ScriptedRandom random{r};
        FixedClock clock(0);
        titleColourTick(form);
        QCOMPARE(titleColour(form), shown);
    }

    void repeatedColour_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<DesignColour>>("shown");
        // A DesignColour holds its bytes as 0x00BBGGRR, red lowest. That is why 0x000000FF is red
        // and 0x00FF0000 is blue, the reverse of the usual web notation.
        constexpr DesignColour Red = 0x000000FF, Green = 0x0000FF00, Blue = 0x00FF0000;
        constexpr DesignColour Pale = TitleRepeatColor;
        // Rows 2 and 7 hold the same green, so this row and the next show that a repeat is judged
        // by colour and not by row number.
        QTest::newRow("2 then 7: the same green") << QList{2, 7} << QList{Green, Pale};
        QTest::newRow("7 then 2: the same green") << QList{7, 2} << QList{Green, Pale};
        // Pale stays for the whole run, so the tick compares with the colour drawn last and not
        // with the colour shown. Were the shown pale green compared, the third draw of row 5 would
        // bring blue back.
        QTest::newRow("a run shows its colour once")
            << QList{5, 5, 5, 5} << QList{Blue, Pale, Pale, Pale};
        QTest::newRow("the run ends with the next draw") << QList{1, 1, 2} << QList{Red, Pale, Green};
        QTest::newRow("black after the empty start, then again")
            << QList{4, 4, 1} << QList{Pale, Pale, Red};
    }
    void repeatedColour()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QList<DesignColour>, shown);
        auto &form = Window::load<Form1>();
        ScriptedRandom random;
        FixedClock clock(0);
        for (qsizetype tick = 0; tick < rows.size(); ++tick) {
            // One value is pushed just before its tick, and second 0 makes the tick take exactly
            // that one, so values and ticks stay in step.
            random.push(drawing(rows[tick], 10));
            titleColourTick(form);
            QCOMPARE(titleColour(form), toQColor(shown[tick]));
        }
    }

    void colourDrawsOnePerSecond_data()
    {
        QTest::addColumn<int>("second");
        QTest::newRow("second 0 draws one") << 0;
        QTest::newRow("second 59 draws sixty") << 59;
    }
    void colourDrawsOnePerSecond()
    {
        QFETCH(int, second);
        auto &form = Window::load<Form1>();
        ScriptedRandom random;
        // The filler draws are red and the last is magenta. In second 59 that is 59 reds and one
        // magenta, sixty draws in all; a handler that kept an earlier draw would show red. In
        // second 0 the filler is empty.
        random.repeat(drawing(1, 10), second);
        random.push(drawing(9, 10));
        FixedClock clock(second);
        titleColourTick(form);
        QCOMPARE(random.drawn(), second + 1);
        QCOMPARE(random.left(), 0);
        QCOMPARE(titleColour(form), toQColor(0x00FF00FF)); // the last draw's magenta
    }

    void fortiethTickNames_data()
    {
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("hers");
        QTest::addColumn<QString>("title");
        QTest::newRow("both typed") << "Вася" << "Маша" << "Вася + Маша = ?";
        // One box still at its design text is enough to keep the names out of the title, whichever
        // box it is.
        QTest::newRow("his at design") << "Его имя" << "Маша" << DesignTitle;
        QTest::newRow("hers at design") << "Вася" << "Её имя" << DesignTitle;
        QTest::newRow("е for ё is a typed name") << "Вася" << "Ее имя" << "Вася + Ее имя = ?";
        // Empty boxes count as changed from the design text. The two blanks in the middle are the
        // end of \" + \" and the start of \" = ?\", with an empty name between them.
        QTest::newRow("both emptied") << "" << "" << " +  = ?";
    }
    void fortiethTickNames()
    {
        QFETCH(QString, his);
        QFETCH(QString, hers);
        QFETCH(QString, title);
        auto &form = Window::load<Form1>();
        form.Text1.setText(his);
        form.Text2.setText(hers);
        // Stopping at 39 shows that the names do not come early; the single tick after it is the
        // fortieth, because the count goes on in the form.
        tickColour(form, 39);
        QCOMPARE(form.Label1.Caption(), DesignTitle);
        tickColour(form, 1);
        QCOMPARE(form.Label1.Caption(), title);
    }

    void namesTypedAfterFortyBringNothing()
    {
        auto &form = Window::load<Form1>();
        tickColour(form, 40);
        form.Text1.setText(QStringLiteral("Вася"));
        form.Text2.setText(QStringLiteral("Маша"));
        // 40 + 29 makes 69, the last tick before the next milestone. The names are looked at on
        // tick 40 alone, so typing them later leaves the title as it was.
        tickColour(form, 29);
        QCOMPARE(form.Label1.Caption(), DesignTitle);
        tickColour(form, 1);
        QCOMPARE(form.Label1.Caption(), QStringLiteral("Давай быстрее)"));
    }

    void timeline_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("credits");
        auto count = [](const char *n) { return u"["_s + QString::fromLatin1(n) + u"/200]   "_s + Credits; };
        QTest::newRow("1") << 1 << DesignTitle << count("1");
        QTest::newRow("69") << 69 << DesignTitle << count("69");
        QTest::newRow("70") << 70 << "Давай быстрее)" << count("70");
        QTest::newRow("99") << 99 << "Давай быстрее)" << count("99");
        QTest::newRow("100") << 100 << "^_^" << count("100");
        QTest::newRow("150") << 150 << "Ж#9 рулит)))" << count("150");
        QTest::newRow("199") << 199 << "Ж#9 рулит)))" << count("199");
        QTest::newRow("200") << 200 << "^^Сиськи^^" << count("200");
        // After 200 the counter leaves the credits, yet Timer1's tag goes on counting, as the
        // check of the tag below shows for 201 and 250.
        QTest::newRow("201: the credits alone") << 201 << "^^Сиськи^^" << Credits;
        QTest::newRow("250") << 250 << "^^Сиськи^^" << Credits;
    }
    void timeline()
    {
        QFETCH(int, ticks);
        QFETCH(QString, title);
        QFETCH(QString, credits);
        auto &form = Window::load<Form1>();
        tickColour(form, ticks);
        QCOMPARE(form.Label1.Caption(), title);
        QCOMPARE(form.Label2.Caption(), credits);
        QCOMPARE(form.Timer1.Tag(), QString::number(ticks));
    }

    void firstTickSize_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<double>("size");
        QTest::newRow("r = 0 draws 25") << 0.0f << 24.75;
        // A size is realized in whole pixels: 28 points are 37.33 pixels, shown as 37, which read
        // back as 27.75. The title already has that size, so the draw counts as a repeat and 33 is
        // set instead.
        QTest::newRow("28 is realized as the design size: 33") << drawing(2, 3) << 33.0;
        QTest::newRow("largest r draws 32") << LargestBelowOne << 32.25;
    }
    void firstTickSize()
    {
        QFETCH(float, r);
        QFETCH(double, size);
        auto &form = Window::load<Form1>();
        QCOMPARE(form.Label1.FontSize(), DesignTitleSize);
        ScriptedRandom random;
        // A size tick takes four values whatever the second, so no clock is fixed here. All four
        // are equal, which leaves open which of them counts; tickSize settles that.
        random.repeat(r, 4);
        titleSizeTick(form);
        QCOMPARE(form.Label1.FontSize(), size);
    }

    void sizeSequence_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QList<double>>("sizes");
        // Unlike the colour, the size is compared with what the label has now. After 24.75 a
        // second 25 gives 33; the third 25 then differs from 33 and is set again.
        QTest::newRow("a run alternates with 33")
            << QList{1, 1, 1, 1} << QList{24.75, 33.0, 24.75, 33.0};
        QTest::newRow("a run of 28 from the design size")
            << QList{2, 2, 2} << QList{33.0, 27.75, 33.0};
        QTest::newRow("different draws never give 33")
            << QList{3, 1, 2, 3, 2} << QList{32.25, 24.75, 27.75, 32.25, 27.75};
        QTest::newRow("after 33 a table size") << QList{3, 3, 1} << QList{32.25, 33.0, 24.75};
    }
    void sizeSequence()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QList<double>, sizes);
        auto &form = Window::load<Form1>();
        ScriptedRandom random;
        for (qsizetype tick = 0; tick < draws.size(); ++tick) {
            tickSize(form, random, draws[tick]);
            QCOMPARE(form.Label1.FontSize(), sizes[tick]);
        }
    }

    void sizeDrawsFourWhateverTheSecond()
    {
        auto &form = Window::load<Form1>();
        ScriptedRandom random;
        // Second 59 would make a colour tick take sixty values. Four drawn and none left shows
        // that the size tick does not look at the clock.
        FixedClock clock(59);
        tickSize(form, random, 3);
        QCOMPARE(random.drawn(), 4);
        QCOMPARE(random.left(), 0);
        QCOMPARE(form.Label1.FontSize(), 32.25);
    }

    void smileys_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tag");
        QTest::newRow("1: the empty caption gets a caret") << 1 << "^" << "1";
        QTest::newRow("4: one smiley and a blank") << 4 << "^_^ " << "4";
        // Five ticks make one round: four add a character and the fifth adds nothing. The tag
        // holds the place in the round, so it reads 5 here and starts again at 1 on the sixth
        // tick.
        QTest::newRow("5 adds nothing") << 5 << "^_^ " << "5";
        QTest::newRow("6 starts the next smiley") << 6 << "^_^ ^" << "1";
        QTest::newRow("10: two smileys") << 10 << "^_^ ^_^ " << "5";
    }
    void smileys()
    {
        QFETCH(int, ticks);
        QFETCH(QString, caption);
        QFETCH(QString, tag);
        auto &form = Window::load<Form1>();
        QCOMPARE(form.Caption(), QString());
        for (int tick = 0; tick < ticks; ++tick)
            captionSmileyTick(form);
        QCOMPARE(form.Caption(), caption);
        QCOMPARE(form.widget()->windowTitle(), caption);
        QCOMPARE(form.Timer4.Tag(), tag);
    }

    // A day at 501 ms a tick: the caption keeps every piece, the title bar shows its start
    // and nothing else, and the ticks stay cheap.
    void smileysForADay()
    {
        // A day has 86,400,000 ms, and 172,455 ticks of 501 ms are 86,399,955. The number is also
        // a multiple of 5, so the run ends on a whole smiley.
        constexpr int Ticks = 172'455;
        constexpr int Shown = 200; // more than any title bar has room for
        auto &form = Window::load<Form1>();
        QElapsedTimer clock;
        clock.start();
        for (int tick = 0; tick < Ticks; ++tick) {
            captionSmileyTick(form);
            const QString title = form.widget()->windowTitle();
            // While the caption is shorter than 200 characters the title bar must show all of it;
            // beyond that it may be cut, but not below 200. Together with the next check the title
            // is a long enough beginning of the caption at each tick.
            QVERIFY(title.size() >= qMin(form.Caption().size(), qsizetype(Shown)));
            QVERIFY(form.Caption().startsWith(title));
        }
        const qint64 elapsed = clock.elapsed();
        // Four characters in five ticks give 34,491 * 4 = 137,964. The time was taken before this
        // line, so building and comparing the long strings does not count against the limit.
        QCOMPARE(form.Caption().size(), Ticks / 5 * 4);
        QCOMPARE(form.Caption(), QStringLiteral("^_^ ").repeated(Ticks / 5));
        QVERIFY2(elapsed < DayOfSmileysMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    }

    // Shown, the window runs the three handlers from its own timers.
    void boundToTheirTimers()
    {
        ScriptedRandom random;
        random.repeat(0.0f, 10'000); // red, and sizes 25 and 33 in turn: never the design 27.75
        FixedClock clock(0);
        auto &form = Window::load<Form1>();
        // The timers stand still until the window is shown, so the handlers start from here,
        // driven by the event loop that the waiting checks below keep running.
        form.Show();
        QTRY_VERIFY(form.Caption().startsWith(u'^'));
        QTRY_VERIFY(form.Label2.Caption() != Credits);
        QTRY_COMPARE(titleColour(form), toQColor(0x000000FF));
        QTRY_VERIFY(form.Label1.FontSize() != DesignTitleSize);
        Window::destroyAll(); // while the scripted generator and clock still live

    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated meta-object code has to be
// included at the end, after the class is complete.
PAROSKOP_TEST_MAIN(TestEffects)
#include "test_effects.moc"
