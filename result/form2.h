// The result window, which reads the names from the questionnaire as it loads.
#pragma once

#include "platform/window.h"

class Form1;

class Form2 final : public Window {
public:
    explicit Form2(const Form1 &questionnaire);

    // Where the names come from; still loaded while this window loads.
    const Form1 &questionnaire;
    Label &Label1;
    Label &Label2;
};
