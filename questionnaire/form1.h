// The questionnaire window: its controls by their designer names and its two form-level values.
#pragma once

#include "platform/loose_value.h"
#include "platform/window.h"
#include "questionnaire/form1_definition.h"

#include <array>

class Form1 final : public Window {
public:
    Form1();

    CheckBox &Check1(int index) const { return *m_check1.at(index); }

    Timer &Timer1;
    Timer &Timer2;
    Timer &Timer3;
    Timer &Timer4;
    TextBox &Text1;
    TextBox &Text2;
    TextBox &Text3;
    CommandButton &Command1;
    Label &Label1;
    Label &Label2;
    Label &Label3;
    Label &Label4;
    Label &Label5;
    Label &Label6;
    Label &Label7;
    Label &Label8;
    Label &Label9;

    // The colour the title drew on the previous tick.
    LooseValue TitleColor;
    // The step of the progress bar being filled.
    LooseValue BarStep;

private:
    std::array<CheckBox *, TraitCount> m_check1;
};
