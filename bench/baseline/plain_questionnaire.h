// The questionnaire written plainly in Qt: the same controls, texts, fonts, pictures and
// timers as Пароскоп's, laid out by hand, with none of its definitions or adapter.
#pragma once

#include <QWidget>

class QApplication;

// Fonts and their substitutes, as a plain program would set them.
void setUpPlainApplication(QApplication &app);

// Builds the questionnaire window; it deletes itself when closed.
QWidget *makePlainQuestionnaire();
