// Each tick grows the thinking text or takes one step on a bar; the bars are paced by
// ticks alone, one 15-twip step a tick once the interval drops to 1 ms.
#include "thinking/thinking_sequence.h"

#include "platform/runtime.h"
#include "questionnaire/form1.h"

using namespace Qt::Literals::StringLiterals;
using runtime::FormatNumber;
using runtime::ParseNumber;

namespace {

// Each text of the thinking box and the one that follows it.
constexpr const char16_t *ThinkingChain[][2] = {
    {u"думаю", u"думаю."},       {u"думаю.", u"думаю.."},      {u"думаю..", u"думаю..."},
    {u"думаю...", u"думаю...)"}, {u"думаю...)", u"думаю...))"},
};

// Label3's design width: a fill still this wide has not been touched yet.
constexpr double Label3DesignWidth = 2401;
constexpr int StepsPerBar = 160;
constexpr double TwipsPerStep = 15;
constexpr double TwipsPerPercent = 24;

struct Bar {
    Label &outline;
    Label &fill;
    QString nextPhase;
    bool last;
};

// True when the text moved on, which ends the tick.
bool growThinkingText(Form1 &form)
{
    const QString text = form.Text3.Text();
    constexpr std::size_t last = std::size(ThinkingChain) - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        if (text != ThinkingChain[i][0])
            continue;
        if (i == 0)
            form.Text3.setTag(u"0"_s);
        form.Text3.setText(QString::fromUtf16(ThinkingChain[i][1]));
        if (i == last)
            form.Text3.setTag(u"1"_s);
        return true;
    }
    return false;
}

void barStep(Form1 &form, const Bar &bar)
{
    form.Timer2.setInterval(1);
    bar.fill.setVisible(true);
    bar.outline.setVisible(true);
    form.BarStep.advance();
    bar.fill.setWidth(static_cast<float>(ParseNumber(form.BarStep.text()) * TwipsPerStep));
    // The percentage comes from the width as the label reports it, not from the step.
    const double percent =
        runtime::Truncate(ParseNumber(FormatNumber(bar.fill.Width())) / TwipsPerPercent);
    bar.fill.setCaption(FormatNumber(percent) + u"%"_s);
    if (form.BarStep == FormatNumber(StepsPerBar)) {
        form.BarStep = LooseValue::fromText(u"0"_s);
        form.Text3.setTag(bar.nextPhase);
        if (bar.last) {
            form.Label9.setVisible(true);
            // Done for good: no later tick finds a text or a phase to act on, and Text3,
            // which each of them shows again, stays shown.
            form.Timer2.markRemainingTicksIdle();
        }
    }
}

} // namespace

void thinkingTick(Form1 &form)
{
    form.Text3.setVisible(true);
    if (growThinkingText(form))
        return;

    // Each test reads the phase afresh, so a bar that fills up hands over to the next
    // bar within the same tick.
    if (form.Text3.Tag() == u"1") {
        form.Text3.setTag(u"2"_s);
        form.BarStep = LooseValue::fromText(u"0"_s);
        if (form.Label3.Width() == Label3DesignWidth) {
            form.Label3.setWidth(100);
            return;
        }
    }
    const Bar bars[] = {
        {form.Label4, form.Label3, u"3"_s, false},
        {form.Label5, form.Label6, u"4"_s, false},
        {form.Label7, form.Label8, u"5"_s, true},
    };
    const QString phases[] = {u"2"_s, u"3"_s, u"4"_s};
    for (int i = 0; i < 3; ++i) {
        if (form.Text3.Tag() == phases[i])
            barStep(form, bars[i]);
    }
}
