#ifndef ZINDLETS_TESTS_SUPPORT_TESTMAIN_H
#define ZINDLETS_TESTS_SUPPORT_TESTMAIN_H

#include "startup/sequence.h"
#include "toolkit/desktop/application.h"
#include "ui/design.h"

#include <QTest>

#ifdef ZINDLETS_TESTS_IN_ONE_UNIT
// Every test program read as one unit by the static analysers: each main has a name of its own.
#define ZINDLETS_TEST_MAIN_FUNCTION(TestClass) int main_##TestClass(int argc, char** argv)
#else
#define ZINDLETS_TEST_MAIN_FUNCTION(TestClass) int main(int argc, char** argv)
#endif

// QTEST_MAIN with the game's own application object, named as the program is.
#define ZINDLETS_TEST_MAIN(TestClass)                                                                        \
    ZINDLETS_TEST_MAIN_FUNCTION(TestClass)                                                                   \
    {                                                                                                        \
        toolkit::Application app(argc, argv, design::ProgramName);                                           \
        startup::NameApplication();                                                                          \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#endif
