// Both windows in each state of a run, drawn as the user sees them, compared with their
// reference pictures: on a light desktop and on a dark one, at the density the test runs at.
#include "platform/message_box.h"
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "tests/support/palettes.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"
#include "tests/support/typing.h"
#include "thinking/thinking_sequence.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The questionnaire as the user leaves it before the first press.
void fillIn(Form1 &form, int traits)
{
    for (auto [name, text] : {std::pair{u"Text1", u"Вася"}, std::pair{u"Text2", u"Маша"}}) {
        auto *edit = form.widget()->findChild<QLineEdit *>(QString::fromUtf16(name));
        QTest::mouseDClick(edit, Qt::LeftButton); // a word selected, as a user replaces it
        edit->selectAll();
        for (const QChar c : QString::fromUtf16(text))
            typeText(edit, c);
    }
    for (int index : {0, 3, 6, 11, 15, 18, 19}) {
        if (traits-- <= 0)
            break;
        auto *box = form.widget()->findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(index));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
}

void press(Form1 &form)
{
    QTest::mouseClick(form.Command1.widget(), Qt::LeftButton);
}

// The message box that `open` brings up, as drawn, once it is closed again.
template <class Open>
QImage messageBoxAfter(Open open)
{
    QImage drawn;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !drawn.isNull())
            return;
        drawn = box->grab().toImage();
        // The button's text is Qt's own, and its translations may change it: its place is
        // compared, not what it says.
        QPainter painter(&drawn);
        for (QPushButton *button : box->findChildren<QPushButton *>())
            painter.fillRect(QRect(button->mapTo(box, QPoint()), button->size()), Qt::magenta);
        painter.end();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    open();
    (void)QTest::qWaitFor([&] { return !drawn.isNull(); });
    return drawn;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private:
    QPalette m_desktop;
    Form1 *m_form = nullptr;

    Form1 &form() { return *m_form; }

    // Shown and active; the title effects stand still, the show moves only when told.
    void showStill()
    {
        form().Show();
        for (Timer *timer : {&form().Timer1, &form().Timer3, &form().Timer4})
            timer->setEnabled(false);
        form().widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form().widget()));
    }
    // The first press starts the show; from there its ticks come one by one.
    void startShow()
    {
        fillIn(form(), 7);
        press(form());
        QVERIFY(form().Timer2.Enabled());
        form().Timer2.setEnabled(false);
    }
    void tickUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 1000 && !done(); ++i)
            thinkingTick(form());
        QVERIFY(done());
    }
    void compareWindow(QWidget *window, const QString &state)
    {
        QFETCH_GLOBAL(QString, theme);
        compareWithReference(window->grab().toImage(), state + u"-"_s + theme);
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << u"light"_s << adwaitaLight();
        QTest::newRow("dark") << u"dark"_s << adwaitaDark();
    }
    void initTestCase() { m_desktop = QApplication::palette(); }
    void init()
    {
        QFETCH_GLOBAL(QPalette, palette);
        QApplication::setPalette(palette);
        m_form = &Window::load<Form1>();
        showStill();
    }
    void cleanup()
    {
        Window::destroyAll();
        QApplication::setPalette(m_desktop);
    }

    void atStart() { compareWindow(form().widget(), u"start"_s); }

    void namesTypedAndTraitsTicked()
    {
        fillIn(form(), 7);
        compareWindow(form().widget(), u"filled-in"_s);
    }

    void duringTheShow()
    {
        startShow();
        // The thinking text at its longest, the second bar half way.
        tickUntil([this] { return form().Label6.Visible() && form().Label6.Width() >= 1200; });
        compareWindow(form().widget(), u"show"_s);
    }

    void atTheHint()
    {
        startShow();
        tickUntil([this] { return form().Label9.Visible(); });
        compareWindow(form().widget(), u"hint"_s);
    }

    void resultWindow()
    {
        startShow();
        tickUntil([this] { return form().Text3.Tag() == u"5"; });
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        press(form());
        const std::vector<Window *> windows = Window::loadedWindows();
        QCOMPARE(windows.size(), size_t(1));
        QWidget *result = windows.front()->widget();
        QCOMPARE(result->objectName(), u"Form2"_s);
        QVERIFY(QTest::qWaitForWindowExposed(result));
        compareWindow(result, u"result"_s);
        Window::destroyAll(); // while the scripted generator and clock still live
    }

    void messageBoxes_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("traits"); // -1: the title clicked instead
        QTest::newRow("title") << u"message-title"_s << -1;
        QTest::newRow("names") << u"message-names"_s << 0;
        QTest::newRow("traits") << u"message-traits"_s << 5;
    }
    void messageBoxes()
    {
        QFETCH(QString, state);
        QFETCH(int, traits);
        if (traits > 0)
            fillIn(form(), traits);
        const QImage box = messageBoxAfter([&] {
            if (traits < 0)
                QTest::mouseClick(form().Label1.widget(), Qt::LeftButton);
            else
                press(form());
        });
        QVERIFY(!box.isNull());
        QFETCH_GLOBAL(QString, theme);
        compareWithReference(box, state + u"-"_s + theme);
    }
};

PAROSKOP_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
