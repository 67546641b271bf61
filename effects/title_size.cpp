// The Timer3 tick: a size drawn for the title, or the repeat size if nothing would change.
#include "effects/title_size.h"

#include "platform/runtime.h"
#include "questionnaire/form1.h"

void titleSizeTick(Form1 &form)
{
    Label &title = form.Label1;
    const double old = title.FontSize();
    const auto row = static_cast<int>(runtime::LastOfNDraw(4, 3, 1));
    title.setFontSize(TitleSizeTable.at(row - 1));
    // Sizes compare as realized: 28 comes out as the design 27.75, so a first draw of 28
    // already counts as a repeat.
    if (title.FontSize() == old)
        title.setFontSize(TitleRepeatSize);
}
