// Timer4 of Form1: the window's caption grows a row of "^_^ " smileys, one piece a tick.
#pragma once

class Form1;

void captionSmileyTick(Form1 &form);
