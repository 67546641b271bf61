// Builds Form1 from its definition and binds its handlers, once, from one table.
#include "questionnaire/form1.h"

#include "effects/caption_smileys.h"
#include "effects/title_colour.h"
#include "effects/title_size.h"
#include "questionnaire/continue_button.h"
#include "questionnaire/form1_definition.h"
#include "questionnaire/title_click.h"
#include "thinking/thinking_sequence.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct Binding {
    const char16_t *control;
    Event event;
    void (*handler)(Form1 &);
};

// Rows find their control by text, so a name changed in Form1Definition() has to change here and
// in the constructor as well.
const Binding Form1Handlers[] = {
    {u"Label1", Event::Click, &titleClicked},
    {u"Command1", Event::Click, &continueClicked},
    {u"Timer2", Event::Timer, &thinkingTick},
    {u"Timer1", Event::Timer, &titleColourTick},
    {u"Timer3", Event::Timer, &titleSizeTick},
    {u"Timer4", Event::Timer, &captionSmileyTick},
};

} // namespace

// The Window base is initialised before the members, so the definition's controls can be looked up
// by name while the references are being bound. A reference can't be rebound later, so each one is
// settled here for the life of the form.
Form1::Form1()
    : Window(Form1Definition()),
      Timer1(control<Timer>(u"Timer1"_s)),
      Timer2(control<Timer>(u"Timer2"_s)),
      Timer3(control<Timer>(u"Timer3"_s)),
      Timer4(control<Timer>(u"Timer4"_s)),
      Text1(control<TextBox>(u"Text1"_s)),
      Text2(control<TextBox>(u"Text2"_s)),
      Text3(control<TextBox>(u"Text3"_s)),
      Command1(control<CommandButton>(u"Command1"_s)),
      Label1(control<Label>(u"Label1"_s)),
      Label2(control<Label>(u"Label2"_s)),
      Label3(control<Label>(u"Label3"_s)),
      Label4(control<Label>(u"Label4"_s)),
      Label5(control<Label>(u"Label5"_s)),
      Label6(control<Label>(u"Label6"_s)),
      Label7(control<Label>(u"Label7"_s)),
      Label8(control<Label>(u"Label8"_s)),
      Label9(control<Label>(u"Label9"_s))
{
    // Indices 0 to 19 give "Check1(0)" to "Check1(19)", the names that addTraitBoxes() builds;
    // both sides have to format them alike.
    for (int index = 0; index < TraitCount; ++index)
        m_check1[index] = &control<CheckBox>(QStringLiteral("Check1(%1)").arg(index));
    for (const Binding &binding : Form1Handlers) {
        // The handler pointer is copied into the closure, as binding ends with its loop pass.
        bind(QString::fromUtf16(binding.control), binding.event,
             [this, handler = binding.handler] { handler(*this); });
    }
}
