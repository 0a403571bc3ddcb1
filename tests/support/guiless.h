#ifndef ZINDLETS_TESTS_SUPPORT_GUILESS_H
#define ZINDLETS_TESTS_SUPPORT_GUILESS_H

#include <QCoreApplication>
#include <QTest>

// QTEST_GUILESS_MAIN for a test of the game without its window, which links the game's library
// alone. Read as one unit with every other test by the static analysers, its main has a name of
// its own.
#ifdef ZINDLETS_TESTS_IN_ONE_UNIT
#define ZINDLETS_GUILESS_TEST_MAIN(TestClass)                                                                \
    int main_##TestClass(int argc, char** argv)                                                              \
    {                                                                                                        \
        QCoreApplication app(argc, argv);                                                                    \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
#else
#define ZINDLETS_GUILESS_TEST_MAIN(TestClass) QTEST_GUILESS_MAIN(TestClass)
#endif

#endif
