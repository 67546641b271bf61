// The questionnaire window as built from its definition: design values, stacking,
// focus and keys, the name boxes' limit, fonts, accessibility and the title click.
#include "platform/fonts.h"
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "tests/support/messages.h"
#include "tests/support/test_main.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

QWidget *widgetNamed(const Form1 &form, const QString &name)
{
    if (name == u"Form1")
        return form.widget();
    return form.widget()->findChild<QWidget *>(name);
}

// Siblings that Qt paints later lie in front.
bool liesInFront(QWidget *front, QWidget *back)
{
    const QObjectList siblings = front->parentWidget()->children();
    return front->parentWidget() == back->parentWidget()
           && siblings.indexOf(front) > siblings.indexOf(back);
}

void typeText(QWidget *widget, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// Every text the window can show in a control's own font.
const QStringList Form1Texts = {
    u"Пароскоп :ь"_s, u"Давай быстрее)"_s, u"^_^"_s, u"Ж#9 рулит)))"_s, u"^^Сиськи^^"_s,
    u" + "_s, u" = ?"_s, u"Его имя"_s, u"Её имя"_s, u"думаю...))"_s, u"0123456789%"_s,
    u"Продолжаем, да )"_s, u"Нажми ещё раз кнопку =)"_s, u"[VX™] Brisko / Vantuk / Glimar"_s,
    u"[200/200]   "_s, u"Скрещиваем хД"_s, u"Женщина"_s, u"Мужик"_s,
};

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private:
    Form1 *m_form = nullptr;

    Form1 &form() { return *m_form; }

    // Shown and active, with the timers stopped so nothing moves while a test looks.
    void showStill()
    {
        form().Show();
        for (Timer *timer : {&form().Timer1, &form().Timer2, &form().Timer3, &form().Timer4})
            timer->setEnabled(false);
        form().widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form().widget()));
    }

private slots:
    void init() { m_form = &Window::load<Form1>(); }
    void cleanup() { Window::destroyAll(); }

    void designValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::newRow("Frame1") << "Frame1" << QRect(8, 64, 561, 337) << true << "";
        QTest::newRow("Frame4") << "Frame4" << QRect(376, 8, 177, 321) << true << "Скрещиваем хД";
        QTest::newRow("Frame3") << "Frame3" << QRect(192, 8, 177, 321) << true << "Женщина";
        QTest::newRow("Frame2") << "Frame2" << QRect(8, 8, 177, 321) << true << "Мужик";
        QTest::newRow("Text1") << "Text1" << QRect(64, 16, 97, 25) << true << "Его имя";
        QTest::newRow("Text2") << "Text2" << QRect(72, 16, 97, 25) << true << "Её имя";
        QTest::newRow("Text3") << "Text3" << QRect(72, 16, 97, 25) << false << "думаю";
        QTest::newRow("Command1") << "Command1" << QRect(8, 288, 161, 25) << true
                                  << "Продолжаем, да )";
        QTest::newRow("Label9") << "Label9" << QRect(8, 272, 161, 25) << false
                                << "Нажми ещё раз кнопку =)";
        QTest::newRow("Label4") << "Label4" << QRect(8, 104, 160, 33) << false << "";
        QTest::newRow("Label3") << "Label3" << QRect(8, 104, 160, 33) << false << "100%";
        QTest::newRow("Label5") << "Label5" << QRect(8, 152, 160, 33) << false << "";
        QTest::newRow("Label6") << "Label6" << QRect(8, 152, 1, 33) << false << "";
        QTest::newRow("Label7") << "Label7" << QRect(8, 200, 160, 33) << false << "";
        QTest::newRow("Label8") << "Label8" << QRect(8, 200, 1, 33) << false << "";
        QTest::newRow("Image1") << "Image1" << QRect(8, 16, 50, 50) << true << "";
        QTest::newRow("Image2") << "Image2" << QRect(8, 16, 50, 50) << true << "";
        QTest::newRow("Image3") << "Image3" << QRect(8, 16, 50, 67) << true << "";
        QTest::newRow("Label2") << "Label2" << QRect(320, 405, 249, 17) << true
                                << "[VX™] Brisko / Vantuk / Glimar";
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 561, 57) << true << "Пароскоп :ь";
        QTest::newRow("Check1(0)") << "Check1(0)" << QRect(8, 72, 161, 17) << true << "Туповатый";
        QTest::newRow("Check1(9)") << "Check1(9)" << QRect(8, 288, 161, 17) << true
                                   << "Красивый)";
        QTest::newRow("Check1(13)") << "Check1(13)" << QRect(8, 144, 161, 17) << true
                                    << "Клаассная^^";
        QTest::newRow("Check1(15)") << "Check1(15)" << QRect(8, 192, 161, 17) << true
                                    << "Афигенная тёлка)";
        QTest::newRow("Check1(19)") << "Check1(19)" << QRect(8, 288, 161, 17) << true
                                    << "Любит музыку";
    }
    void designValues()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        QWidget *widget = widgetNamed(form(), name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), pixels);
        QCOMPARE(!widget->isHidden(), visible);
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(widget))
            shown = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            shown = edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown = button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(widget))
            shown = frame->title();
        QCOMPARE(shown, text);
    }

    void valuesTheHandlersStartFrom()
    {
        QCOMPARE(form().Caption(), QString());
        QCOMPARE(form().widget()->windowTitle(), QString());
        QCOMPARE(form().Text3.Tag(), QString());
        QCOMPARE(form().Label3.Width(), 2401.0);
        QCOMPARE(form().Label6.Width(), 15.0);
        QCOMPARE(form().Label8.Width(), 15.0);
        QCOMPARE(form().Label1.FontSize(), 27.75);
        QCOMPARE(form().Label1.widget()->palette().color(QPalette::WindowText),
                 QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(form().TitleColor.isEmpty());
        QVERIFY(form().BarStep.isEmpty());
        for (int i = 0; i < TraitCount; ++i)
            QCOMPARE(form().Check1(i).Value(), 0);
        QVERIFY(form().widget()->findChild<QLineEdit *>(u"Text3"_s)->isReadOnly());
    }

    void timers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tag");
        QTest::newRow("Timer1") << "Timer1" << 300 << true << "0";
        QTest::newRow("Timer2") << "Timer2" << 300 << false << "";
        QTest::newRow("Timer3") << "Timer3" << 210 << true << "";
        QTest::newRow("Timer4") << "Timer4" << 501 << true << "0";
    }
    void timers()
    {
        QFETCH(QString, name);
        QFETCH(int, interval);
        QFETCH(bool, enabled);
        QFETCH(QString, tag);
        Timer &timer = form().control<Timer>(name);
        QCOMPARE(timer.Interval(), interval);
        QCOMPARE(timer.Enabled(), enabled);
        QCOMPARE(timer.Tag(), tag);
    }

    void timersRunOnlyOnceShownAndStopWhenUnloaded()
    {
        const auto active = [this] {
            QList<bool> result;
            for (QTimer *timer : form().widget()->findChildren<QTimer *>())
                result << timer->isActive();
            return result.count(true);
        };
        QCOMPARE(active(), 0);
        form().Show();
        QCOMPARE(active(), 3);
        form().Timer2.setEnabled(true);
        QCOMPARE(active(), 4);
        QPointer<QWidget> widget = form().widget();
        form().Unload();
        QCOMPARE(active(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(widget.isNull());
    }

    void window()
    {
        QWidget *window = form().widget();
        QCOMPARE(window->size(), QSize(577, 421));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(128, 128)));
        QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void stackingOrder_data()
    {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::newRow("outline 1 over fill 1") << "Label4" << "Label3";
        QTest::newRow("outline 2 over fill 2") << "Label5" << "Label6";
        QTest::newRow("outline 3 over fill 3") << "Label7" << "Label8";
        QTest::newRow("button over hint") << "Command1" << "Label9";
        QTest::newRow("panels over title") << "Frame1" << "Label1";
        QTest::newRow("crossing panel first") << "Frame4" << "Frame2";
        QTest::newRow("last trait box in front") << "Check1(9)" << "Check1(0)";
    }
    void stackingOrder()
    {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QVERIFY(liesInFront(widgetNamed(form(), front), widgetNamed(form(), back)));
    }

    void outlineBorderShowsOverAFullFill()
    {
        showStill();
        form().Label3.setWidth(2400);
        form().Label3.setVisible(true);
        form().Label4.setVisible(true);
        const QImage image = form().Label4.widget()->parentWidget()->grab().toImage();
        const QRect outline = form().Label4.widget()->geometry();
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        const QColor border = image.pixelColor(outline.left(), outline.center().y());
        QVERIFY2(border != highlight, "the fill hides the outline's border");
        QCOMPARE(image.pixelColor(outline.left() + 3, outline.bottom() - 3), highlight);
    }

    void focusStartsOnTheButtonAndTabFollowsTheIndexes()
    {
        showStill();
        QStringList expected{u"Text1"_s, u"Text2"_s};
        for (int i = 0; i < TraitCount; ++i)
            expected << QStringLiteral("Check1(%1)").arg(i);
        expected << u"Command1"_s;
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);

        form().Text3.setVisible(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Text3"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Check1(0)"_s);
    }

    void labelsFramesAndPicturesNeverTakeTheFocus()
    {
        for (QWidget *widget : form().widget()->findChildren<QWidget *>()) {
            if (qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget))
                QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
    }

    void spaceAndEnterPressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void spaceAndEnterPressTheFocusedButton()
    {
        QFETCH(int, key);
        showStill();
        auto *button = form().widget()->findChild<QPushButton *>(u"Command1"_s);
        QSignalSpy clicks(button, &QPushButton::clicked);
        MessageCatcher messages;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(clicks.size(), 1);
        // The design names are still in the boxes, so the press asks for them.
        QTRY_COMPARE(messages.texts(), QStringList{u"Введите пожалуйста Ваши имена)"_s});
    }

    void nameBoxesTakeElevenCharacters_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("twelfth refused") << "Его имя" << QStringList{"a", "b", "c", "d", "e"}
                                         << "Его имяabcd";
        const QString grin = u"😀"_s;
        QStringList emoji;
        for (int i = 0; i < 12; ++i)
            emoji << grin;
        QTest::newRow("emoji count once") << "" << emoji << grin.repeated(11);
        QTest::newRow("accented letter counts once")
            << "" << QStringList{u"е\u0301"_s.repeated(6), u"е\u0301"_s.repeated(6)}
            << u"е\u0301"_s.repeated(11);
        QTest::newRow("long insert keeps its start")
            << "" << QStringList{u"Константинопольский"_s} << u"Константино"_s;
        QTest::newRow("never half an emoji")
            << "" << QStringList{u"0123456789"_s + grin + grin} << u"0123456789"_s + grin;
        QTest::newRow("emoji at the limit refused")
            << "0123456789a" << QStringList{grin} << "0123456789a";
    }
    void nameBoxesTakeElevenCharacters()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, typed);
        QFETCH(QString, result);
        showStill();
        for (const char16_t *name : {u"Text1", u"Text2"}) {
            auto *edit = form().widget()->findChild<QLineEdit *>(QString::fromUtf16(name));
            edit->setText(start);
            edit->setFocus();
            edit->end(false);
            for (const QString &text : typed)
                typeText(edit, text);
            QCOMPARE(edit->text(), result);
        }
    }

    void longPasteIsCutAtTheLimit()
    {
        showStill();
        auto *edit = form().widget()->findChild<QLineEdit *>(u"Text1"_s);
        edit->clear();
        edit->setFocus();
        QApplication::clipboard()->setText(u"Александр Сергеевич 😀"_s);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), u"Александр С"_s);
        QCOMPARE(form().Text1.Text(), u"Александр С"_s);
    }

    void pastedTextStaysOnOneLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("tab blank, stops at line feed") << "" << 0 << u"Аня\tи\nБоря"_s << u"Аня и"_s;
        QTest::newRow("carriage return and line feed") << "" << 0 << u"Аня\r\nБоря"_s << u"Аня"_s;
        QTest::newRow("carriage return alone") << "" << 0 << u"Аня\rБоря"_s << u"Аня"_s;
        QTest::newRow("line break first: nothing") << "" << 0 << u"\nБоря"_s << "";
        QTest::newRow("control characters blank")
            << "" << 0 << u"А\x01н\x7fя\u0085!"_s << u"А н я !"_s;
        QTest::newRow("unicode separators blank")
            << "" << 0 << u"Аня\u2028Боря\u2029"_s << u"Аня Боря "_s;
        QTest::newRow("limit after the cut")
            << "" << 0 << u"Константинопольский\nБоря"_s << u"Константино"_s;
        QTest::newRow("mid-text paste keeps the tail")
            << u"АняБоря"_s << 3 << u"и\nвсё"_s << u"АняиБоря"_s;
        QTest::newRow("joined emoji and marks survive")
            << "" << 0 << u"👨\u200D👩\u200D👧 е\u0301\u200F"_s << u"👨\u200D👩\u200D👧 е\u0301\u200F"_s;
    }
    // Through the clipboard as a user pastes: the menu's paste and Ctrl+V.
    void pastedTextStaysOnOneLine()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        showStill();
        QApplication::clipboard()->setText(pasted);
        for (const char16_t *name : {u"Text1", u"Text2"}) {
            auto *edit = form().widget()->findChild<QLineEdit *>(QString::fromUtf16(name));
            for (bool shortcut : {false, true}) {
                edit->setText(before);
                edit->setFocus();
                edit->setCursorPosition(cursor);
                if (shortcut)
                    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                else
                    edit->paste();
                QCOMPARE(edit->text(), after);
            }
        }
        QCOMPARE(form().Text1.Text(), after);
    }

    void typedControlCharacterIsABlank()
    {
        showStill();
        auto *edit = form().widget()->findChild<QLineEdit *>(u"Text2"_s);
        edit->clear();
        edit->setFocus();
        // An input method may commit several characters in one key event.
        typeText(edit, u"Аня\tБоря"_s);
        QCOMPARE(form().Text2.Text(), u"Аня Боря"_s);
    }

    void thinkingBoxTakesTheFocusButNoTyping()
    {
        showStill();
        form().Text3.setVisible(true);
        auto *edit = form().widget()->findChild<QLineEdit *>(u"Text3"_s);
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, u"abc"_s);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(form().Text3.Text(), u"думаю"_s);
    }

    void realizedFontSizes_data()
    {
        QTest::addColumn<double>("written");
        QTest::addColumn<double>("readBack");
        QTest::newRow("25") << 25.0 << 24.75;
        QTest::newRow("28") << 28.0 << 27.75;
        QTest::newRow("32") << 32.0 << 32.25;
        QTest::newRow("33") << 33.0 << 33.0;
        QTest::newRow("27.75") << 27.75 << 27.75;
    }
    void realizedFontSizes()
    {
        QFETCH(double, written);
        QFETCH(double, readBack);
        form().Label1.setFontSize(written);
        QCOMPARE(form().Label1.FontSize(), readBack);
        QCOMPARE(QFontInfo(form().Label1.widget()->font()).pixelSize(),
                 int(readBack * 96 / 72));
    }

    void designFontSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::newRow("title") << "Label1" << 37 << true;
        QTest::newRow("name box") << "Text1" << 13 << true;
        QTest::newRow("fill") << "Label3" << 13 << true;
        QTest::newRow("hint") << "Label9" << 12 << true;
        QTest::newRow("button") << "Command1" << 12 << false;
        QTest::newRow("credits") << "Label2" << 11 << false;
    }
    void designFontSizes()
    {
        QFETCH(QString, name);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        const QFont font = widgetNamed(form(), name)->font();
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
    }

    void everyTextHasItsGlyphsInTheRealizedFont()
    {
        for (QWidget *widget : form().widget()->findChildren<QWidget *>()) {
            const QRawFont raw = QRawFont::fromFont(widget->font());
            QVERIFY(raw.isValid());
            for (const QString &text : Form1Texts) {
                for (const char32_t c : text.toUcs4()) {
                    QVERIFY2(raw.supportsCharacter(c),
                             qPrintable(u"%1 lacks U+%2 in %3"_s.arg(widget->objectName())
                                            .arg(uint(c), 4, 16, QChar(u'0'))
                                            .arg(raw.familyName())));
                }
            }
        }
    }

    void designFacesAreCasualAndNarrowWhereTheOriginalsAreMissing()
    {
        const QString title = QFontInfo(form().Label1.widget()->font()).family();
        const QString credits = QFontInfo(form().Label2.widget()->font()).family();
        QVERIFY2(title == u"Comic Sans MS" || title == u"Andika", qPrintable(title));
        QVERIFY2(credits == u"Arial Narrow" || credits == u"Liberation Sans Narrow",
                 qPrintable(credits));
    }

    void screenReadersFindEveryControlWithItsText()
    {
        showStill();
        for (Label *bar : {&form().Label3, &form().Label4, &form().Label7})
            bar->setVisible(true);
        QStringList names; // of what a user can see
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            if (!node->state().invisible)
                names << node->text(QAccessible::Name) << node->text(QAccessible::Value);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(form().widget()));
        const QStringList expected = {
            u"Пароскоп :ь"_s, u"[VX™] Brisko / Vantuk / Glimar"_s, u"Мужик"_s, u"Женщина"_s,
            u"Скрещиваем хД"_s, u"Его имя"_s, u"Её имя"_s, u"Продолжаем, да )"_s,
            u"Туповатый"_s, u"Большая груууудь)))"_s, u"Любит музыку"_s,
        };
        for (const QString &text : expected)
            QVERIFY2(names.contains(text), qPrintable(text));
        // Controls without a text of their own have names of their own, not their panel's.
        for (const QString &text : {u"Мужской знак"_s, u"Полоса 1"_s, u"Полоса 3"_s})
            QVERIFY2(names.contains(text), qPrintable(text));
        QCOMPARE(names.count(u"Скрещиваем хД"_s), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(form().widget())->role(),
                 QAccessible::Window);
    }

    void titleClickShowsTheCurrentCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("design caption") << "Пароскоп :ь";
        QTest::newRow("milestone") << "Давай быстрее)";
        QTest::newRow("markup stays text") << "<b>Вася</b> + &amp; = ?";
        QTest::newRow("empty") << "";
    }
    void titleClickShowsTheCurrentCaption()
    {
        QFETCH(QString, caption);
        showStill();
        form().Label1.setCaption(caption);
        MessageCatcher messages;
        QTest::mouseClick(form().Label1.widget(), Qt::LeftButton);
        QTRY_COMPARE(messages.seen().size(), size_t(1));
        const SeenMessage &seen = messages.seen().front();
        QCOMPARE(seen.text, caption);
        QCOMPARE(seen.title, u"Пароскоп"_s);
        QVERIFY(seen.plainText);
        QVERIFY(seen.iconless);
        QVERIFY(seen.okOnly);
        QCOMPARE(form().Label1.Caption(), caption);
        QCOMPARE(form().Caption(), QString());
    }

    void closingTheWindowEndsTheProgram()
    {
        bool ended = false;
        Window::setOnLastUnloaded([&] { ended = true; });
        form().Show();
        form().widget()->close();
        Window::setOnLastUnloaded([] { QCoreApplication::quit(); });
        QVERIFY(ended);
        QVERIFY(Window::loadedWindows().empty());
    }
};

PAROSKOP_TEST_MAIN(TestForm1)
#include "test_form1.moc"
