// The least Qt Widgets program: one empty window of the questionnaire's fixed size.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(577, 421);
    window.show();
    return app.exec();
}
