// A whole run as a user makes it, through real key and mouse events, with the real event
// loop and real timers: questionnaire, thinking show, result window, and the end.
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "tests/support/messages.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every handler that draws gets the same value, however many ticks arrive.
class ConstantRandom final : public runtime::RandomSource {
public:
    ConstantRandom() : m_previous(runtime::setRandomSource(this)) {}
    ~ConstantRandom() override { runtime::setRandomSource(m_previous); }
    float next() override { return 0.5f; }

private:
    runtime::RandomSource *m_previous;
};

template <class W>
W *find(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *widget = window->isVisible() ? window->findChild<W *>(name) : nullptr)
            return widget;
    }
    return nullptr;
}

void typeInto(const QString &box, const QString &text)
{
    auto *edit = find<QLineEdit>(box);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Cyrillic letters have no Qt key code: each goes as a key event carrying its text.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

class TestWholeRun : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Window::destroyAll(); }

    void fromQuestionnaireToTheEnd()
    {
        ConstantRandom random;
        FixedClock clock(0);
        MessageCatcher messages; // a message box would mean the input was refused
        m_messages = &messages;
        Window::load<Form1>().Show();
        QPointer<QWidget> questionnaire = Window::loadedWindows().front()->widget();
        QVERIFY(QTest::qWaitForWindowExposed(questionnaire));

        QTimer::singleShot(0, this, [this, questionnaire] {
            user(questionnaire);
            if (QTest::currentTestFailed())
                QCoreApplication::exit(2);
        });
        QTimer::singleShot(60000, this, [] { QCoreApplication::exit(3); });
        // Ends when the last window has gone.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(Window::loadedWindows().empty());
    }

private:
    MessageCatcher *m_messages = nullptr;

    void user(QPointer<QWidget> questionnaire)
    {
        typeInto(u"Text1"_s, u"Вася"_s);
        typeInto(u"Text2"_s, u"Маша"_s);
        for (int index : {0, 4, 6, 10, 13, 18}) {
            auto *box = find<QCheckBox>(QStringLiteral("Check1(%1)").arg(index));
            // On the tick mark itself: the box answers clicks on its mark and its caption.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QVERIFY(box->isChecked());
        }
        auto *button = find<QPushButton>(u"Command1"_s);
        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join(u'|')));
        auto *hint = find<QLabel>(u"Label9"_s);
        QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible(), 20000);
        QCOMPARE(find<QLineEdit>(u"Text3"_s)->text(), u"думаю...))"_s);
        QCOMPARE(find<QLabel>(u"Label8"_s)->text(), u"100%"_s);

        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(!questionnaire); // unloaded, and destroyed once its click was over

        QCOMPARE(Window::loadedWindows().size(), size_t(1));
        QWidget *result = Window::loadedWindows().front()->widget();
        QVERIFY(result->isVisible());
        QCOMPARE(result->windowTitle(), u"херня xD"_s);
        QCOMPARE(result->findChild<QLabel *>(u"Label1"_s)->text(), u"Совместимость: 71%"_s);
        const QString message = result->findChild<QLabel *>(u"Label2"_s)->text();
        QVERIFY(message.startsWith(u"Ну чтож) 71% вполне показатель) "_s));
        QVERIFY(message.endsWith(
            u"\nВася и Маша, у Вас полюбому всё будет клааассно) Мутите)"_s));
        result->close();
    }
};

PAROSKOP_TEST_MAIN(TestWholeRun)
#include "test_whole_run.moc"
