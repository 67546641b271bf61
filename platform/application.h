// The application object as the program and its tests set it up.
#pragma once

#include <QApplication>
#include <QTranslator>

// The program's id on the desktop: its launcher's name, its icon's, its window's class.
inline const QString DesktopId = QStringLiteral("org.paroskop.Paroskop");

// Qt's application object, which also hears of every change of the desktop's palette.
class DesktopApplication final : public QApplication {
public:
    using QApplication::QApplication;

protected:
    bool event(QEvent *event) override;
};

class Application {
public:
    Application(int &argc, char **argv);
    ~Application();

    // Runs the event loop until the last window has unloaded; returns the exit status.
    int run();

private:
    // Made before Qt's application object, which connects to the window system.
    struct BeforeQt {
        BeforeQt();
    } m_beforeQt;
    DesktopApplication m_app;
    QTranslator m_qtWords; // what Qt itself says, in the program's language
};
