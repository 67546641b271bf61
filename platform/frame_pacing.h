// Paints a window no faster than its compositor shows frames, where the compositor says
// when it is ready for the next one (Wayland's frame callbacks).
#pragma once

class QWidget;

// Does nothing on window systems without frame callbacks, where Qt paints at once.
void paceRepaintsByFrames(QWidget *window);
