// Пароскоп: shows the questionnaire and runs until the last window is closed.
#include "platform/application.h"
#include "platform/native.h"
#include "questionnaire/form1.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!hasDisplay()) {
        std::fputs("paroskop: no display found; start it from a graphical session\n", stderr);
        return 1;
    }
    Application app(argc, argv);
    Window::load<Form1>().Show();
    return app.run();
}
