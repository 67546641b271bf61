// The result window: its definition, and what loading it draws and composes.
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "result/form2_definition.h"
#include "tests/support/accessible.h"
#include "tests/support/design.h"
#include "tests/support/near_misses.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// The names that earn the bonus, as the design lists them.
const QStringList HisList = {u"Алексей"_s, u"алексей"_s, u"Алёша"_s, u"алёша"_s, u"Алеша"_s,
                             u"алеша"_s,   u"лёша"_s,    u"Лёша"_s,  u"Леша"_s,  u"леша"_s,
                             u"Хуй"_s,     u"ХУЙ"_s,     u"Член"_s,  u"хуй"_s};
// Kept apart from HisList because a listed name counts only in its own box. The two lists share no
// entry, which lets the rows below expect no bonus whenever a listed name is put in the other box.
const QStringList HerList = {u"Сиськи"_s, u"Биг сиськи"_s, u"Сисяндры"_s, u"Сиськодром"_s};

// The fixed text is cut where the percentage goes, so messageFor() can join the pieces around a
// real score and the design test can join the same pieces around the placeholder "#%".
const QString DesignMessageStart = u"Ну чтож) "_s;
const QString DesignMessageRest =
    u" вполне показатель) Программа была создана с морем позитива и положительной энергией, "_s;
// Starts with the comma because it follows her name directly, even when that name is empty or ends
// in a blank.
const QString Ending = u", у Вас полюбому всё будет клааассно) Мутите)"_s;

// Builds the whole expected caption. The percentage arrives with its sign, as in "41%", and both
// names go in untouched, so a trimmed or altered name shows up as a mismatch.
QString messageFor(const QString &percent, const QString &his, const QString &her)
{
    // The line break belongs to the composed message only: the designed caption ends at the blank
    // before it, which is why this tail is written out here and not kept in DesignMessageRest.
    return DesignMessageStart + percent + DesignMessageRest + u"так что улыбайтесь чаще) \r\n"_s
           + his + u" и "_s + her + Ending;
}

} // namespace

// Each test row starts from a freshly loaded questionnaire, puts two names into it and opens the
// result window from it. The random numbers and the clock are replaced beforehand, so the score is
// known in advance and can be compared exactly, both in the captions and in what is drawn. The
// definition tests need no window and read Form2Definition() directly.
class TestResult : public QObject {
    Q_OBJECT

private:
    Form1 *m_questionnaire = nullptr;

    // Opens the result as a finished run would. The names must be in the questionnaire before
    // Form2 is loaded from it, and the caller must already have its ScriptedRandom and FixedClock
    // in place, because the draws are made before this returns.
    Form2 &showResult(const QString &his, const QString &her)
    {
        m_questionnaire->Text1.setText(his);
        m_questionnaire->Text2.setText(her);
        Form2 &result = Window::load<Form2>(*m_questionnaire);
        result.Show();
        return result;
    }

private slots:
    void init() { m_questionnaire = &Window::load<Form1>(); }
    // Destroys both windows, so the next row finds neither old names nor an old result.
    void cleanup() { Window::destroyAll(); }

    void window()
    {
        ScriptedRandom random{0.0f};
        FixedClock clock(0);
        QWidget *window = showResult(u"Вася"_s, u"Маша"_s).widget();
        // The size and the geometries below are the designed twips divided by 15: 4560 by 2460
        // becomes 304 by 164, and Label1's 960, 240, 3495, 495 becomes 64, 16, 233, 33.
        QCOMPARE(window->size(), QSize(304, 164));
        // Equal limits are what keeps the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->windowTitle(), u"херня xD"_s);
        QVERIFY(window->windowIcon().availableSizes().isEmpty());
        QCOMPARE(window->findChild<QLabel *>(u"Label1"_s)->geometry(), QRect(64, 16, 233, 33));
        QCOMPARE(window->findChild<QLabel *>(u"Label2"_s)->geometry(), QRect(8, 72, 289, 89));
        QCOMPARE(window->findChild<QLabel *>(u"Image1"_s)->geometry(), QRect(8, 8, 50, 56));
        const QFont score = window->findChild<QLabel *>(u"Label1"_s)->font();
        // The designed 15.75 points at 96 dots per inch: 15.75 * 96 / 72 = 21 pixels.
        QCOMPARE(score.pixelSize(), 21);
        QVERIFY(score.bold() && score.underline());
        // The designed face may not be installed, so a registered substitute is accepted as well.
        // QFontInfo reports the font really used, where QFont would only repeat the one asked for.
        const QStringList casual = QStringList{u"Comic Sans MS"_s}
                                   + QFont::substitutes(u"Comic Sans MS"_s);
        QVERIFY2(casual.contains(QFontInfo(score).family(), Qt::CaseInsensitive),
                 qPrintable(QFontInfo(score).family()));
        // The message has no font of its own in the design, so it must come out in the
        // application's font.
        const QFontInfo message(window->findChild<QLabel *>(u"Label2"_s)->font());
        QCOMPARE(message.family(), QFontInfo(QApplication::font()).family());
        QCOMPARE(message.pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    }

    // Read from what is drawn: the message wraps at blanks inside its box, on lines that
    // are each centred, and the score line stands in the middle of its own box.
    void textsAsShown()
    {
        ScriptedRandom random{0.0f};
        FixedClock clock(0);
        QWidget *window = showResult(u"Вася"_s, u"Маша"_s).widget();
        const QImage image = window->grab().toImage();
        const auto box = [window](const char16_t *name) {
            return window->findChild<QLabel *>(QString::fromUtf16(name))->geometry();
        };
        const QRect message = box(u"Label2");
        const QList<Ink> lines = inkLines(image, message);
        // The message holds one line break, which alone would give two lines. A third proves that
        // the text wraps as well.
        QVERIFY2(lines.size() >= 3, qPrintable(QString::number(lines.size())));
        for (const Ink &line : lines) {
            const Margins margins = marginsOf(line, message);
            QVERIFY2(margins.centred(), qPrintable(margins.text()));
        }
        // The last line must end above the bottom edge of the box; ink on the edge would mean that
        // the text is cut off.
        QVERIFY(lines.back().bottom < message.bottom());
        const Margins score = marginsOf(inkIn(image, box(u"Label1")), box(u"Label1"));
        QVERIFY2(score.centred(), qPrintable(score.text()));
        // At 304 by 164 this is the pixel (300, 160), right of the message box, whose last column
        // is 296, so it shows the window's own background.
        QCOMPARE(image.pixelColor(window->width() - 4, window->height() - 4), QColor(Qt::white));
    }

    void definedAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DesignedControl>("design");
        // The design holds the placeholder "#%" where the score goes, and neither names nor
        // ending, which are added when the window loads.
        QTest::newRow("Label2") << u"Label2"_s
                                << DesignedControl{.twips = {120, 1080, 4335, 1335},
                                                   .text = DesignMessageStart + u"#%"_s
                                                           + DesignMessageRest
                                                           + u"так что улыбайтесь чаще) "_s,
                                                   .tabIndex = 1,
                                                   .alignment = Alignment::Centre};
        QTest::newRow("Label1") << u"Label1"_s
                                << DesignedControl{.twips = {960, 240, 3495, 495},
                                                   .text = u"Совместимость: 100%"_s,
                                                   .tabIndex = 0,
                                                   .font = FontDef{.face = u"Comic Sans MS"_s,
                                                                   .points = 15.75,
                                                                   .bold = true,
                                                                   .underline = true},
                                                   .alignment = Alignment::Centre};
        // Only the place is given; the other members keep the defaults of DesignedControl.
        QTest::newRow("Image1") << u"Image1"_s
                                << DesignedControl{.twips = {120, 120, 750, 840}};
    }
    void definedAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(DesignedControl, design);
        compareWithDesign(Form2Definition(), name, design);
    }

    void windowDefinedAsDesigned()
    {
        // Sizes here are in twips, unlike the pixels that window() checks on the loaded window.
        const WindowDef &form = Form2Definition();
        QCOMPARE(form.caption, u"херня xD"_s);
        QCOMPARE(QSize(form.clientWidth, form.clientHeight), QSize(4560, 2460));
        QCOMPARE(int(form.border), int(BorderStyle::FixedToolWindow));
        QVERIFY(!form.minButton && !form.maxButton && !form.showInTaskbar);
        QVERIFY(form.icon.isEmpty());
        QCOMPARE(form.backColor, DesignColour(0x00FFFFFF));
    }

    // The rows fit 41 + 60 * r with the fraction dropped: r = 0.25 gives 56 and r = 0.5 gives 71.
    // In exact arithmetic an r below 1 never reaches 101, so the row that expects 101 depends on
    // rounding in single precision, and its neighbour, one small step lower, must still give 100.
    // Changing the precision or order of the calculation can break this pair.
    void drawnScore_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<float>("last");
        QTest::addColumn<QString>("score");
        QTest::newRow("second 0, r = 0") << 0 << 0.0f << "41";
        QTest::newRow("second 0, middle") << 0 << 0.5f << "71";
        QTest::newRow("second 0, largest r") << 0 << LargestBelowOne << "101";
        QTest::newRow("second 0, next below") << 0 << (LargestBelowOne - 0x1p-24f) << "100";
        QTest::newRow("second 59, only the last counts") << 59 << 0.0f << "41";
        QTest::newRow("second 30") << 30 << 0.25f << "56";
    }
    void drawnScore()
    {
        QFETCH(int, second);
        QFETCH(float, last);
        QFETCH(QString, score);
        ScriptedRandom random;
        // The draws before the last are set to the largest value, so a score taken from one of
        // them would be 101 and stand out against the 41 expected for second 59.
        random.repeat(LargestBelowOne, second);
        random.push(last);
        FixedClock clock(second);
        Form2 &result = showResult(u"Вася"_s, u"Маша"_s);
        // The clock's second decides how many numbers are drawn: one for second 0, sixty for
        // second 59. The count is checked apart from the score, which would not reveal extra draws
        // of equal value.
        QCOMPARE(random.drawn(), second + 1);
        QCOMPARE(result.Label1.Caption(), u"Совместимость: "_s + score + u"%"_s);
        QCOMPARE(result.Label2.Caption(), messageFor(score + u"%"_s, u"Вася"_s, u"Маша"_s));
    }

    // Lists what earns the bonus and what narrowly does not. The partner's name in the single-box
    // rows is on neither list, so the outcome rests on the name under test.
    void bonusNames_data()
    {
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("her");
        QTest::addColumn<bool>("bonus");
        for (const QString &name : HisList)
            QTest::newRow(qPrintable(u"his "_s + name)) << name << u"Маша"_s << true;
        for (const QString &name : HerList)
            QTest::newRow(qPrintable(u"her "_s + name)) << u"Вася"_s << name << true;
        // Two listed names still give 500%; the bonus is not added twice.
        QTest::newRow("both lists") << "Хуй" << "Сиськи" << true;
        // The comparison is exact: another letter case, a blank before or after, or a name from
        // her list must not count.
        const QStringList hisMisses = {u"хУЙ"_s,     u"ХуЙ"_s,     u"хУй"_s,   u"член"_s,
                                       u"АЛЕКСЕЙ"_s, u"Алексеи"_s, u"АЛЁША"_s, u"лЁша"_s,
                                       u"Алексей "_s, u" Хуй"_s,  u"Сиськи"_s};
        for (const QString &name : hisMisses)
            QTest::newRow(qPrintable(u"his miss "_s + name)) << name << u"Маша"_s << false;
        // Here the doubled blank inside a name matters too, along with case, a trailing blank and
        // names from his list.
        const QStringList herMisses = {u"сиськи"_s, u"Биг  сиськи"_s, u"Биг Сиськи"_s,
                                       u"Сиськи "_s, u"Хуй"_s,       u"Алексей"_s};
        for (const QString &name : herMisses)
            QTest::newRow(qPrintable(u"her miss "_s + name)) << u"Вася"_s << name << false;
    }
    void bonusNames()
    {
        QFETCH(QString, his);
        QFETCH(QString, her);
        QFETCH(bool, bonus);
        ScriptedRandom random;
        // Second 7 takes eight draws. With 0.5 throughout, the score without a bonus is 41 + 30 =
        // 71.
        random.repeat(0.5f, 8);
        FixedClock clock(7);
        Form2 &result = showResult(his, her);
        // The bonus does not spare the draw.
        QCOMPARE(random.drawn(), 8);
        const QString score = bonus ? u"500%"_s : u"71%"_s;
        QCOMPARE(result.Label1.Caption(), u"Совместимость: "_s + score);
        QCOMPARE(result.Label2.Caption(), messageFor(score, his, her));
    }

    // Every listed name, each slip of it in its own box, and each listed name in the other
    // box: a bonus exactly where the box holds an entry of its own list.
    void nearMissesOfEachListedName_data()
    {
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("her");
        QTest::addColumn<bool>("bonus");
        const auto rows = [](const QStringList &list, bool inHis) {
            for (const QString &name : list) {
                // Puts the text under test into the box its list belongs to and an unlisted name
                // into the other.
                const auto row = [&](const QString &how, const QString &text, bool bonus) {
                    QTest::newRow(qPrintable(u"%1 \"%2\", %3"_s.arg(inHis ? u"his"_s : u"her"_s, name, how)))
                        << (inHis ? text : u"Вася"_s) << (inHis ? u"Маша"_s : text) << bonus;
                };
                row(u"as listed"_s, name, true);
                // A slip can turn one listed name into another, for instance by changing the case
                // of its first letter, so the expected result is looked up in the list and not
                // taken to be false.
                for (const NearMiss &miss : nearMisses(name))
                    row(miss.how, miss.text, list.contains(miss.text));
                QTest::newRow(qPrintable(u"\"%1\" in the other box"_s.arg(name)))
                    << (inHis ? u"Вася"_s : name) << (inHis ? name : u"Маша"_s)
                    << false;
            }
        };
        rows(HisList, true);
        rows(HerList, false);
    }
    // QFETCH reads the columns of the running test by name, so the body of bonusNames() serves
    // this table too, as long as the columns keep the names his, her and bonus.
    void nearMissesOfEachListedName() { bonusNames(); }

    // The names players really type, nicknames of the listed name among them, are on neither
    // list and earn no bonus in either box.
    void commonNamesEarnNoBonus_data()
    {
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("her");
        QTest::addColumn<bool>("bonus");
        // Some of these differ from a listed name by a letter or two, so a looser comparison, such
        // as by prefix, would be caught here.
        const QStringList names = {
            u"Лёха"_s,  u"Леха"_s,   u"Лёшка"_s,  u"Алёшка"_s, u"Алекс"_s,  u"Саня"_s,
            u"Саша"_s,  u"Женя"_s,   u"Вова"_s,   u"Дима"_s,   u"Серёжа"_s, u"Коля"_s,
            u"Миша"_s,  u"Ваня"_s,   u"Петя"_s,   u"Андрей"_s, u"Дмитрий"_s, u"Иван"_s,
            u"Маша"_s,  u"Наташа"_s, u"Катя"_s,   u"Лена"_s,   u"Оля"_s,    u"Таня"_s,
            u"Света"_s, u"Аня"_s,    u"Юля"_s,    u"Настя"_s,  u"Ксюша"_s,  u"Даша"_s,
            u"Мария"_s, u"Анастасия"_s,
        };
        for (const QString &name : names) {
            QTest::newRow(qPrintable(u"his "_s + name)) << name << u"Маша"_s << false;
            QTest::newRow(qPrintable(u"her "_s + name)) << u"Вася"_s << name << false;
        }
    }
    void commonNamesEarnNoBonus() { bonusNames(); }

    void namesGoInExactlyAsTyped_data()
    {
        QTest::addColumn<QString>("his");
        QTest::addColumn<QString>("her");
        // Empty names are accepted by the result window: the message then has only the joining
        // word between its fixed parts.
        QTest::newRow("both empty") << "" << "";
        // A name may contain the placeholder itself. Filling in the score after the names were
        // inserted, or replacing every occurrence, would damage it.
        QTest::newRow("placeholder in a name") << "#%" << "a#%b";
        QTest::newRow("markup") << "<b>Вася</b>" << "&amp; <i>";
        QTest::newRow("blanks") << "  Вася " << " ";
        // These characters take two UTF-16 units each, so handling the names unit by unit could
        // split them.
        QTest::newRow("beyond the BMP") << "😀Вася" << "Маша😺";
    }
    void namesGoInExactlyAsTyped()
    {
        QFETCH(QString, his);
        QFETCH(QString, her);
        ScriptedRandom random{0.0f};
        FixedClock clock(0);
        Form2 &result = showResult(his, her);
        QCOMPARE(result.Label2.Caption(), messageFor(u"41%"_s, his, her));
        auto *label = result.widget()->findChild<QLabel *>(u"Label2"_s);
        // Without plain text the label might take the names in the markup row for rich text and
        // hide their tags.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Shown on two lines, the names on the second.
        QCOMPARE(label->text().section(u'\n', 1), his + u" и "_s + her + Ending);
    }

    // All that a screen reader is told as the window opens: an alert, read whole, by its caption.
    void accessibleTree()
    {
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        QWidget *window = showResult(u"Вася"_s, u"Маша"_s).widget();
        // The expected tree has one line per element, so the break inside the message is written
        // as a backslash and an n.
        const QString message = messageFor(u"71%"_s, u"Вася"_s, u"Маша"_s).replace(u"\r\n"_s, u"\\n"_s);
        // Indentation shows the nesting: the picture and both texts are direct children of the
        // window, in this order.
        compareAccessibleTree(window, {
            u"Form2 AlertMessage name=\"херня xD\""_s,
            u"  Image1 Graphic name=\"Знак ⚧\" readOnly"_s,
            u"  Label1 StaticText name=\"Совместимость: 71%\" readOnly"_s,
            u"  Label2 StaticText name=\"%1\" readOnly"_s.arg(message),
        });
    }

    // A drag selects a text, its menu copies it (or all of it when nothing is selected), and
    // the window still has nothing that takes the focus.
    void textsSelectableWithoutFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("score") << u"Label1"_s;
        QTest::newRow("message") << u"Label2"_s;
    }
    void textsSelectableWithoutFocus()
    {
        QFETCH(QString, name);
        ScriptedRandom random{0.0f};
        FixedClock clock(0);
        QWidget *window = showResult(u"Вася"_s, u"Маша"_s).widget();
        auto *label = window->findChild<QLabel *>(name);
        // Drags from the top left corner of the label to the bottom right, as a user selecting the
        // text would.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(label, QPoint(label->width() - 1, label->height() - 1));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, label->height() - 1));
        // Only the first eight characters are compared, so the test does not depend on how far the
        // drag reaches at the end of the text.
        QCOMPARE(label->selectedText().left(8), label->text().left(8));
        QCOMPARE(label->contextMenuPolicy(), Qt::ActionsContextMenu);
        // With this menu policy Qt builds the menu from the label's own actions, so triggering the
        // action stands for choosing the entry. value(0) gives null when there is none, which the
        // next check catches.
        QAction *copy = label->actions().value(0);
        QVERIFY(copy && copy->text() == u"Копировать");
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), label->text());
        // A part of the text shows that the selection is copied and not simply the whole label.
        label->setSelection(0, 3);
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), label->text().left(3));
        // A length of zero leaves nothing selected, the case in which the whole text is copied.
        // The clipboard is emptied first, so what is found there afterwards comes from this
        // trigger.
        label->setSelection(0, 0);
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), label->text());
        // Text that can be selected with the mouse could easily bring a focus policy with it, so
        // every child is checked, not just the label under test.
        for (QWidget *widget : window->findChildren<QWidget *>())
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        QCOMPARE(window->focusWidget(), nullptr);
    }
};

PAROSKOP_TEST_MAIN(TestResult)
#include "test_result.moc"
