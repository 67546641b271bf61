// The window a benchmark drives: Пароскоп's Form1, or the same questionnaire written
// plainly in Qt, built in this process on whatever platform Qt is given.
#pragma once

#include "platform/application.h"

#include <QApplication>

#include <optional>

class QWidget;

class Subject {
public:
    // "plain" for the plain window, anything else for Пароскоп.
    Subject(int &argc, char **argv, bool plain);

    // Shows the questionnaire and waits until it is exposed; null if it never was.
    QWidget *showQuestionnaire();

private:
    bool m_plain;
    std::optional<Application> m_paroskop;
    std::optional<QApplication> m_plainApp;
};

// Two names typed and six traits ticked, enough for the continue button.
void fillIn(QWidget *questionnaire);
