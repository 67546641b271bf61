// main() for a test program: the application set up exactly as the program sets it up.
#pragma once

#include "platform/application.h"

#include <QtTest>

#define PAROSKOP_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
