// The questionnaire window as built from its definition: design values, stacking,
// focus and keys, the name boxes' limit, fonts, accessibility and the title click.
#include "platform/fonts.h"
#include "platform/window.h"
#include "questionnaire/form1.h"
#include "tests/support/accessible.h"
#include "tests/support/design.h"
#include "tests/support/messages.h"
#include "tests/support/scripted.h"
#include "tests/support/test_main.h"
#include "tests/support/typing.h"
#include "thinking/thinking_sequence.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// The ways text comes into a box.
enum class Way { Typed, Committed, Dropped, PastedWithKeys, PastedFromMenu, ScreenReader };

// The window is not among its own descendants, so findChild() cannot return it and its name gets a
// branch of its own. Controls are found at any depth, by the design name they carry as object
// name, an element of the trait array as "Check1(3)". An unknown name gives null, which most
// callers use unchecked; designValues() verifies it first.
QWidget *widgetNamed(const Form1 &form, const QString &name)
{
    if (name == u"Form1")
        return form.widget();
    return form.widget()->findChild<QWidget *>(name);
}

// Siblings that Qt paints later lie in front.
bool liesInFront(QWidget *front, QWidget *back)
{
    // The list of children is also their painting order, so a higher index means painted later.
    // Both widgets need a parent, because the first line reads it unchecked; the window itself
    // cannot be passed. Widgets of different parents give false whatever their indexes, as a
    // position in one list says nothing about another.
    const QObjectList siblings = front->parentWidget()->children();
    return front->parentWidget() == back->parentWidget()
           && siblings.indexOf(front) > siblings.indexOf(back);
}

// Every text the window can show in a control's own font.
const QStringList Form1Texts = {
    u"Пароскоп :ь"_s, u"Давай быстрее)"_s, u"^_^"_s, u"Ж#9 рулит)))"_s, u"^^Сиськи^^"_s,
    u" + "_s, u" = ?"_s, u"Его имя"_s, u"Её имя"_s, u"думаю...))"_s, u"0123456789%"_s,
    u"Продолжаем, да )"_s, u"Нажми ещё раз кнопку =)"_s, u"[VX™] Brisko / Vantuk / Glimar"_s,
    u"[200/200]   "_s, u"Скрещиваем хД"_s, u"Женщина"_s, u"Мужик"_s,
};

// Averages the HSL lightness, 0 for black to 255 for white, over the pixels of the area. The area
// must not be empty, or the division is 0 by 0, and it must lie inside the image.
double meanLightness(const QImage &image, QRect area)
{
    double sum = 0;
    // QRect counts its last row and column as inside, bottom() being top + height - 1, so the
    // loops run with <= and visit exactly width * height pixels, the number divided by below.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += QColor(image.pixel(x, y)).lightness();
    }
    return sum / (area.width() * area.height());
}

// What a player may type into a name box: the Cyrillic and Latin alphabets of the languages
// around Russian, digits and the punctuation on their keyboards.
const QString NameCharacters = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                               u"ЄІЇҐЎєіїґўЂЃЅЈЉЊЋЌЏђѓѕјљњћќџ"
                               u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               u"àáâãäåæçèéêëìíîïñòóôõöøùúûüýÿßœŒąćęłńśźżčďěňřšťůžőűğışİășț"
                               u"!?.,:;-_()[]{}«»„“”‘’—–…№@#$%^&*+=/\\|~<>'\""_s;

// The trait boxes' captions by index: the man's, then the woman's.
const QStringList TraitCaptions = {
    u"Туповатый"_s,       u"Толстый"_s,          u"Бомж какой-то"_s,     u"Храпит как трактор)"_s,
    u"Любит большую грудь"_s, u"Алкашло)"_s,     u"Весёлый"_s,           u"Энергичный"_s,
    u"Романтичный"_s,     u"Красивый)"_s,        u"Длинные волосы)"_s,   u"Тупая нафиг)"_s,
    u"Ненавидит мужской пол"_s, u"Клаассная^^"_s, u"Красивая"_s,         u"Афигенная тёлка)"_s,
    u"Позитивная"_s,      u"Не пьющая"_s,        u"Большая груууудь)))"_s, u"Любит музыку"_s,
};

// Every control of the window with its design values, as the window's tables list them.
void addDesignedControls()
{
    // Positions and sizes in this table are twips, 15 to a pixel: the 8415 of Frame1 is the 561
    // pixels that designValues_data() expects. The helpers below hold what controls of one kind
    // share, so that a row shows just what sets its control apart. A field left out of an
    // initialiser keeps the default of DesignedControl.
    constexpr DesignColour White = 0x00FFFFFF;
    constexpr DesignColour SystemWindow = 0x80000005;
    constexpr DesignColour SystemWindowText = 0x80000008;
    constexpr DesignColour SystemHighlight = 0x8000000D;
    const FontDef bold{.face = u"Comic Sans MS"_s, .points = 9.75, .bold = true};
    // The control's name serves twice: as the tag of the row, which a failure prints, and as the
    // first column, by which the definition is searched.
    const auto row = [](const QString &name, const DesignedControl &design) {
        QTest::newRow(qPrintable(name)) << name << design;
    };
    // An empty container stands for the window itself, as in the row of Frame1. The position is
    // counted from the container's corner, not from the window's.
    const auto frame = [&](const QString &container, QRect twips, const QString &caption,
                           int tab) {
        return DesignedControl{.container = container, .twips = twips, .text = caption,
                               .tabIndex = tab, .backColor = White};
    };
    // The three outlines differ in their height on the panel and their tab index alone. Their 2400
    // twips are 160 pixels, the width a full fill has as well.
    const auto outline = [&](int top, int tab) {
        return DesignedControl{.container = u"Frame4"_s, .twips = {120, top, 2400, 495},
                               .tabIndex = tab, .visible = false,
                               .foreColor = SystemWindowText, .backColor = SystemWindow};
    };
    // A fill starts at the same left edge and top as its outline. The first is designed at 2401
    // twips, which is full, the other two at 15, a single pixel.
    const auto fill = [&](int top, int width, const QString &caption, int tab) {
        return DesignedControl{.container = u"Frame4"_s, .twips = {120, top, width, 495},
                               .text = caption, .tabIndex = tab, .visible = false,
                               .font = bold, .foreColor = SystemWindowText,
                               .backColor = SystemHighlight, .alignment = Alignment::Centre};
    };
    // Text3 is built by the same helper as the two boxes for names, with visible false: it shares
    // their size, font and centring, and lies where the woman's name box lies in the neighbouring
    // panel, at 1080 twips from the left.
    const auto nameBox = [&](const QString &container, int left, const QString &text, int tab,
                             bool visible) {
        return DesignedControl{.container = container, .twips = {left, 240, 1455, 375},
                               .text = text, .tabIndex = tab, .visible = visible, .font = bold,
                               .alignment = Alignment::Centre};
    };
    // The pictures share their place and width; the one of the crossing panel is 1005 twips high,
    // 67 pixels, against 750, 50 pixels, for the other two.
    const auto picture = [](const QString &container, int height) {
        return DesignedControl{.container = container, .twips = {120, 240, 750, height}};
    };

    // The order of the rows has no effect on the comparison, since each looks its control up by
    // name. Within Frame4 they go from front to back, the reverse of the order in which the
    // accessible trees further down list the same controls.
    row(u"Frame1"_s, frame({}, {120, 960, 8415, 5055}, {}, 2));
    row(u"Frame4"_s, frame(u"Frame1"_s, {5640, 120, 2655, 4815}, u"Скрещиваем хД"_s, 5));
    row(u"Text3"_s, nameBox(u"Frame4"_s, 1080, u"думаю"_s, 9, false));
    row(u"Command1"_s, {.container = u"Frame4"_s, .twips = {120, 4320, 2415, 375},
                        .text = u"Продолжаем, да )"_s, .tabIndex = 6,
                        .font = FontDef{.face = u"Comic Sans MS"_s, .points = 9},
                        .backColor = White});
    // The hint reaches from 4080 to 4455 twips and the button starts at 4320, so the two overlap
    // by 135 twips, 9 pixels. theHintSitsAboveTheButton() measures what that leaves of the text.
    row(u"Label9"_s, {.container = u"Frame4"_s, .twips = {120, 4080, 2415, 375},
                      .text = u"Нажми ещё раз кнопку =)"_s, .tabIndex = 36, .visible = false,
                      .font = FontDef{.face = u"Comic Sans MS"_s, .points = 9, .bold = true},
                      .alignment = Alignment::Centre});
    row(u"Label7"_s, outline(3000, 34));
    row(u"Label5"_s, outline(2280, 32));
    row(u"Label4"_s, outline(1560, 30));
    row(u"Image3"_s, picture(u"Frame4"_s, 1005));
    row(u"Label3"_s, fill(1560, 2401, u"100%"_s, 31));
    row(u"Label6"_s, fill(2280, 15, {}, 33));
    row(u"Label8"_s, fill(3000, 15, {}, 35));
    row(u"Frame3"_s, frame(u"Frame1"_s, {2880, 120, 2655, 4815}, u"Женщина"_s, 4));
    row(u"Text2"_s, nameBox(u"Frame3"_s, 1080, u"Её имя"_s, 8, true));
    row(u"Image2"_s, picture(u"Frame3"_s, 750));
    row(u"Frame2"_s, frame(u"Frame1"_s, {120, 120, 2655, 4815}, u"Мужик"_s, 3));
    row(u"Text1"_s, nameBox(u"Frame2"_s, 960, u"Его имя"_s, 7, true));
    row(u"Image1"_s, picture(u"Frame2"_s, 750));
    // The first ten boxes go to the man's panel and the others to the woman's, each panel starting
    // again at the top. Index 13 gives Frame3, a top of 1080 + 360 * 3 = 2160 twips, or 144
    // pixels, and tab index 23. TraitCaptions needs an entry for each index below TraitCount.
    for (int index = 0; index < TraitCount; ++index) {
        row(QStringLiteral("Check1(%1)").arg(index),
            {.container = index < 10 ? u"Frame2"_s : u"Frame3"_s,
             .twips = {120, 1080 + 360 * (index % 10), 2415, 255},
             .text = TraitCaptions[index], .tabIndex = 10 + index, .backColor = White});
    }
    row(u"Label2"_s, {.twips = {4800, 6070, 3735, 255}, .text = u"[VX™] Brisko / Vantuk / Glimar"_s,
                      .tabIndex = 1, .font = FontDef{.face = u"Arial Narrow"_s, .points = 8.25},
                      .alignment = Alignment::Right});
    row(u"Label1"_s, {.twips = {120, 120, 8415, 855}, .text = u"Пароскоп :ь"_s, .tabIndex = 0,
                      .font = FontDef{.face = u"Comic Sans MS"_s, .points = 27.75, .bold = true},
                      .foreColor = 0x00C0FFC0, .alignment = Alignment::Centre});
}

// The trait boxes of one panel as a screen reader finds them, ticked where listed.
QStringList traitLines(int first, const QList<int> &ticked)
{
    // Pass 0 for the man's panel and 10 for the woman's. Indexes in `ticked` that belong to the
    // other panel are passed over, so one list can serve both calls. The six leading blanks are
    // the depth in the tree, two for each level: window, Frame1, panel, box.
    QStringList lines;
    for (int index = first; index < first + 10; ++index) {
        lines << u"      Check1(%1) CheckBox name=\"%2\" focusable checkable%3"_s
                     .arg(index)
                     .arg(TraitCaptions[index], ticked.contains(index) ? u" checked"_s : QString());
    }
    return lines;
}

} // namespace

// Drives the questionnaire through its real widgets. QtTest calls init() and cleanup() around
// every row of every function, so each row starts from a form loaded afresh, with the design's
// values, and nothing one row typed or ticked reaches the next. Functions that check definitions
// or initial values leave the window unshown; those that need focus, keys or pixels call
// showStill() first.
class TestForm1 : public QObject {
    Q_OBJECT

private:
    // Set by init() and valid until the window is destroyed. It is not reset then, so after
    // Window::destroyAll() nothing may go through form() before the next init().
    Form1 *m_form = nullptr;

    Form1 &form() { return *m_form; }

    // Shown and active, with the timers stopped so nothing moves while a test looks.
    void showStill()
    {
        // Show() sets the enabled timers going, so they are stopped right after it and before the
        // wait below, which runs the event loop and would let them tick. Without this the title's
        // size or the window's caption could change between two checks.
        form().Show();
        for (Timer *timer : {&form().Timer1, &form().Timer2, &form().Timer3, &form().Timer4})
            timer->setEnabled(false);
        // Focus and key events go to the active window; without activation
        // QApplication::focusWidget() would be null, and many tests send their keys to it.
        form().widget()->activateWindow();
        // QVERIFY returns from the function it stands in. If the window does not become active,
        // the failure is recorded but the calling test goes on with its next line.
        QVERIFY(QTest::qWaitForWindowActive(form().widget()));
    }

    // His name box and hers, which every editing rule holds for alike.
    QList<QLineEdit *> nameBoxes()
    {
        // Text3 is left out, though it is a QLineEdit too: it is read-only and none of the editing
        // rules apply to it.
        return {form().widget()->findChild<QLineEdit *>(u"Text1"_s),
                form().widget()->findChild<QLineEdit *>(u"Text2"_s)};
    }

private slots:
    void init() { m_form = &Window::load<Form1>(); }
    void cleanup() { Window::destroyAll(); }

    // One row per control, so a wrong value in one does not keep the others from being compared.
    void definedAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DesignedControl>("design");
        addDesignedControls();
    }
    void definedAsDesigned()
    {
        // Reads the definition as data, in twips, without looking at the widgets made from it.
        // designValues() checks the same controls once realized, in pixels; when that one fails
        // and this one passes, the fault lies between definition and widget.
        QFETCH(QString, name);
        QFETCH(DesignedControl, design);
        compareWithDesign(Form1Definition(), name, design);
    }

    void windowDefinedAsDesigned()
    {
        // The client area in twips corresponds to the 577 by 421 pixels that window() expects:
        // 8655 / 15 and 6315 / 15.
        const WindowDef &window = Form1Definition();
        QCOMPARE(window.caption, QString());
        QCOMPARE(QSize(window.clientWidth, window.clientHeight), QSize(8655, 6315));
        QCOMPARE(int(window.border), int(BorderStyle::FixedSingle));
        QVERIFY(window.minButton && !window.maxButton && window.showInTaskbar);
        QCOMPARE(window.icon, u":/assets/paroskop.ico"_s);
        QCOMPARE(window.backColor, DesignColour(0x00FFFFFF));
    }

    void designValues_data()
    {
        // The realized counterpart of addDesignedControls(), written out in pixels rather than
        // computed from the twips, so that a mistake in the conversion cannot hide in both.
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
        // A top of 6070 twips is 404.67 pixels and must be rounded to 405, not cut to 404. The
        // 2401 twips of Label3 go the other way, 160.07 to 160.
        QTest::newRow("Label2") << "Label2" << QRect(320, 405, 249, 17) << true
                                << "[VX™] Brisko / Vantuk / Glimar";
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 561, 57) << true << "Пароскоп :ь";
        for (int index = 0; index < TraitCount; ++index) {
            const QString name = QStringLiteral("Check1(%1)").arg(index);
            // The same grid as in twips: 1080 / 15 = 72 for the first row and 360 / 15 = 24 from
            // one to the next, so index 13 has its top at 72 + 24 * 3 = 144.
            QTest::newRow(qPrintable(name)) << name << QRect(8, 72 + 24 * (index % 10), 161, 17)
                                            << true << TraitCaptions[index];
        }
    }
    void designValues()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        QWidget *widget = widgetNamed(form(), name);
        // The pointer is dereferenced in the next line, so a control that is missing has to stop
        // the row here instead of crashing the whole run.
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), pixels);
        // The window has not been shown here, so isVisible() would be false for each control in
        // it. isHidden() tells whether the control itself was hidden, which is what the design's
        // value sets.
        QCOMPARE(!widget->isHidden(), visible);
        // Each kind of widget keeps its text under another name. A widget of none of these kinds,
        // or a label holding a picture, leaves this empty, as the rows of the images expect.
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
        // What code reads through the controls before anything has ticked or been pressed. A
        // handler that compares or adds to one of these depends on exactly this value.
        QCOMPARE(form().Caption(), QString());
        QCOMPARE(form().widget()->windowTitle(), QString());
        QCOMPARE(form().Text3.Tag(), QString());
        // The width is kept as designed, not read back from the widget: 160 pixels would give
        // 2400.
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
        // Read from the widget, as thinkingBoxTakesTheFocusButNoTyping() relies on the box
        // refusing keys and not just on its being hidden.
        QVERIFY(form().widget()->findChild<QLineEdit *>(u"Text3"_s)->isReadOnly());
    }

    void timers_data()
    {
        // The intervals do more than set the pace: the day-long test tells the timers apart by
        // 210, 501 and 300 ms, and the two at 300 by Timer1 running and Timer2 not. A change here
        // has to be followed there.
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
        // The window is not shown yet, so Enabled() here is the design's value and not a sign that
        // the timer runs; timersRunOnlyOnceShownAndStopWhenUnloaded() counts the running ones.
        Timer &timer = form().control<Timer>(name);
        QCOMPARE(timer.Interval(), interval);
        QCOMPARE(timer.Enabled(), enabled);
        QCOMPARE(timer.Tag(), tag);
    }

    // Each timer alone, ticking for real: only its own effect follows.
    void eachTimerDrivesItsOwnEffect_data()
    {
        // The words of the second column have to match those that the `seen` lambda below builds,
        // letter for letter.
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Timer1 counts in the credits") << "Timer1" << "credits";
        QTest::newRow("Timer2 shows the thinking box") << "Timer2" << "thinking";
        QTest::newRow("Timer3 resizes the title") << "Timer3" << "size";
        QTest::newRow("Timer4 grows the caption") << "Timer4" << "caption";
    }
    void eachTimerDrivesItsOwnEffect()
    {
        QFETCH(QString, timer);
        QFETCH(QString, effect);
        ScriptedRandom random;
        random.repeat(0.0f, 10'000); // sizes 25 and 33 in turn: never the design 27.75
        FixedClock clock(0);
        showStill();
        // Lists which of the four effects can be seen, by comparing with the design: the credits'
        // text, a hidden thinking box, a title of 27.75 points and an empty window caption. The
        // order is fixed, so the result can be compared as a list, and an effect of the wrong
        // timer shows up as an extra or different word.
        const auto seen = [this] {
            QStringList effects;
            if (form().Label2.Caption() != CreditsText)
                effects << u"credits"_s;
            if (form().Text3.Visible())
                effects << u"thinking"_s;
            if (form().Label1.FontSize() != 27.75)
                effects << u"size"_s;
            if (!form().Caption().isEmpty())
                effects << u"caption"_s;
            return effects;
        };
        // With the four timers stopped nothing may have changed yet; otherwise an effect seen
        // later could not be put down to the timer under test.
        QCOMPARE(seen(), QStringList{});
        Timer &ticking = form().control<Timer>(timer);
        // The design's intervals go up to 501 ms; 1 ms brings the first tick at once, and the
        // interval has no part in what is checked.
        ticking.setInterval(1);
        ticking.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(!seen().isEmpty(), 2000);
        QCOMPARE(seen(), QStringList{effect});
        Window::destroyAll(); // while the scripted generator and clock still live
    }

    void timersRunOnlyOnceShownAndStopWhenUnloaded()
    {
        // Counts the QTimer objects below the window that are really running, which differs from
        // Enabled(): before Show() three timers are enabled and none runs.
        const auto active = [this] {
            QList<bool> result;
            for (QTimer *timer : form().widget()->findChildren<QTimer *>())
                result << timer->isActive();
            return result.count(true);
        };
        QCOMPARE(active(), 0);
        form().Show();
        // Timer1, Timer3 and Timer4; Timer2 is disabled by design. Enabling it on a shown window
        // starts it at once, which makes four.
        QCOMPARE(active(), 3);
        form().Timer2.setEnabled(true);
        QCOMPARE(active(), 4);
        // Becomes null when the widget is destroyed, so the last check can ask about it without
        // touching freed memory.
        QPointer<QWidget> widget = form().widget();
        form().Unload();
        // Unload() stops the timers at once but leaves the widget to a deferred deletion, which is
        // why `active` can still walk its children here.
        QCOMPARE(active(), 0);
        // Deferred deletions wait for an event loop that this function does not return to; sending
        // them by hand carries them out now. `active` must not be called after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(widget.isNull());
    }

    void window()
    {
        QWidget *window = form().widget();
        QCOMPARE(window->size(), QSize(577, 421));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window, the
        // fixed border of the definition put into Qt's terms.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // The window's type occupies several bits that other types share, so it is masked out and
        // compared whole; testing it with & alone would also accept a dialog.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        // Both ends of the range are asked for, so an icon file of which just one picture could be
        // read fails.
        QVERIFY(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(128, 128)));
        QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void stackingOrder_data()
    {
        // The rows are pairs that overlap on the window or whose order the design fixes. The three
        // outlines must lie over their fills, or a fill would hide the border as it grows; the
        // button covers the foot of the hint.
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
        // The order is a matter of the children's list, so the window need not be shown.
        QVERIFY(liesInFront(widgetNamed(form(), front), widgetNamed(form(), back)));
    }

    void outlineBorderShowsOverAFullFill()
    {
        showStill();
        // 2400 twips are the 160 pixels of the outline, so fill and outline cover the same
        // rectangle and the border has nothing but the fill beneath it.
        form().Label3.setWidth(2400);
        form().Label3.setVisible(true);
        form().Label4.setVisible(true);
        // Taken from the panel, so that fill and outline are drawn together in their order; a grab
        // of the outline alone would leave its sibling out.
        const QImage image = form().Label4.widget()->parentWidget()->grab().toImage();
        const QRect outline = form().Label4.widget()->geometry();
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        // On the left border line at half height, where the outline has to win over the fill.
        const QColor border = image.pixelColor(outline.left(), outline.center().y());
        QVERIFY2(border != highlight, "the fill hides the outline's border");
        // Three pixels in from the lower left corner: past the border and away from the centred
        // "100%", so just the fill can be there. It has to show through, which proves that the
        // outline paints no background of its own.
        QCOMPARE(image.pixelColor(outline.left() + 3, outline.bottom() - 3), highlight);
    }

    // Read from what is drawn: where each text's pixels start and end inside its box.
    // (The hint fills its box from edge to edge: where it stands cannot be told.)
    void textsStandWhereTheirAlignmentPutsThem_data()
    {
        // The alignment travels as an int, and the test turns it back into the enumeration.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("alignment");
        QTest::newRow("title centred") << "Label1" << int(Alignment::Centre);
        QTest::newRow("credits right") << "Label2" << int(Alignment::Right);
        QTest::newRow("fill centred") << "Label3" << int(Alignment::Centre);
        for (const char *box : {"Text1", "Text2", "Text3"})
            QTest::newRow(box) << box << int(Alignment::Centre);
    }
    void textsStandWhereTheirAlignmentPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(int, alignment);
        showStill();
        // The fill is hidden by design and has no pixels to measure until it is shown. Its outline
        // comes with it, so the caption is measured as it appears in use, under the border.
        for (Label *hidden : {&form().Label3, &form().Label4})
            hidden->setVisible(true);
        form().Text3.setVisible(true);
        QWidget *widget = widgetNamed(form(), name);
        // The whole window is grabbed, hence the mapping of the control's corner into the window's
        // coordinates just below; the ink is then looked for in that part of the image.
        const QImage image = form().widget()->grab().toImage();
        // Inside the box, clear of any border line.
        const QRect area = QRect(widget->mapTo(form().widget(), QPoint()), widget->size())
                               .adjusted(1, 3, -1, -3)
                               .intersected(image.rect());
        const Ink ink = inkIn(image, area);
        // Without ink there would be no margins to speak of; an unshown or empty control is caught
        // here.
        QVERIFY(!ink.isEmpty());
        const Margins margins = marginsOf(ink, area);
        // The right-aligned credits must end within 4 pixels of the right edge and leave more than
        // 20 free before them. The second condition matters: a text that filled its box would
        // touch the right edge whatever its alignment.
        if (Alignment(alignment) == Alignment::Centre)
            QVERIFY2(margins.centred(), qPrintable(margins.text()));
        else
            QVERIFY2(margins.after <= 4 && margins.before > 20, qPrintable(margins.text()));
    }

    // The button lies in front of the hint's foot: it may hide the descenders, not the letters.
    void theHintSitsAboveTheButton()
    {
        showStill();
        form().Label9.setVisible(true);
        QWidget *hint = form().Label9.widget();
        QWidget *button = form().Command1.widget();
        // The hint is grabbed by itself, without the button that covers part of it, so the ink is
        // that of the whole text. Its rows count from the top of the hint.
        const Ink ink = inkIn(hint->grab().toImage(), hint->rect());
        QVERIFY(!ink.isEmpty());
        const int uncovered = button->y() - hint->y(); // rows of the hint above the button
        const int height = ink.bottom - ink.top + 1;
        // At least three quarters of the ink's height must lie above the button, written with
        // whole numbers to avoid a division. The button starts at row 288 - 272 = 16 of the hint.
        // Ink 15 rows high from row 3 passes, 13 * 4 = 52 against 45; ink 17 rows high from row 4
        // fails, 48 against 51.
        QVERIFY2((uncovered - ink.top) * 4 >= height * 3,
                 qPrintable(QStringLiteral("ink from row %1 to %2, the button from row %3")
                                .arg(ink.top)
                                .arg(ink.bottom)
                                .arg(uncovered)));
    }

    // What is drawn, wherever the design paints white: the window, the frames, the trait
    // boxes and the button.
    void whiteWhereTheDesignIsWhite()
    {
        // Everything below is read from one image of the window, so the focus has to be moved
        // before the grab.
        showStill();
        form().Text1.widget()->setFocus(); // the focused button is tinted
        const QImage image = form().widget()->grab().toImage();
        // Takes a point in the widget's own coordinates, whatever panel it is nested in, and
        // returns the colour drawn there.
        const auto at = [&](QWidget *widget, QPoint point) {
            return image.pixelColor(widget->mapTo(form().widget(), point));
        };
        // Four rows above the bottom edge, inside the border and below what the frames contain: in
        // Frame1 that is row 333 with the panels ending at 329, in Frame4 row 317 with the button
        // ending at 313. A control moved further down could cover the point.
        const auto bottomMiddle = [](QWidget *widget) {
            return QPoint(widget->width() / 2, widget->height() - 4);
        };
        // The lower left corner of the window, under Frame1, which ends at row 401, and left of
        // the credits, which start at column 320.
        QCOMPARE(image.pixelColor(3, image.height() - 3), QColor(Qt::white));
        for (const char *frame : {"Frame1", "Frame2", "Frame3", "Frame4"}) {
            QWidget *widget = widgetNamed(form(), QString::fromLatin1(frame));
            QVERIFY2(at(widget, bottomMiddle(widget)) == QColor(Qt::white), frame);
        }
        for (int index = 0; index < TraitCount; ++index) {
            const QString name = QStringLiteral("Check1(%1)").arg(index);
            QWidget *widget = widgetNamed(form(), name);
            // A trait box has no spot sure to be free of text or tick mark, so its pixels are
            // counted instead of one being looked at.
            int white = 0;
            for (int y = 0; y < widget->height(); ++y) {
                for (int x = 0; x < widget->width(); ++x) {
                    const QColor colour = at(widget, QPoint(x, y));
                    // Adds 1 for a pixel that is white or nearly so; the margin of 10 in each
                    // channel lets slight shading pass.
                    white += colour.red() >= 245 && colour.green() >= 245 && colour.blue() >= 245;
                }
            }
            // More than half must be white, the caption and the square taking the rest. Of 161 *
            // 17 = 2737 pixels that asks for 1369.
            QVERIFY2(white * 2 > widget->width() * widget->height(), qPrintable(name));
        }
        // The style shades a button, so its white shows as lighter than the style's own colour.
        auto *button = qobject_cast<QPushButton *>(form().Command1.widget());
        // A reference button with the same text, font and size, so that both have the same amount
        // of ink and the difference in mean lightness comes from the background. It can be grabbed
        // without being shown.
        QPushButton plain(button->text());
        plain.setFont(button->font());
        plain.resize(button->size());
        const QRect area(button->mapTo(form().widget(), QPoint()), button->size());
        const double shown = meanLightness(image, area);
        const double usual = meanLightness(plain.grab().toImage(), plain.rect());
        // The mean has to exceed the usual one by more than 3 of 255 steps, so a tiny difference
        // in drawing does not pass for a white button.
        QVERIFY2(shown > usual + 3,
                 qPrintable(QStringLiteral("%1 against %2").arg(shown).arg(usual)));
    }

    void focusStartsOnTheButtonAndTabFollowsTheIndexes()
    {
        showStill();
        // The order of the tab indexes: 7 and 8 for the names, 10 to 29 for the traits, and then
        // round to 6, the button. The thinking box has 9 but is hidden, so Tab passes over it.
        QStringList expected{u"Text1"_s, u"Text2"_s};
        for (int i = 0; i < TraitCount; ++i)
            expected << QStringLiteral("Check1(%1)").arg(i);
        expected << u"Command1"_s;
        // Indexes 0 to 5 belong to labels and frames, which take no focus, so the button with 6 is
        // the first that can have it.
        QCOMPARE(QApplication::focusWidget()->objectName(), u"Command1"_s);
        QStringList visited;
        // As many presses as there are stops, so the last one must be back on the button: a full
        // circle without a detour. The widget with the focus is asked for anew before each press,
        // since the press before has moved it.
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);

        // Once shown, the box has to enter the circle at its own index, between the woman's name
        // and the first trait: three presses from the button reach it, the fourth Check1(0).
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
        // The focus policy is a fixed property, so the window need not be shown. A label that took
        // the focus would add a stop to the tab order checked above.
        for (QWidget *widget : form().widget()->findChildren<QWidget *>()) {
            if (qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget))
                QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
    }

    void spaceAndEnterPressTheFocusedButton_data()
    {
        // The main Enter and the one on the keypad are two different keys to Qt and need a row
        // each.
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
        // Counts the button's own signal apart from the message that follows, so a key that
        // pressed it twice would be noticed.
        QSignalSpy clicks(button, &QPushButton::clicked);
        // Has to exist before the key is sent: the press opens a modal box, which needs someone to
        // answer it.
        MessageCatcher messages;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_COMPARE(clicks.size(), 1);
        // The design names are still in the boxes, so the press asks for them.
        QTRY_COMPARE(messages.texts(), QStringList{u"Введите пожалуйста Ваши имена)"_s});
    }

    void nameBoxesTakeElevenCharacters_data()
    {
        // `typed` holds one entry for each key event, so a row can tell letters typed singly from
        // a longer text arriving at once.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("result");
        // The design text has 7 characters; a to d fill the box to 11 and e is refused.
        QTest::newRow("twelfth refused") << "Его имя" << QStringList{"a", "b", "c", "d", "e"}
                                         << "Его имяabcd";
        // The limit counts characters as a reader sees them, not UTF-16 units. This emoji takes
        // two units and an accented letter in the rows below is a letter plus a combining mark,
        // yet eleven of either fit, which is 22 units. Qt's own maximum length counts units and
        // would stop too early.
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
        // After ten digits there is room for one character more. The first emoji goes in whole and
        // the second not at all; a cut by units would leave half of a surrogate pair.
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
        for (QLineEdit *edit : nameBoxes()) {
            edit->setText(start);
            edit->setFocus();
            // Puts the cursor behind the text with nothing selected, so that typing adds to it
            // instead of replacing it.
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
        // Nine letters, the blank and one letter more make eleven.
        QCOMPARE(edit->text(), u"Александр С"_s);
        // Read through the control as well as from the widget, because handlers take the name from
        // there and must get the cut text.
        QCOMPARE(form().Text1.Text(), u"Александр С"_s);
    }

    void pastedTextStaysOnOneLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // Both rules at once: the tab turns into a blank and the text ends at the line feed,
        // giving "Аня и".
        QTest::newRow("tab blank, stops at line feed") << "" << 0 << u"Аня\tи\nБоря"_s << u"Аня и"_s;
        QTest::newRow("carriage return and line feed") << "" << 0 << u"Аня\r\nБоря"_s << u"Аня"_s;
        QTest::newRow("carriage return alone") << "" << 0 << u"Аня\rБоря"_s << u"Аня"_s;
        // Nothing stands before the break, so nothing is inserted; the text after it must not be
        // taken in its place.
        QTest::newRow("line break first: nothing") << "" << 0 << u"\nБоря"_s << "";
        // Each control character becomes one blank and is not dropped. A \x escape reads on for as
        // long as hexadecimal digits follow; the Cyrillic letters after these two end it, where a
        // Latin a to f would be swallowed.
        QTest::newRow("control characters blank")
            << "" << 0 << u"А\x01н\x7fя\u0085!"_s << u"А н я !"_s;
        // The Unicode line and paragraph separators turn into blanks and do not end the text,
        // unlike a line feed or carriage return.
        QTest::newRow("unicode separators blank")
            << "" << 0 << u"Аня\u2028Боря\u2029"_s << u"Аня Боря "_s;
        // The line break lies behind the eleventh character, so here the limit decides what is
        // kept.
        QTest::newRow("limit after the cut")
            << "" << 0 << u"Константинопольский\nБоря"_s << u"Константино"_s;
        // What is cut off is the rest of the pasted text, not the rest of the box: "Боря" behind
        // the cursor stays.
        QTest::newRow("mid-text paste keeps the tail")
            << u"АняБоря"_s << 3 << u"и\nвсё"_s << u"АняиБоря"_s;
        // The joiner inside the family emoji and the direction mark at the end are invisible but
        // are format characters, not control characters. A cleaning that blanked them too would
        // break the emoji into three.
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
        for (QLineEdit *edit : nameBoxes()) {
            // The two routes are separate entries into the box and have to be cleaned alike, hence
            // both for each box and each row.
            for (bool shortcut : {false, true}) {
                edit->setText(before);
                edit->setFocus();
                edit->setCursorPosition(cursor);
                if (shortcut)
                    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                else
                    pasteFromMenu(edit);
                QCOMPARE(edit->text(), after);
            }
        }
        QCOMPARE(form().Text1.Text(), after);
    }

    // What a name box holds after one edit, and where the cursor and the selection are then.
    // The box starts with `before`, the cursor at `from` and `length` characters selected from
    // there; the edit is typed text, a paste, a key, and then perhaps undone.
    void editingANameBox_data()
    {
        // Each row uses one of typed, pasted and key and leaves the others empty or 0. The last
        // three columns describe the box afterwards. Positions count from 0 and lie between
        // characters: cursor 2 in "Вася" stands before the second half.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("typed");   // typed in one key event
        QTest::addColumn<QString>("pasted");  // pasted with Ctrl+V
        QTest::addColumn<int>("key");         // then pressed, or 0
        QTest::addColumn<bool>("undone");     // then Ctrl+Z
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("selected");
        // Exactly the limit of eleven characters, so nothing more fits unless something is
        // replaced.
        const QString full = u"0123456789a"_s;
        const int none = 0;
        QTest::newRow("type in the middle") << "Вася" << 2 << 0 << "н" << "" << none << false << "Ванся" << 3 << "";
        QTest::newRow("type at the start") << "Вася" << 0 << 0 << "А" << "" << none << false << "АВася" << 1 << "";
        QTest::newRow("type at the end") << "Вася" << 4 << 0 << "н" << "" << none << false << "Васян" << 5 << "";
        QTest::newRow("type over a selection") << "Вася" << 1 << 2 << "о" << "" << none << false << "Воя" << 2 << "";
        // A refused character leaves the cursor where it was, at 5, and pushes nothing out at the
        // end.
        QTest::newRow("type in the middle of a full box") << full << 5 << 0 << "x" << "" << none << false << full << 5 << "";
        QTest::newRow("type two at the end of a nearly full box") << "0123456789" << 10 << 0 << "xy" << "" << none << false << "0123456789x" << 11 << "";
        // The selected "23" goes first, which leaves 9 characters and room for both new ones. A
        // limit applied before the removal would refuse them.
        QTest::newRow("type over a selection in a full box") << full << 2 << 2 << "xy" << "" << none << false << "01xy456789a" << 4 << "";
        QTest::newRow("paste one line in the middle") << "Вася" << 2 << 0 << "" << "ни" << none << false << "Ванися" << 4 << "";
        QTest::newRow("paste one line at the start") << "Вася" << 0 << 0 << "" << "Ну " << none << false << "Ну Вася" << 3 << "";
        QTest::newRow("paste over all") << "Вася" << 0 << 4 << "" << "Маша" << none << false << "Маша" << 4 << "";
        // Ten characters leave room for one, so of "abc" just the a goes in and the cursor stops
        // right behind it, at 6. The tail is not shortened to make room.
        QTest::newRow("paste past the limit in the middle") << "0123456789" << 5 << 0 << "" << "abc" << none << false << "01234a56789" << 6 << "";
        QTest::newRow("paste lines in the middle") << "АняБоря" << 3 << 0 << "" << "и\nвсё" << none << false << "АняиБоря" << 4 << "";
        QTest::newRow("paste lines at the start") << "Боря" << 0 << 0 << "" << "Аня\r\nи" << none << false << "АняБоря" << 3 << "";
        // The text is cut at the line break and then replaces "ас": "В" + "ик" + "я", with the
        // cursor at 1 + 2 = 3.
        QTest::newRow("paste lines over a selection") << "Вася" << 1 << 2 << "" << "ик\nи" << none << false << "Викя" << 3 << "";
        QTest::newRow("delete in the middle") << "Вася" << 1 << 0 << "" << "" << int(Qt::Key_Delete) << false << "Вся" << 1 << "";
        QTest::newRow("delete at the end") << "Вася" << 4 << 0 << "" << "" << int(Qt::Key_Delete) << false << "Вася" << 4 << "";
        QTest::newRow("backspace in the middle") << "Вася" << 2 << 0 << "" << "" << int(Qt::Key_Backspace) << false << "Вся" << 1 << "";
        QTest::newRow("backspace at the start") << "Вася" << 0 << 0 << "" << "" << int(Qt::Key_Backspace) << false << "Вася" << 0 << "";
        QTest::newRow("backspace over a selection") << "Вася" << 1 << 2 << "" << "" << int(Qt::Key_Backspace) << false << "Вя" << 1 << "";
        QTest::newRow("undo a typed letter") << "Вася" << 2 << 0 << "н" << "" << none << true << "Вася" << 2 << "";
        // Undo brings back the selection with the text: "ас" is marked again and the cursor is at
        // its end, 3.
        QTest::newRow("undo typing over a selection") << "Вася" << 1 << 2 << "о" << "" << none << true << "Вася" << 3 << "ас";
        // Cleaning the pasted text must not show as a step of its own: one Ctrl+Z leads straight
        // back to the text before the paste.
        QTest::newRow("undo a paste of lines") << "АняБоря" << 3 << 0 << "" << "и\nвсё" << none << true << "АняБоря" << 3 << "";
        QTest::newRow("undo a paste cut at the limit") << "0123456789" << 5 << 0 << "" << "abc" << none << true << "0123456789" << 5 << "";
        QTest::newRow("undo a deletion") << "Вася" << 1 << 2 << "" << "" << int(Qt::Key_Delete) << true << "Вася" << 3 << "ас";
    }
    void editingANameBox()
    {
        QFETCH(QString, before);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(int, key);
        QFETCH(bool, undone);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, selected);
        showStill();
        for (QLineEdit *edit : nameBoxes()) {
            // setText() empties the undo history of a QLineEdit, so an undo below can go back to
            // `before` at most and not into what the previous box or row did.
            edit->setText(before);
            edit->setFocus();
            // With a length of 0 this just places the cursor at `from`; otherwise it marks the
            // text and the cursor ends up at from + length.
            edit->setSelection(from, length);
            if (!typed.isEmpty())
                typeText(edit, typed);
            if (!pasted.isEmpty()) {
                QApplication::clipboard()->setText(pasted);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            }
            // 0 stands for no key; none of the key codes used in the rows is 0.
            if (key)
                QTest::keyClick(edit, Qt::Key(key));
            if (undone)
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            // Text, cursor and selection are compared separately, since an edit can get the text
            // right and still leave the cursor at the end of the box.
            QCOMPARE(edit->text(), after);
            QCOMPARE(edit->cursorPosition(), cursor);
            QCOMPARE(edit->selectedText(), selected);
        }
    }

    // Every way text comes into a name box keeps it to one line and the limit, and leaves an
    // edit that Ctrl+Z undoes. The text goes in after what the box holds.
    void everyWayInKeepsOneLineAndUndoes_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // Six ways by five texts give thirty rows, and each row goes through both name boxes.
        const std::pair<Way, const char *> ways[] = {
            {Way::Typed, "typed"}, {Way::Committed, "committed by an input method"},
            {Way::Dropped, "dropped"}, {Way::PastedWithKeys, "pasted with Ctrl+V"},
            {Way::PastedFromMenu, "pasted from the menu"},
            {Way::ScreenReader, "written by a screen reader"},
        };
        for (const auto &[way, how] : ways) {
            // Returns the new row by reference so that the caller can go on filling it with <<.
            // The name joins the way and the text, which tells the thirty rows apart in a report.
            const auto row = [how](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(u"%1, %2"_s.arg(QLatin1String(how), QLatin1String(what))));
            };
            row("a line") << way << u"Вас"_s << u"я"_s << u"Вася"_s;
            row("a line break in the middle") << way << u"Аня"_s << u"и\nвсё"_s << u"Аняи"_s;
            row("a tab") << way << u"Аня"_s << u" и\tБоря"_s << u"Аня и Боря"_s;
            row("cut at the limit") << way << u"0123456789"_s << u"abc"_s << u"0123456789a"_s;
            // Nothing goes in, so `before` and `after` are the same, and the Ctrl+Z that follows
            // must not take anything away either.
            row("refused at the limit") << way << u"0123456789a"_s << u"b"_s << u"0123456789a"_s;
        }
    }
    void everyWayInKeepsOneLineAndUndoes()
    {
        QFETCH(Way, way);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, after);
        showStill();
        for (QLineEdit *edit : nameBoxes()) {
            edit->setText(before);
            edit->setFocus();
            // Set for each way, though just the two pastes read it. The others get the text handed
            // to them directly.
            QApplication::clipboard()->setText(text);
            switch (way) {
            case Way::Typed: typeText(edit, text); break;
            case Way::Committed: commitText(edit, text); break;
            case Way::Dropped: dropText(edit, text); break;
            case Way::PastedWithKeys: QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); break;
            case Way::PastedFromMenu: pasteFromMenu(edit); break;
            case Way::ScreenReader:
                // An accessibility client names the position itself, independent of the cursor.
                // The size of `before` puts the text at the end, where the other ways find the
                // cursor after setText().
                QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(
                    int(before.size()), text);
                break;
            }
            QCOMPARE(edit->text(), after);
            // One undo must suffice, also where the text was cut or its tab replaced on the way
            // in. For the refused text there is nothing to undo and the box stays as it is.
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(edit->text(), before);
        }
    }

    // Typing, then a paste of a text that needs no cleaning: Ctrl+Z takes the paste back
    // alone, and a second one the typing.
    void pasteAfterTypingIsAnUndoStepOfItsOwn()
    {
        showStill();
        // Short and without breaks, so it passes unchanged and fits: two typed letters and two
        // pasted ones. Such a paste could easily run together with the typing before it into one
        // step.
        QApplication::clipboard()->setText(u"ся"_s);
        for (QLineEdit *edit : nameBoxes()) {
            for (bool shortcut : {false, true}) {
                edit->setText(QString());
                edit->setFocus();
                typeText(edit, u"В"_s);
                // The two letters are typed in separate events but belong to one step, as the
                // second undo below shows by emptying the box.
                typeText(edit, u"а"_s);
                if (shortcut)
                    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                else
                    pasteFromMenu(edit);
                QCOMPARE(edit->text(), u"Вася"_s);
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
                // Still holding "Ва" proves that the paste was taken back alone. An undo that
                // joined both would have emptied the box.
                QCOMPARE(edit->text(), u"Ва"_s);
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(edit->text(), QString());
            }
        }
    }

    // A phone's keyboard corrects the word before the cursor by committing its own in place.
    void correctionOfAPhonesKeyboardKeepsOneLine_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("after");
        // "Ну " stays and the rest follows the usual rules. The break cuts the first text to
        // "Василий", ten characters in total; the second may fill the 8 places left by the 3 kept
        // characters, which gives "Констант".
        QTest::newRow("a line break") << u"Василий\nПетрович"_s << u"Ну Василий"_s;
        QTest::newRow("past the limit") << u"Константинопольский"_s << u"Ну Констант"_s;
    }
    void correctionOfAPhonesKeyboardKeepsOneLine()
    {
        QFETCH(QString, committed);
        QFETCH(QString, after);
        showStill();
        auto *edit = form().widget()->findChild<QLineEdit *>(u"Text1"_s);
        edit->setText(u"Ну Вася"_s);
        edit->setFocus();
        // The 4 is the length of "Вася", the word in front of the cursor that the committed text
        // replaces. Its place has to count as free when the limit is applied.
        commitText(edit, committed, 4);
        QCOMPARE(edit->text(), after);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        // Taking out the old word and putting in the new one form a single step: one undo restores
        // the word and does not stop at "Ну ".
        QCOMPARE(edit->text(), u"Ну Вася"_s);
    }

    void typedControlCharacterIsABlank()
    {
        showStill();
        auto *edit = form().widget()->findChild<QLineEdit *>(u"Text2"_s);
        edit->clear();
        edit->setFocus();
        // An input method may commit several characters in one key event.
        typeText(edit, u"Аня\tБоря"_s);
        // The tab arrives as text inside a key event and has to become a blank there, just as it
        // does in a paste.
        QCOMPARE(form().Text2.Text(), u"Аня Боря"_s);
    }

    void thinkingBoxTakesTheFocusButNoTyping()
    {
        showStill();
        form().Text3.setVisible(true);
        auto *edit = form().widget()->findChild<QLineEdit *>(u"Text3"_s);
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), edit);
        // The box has the focus, so the keys really reach it; that the design text survives is due
        // to its being read-only. Backspace is tried separately, as it removes text instead of
        // adding it.
        QTest::keyClicks(edit, u"abc"_s);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Nor does a screen reader write into it.
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(0, u"abc"_s);
        QCOMPARE(form().Text3.Text(), u"думаю"_s);
    }

    void realizedFontSizes_data()
    {
        // A size in points is rounded to whole pixels and read back from those, so it moves in
        // steps of 0.75. 25 points are 33.3 pixels, drawn as 33 and read back as 24.75; 32 are
        // 42.7, drawn as 43 and read back as 32.25; 33 are exactly 44 and come back unchanged.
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
        // Asks for the size of the font really used, not the one requested. The sizes read back
        // are multiples of 0.75, so the product is a whole number and the cast cuts nothing off:
        // 24.75 * 96 / 72 = 33.
        QCOMPARE(QFontInfo(form().Label1.widget()->font()).pixelSize(),
                 int(readBack * 96 / 72));
    }

    // The face as shown: the design's face, or the face installed in its place.
    void designFontSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("face"); // empty: the application's font
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        // The pixel sizes below follow from the points in the design at 96 dots to the inch: 27.75
        // gives 37, 9.75 gives 13, 9 gives 12 and 8.25 gives 11.
        const QString casual = u"Comic Sans MS"_s;
        QTest::newRow("title") << "Label1" << casual << 37 << true;
        for (const char *box : {"Text1", "Text2", "Text3"})
            QTest::newRow(box) << box << casual << 13 << true;
        for (const char *fill : {"Label3", "Label6", "Label8"})
            QTest::newRow(fill) << fill << casual << 13 << true;
        QTest::newRow("hint") << "Label9" << casual << 12 << true;
        QTest::newRow("button") << "Command1" << casual << 12 << false;
        QTest::newRow("credits") << "Label2" << u"Arial Narrow"_s << 11 << false;
        // Controls without a font in the design take the application's. With an empty face the
        // test does not look at the 0 and false in the last two columns.
        const QStringList plain = {u"Frame1"_s, u"Frame2"_s, u"Frame3"_s, u"Frame4"_s,
                                   u"Label4"_s, u"Label5"_s, u"Label7"_s, u"Check1(0)"_s,
                                   u"Check1(6)"_s, u"Check1(19)"_s};
        for (const QString &name : plain)
            QTest::newRow(qPrintable(name)) << name << QString() << 0 << false;
    }
    void designFontSizes()
    {
        QFETCH(QString, name);
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        const QFont font = widgetNamed(form(), name)->font();
        // `font` is what was asked for and `shown` what the system found for it. The face is
        // checked on the second, because asking for a face that is missing still succeeds.
        const QFontInfo shown(font);
        if (face.isEmpty()) {
            const QFontInfo application(QApplication::font());
            QCOMPARE(shown.family(), application.family());
            QCOMPARE(shown.pixelSize(), application.pixelSize());
            QCOMPARE(shown.bold(), application.bold());
        } else {
            // The substitutes registered for the face count as right, so the test passes both
            // where the design's fonts are installed and where others stand in for them.
            const QStringList faces = QStringList{face} + QFont::substitutes(face);
            QVERIFY2(faces.contains(shown.family(), Qt::CaseInsensitive),
                     qPrintable(shown.family()));
            QCOMPARE(font.pixelSize(), pixels);
            QCOMPARE(font.bold(), bold);
        }
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }

    void everyTextHasItsGlyphsInTheRealizedFont()
    {
        for (QWidget *widget : form().widget()->findChildren<QWidget *>()) {
            // A raw font is one physical face without the fallback that ordinary text drawing has.
            // A missing glyph would otherwise be borrowed from another font and go unnoticed here,
            // though it would look out of place on the window.
            const QRawFont raw = QRawFont::fromFont(widget->font());
            QVERIFY(raw.isValid());
            for (const QString &text : Form1Texts) {
                // Goes through whole code points, since a character outside the basic plane takes
                // two units in a QString and neither half would be found in a font.
                for (const char32_t c : text.toUcs4()) {
                    QVERIFY2(raw.supportsCharacter(c),
                             qPrintable(u"%1 lacks U+%2 in %3"_s.arg(widget->objectName())
                                            .arg(uint(c), 4, 16, QChar(u'0'))
                                            .arg(raw.familyName())));
                }
            }
        }
    }

    // The names show in the boxes, in the title at tick 40 and in the result message, which
    // is set in the program's default face.
    void aTypedNameIsDrawnWholeWhereverItShows_data()
    {
        QTest::addColumn<QString>("name");
        // The title counts among them because it shows the names as well, in its own larger font.
        // An empty name in the last row selects the application's font.
        QTest::newRow("his name box") << u"Text1"_s;
        QTest::newRow("her name box") << u"Text2"_s;
        QTest::newRow("the title") << u"Label1"_s;
        QTest::newRow("the result message") << QString();
    }

    void aTypedNameIsDrawnWholeWhereverItShows()
    {
        QFETCH(QString, name);
        const QRawFont raw = QRawFont::fromFont(name.isEmpty() ? QApplication::font()
                                                               : widgetNamed(form(), name)->font());
        // Collects what is missing instead of stopping at the first, so that one run names all the
        // characters a font lacks.
        QString missing;
        for (const char32_t c : NameCharacters.toUcs4()) {
            if (!raw.supportsCharacter(c))
                missing += QString::fromUcs4(&c, 1);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(u"%1 lacks %2"_s.arg(raw.familyName(), missing)));
    }

    void designFacesAreCasualAndNarrowWhereTheOriginalsAreMissing()
    {
        // Asks for the family really found. Where a substitute is missing too, the system would
        // fall back on some plain font, and neither list would contain it.
        const QString title = QFontInfo(form().Label1.widget()->font()).family();
        const QString credits = QFontInfo(form().Label2.widget()->font()).family();
        const QStringList casual = {u"Comic Sans MS"_s, u"Andika"_s, u"Paroskop Casual"_s};
        const QStringList narrow = {u"Arial Narrow"_s, u"Liberation Sans Narrow"_s,
                                    u"Paroskop Narrow"_s};
        QVERIFY2(casual.contains(title), qPrintable(title));
        QVERIFY2(narrow.contains(credits), qPrintable(credits));
    }

    void screenReadersFindEveryControlWithItsText()
    {
        showStill();
        // The second bar stays hidden, which is why "Полоса 2" is not among the names looked for
        // below.
        for (Label *bar : {&form().Label3, &form().Label4, &form().Label7})
            bar->setVisible(true);
        QStringList names; // of what a user can see
        // The lambda calls itself for the children, which it can do through a named std::function
        // and not as a plain auto variable. Name and value are both collected because controls
        // differ in where their text is found: a label has it as its name, a box what it holds as
        // its value.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            // An invisible node adds no names, but the walk goes on to its children, each judged
            // by its own state.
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
        // The panel's title must occur for the panel alone. If the pictures and outlines inside
        // borrowed it for want of a text, it would be counted several times.
        QCOMPARE(names.count(u"Скрещиваем хД"_s), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(form().widget())->role(),
                 QAccessible::Window);
    }

    void screenReadersCallTheWindowByTheProgramsNameAndHearTheHintAsANotification()
    {
        showStill();
        // The window's title changes as the program runs and is no name to call it by. Without a
        // name of its own the window would be announced by whatever the title says at the moment.
        form().setCaption(u"^_^ ^_^ "_s);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form().widget());
        QCOMPARE(window->text(QAccessible::Name), u"Пароскоп"_s);
        QCOMPARE(form().widget()->windowTitle(), u"^_^ ^_^ "_s);
        // The hint is still hidden here; its role and name can be asked for all the same.
        QAccessibleInterface *hint =
            QAccessible::queryAccessibleInterface(form().Label9.widget());
        // The role sets the hint apart from the other labels, such as the credits compared below:
        // it tells a screen reader that the text is news and not fixed lettering.
        QCOMPARE(hint->role(), QAccessible::Notification);
        QCOMPARE(hint->text(QAccessible::Name), u"Нажми ещё раз кнопку =)"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(form().Label2.widget())->role(),
                 QAccessible::StaticText);
    }

    // Orca reads a box's text only up to the end of its last attribute run: walked as a screen
    // reader walks them, the runs cover the whole text, as designed or typed, and so does the
    // selection that Tab leaves and Orca reads.
    void screenReadersReadEachTextWhole_data()
    {
        // `typed` and `text` are separate because the first two rows type nothing and still expect
        // a text, the one the design put in.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed"); // into the emptied box; none: the design text
        QTest::addColumn<QString>("text");
        QTest::newRow("his design text") << "Text1" << "" << "Его имя";
        QTest::newRow("her design text") << "Text2" << "" << "Её имя";
        QTest::newRow("a typed name") << "Text1" << "Vasya" << "Vasya";
        QTest::newRow("one letter") << "Text2" << "Я" << "Я";
        QTest::newRow("a full box") << "Text2" << "Александр С" << "Александр С";
        QTest::newRow("joined emoji and marks")
            << "Text1" << u"👨\u200D👩\u200D👧 е\u0301"_s << u"👨\u200D👩\u200D👧 е\u0301"_s;
    }
    void screenReadersReadEachTextWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        showStill();
        auto *edit = form().widget()->findChild<QLineEdit *>(name);
        // An empty box is not typed into; it keeps its design text, and the checks below run on
        // that.
        if (!typed.isEmpty()) {
            edit->clear();
            edit->setFocus();
            typeText(edit, typed);
        }
        edit->selectAll();
        QAccessibleTextInterface *reading = QAccessible::queryAccessibleInterface(edit)->textInterface();
        QVERIFY(reading);
        // Offsets in the accessibility interface are UTF-16 units, as is size(). The row with the
        // family emoji has 11 of them for far fewer visible characters.
        const int count = int(text.size());
        QCOMPARE(reading->characterCount(), count);
        QCOMPARE(reading->text(0, count), text);
        int start = -1, end = -1;
        // Both numbers are written by the call; -1 makes sure that a call leaving them alone is
        // not taken for a selection.
        reading->selection(0, &start, &end);
        QCOMPARE(reading->text(start, end), text);
        // Steps from run to run: the end of one is the offset of the next. "Vasya" with a single
        // run gives 0 to 5 and is done. The check inside also keeps the loop finite, as a run
        // ending at or before its own offset would be asked for again and again.
        for (int offset = 0; offset < count; offset = end) {
            reading->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && end > offset,
                     qPrintable(u"the run at %1 is %2 to %3"_s.arg(offset).arg(start).arg(end)));
        }
        // The last run must end exactly with the text, neither before nor beyond it.
        QCOMPARE(end, count);
    }

    // Everything a screen reader is told about the window, at the start and once the show has
    // revealed all: the picture's subject, the outlines' numbers, the boxes' own names beside
    // what they hold, and nothing of a panel lent to what lies in it.
    void accessibleTreeAtTheStart()
    {
        showStill();
        // Two blanks of indentation stand for one level. Siblings come in the order of the
        // children's list, back to front, so Frame4 starts with its fills and ends with the button
        // and the thinking box. A control that is hidden contributes its role and the word
        // invisible, no name.
        compareAccessibleTree(form().widget(), QStringList{
            u"Form1 Window name=\"Пароскоп\""_s,
            u"  Label1 StaticText name=\"Пароскоп :ь\" readOnly"_s,
            u"  Label2 StaticText name=\"[VX™] Brisko / Vantuk / Glimar\" readOnly"_s,
            u"  Frame1 Grouping name=\"\""_s,
            u"    Frame2 Grouping name=\"Мужик\""_s,
            u"      Image1 Graphic name=\"Мужской знак\" readOnly"_s,
            u"      Text1 EditableText name=\"Его имя\" value=\"Его имя\" focusable editable selectableText"_s
        } + traitLines(0, {}) + QStringList{
            u"    Frame3 Grouping name=\"Женщина\""_s,
            u"      Image2 Graphic name=\"Женский знак\" readOnly"_s,
            u"      Text2 EditableText name=\"Её имя\" value=\"Её имя\" focusable editable selectableText"_s
        } + traitLines(10, {}) + QStringList{
            u"    Frame4 Grouping name=\"Скрещиваем хД\""_s,
            u"      Label8 StaticText invisible"_s,
            u"      Label6 StaticText invisible"_s,
            u"      Label3 StaticText invisible"_s,
            u"      Image3 Graphic name=\"Мужской и женский знак\" readOnly"_s,
            u"      Label4 StaticText invisible"_s,
            u"      Label5 StaticText invisible"_s,
            u"      Label7 StaticText invisible"_s,
            u"      Label9 Notification invisible"_s,
            u"      Command1 Button name=\"Продолжаем, да )\" focusable focused default"_s,
            u"      Text3 EditableText invisible"_s
        });
    }

    void accessibleTreeAtTheHint()
    {
        showStill();
        form().Text1.setText(u"Вася"_s);
        form().Text2.setText(u"Маша"_s);
        // One list for both panels; traitLines() picks out the indexes that belong to each. The
        // boxes are ticked on the widgets, as a user's click would leave them.
        const QList<int> ticked{0, 3, 6, 11, 15, 18, 19};
        for (int index : ticked)
            form().widget()->findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(index))
                ->setChecked(true);
        // The timers are stopped, so the show is driven by hand, tick after tick, and stands still
        // at the first tick that reveals the hint. The loop has no other end than that.
        while (!form().Label9.Visible())
            thinkingTick(form());
        // Sets a known caption, so that the expected line does not depend on which one the ticks
        // have left in the title.
        form().Label1.setCaption(u"Давай быстрее)"_s);
        // A box keeps the name it had in the design while its value changes: "Его имя" now holds
        // "Вася", and "думаю" has grown to "думаю...))". The three fills are shown at 100%, and
        // the outlines, which have no text, are told apart by their numbers.
        compareAccessibleTree(form().widget(), QStringList{
            u"Form1 Window name=\"Пароскоп\""_s,
            u"  Label1 StaticText name=\"Давай быстрее)\" readOnly"_s,
            u"  Label2 StaticText name=\"[VX™] Brisko / Vantuk / Glimar\" readOnly"_s,
            u"  Frame1 Grouping name=\"\""_s,
            u"    Frame2 Grouping name=\"Мужик\""_s,
            u"      Image1 Graphic name=\"Мужской знак\" readOnly"_s,
            u"      Text1 EditableText name=\"Его имя\" value=\"Вася\" focusable editable selectableText"_s
        } + traitLines(0, ticked) + QStringList{
            u"    Frame3 Grouping name=\"Женщина\""_s,
            u"      Image2 Graphic name=\"Женский знак\" readOnly"_s,
            u"      Text2 EditableText name=\"Её имя\" value=\"Маша\" focusable editable selectableText"_s
        } + traitLines(10, ticked) + QStringList{
            u"    Frame4 Grouping name=\"Скрещиваем хД\""_s,
            u"      Label8 StaticText name=\"100%\" readOnly"_s,
            u"      Label6 StaticText name=\"100%\" readOnly"_s,
            u"      Label3 StaticText name=\"100%\" readOnly"_s,
            u"      Image3 Graphic name=\"Мужской и женский знак\" readOnly"_s,
            u"      Label4 StaticText name=\"Полоса 1\" readOnly"_s,
            u"      Label5 StaticText name=\"Полоса 2\" readOnly"_s,
            u"      Label7 StaticText name=\"Полоса 3\" readOnly"_s,
            u"      Label9 Notification name=\"Нажми ещё раз кнопку =)\""_s,
            u"      Command1 Button name=\"Продолжаем, да )\" focusable focused default"_s,
            u"      Text3 EditableText name=\"думаю\" value=\"думаю...))\" focusable readOnly editable selectableText"_s
        });
    }

    // Each message box: called by the program's name, its text read as its value and as its
    // one label, and one button (whose text Qt's translations give).
    void accessibleTreeOfEachMessageBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("his");
        QTest::addColumn<int>("traits"); // -1: the title clicked, not the button
        QTest::newRow("title") << u"Пароскоп :ь"_s << u"Его имя"_s << -1;
        // Six traits are ticked here, yet the names are asked for: his box still holds the design
        // text, and that is answered first.
        QTest::newRow("names") << u"Введите пожалуйста Ваши имена)"_s << u"Его имя"_s << 6;
        QTest::newRow("traits") << u"Да ты совсем охуел)"_s << u"Вася"_s << 5;
    }
    void accessibleTreeOfEachMessageBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, his);
        QFETCH(int, traits);
        showStill();
        form().Text1.setText(his);
        form().Text2.setText(u"Маша"_s);
        // With -1 the loop does not run at all, which suits the row that clicks the title.
        for (int index = 0; index < traits; ++index)
            form().widget()->findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(index))
                ->setChecked(true);
        QStringList tree;
        // The box is modal: the click further down does not return until it is closed. The timer
        // keeps firing in the box's own event loop and is what reads and closes it. It is local,
        // so its connection ends with the function and with the variables captured by reference.
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Read once the box has taken the focus, as a screen reader hears it.
            if (!box || !box->isVisible() || !box->isAncestorOf(QApplication::focusWidget()))
                return;
            // Kept outside the lambda as a sign that a box was found. Had none opened, the
            // comparison below would not have run and nothing would have failed.
            tree = accessibleTree(box);
            compareAccessibleTree(box, {
                u"ShowMessage AlertMessage name=\"Пароскоп\" value=\"%1\""_s.arg(text),
                u"  - StaticText invisible"_s,
                u"  - StaticText name=\"%1\" focusable readOnly"_s.arg(text),
                u"  - Grouping name=\"\""_s,
                u"    - Button name=* focusable focused default"_s,
            });
            // Lets the blocked click return. It comes after the comparison, as the box is gone
            // afterwards.
            box->button(QMessageBox::Ok)->click();
        });
        poll.start();
        QTest::mouseClick(traits < 0 ? form().Label1.widget() : form().Command1.widget(),
                          Qt::LeftButton);
        QTRY_VERIFY(!tree.isEmpty());
    }

    void titleClickShowsTheCurrentCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("design caption") << "Пароскоп :ь";
        QTest::newRow("milestone") << "Давай быстрее)";
        // Qt guesses whether a message is rich text, so a name with tags in it would be drawn bold
        // and without them. Here the characters have to come out as they are.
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
        // Exactly one message for one click, before the first is looked at; front() of an empty
        // list would be undefined.
        QTRY_COMPARE(messages.seen().size(), size_t(1));
        const SeenMessage &seen = messages.seen().front();
        QCOMPARE(seen.text, caption);
        QCOMPARE(seen.title, u"Пароскоп"_s);
        QVERIFY(seen.plainText);
        QVERIFY(seen.iconless);
        QVERIFY(seen.okOnly);
        QCOMPARE(form().Label1.Caption(), caption);
        // The message's title is the program's name, which must not have been written into the
        // window's caption.
        QCOMPARE(form().Caption(), QString());
    }

    // Every mouse button, a double click, and a press let go off the control, on each control
    // that answers a click: only the left button's full click counts, once per click; the
    // second click of a double click on the title or the button finds the message box open.
    void mouseButtons_data()
    {
        // `ticked` refers to Check1(0) in all rows, so for the title and the button it is false.
        // `messages` counts the boxes that open.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("how"); // "click", "double" or "off" (pressed, let go outside)
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("ticked");
        const QList<std::pair<const char *, Qt::MouseButton>> others = {
            {"right", Qt::RightButton}, {"middle", Qt::MiddleButton},
            {"back", Qt::BackButton}, {"forward", Qt::ForwardButton}};
        for (const char *control : {"Label1", "Command1", "Check1(0)"}) {
            // The trait box answers a click by changing its tick and opens no message, so the
            // expected values swap over: 0 messages and ticked for the box, 1 message and no tick
            // for the others.
            const bool box = qstrcmp(control, "Check1(0)") == 0;
            const auto row = [control](const QString &what) -> QTestData & {
                return QTest::newRow(qPrintable(u"%1 %2"_s.arg(QLatin1String(control), what)));
            };
            row(u"left click"_s) << control << int(Qt::LeftButton) << "click" << (box ? 0 : 1) << box;
            // Two clicks tick the box and untick it again, which ends at false. On the title and
            // the button the second click meets an open message and has no effect, so there is one
            // message, not two.
            row(u"left double click"_s) << control << int(Qt::LeftButton) << "double" << (box ? 0 : 1) << false;
            row(u"left press let go outside"_s) << control << int(Qt::LeftButton) << "off" << 0 << false;
            // Four further mouse buttons, clicked once and twice on each of the three controls,
            // must change nothing at all.
            for (const auto &[name, button] : others) {
                row(QLatin1String(name)) << control << int(button) << "click" << 0 << false;
                row(QLatin1String(name) + u" double click"_s)
                    << control << int(button) << "double" << 0 << false;
            }
        }
    }
    void mouseButtons()
    {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(QString, how);
        QFETCH(int, messages);
        QFETCH(bool, ticked);
        showStill();
        QWidget *widget = widgetNamed(form(), control);
        const auto mouse = Qt::MouseButton(button);
        // Through the window as the desktop delivers clicks: a modal box blocks them there.
        QWindow *window = form().widget()->windowHandle();
        // Points are in the window's coordinates, as the events go to the window and not to the
        // control. A quarter of the way across and half way down lies well inside each control.
        const QPoint inside = widget->mapTo(form().widget(),
                                            QPoint(widget->width() / 4, widget->height() / 2));
        // 20 pixels beyond the lower right corner, so the release is clearly off the control that
        // took the press.
        const QPoint outside = widget->mapTo(form().widget(),
                                             QPoint(widget->width() + 20, widget->height() + 20));
        int seen = 0;
        // The second click has two possible senders: the timer, when the first click has opened a
        // message and is still blocked, and the code after the first click, when none opened. The
        // flag makes sure that it is sent once.
        bool secondClickSent = false;
        const auto secondClick = [&] {
            secondClickSent = true;
            QTest::mouseClick(window, mouse, {}, inside);
        };
        // The box opens inside the first click, so the second click comes while it is open.
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Counts each message once, because it is closed in the same call.
            ++seen;
            // Sent while the message is still open. Closed first, it would no longer block the
            // window, and the second click would open another one.
            if (how == u"double" && !secondClickSent)
                secondClick();
            box->button(QMessageBox::Ok)->click();
        });
        poll.start();
        if (how == u"off") {
            // Press, move and release are sent apart, since a click as a whole would let go where
            // it pressed.
            QTest::mousePress(window, mouse, {}, inside);
            QTest::mouseMove(window, outside);
            QTest::mouseRelease(window, mouse, {}, outside);
        } else {
            QTest::mouseClick(window, mouse, {}, inside);
            if (how == u"double" && !secondClickSent)
                secondClick();
        }
        QTest::qWait(50); // a message that should not come would come by now
        QCOMPARE(seen, messages);
        QCOMPARE(form().Check1(0).Value(), ticked ? 1 : 0);
        // Neither may the show have been started: Timer2 drives the thinking box and is off until
        // a press is accepted.
        QVERIFY(!form().Timer2.Enabled());
        QCOMPARE(form().Label1.Caption(), u"Пароскоп :ь"_s);
    }

    void closingTheWindowEndsTheProgram()
    {
        bool ended = false;
        // Replaces what happens when the last window is gone with a note of it, so the test run
        // itself is not ended by closing the form.
        Window::setOnLastUnloaded([&] { ended = true; });
        form().Show();
        form().widget()->close();
        // Quitting is set up again before the checks, because a failing QVERIFY returns at once
        // and would leave behind a callback that refers to a local variable already gone.
        Window::setOnLastUnloaded([] { QCoreApplication::quit(); });
        QVERIFY(ended);
        // The form must also have left the list of loaded windows, not just have been hidden.
        QVERIFY(Window::loadedWindows().empty());
    }
};

PAROSKOP_TEST_MAIN(TestForm1)
#include "test_form1.moc"
