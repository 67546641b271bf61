// The Timer4 tick: a five-tick cycle that appends "^", "_", "^", " " and then nothing.
#include "effects/caption_smileys.h"

#include "effects/tick_tag.h"
#include "questionnaire/form1.h"

namespace {

// The fifth tick of a cycle has no row: it leaves the caption alone.
constexpr TickText SmileyPieces[] = {
    {u"1", u"^"},
    {u"2", u"_"},
    {u"3", u"^"},
    {u"4", u" "},
};

} // namespace

void captionSmileyTick(Form1 &form)
{
    Timer &timer = form.Timer4;
    if (timer.Tag() == u"5")
        timer.setTag(QStringLiteral("0"));
    const QString tick = stepTickTag(timer);
    if (const TickText *piece = findTickText(SmileyPieces, tick))
        form.appendToCaption(piece->text.toString());
}
