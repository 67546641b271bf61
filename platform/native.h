// What differs by platform, each in a file of its own that the build picks
// (native_linux.cpp and its siblings).
#pragma once

class QWidget;

// Sets what Qt reads from the environment as it connects to the window system; called
// once, before Qt's application object is made.
void prepareWindowSystem();

// True when Qt has somewhere to show windows: a display, or a platform chosen explicitly.
bool hasDisplay();

// Keeps a window that is about to be shown out of taskbars and pagers.
void keepOffTaskbar(QWidget *window);
