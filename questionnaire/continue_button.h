// The continue button: checks the input, starts the thinking show, and once it is done
// opens the result window in place of the questionnaire.
#pragma once

class Form1;

void continueClicked(Form1 &form);
