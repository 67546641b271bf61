// Loading the result window: the score, the bonus names and the closing message.
#pragma once

class Form2;

void resultLoaded(Form2 &form);
