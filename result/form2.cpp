// Builds Form2 from its definition and binds its one handler.
#include "result/form2.h"

#include "result/form2_definition.h"
#include "result/result_load.h"

using namespace Qt::Literals::StringLiterals;

Form2::Form2(const Form1 &questionnaire)
    : Window(Form2Definition()),
      questionnaire(questionnaire),
      Label1(control<Label>(u"Label1"_s)),
      Label2(control<Label>(u"Label2"_s))
{
    bind(Name(), Event::Load, [this] { resultLoaded(*this); });
}
