#ifndef ZINDLETS_TESTS_SUPPORT_TESTMAIN_H
#define ZINDLETS_TESTS_SUPPORT_TESTMAIN_H

#include "startup/sequence.h"
#include "toolkit/application.h"
#include "ui/design.h"

#include <QTest>

// QTEST_MAIN with the game's own application object, named as the program is.
#define ZINDLETS_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        toolkit::Application app(argc, argv, design::ProgramName);                                           \
        startup::NameApplication();                                                                          \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#endif
