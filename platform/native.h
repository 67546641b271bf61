// What differs by platform, each in a file of its own that the build picks
// (native_linux.cpp and its siblings).
#pragma once

class QMessageBox;
class QWidget;

// Sets what Qt reads from the environment as it connects to the window system; called
// once, before Qt's application object is made.
void prepareWindowSystem();

// Makes a lost display end the program with one line on standard error, whichever part of
// the window system's library meets the loss; called once Qt's application object is made.
void watchForLostDisplay();

// True when Qt has somewhere to show windows: a display, or a platform chosen explicitly.
bool hasDisplay();

// Keeps a window that is about to be shown out of taskbars and pagers.
void keepOffTaskbar(QWidget *window);

// Gives a window of fixed size a frame that offers no resizing and no maximizing.
void keepFrameFixed(QWidget *window);

// Shows a top-level window where the platform puts a new window, at its own size.
void showWindow(QWidget *window);

// Called once a shown window has its first focus and its timers run. On a page the first
// takes over what the player did on the page's own drawing of the questionnaire.
void windowOpened(QWidget *window);

// Shows a modal box that deletes itself once dismissed. Where the platform can wait, it
// returns only then; a page cannot wait, so there it returns at once, and the caller must
// have nothing left to do after it.
void openModal(QMessageBox *box);
