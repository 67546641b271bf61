// The plain questionnaire as a program of its own.
#include "bench/baseline/plain_questionnaire.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpPlainApplication(app);
    makePlainQuestionnaire()->show();
    return app.exec();
}
