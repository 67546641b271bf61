// Both windows under the palette a dark desktop theme installs: every text, and the bars,
// read on what they are drawn on; a light desktop palette is left as the desktop gave it.
#include "platform/colours.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "result/form2.h"
#include "tests/support/palettes.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The part of the window where the widget is, as drawn.
QImage drawnAt(QWidget *widget)
{
    QWidget *window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

// The strongest contrast between the window as drawn and as drawn once `remove` has taken
// a part away: at a pixel the part covers whole, that of its colour on what lies beneath.
template <class Remove>
double drawnContrast(QWidget *widget, Remove remove)
{
    const QImage with = drawnAt(widget);
    remove();
    const QImage without = drawnAt(widget);
    double strongest = 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x)
            strongest = std::max(strongest, contrastRatio(with.pixelColor(x, y),
                                                          without.pixelColor(x, y)));
    }
    return strongest;
}

// The contrast of a widget's text as drawn: its text colours made transparent take the
// text away and leave the rest. The palette is put back for the widgets inside it.
double textContrast(QWidget *widget)
{
    const QPalette before = widget->palette();
    const double contrast = drawnContrast(widget, [widget] {
        QPalette invisible = widget->palette();
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            invisible.setColor(role, Qt::transparent);
        widget->setPalette(invisible);
    });
    widget->setPalette(before);
    return contrast;
}

bool showsText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return !label->text().isEmpty();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return !box->title().isEmpty();
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget);
}

// Every control of the window that shows a text in a colour the toolkit chooses, with its
// contrast, weakest first.
QStringList weakTexts(QWidget *window, const QStringList &ownColours)
{
    QStringList weak;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !showsText(widget) || ownColours.contains(widget->objectName()))
            continue;
        const double contrast = textContrast(widget);
        if (contrast < 4.5)
            weak << u"%1 %2:1"_s.arg(widget->objectName()).arg(contrast, 0, 'f', 2);
    }
    return weak;
}

} // namespace

class TestDarkTheme : public QObject {
    Q_OBJECT

private:
    QPalette m_desktop;
    Form1 *m_form = nullptr;

    // The questionnaire with everything that it ever shows revealed, and nothing moving.
    Form1 &questionnaireShowingAll()
    {
        m_form->Show();
        for (Timer *timer : {&m_form->Timer1, &m_form->Timer2, &m_form->Timer3, &m_form->Timer4})
            timer->setEnabled(false);
        for (WidgetControl *control : {static_cast<WidgetControl *>(&m_form->Text3),
                                       static_cast<WidgetControl *>(&m_form->Label9),
                                       static_cast<WidgetControl *>(&m_form->Label3),
                                       static_cast<WidgetControl *>(&m_form->Label4),
                                       static_cast<WidgetControl *>(&m_form->Label5),
                                       static_cast<WidgetControl *>(&m_form->Label6)})
            control->setVisible(true);
        return *m_form;
    }

private slots:
    void initTestCase()
    {
        m_desktop = QApplication::palette();
        QApplication::setPalette(adwaitaDark());
    }
    void cleanupTestCase() { QApplication::setPalette(m_desktop); }
    void init() { m_form = &Window::load<Form1>(); }
    void cleanup() { Window::destroyAll(); }

    void contrastRatioOfKnownPairs()
    {
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        // The lightest grey that still reads on white at 4.5:1.
        QVERIFY(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
        QVERIFY(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
    }

    void questionnaireTextsRead()
    {
        // The title's colours are the design's own.
        const QStringList weak = weakTexts(questionnaireShowingAll().widget(), {u"Label1"_s});
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join(u", ")));
    }

    void resultTextsRead()
    {
        ScriptedRandom random{0.5f};
        FixedClock clock(0);
        Form2 &result = Window::load<Form2>(*m_form);
        result.Show();
        const QStringList weak = weakTexts(result.widget(), {});
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join(u", ")));
    }

    // The message box has no background of the design's: its texts read on the palette's own.
    void messageBoxTextsRead()
    {
        QStringList weak{u"no message box"_s};
        QTimer::singleShot(0, [&weak] {
            QWidget *box = QApplication::activeModalWidget();
            weak = weakTexts(box, {});
            box->close();
        });
        ShowMessage(u"Пароскоп :ь"_s);
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join(u", ")));
    }

    // An outline shows over the white panel and over its full fill alike.
    void barOutlinesShow_data()
    {
        QTest::addColumn<QString>("outline");
        QTest::newRow("over a full fill") << u"Label4"_s;
        QTest::newRow("over a fill just begun") << u"Label5"_s;
    }
    void barOutlinesShow()
    {
        QFETCH(QString, outline);
        QWidget *widget = questionnaireShowingAll().control<Label>(outline).widget();
        QVERIFY(drawnContrast(widget, [widget] { widget->hide(); }) >= 3);
    }

    void desktopPaletteKeptWhereItFits_data()
    {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("kept");
        QPalette darkHighlight = adwaitaLight();
        darkHighlight.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        QPalette greyInactiveText = adwaitaLight();
        greyInactiveText.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x99, 0x99, 0x99));
        QTest::newRow("light") << adwaitaLight() << true;
        QTest::newRow("dark") << adwaitaDark() << false;
        QTest::newRow("light, bar text unreadable on its fill") << darkHighlight << false;
        QTest::newRow("light, grey texts in an inactive window") << greyInactiveText << false;
        // Either side of the thresholds: 3:1 for the bars' fill, 4.5:1 for text, on white.
        const auto withColour = [](QPalette::ColorRole role, int grey) {
            QPalette palette = adwaitaLight();
            palette.setColor(role, QColor(grey, grey, grey));
            return palette;
        };
        QTest::newRow("highlight at 3.03:1") << withColour(QPalette::Highlight, 0x94) << true;
        QTest::newRow("highlight at 2.99:1") << withColour(QPalette::Highlight, 0x95) << false;
        QTest::newRow("window text at 4.54:1") << withColour(QPalette::WindowText, 0x76) << true;
        QTest::newRow("window text at 4.48:1") << withColour(QPalette::WindowText, 0x77) << false;
    }
    void desktopPaletteKeptWhereItFits()
    {
        QFETCH(QPalette, desktop);
        QFETCH(bool, kept);
        QApplication::setPalette(desktop);
        const QPalette now = QApplication::palette();
        QCOMPARE(now.color(QPalette::Window) == desktop.color(QPalette::Window)
                     && now.color(QPalette::Highlight) == desktop.color(QPalette::Highlight),
                 kept);
        // Whichever it is, the bars' text reads on their fill.
        QVERIFY(contrastRatio(now.color(QPalette::Text), now.color(QPalette::Highlight)) >= 4.5);
        QApplication::setPalette(adwaitaDark());
    }
};

PAROSKOP_TEST_MAIN(TestDarkTheme)
#include "test_dark_theme.moc"
