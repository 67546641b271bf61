/*
 * Decides whether the user may go on from the questionnaire. Both names must differ from their
 * design text, and then enough traits must be ticked; the first failed check shows its message and
 * ends the click. A click that passes enables Timer2, and opens the result window only when
 * Text3's tag is "5".
 */
#include "questionnaire/continue_button.h"

#include "platform/loose_value.h"
#include "platform/message_box.h"
#include "questionnaire/form1.h"
#include "result/form2.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double MinimumTraits = 6;

LooseValue countTraits(const Form1 &form)
{
    LooseValue count = LooseValue::fromText(u"0"_s);
    for (int index = 0; index < TraitCount; ++index) {
        if (form.Check1(index).Value() == 1)
            count.advance();
    }
    return count;
}

} // namespace

void continueClicked(Form1 &form)
{
    const LooseValue traits = countTraits(form);
    const bool hisNameMissing = form.Text1.Text() == Text1DesignText;
    const bool herNameMissing = form.Text2.Text() == Text2DesignText;
    if (hisNameMissing || herNameMissing) {
        ShowMessage(u"Введите пожалуйста Ваши имена)"_s);
        return;
    }
    // Exactly six ticked boxes pass; five are refused.
    if (traits.number() < MinimumTraits) {
        ShowMessage(u"Да ты совсем охуел)"_s);
        return;
    }
    form.Timer2.setEnabled(true);
    if (form.Text3.Tag() == u"5") {
        // The result window reads the names while it loads, so this window goes only after.
        Window::load<Form2>(form).Show();
        form.Unload();
    }
}
