// A click on the title shows the title's current caption.
#pragma once

class Form1;

void titleClicked(Form1 &form);
