// The thinking show between the two presses: the "думаю" box, then three progress bars.
#pragma once

class Form1;

// One tick of Timer2. The phase reached is kept in Text3's Tag; "5" means done.
void thinkingTick(Form1 &form);
