/*
 * Watches a running program in tests and reports the first thing that breaks its rules, as a text
 * that is empty when all is well. Messages and message boxes are caught as they happen and kept in
 * m_failure; check() hands that over and then inspects the loaded windows. The form checks
 * remember names, phase and caption length from one call to the next, so check() has to be called
 * throughout a run, with checkAll() for a full reading of the caption.
 */
#include "tests/support/invariants.h"

#include "effects/title_colour.h"
#include "platform/colours.h"
#include "platform/runtime.h"
#include "questionnaire/form1.h"
#include "result/form2.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString TitleDesignCaption = u"Пароскоп :ь"_s;
const QString NamesMessage = u"Введите пожалуйста Ваши имена)"_s;
const QString TraitsMessage = u"Да ты совсем охуел)"_s;
const QString MessageEnd = u", у Вас полюбому всё будет клааассно) Мутите)"_s;
const QStringList Phases = {u""_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
// The title's sizes as they read back: 25, 28, 32 and 33 points, and the design 27.75.
const double RealizedTitleSizes[] = {24.75, 27.75, 32.25, 33};
// From each tick of Timer1 on, the caption it leaves (before 40: the design caption).
const std::pair<int, QString> FixedMilestones[] = {
    {200, u"^^Сиськи^^"_s}, {150, u"Ж#9 рулит)))"_s}, {100, u"^_^"_s}, {70, u"Давай быстрее)"_s}};

Form1 *loadedForm1()
{
    for (Window *window : Window::loadedWindows()) {
        if (auto *form = dynamic_cast<Form1 *>(window); form && !form->isUnloaded())
            return form;
    }
    return nullptr;
}

QString namesCaption(const QString &his, const QString &her)
{
    if (his == Text1DesignText || her == Text2DesignText)
        return TitleDesignCaption;
    return his + u" + "_s + her + u" = ?"_s;
}

// What a label shows is its caption, with the designer's line break as Qt's.
bool showsCaption(const Label &label)
{
    const auto *widget = static_cast<const QLabel *>(label.widget());
    return widget->text() == QString(label.Caption()).replace(u"\r\n"_s, u"\n"_s);
}

bool isOneLine(const QString &text)
{
    // Tab, carriage return and line feed are all control characters; the two Unicode separators
    // have categories of their own and need naming.
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    });
}

// The number between before and a closing "%" that make up the whole of text, or -1.
int percentAfter(QStringView text, QStringView before)
{
    if (!text.startsWith(before) || !text.endsWith(u'%'))
        return -1;
    // With "Совместимость: " as before, "Совместимость: 73%" gives 73. The digit test refuses a
    // sign, which toInt() would accept; an empty run of digits passes that test but fails in
    // toInt(), so a bare "%" gives -1.
    const QStringView digits = text.sliced(before.size()).chopped(1);
    const bool plain = std::all_of(digits.begin(), digits.end(),
                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const int value = digits.toInt(&ok);
    return plain && ok ? value : -1;
}

// A message handler is a plain function without an object, so the live Invariants is reached
// through this pointer; one may exist at a time.
Invariants *watching = nullptr;

} // namespace

Invariants::Invariants()
{
    // Set before the handler goes in, because noteMessage() uses it without a null test; the
    // destructor undoes the two in the opposite order for the same reason.
    watching = this;
    m_previousHandler = qInstallMessageHandler(&Invariants::noteMessage);
    qApp->installEventFilter(this);
}

Invariants::~Invariants()
{
    qApp->removeEventFilter(this);
    qInstallMessageHandler(m_previousHandler);
    watching = nullptr;
}

void Invariants::noteMessage(QtMsgType type, const QMessageLogContext &context,
                             const QString &text)
{
    // The offscreen platform says this of what it leaves out (a dialog's size hints, raising
    // a window); it speaks of itself, not of the program.
    const bool platformNotice = text.startsWith(u"This plugin does not support ");
    // The first failure stays until check() takes it, so later messages don't overwrite it.
    if (type != QtDebugMsg && type != QtInfoMsg && !platformNotice && watching->m_failure.isEmpty())
        watching->m_failure = u"a warning: "_s + text;
    if (!platformNotice && watching->m_previousHandler)
        watching->m_previousHandler(type, context, text);
}

QString Invariants::check()
{
    // Taking the text also clears it, so a caught failure is reported once.
    QString failure = std::exchange(m_failure, {});
    for (Window *window : Window::loadedWindows()) {
        if (!failure.isEmpty())
            break;
        if (window->isUnloaded())
            continue;
        if (auto *form1 = dynamic_cast<Form1 *>(window))
            failure = checkForm1(*form1, false);
        else if (auto *form2 = dynamic_cast<Form2 *>(window))
            failure = checkForm2(*form2);
    }
    return failure;
}

QString Invariants::checkAll()
{
    const QString failure = check();
    Form1 *form = loadedForm1();
    // The full reading runs only when check() found nothing and a Form1 is loaded.
    return failure.isEmpty() && form ? checkCaption(*form, true) : failure;
}

// A message box opens inside the click that asked for it: nothing has moved since.
bool Invariants::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application, the filter sees the events of its objects and returns false
    // throughout, so it watches without holding anything back.
    auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
    if (!box || !m_failure.isEmpty())
        return false;
    const Form1 *form = loadedForm1();
    const QString text = box->text();
    if (text != NamesMessage && text != TraitsMessage && (!form || text != form->Label1.Caption()))
        m_failure = u"a message box says \"%1\""_s.arg(text);
    return false;
}

QString Invariants::checkForm1(Form1 &form, bool whole)
{
    // Another widget means another Form1, so what was remembered is started afresh; an old phase
    // or caption length would make the new form look as if it had gone backwards.
    if (m_form1 != form.widget()) {
        m_form1 = form.widget();
        m_his = form.Text1.Text();
        m_her = form.Text2.Text();
        m_phase.clear();
        m_captionRead = 0;
        m_namesCaptions.clear();
    }
    const int phase = int(Phases.indexOf(form.Text3.Tag()));
    // An unknown tag gives -1 and fails. Staying put or skipping ahead is accepted, "1" to "3" for
    // instance, but "3" to "1" is not.
    if (phase < 0 || phase < Phases.indexOf(m_phase))
        return u"the phase tag went from \"%1\" to \"%2\""_s.arg(m_phase, form.Text3.Tag());
    m_phase = form.Text3.Tag();
    // The braces run all four checks, left to right, before the loop reads a result. checkNames()
    // has to come first: it prepares the captions that checkTitle() expects.
    for (const QString &failure :
         {checkNames(form), checkTitle(form), checkBars(form), checkCaption(form, whole)}) {
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

QString Invariants::checkNames(Form1 &form)
{
    const QString his = form.Text1.Text();
    const QString her = form.Text2.Text();
    if (!isOneLine(his) || !isOneLine(her))
        return u"a name box holds a line break or a control character"_s;
    // Tick 40 came between the last check and this one: the names of either may be shown.
    if (runtime::ParseNumber(form.Timer1.Tag()) < 40 || m_namesCaptions.isEmpty())
        m_namesCaptions = {namesCaption(m_his, m_her), namesCaption(his, her)};
    // Kept after the captions are made, so the next call has these as its earlier names;
    // checkForm2() also compares its message with them.
    m_his = his;
    m_her = her;
    return {};
}

QString Invariants::checkTitle(Form1 &form)
{
    const double tick = runtime::ParseNumber(form.Timer1.Tag());
    const QString caption = form.Label1.Caption();
    QStringList expected = {TitleDesignCaption};
    if (tick >= 40)
        expected = m_namesCaptions;
    // The table runs from the highest tick down, so the first hit is the latest milestone: tick
    // 160 passes over 200 and takes 150.
    for (const auto &[from, milestone] : FixedMilestones) {
        if (tick >= from) {
            expected = {milestone};
            break;
        }
    }
    if (!expected.contains(caption))
        return u"at tick %1 the title reads \"%2\", not \"%3\""_s.arg(form.Timer1.Tag(), caption,
                                                                      expected.join(u"\" or \""));
    if (!showsCaption(form.Label1))
        return u"the title shows other than its caption"_s;

    const QColor colour = form.Label1.widget()->palette().color(QPalette::WindowText);
    const bool known = colour == toQColor(TitleRepeatColor)
                       || std::any_of(std::begin(TitleColorTable), std::end(TitleColorTable),
                                      [&](DesignColour c) {
                              return toQColor(c) == colour;
                          });
    if (!known)
        return u"the title is coloured %1"_s.arg(colour.name());
    if (!std::count(std::begin(RealizedTitleSizes), std::end(RealizedTitleSizes),
                    form.Label1.FontSize()))
        return u"the title is %1 points"_s.arg(form.Label1.FontSize());
    return {};
}

QString Invariants::checkBars(Form1 &form)
{
    const std::pair<Label *, Label *> bars[] = {
        {&form.Label4, &form.Label3}, {&form.Label5, &form.Label6}, {&form.Label7, &form.Label8}};
    for (const auto &[outline, fill] : bars) {
        if (!fill->Visible())
            continue;
        // Checked both in twips and in the pixels of the widgets, since rounding could let one
        // pass and the other fail.
        if (fill->Width() > outline->Width()
            || fill->widget()->width() > outline->widget()->width())
            return u"%1 is %2 twips wide, its outline %3"_s.arg(fill->Name())
                .arg(fill->Width())
                .arg(outline->Width());
        const int percent = percentAfter(fill->Caption(), u"");
        if (percent < 0 || percent > 100 || !showsCaption(*fill))
            return u"%1 reads \"%2\""_s.arg(fill->Name(), fill->Caption());
    }
    return {};
}

// The caption only grows, so only what is new needs reading, unless the whole is asked for.
QString Invariants::checkCaption(Form1 &form, bool whole)
{
    static const QString group = u"^_^ "_s;
    const QString &caption = form.Caption();
    if (caption.size() < m_captionRead)
        return u"the caption got shorter"_s;
    // Position decides the character: 9 % 4 is 1, so "_" belongs there. A caption that stops in
    // the middle of a group passes.
    for (qsizetype i = whole ? 0 : m_captionRead; i < caption.size(); ++i) {
        if (caption[i] != group[i % group.size()])
            return u"the caption has \"%1\" at %2"_s.arg(caption[i]).arg(i);
    }
    m_captionRead = caption.size();
    const QString shown = form.widget()->windowTitle();
    // The title bar may show a shortened caption, but not an empty one; every text starts with an
    // empty string, hence the second test.
    if (!caption.startsWith(shown) || (shown.isEmpty() && !caption.isEmpty()))
        return u"the title bar shows \"%1\""_s.arg(shown.left(80));
    return {};
}

QString Invariants::checkForm2(Form2 &form)
{
    if (m_form2 == form.widget())
        return {};
    // Noted before the checks, so each result window is examined once, even if it fails.
    m_form2 = form.widget();
    const int value = percentAfter(form.Label1.Caption(), u"Совместимость: ");
    // The drawn score has to lie from 41 to 101; 500 is the bonus score.
    if ((value < 41 || value > 101) && value != 500)
        return u"the result reads \"%1\""_s.arg(form.Label1.Caption());
    const QString ending = u"\r\n"_s + m_his + u" и "_s + m_her + MessageEnd;
    if (!form.Label2.Caption().endsWith(ending) || !showsCaption(form.Label2)
        || !showsCaption(form.Label1))
        return u"the result's message ends \"%1\", not \"%2\""_s.arg(
            form.Label2.Caption().right(ending.size()), ending);
    return {};
}
