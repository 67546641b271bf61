// The questionnaire and its result window as a Qt developer would write them by hand:
// widgets placed in pixels, the effects in lambdas, the thinking show as a counter.
#include "bench/baseline/plain_questionnaire.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text a name box starts with. A box still holding it counts as not filled in, both in
// pressed() and in flashTitle(), so changing it changes those checks too.
const QString HisDesignText = u"Его имя"_s;
const QString HerDesignText = u"Её имя"_s;
const QString Credits = u"[VX™] Brisko / Vantuk / Glimar"_s;

// Drawn with equal chance per entry. Green, 0x00FF00, stands here twice, so it comes up in two
// draws of ten. The entries carry no alpha; QColor(QRgb) ignores it and makes them opaque.
constexpr std::array<QRgb, 10> TitleColours = {
    0xFF0000, 0x00FF00, 0xFFFF00, 0x000000, 0x0000FF,
    0xC0C0FF, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFF8000,
};
constexpr QRgb PaleGreen = 0xC0FFC0;
constexpr std::array<int, 3> TitleSizes = {33, 37, 43}; // pixels
// Used when a draw repeats the current size. It must stay out of TitleSizes: after 44 any draw is
// then a change.
constexpr int TitleRepeatSize = 44;

// The position is the box's index in its "Check1(n)" name: 0 to 9 go to the left panel, 10 to 19
// to the right one.
const char16_t *const Traits[20] = {
    u"Туповатый", u"Толстый", u"Бомж какой-то", u"Храпит как трактор)",
    u"Любит большую грудь", u"Алкашло)", u"Весёлый", u"Энергичный", u"Романтичный",
    u"Красивый)", u"Длинные волосы)", u"Тупая нафиг)", u"Ненавидит мужской пол",
    u"Клаассная^^", u"Красивая", u"Афигенная тёлка)", u"Позитивная", u"Не пьющая",
    u"Большая груууудь)))", u"Любит музыку",
};

QFont pixelFont(const QString &face, int pixels, bool bold = false)
{
    QFont result(face);
    result.setPixelSize(pixels);
    result.setBold(bold);
    return result;
}

// Works on a copy of the palette and sets it back, so the widget's other roles keep their colours.
// A background set through the Window role shows on a child widget only if it also fills its
// background, hence the setAutoFillBackground() calls beside it.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QLabel *label(QWidget *parent, const QString &text, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *result = new QLabel(text, parent);
    result->setGeometry(geometry);
    result->setWordWrap(true);
    result->setAlignment(alignment | Qt::AlignTop);
    return result;
}

QLabel *picture(QWidget *parent, const QString &file, QRect geometry)
{
    auto *result = new QLabel(parent);
    result->setPixmap(QPixmap(file));
    result->setGeometry(geometry);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return result;
}

QGroupBox *panel(QWidget *parent, const QString &title, int left)
{
    auto *result = new QGroupBox(title, parent);
    result->setGeometry(left, 8, 177, 321);
    result->setAutoFillBackground(true);
    setColour(result, QPalette::Window, Qt::white);
    return result;
}

QLineEdit *nameBox(QWidget *parent, const QString &name, const QString &text, int left)
{
    auto *result = new QLineEdit(text, parent);
    result->setObjectName(name);
    result->setGeometry(left, 16, 97, 25);
    result->setFont(pixelFont(u"Comic Sans MS"_s, 13, true));
    result->setAlignment(Qt::AlignHCenter);
    result->setMaxLength(11);
    return result;
}

void traitBoxes(QWidget *parent, int first)
{
    // Built from the last box to the first, which sets the stacking and the default tab order,
    // while the position depends on the index alone: with first = 10, box 19 is made first at y =
    // 72 + 24 * 9 = 288 and box 10 last at y = 72.
    for (int index = first + 9; index >= first; --index) {
        auto *box = new QCheckBox(QString::fromUtf16(Traits[index]), parent);
        box->setObjectName(u"Check1(%1)"_s.arg(index));
        box->setGeometry(8, 72 + 24 * (index - first), 161, 17);
        box->setAutoFillBackground(true);
        setColour(box, QPalette::Window, Qt::white);
    }
}

// The parent panel owns both labels; the pointers here only reach them.
struct Bar {
    QLabel *outline;
    QLabel *fill;
};

// The fill is created before the outline, so the outline lies on top and its frame stays visible
// as the fill grows beneath it. Both are hidden explicitly, or they would appear with the window;
// stepBar() shows them. The application must exist by now, since the fill takes its highlight
// colour.
Bar bar(QWidget *parent, const QString &name, int top, int width)
{
    auto *fill = label(parent, {}, QRect(8, top, width, 33), Qt::AlignHCenter);
    fill->setObjectName(name);
    fill->setFont(pixelFont(u"Comic Sans MS"_s, 13, true));
    fill->setAutoFillBackground(true);
    setColour(fill, QPalette::Window, qApp->palette().color(QPalette::Highlight));
    fill->hide();
    auto *outline = label(parent, {}, QRect(8, top, 160, 33));
    outline->setFrameShape(QFrame::Box);
    outline->hide();
    return {outline, fill};
}

void showResult(const QString &his, const QString &her)
{
    // Without a parent, so that it outlives the questionnaire, which closes right after this call.
    // WA_DeleteOnClose then frees it, as nothing else owns it.
    auto *window = new QWidget(nullptr, Qt::Tool);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(u"херня xD"_s);
    window->setFixedSize(304, 164);
    window->setAutoFillBackground(true);
    setColour(window, QPalette::Window, Qt::white);
    // The upper bound is exclusive, so the score runs from 41 to 100.
    const int score = QRandomGenerator::global()->bounded(41, 101);
    const QString percent = QString::number(score) + u"%"_s;
    picture(window, u":/assets/transgender.jpg"_s, QRect(8, 8, 50, 56));
    auto *scoreLabel = label(window, u"Совместимость: "_s + percent, QRect(64, 16, 233, 33),
                         Qt::AlignHCenter);
    QFont scoreFont = pixelFont(u"Comic Sans MS"_s, 21, true);
    scoreFont.setUnderline(true);
    scoreLabel->setFont(scoreFont);
    label(window,
          u"Ну чтож) "_s + percent
              + u" вполне показатель) Программа была создана с морем позитива и "
                u"положительной энергией, так что улыбайтесь чаще) \n"_s
              + his + u" и "_s + her + u", у Вас полюбому всё будет клааассно) Мутите)"_s,
          QRect(8, 72, 289, 89), Qt::AlignHCenter);
    window->show();
}

// Three timers animate the title, its size and the caption from the start; the fourth waits for a
// valid press and then runs think(), which hands over to stepBar() until all the bars are full.
// That sets m_done, and the next valid press opens the result and closes this window.
class Questionnaire final : public QWidget {
public:
    Questionnaire();

private:
    void flashTitle();
    void resizeTitle();
    void addSmiley();
    void think();
    void stepBar();
    void pressed();

    QLabel *m_title;
    QLabel *m_credits;
    QLineEdit *m_his;
    QLineEdit *m_her;
    QLineEdit *m_thinking;
    QLabel *m_hint;
    std::array<Bar, 3> m_bars;
    std::array<QCheckBox *, 20> m_traits;
    QTimer m_colourTimer;
    QTimer m_sizeTimer;
    QTimer m_smileyTimer;
    QTimer m_thinkingTimer;
    // The last colour drawn, not the one shown, which may be pale green. It starts at 0, equal to
    // the black entry, so a black first draw counts as a repeat.
    QRgb m_colour = 0;
    int m_colourTicks = 0;
    int m_smileyTicks = 0;
    int m_thinkingTicks = 0;
    // The bar being filled, 0 to 2, and its width in pixels. They outlast a tick, so the show
    // resumes where it stood.
    int m_bar = 0;
    int m_width = 0;
    bool m_done = false;
};

Questionnaire::Questionnaire()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default decorations, so only the ones listed are asked for.
    // There is no maximise button, which suits the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(u":/assets/paroskop.ico"_s));
    setFixedSize(577, 421);
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, Qt::white);

    auto *outer = new QGroupBox(this);
    outer->setGeometry(8, 64, 561, 337);
    outer->setAutoFillBackground(true);
    setColour(outer, QPalette::Window, Qt::white);

    auto *show = panel(outer, u"Скрещиваем хД"_s, 376);
    m_bars[2] = bar(show, u"Label8"_s, 200, 1);
    m_bars[1] = bar(show, u"Label6"_s, 152, 1);
    m_bars[0] = bar(show, u"Label3"_s, 104, 160);
    m_bars[0].fill->setText(u"100%"_s);
    picture(show, u":/assets/male_female.jpg"_s, QRect(8, 16, 50, 67));
    m_hint = label(show, u"Нажми ещё раз кнопку =)"_s, QRect(8, 272, 161, 25), Qt::AlignHCenter);
    m_hint->setObjectName(u"Label9"_s);
    m_hint->setFont(pixelFont(u"Comic Sans MS"_s, 12, true));
    m_hint->hide();
    auto *button = new QPushButton(u"Продолжаем, да )"_s, show);
    button->setObjectName(u"Command1"_s);
    button->setGeometry(8, 288, 161, 25);
    button->setFont(pixelFont(u"Comic Sans MS"_s, 12));
    connect(button, &QPushButton::clicked, this, &Questionnaire::pressed);
    m_thinking = nameBox(show, u"Text3"_s, u"думаю"_s, 72);
    m_thinking->setReadOnly(true);
    m_thinking->hide();

    auto *her = panel(outer, u"Женщина"_s, 192);
    picture(her, u":/assets/female.jpg"_s, QRect(8, 16, 50, 50));
    m_her = nameBox(her, u"Text2"_s, HerDesignText, 72);
    traitBoxes(her, 10);
    auto *his = panel(outer, u"Мужик"_s, 8);
    picture(his, u":/assets/male.jpg"_s, QRect(8, 16, 50, 50));
    m_his = nameBox(his, u"Text1"_s, HisDesignText, 64);
    traitBoxes(his, 0);
    // Collects the boxes in index order whatever order they were built in. findChild() searches
    // nested children too, but both traitBoxes() calls must come first or the pointers would be
    // null.
    for (int index = 0; index < 20; ++index)
        m_traits[index] = findChild<QCheckBox *>(u"Check1(%1)"_s.arg(index));

    m_credits = label(this, u"[0/200]   "_s + Credits, QRect(320, 405, 249, 17), Qt::AlignRight);
    m_credits->setText(Credits);
    m_credits->setFont(pixelFont(u"Arial Narrow"_s, 11));
    m_title = label(this, u"Пароскоп :ь"_s, QRect(8, 8, 561, 57), Qt::AlignHCenter);
    m_title->setFont(pixelFont(u"Comic Sans MS"_s, 37, true));
    setColour(m_title, QPalette::WindowText, QColor(PaleGreen));

    connect(&m_colourTimer, &QTimer::timeout, this, &Questionnaire::flashTitle);
    connect(&m_sizeTimer, &QTimer::timeout, this, &Questionnaire::resizeTitle);
    connect(&m_smileyTimer, &QTimer::timeout, this, &Questionnaire::addSmiley);
    connect(&m_thinkingTimer, &QTimer::timeout, this, &Questionnaire::think);
    m_colourTimer.start(300);
    m_sizeTimer.start(210);
    m_smileyTimer.start(501);
}

// A draw equal to the previous draw shows pale green, so that the title changes visibly: green,
// green, red gives green, pale green, red. A third green in a row would stay pale, since draws are
// compared and not the colours shown.
void Questionnaire::flashTitle()
{
    const QRgb drawn = TitleColours[QRandomGenerator::global()->bounded(10)];
    setColour(m_title, QPalette::WindowText, QColor(drawn == m_colour ? PaleGreen : drawn));
    m_colour = drawn;
    const int tick = ++m_colourTicks;
    // Tick 40 comes about 12 s after the start (40 * 300 ms). The names are looked at on this tick
    // alone; if either is still unfilled, the title stays as it is until tick 70.
    if (tick == 40 && m_his->text() != HisDesignText && m_her->text() != HerDesignText)
        m_title->setText(m_his->text() + u" + "_s + m_her->text() + u" = ?"_s);
    if (tick == 70)
        m_title->setText(u"Давай быстрее)"_s);
    if (tick == 100)
        m_title->setText(u"^_^"_s);
    if (tick == 150)
        m_title->setText(u"Ж#9 рулит)))"_s);
    if (tick == 200)
        m_title->setText(u"^^Сиськи^^"_s);
    m_credits->setText(tick > 200 ? Credits
                                  : u"["_s + QString::number(tick) + u"/200]   "_s + Credits);
}

// Compares with the size now shown: at 37, drawing 37 gives 44, and drawing 33 gives 33.
void Questionnaire::resizeTitle()
{
    QFont font = m_title->font();
    const int old = font.pixelSize();
    font.setPixelSize(TitleSizes[QRandomGenerator::global()->bounded(3)]);
    if (font.pixelSize() == old)
        font.setPixelSize(TitleRepeatSize);
    m_title->setFont(font);
}

void Questionnaire::addSmiley()
{
    static const QString pieces[] = {u"^"_s, u"_"_s, u"^"_s, u" "_s};
    // Five ticks make a cycle: four append one piece each, adding "^_^ " to the caption, and the
    // fifth adds nothing.
    const int tick = m_smileyTicks++ % 5;
    if (tick < 4)
        setWindowTitle(windowTitle() + pieces[tick]);
}

// Ticks 1 to 5 show the texts and tick 6 prepares the first bar, all 300 ms apart. From tick 7 on
// each tick moves a bar, at 1 ms intervals after that one.
void Questionnaire::think()
{
    static const QString dots[] = {u"думаю."_s, u"думаю.."_s, u"думаю..."_s, u"думаю...)"_s,
                                   u"думаю...))"_s};
    m_thinking->show();
    const int tick = ++m_thinkingTicks;
    if (tick <= 5) {
        m_thinking->setText(dots[tick - 1]);
        return;
    }
    if (tick == 6) {
        m_bars[0].fill->resize(7, 33);
        return;
    }
    // Changing the interval restarts a running timer, so it is done only when needed. A press
    // during the show sets it back to 300 ms, and the next tick lands here and speeds it up again.
    if (m_thinkingTimer.interval() != 1)
        m_thinkingTimer.setInterval(1);
    stepBar();
}

// Three bars of 160 one-pixel steps; a full bar hands over to the next within the tick.
void Questionnaire::stepBar()
{
    Bar &current = m_bars[m_bar];
    ++m_width;
    current.fill->show();
    current.outline->show();
    current.fill->resize(m_width, 33);
    // 15/24 is 100/160 in whole numbers, rounded down: width 7 gives 105 / 24 = 4%, 80 gives 50%
    // and 160 gives 100%.
    current.fill->setText(QString::number(m_width * 15 / 24) + u"%"_s);
    if (m_width < 160)
        return;
    // Returning here keeps m_bar within the array; the stopped timer makes no further steps.
    if (m_bar == 2) {
        m_thinkingTimer.stop();
        m_hint->show();
        m_done = true;
        return;
    }
    ++m_bar;
    m_width = 0;
    // Goes one level deep only, since the new bar starts at width 1. The three bars therefore take
    // 160 + 159 + 159 = 478 ticks and not 480.
    stepBar();
}

// The checks run on every press, so names or ticks undone during the show block the result as
// well. Both names must differ from their starting texts; an emptied box passes. The six ticks are
// counted over both panels together.
void Questionnaire::pressed()
{
    if (m_his->text() == HisDesignText || m_her->text() == HerDesignText) {
        QMessageBox::information(this, u"Пароскоп"_s, u"Введите пожалуйста Ваши имена)"_s);
        return;
    }
    const auto ticked = std::count_if(m_traits.begin(), m_traits.end(),
                                      [](QCheckBox *box) { return box->isChecked(); });
    if (ticked < 6) {
        QMessageBox::information(this, u"Пароскоп"_s, u"Да ты совсем охуел)"_s);
        return;
    }
    if (!m_done) {
        // Also reached by a press during the show: the counters are kept, so it goes on after one
        // 300 ms pause.
        m_thinkingTimer.start(300);
        return;
    }
    showResult(m_his->text(), m_her->text());
    close();
}

} // namespace

void setUpPlainApplication(QApplication &app)
{
    // The substitute is used where the named font is not installed, so pixelFont() can go on
    // asking for the original name.
    QFont::insertSubstitution(u"Comic Sans MS"_s, u"Andika"_s);
    QFont::insertSubstitution(u"Arial Narrow"_s, u"Liberation Sans Narrow"_s);
    app.setFont(pixelFont(u"Liberation Sans"_s, 11));
}

QWidget *makePlainQuestionnaire()
{
    return new Questionnaire;
}
