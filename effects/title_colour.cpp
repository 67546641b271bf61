// The Timer1 tick: a new title colour, the tick count, the milestones and the credits line.
#include "effects/title_colour.h"

#include "effects/tick_tag.h"
#include "platform/runtime.h"
#include "questionnaire/form1.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr TickText MilestoneCaptions[] = {
    {u"70", u"Давай быстрее)"},
    {u"100", u"^_^"},
    {u"150", u"Ж#9 рулит)))"},
    {u"200", u"^^Сиськи^^"},
};

void flashTitle(Form1 &form)
{
    const auto row = static_cast<int>(runtime::LastOfNDraw(runtime::CurrentSecond() + 1, 10, 1));
    // Before the first tick TitleColor is empty, which counts as black.
    const double previous = form.TitleColor.number();
    const DesignColour drawn = TitleColorTable.at(row - 1);
    // TitleColor keeps the drawn colour, so the next tick compares with it, not the pale green.
    form.TitleColor = LooseValue::fromNumber(drawn);
    form.Label1.setForeColor(drawn == previous ? TitleRepeatColor : drawn);
}

// Only on the exact tick: names typed later never make it to the title.
void showNamesAtForty(Form1 &form, const QString &tick)
{
    const QString his = form.Text1.Text();
    const QString hers = form.Text2.Text();
    if (his != Text1DesignText && hers != Text2DesignText && tick == u"40")
        form.Label1.setCaption(his + u" + "_s + hers + u" = ?"_s);
}

void showFixedMilestone(Form1 &form, const QString &tick)
{
    if (const TickText *milestone = findTickText(MilestoneCaptions, tick))
        form.Label1.setCaption(milestone->text.toString());
}

void showCount(Label &credits, const QString &tick)
{
    if (runtime::ParseNumber(tick) > 200)
        credits.setCaption(CreditsText);
    else
        credits.setCaption(u"["_s + tick + u"/200]   "_s + CreditsText);
}

} // namespace

void titleColourTick(Form1 &form)
{
    flashTitle(form);
    const QString tick = stepTickTag(form.Timer1);
    showNamesAtForty(form, tick);
    showFixedMilestone(form, tick);
    showCount(form.Label2, tick);
}
