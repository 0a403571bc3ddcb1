#ifndef ZINDLETS_TESTS_SUPPORT_TESTMAIN_H
#define ZINDLETS_TESTS_SUPPORT_TESTMAIN_H

#include "startup/sequence.h"
#include "toolkit/desktop/application.h"
#include "ui/design.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#ifdef ZINDLETS_TESTS_IN_ONE_UNIT
// Every test program read as one unit by the static analysers: each main has a name of its own.
#define ZINDLETS_TEST_MAIN_FUNCTION(TestClass) int main_##TestClass(int argc, char** argv)
#else
#define ZINDLETS_TEST_MAIN_FUNCTION(TestClass) int main(int argc, char** argv)
#endif

// A home of the test program's own, gone with it: the settings, the results and whatever else
// is kept under the home or the XDG base folders go there, never to the player's, however the
// program is started. Tests that set these variables themselves put back what they found.
class OwnHome {
public:
    OwnHome()
        : m_folder(QDir::tempPath() + QStringLiteral("/zindlets-test-XXXXXX"))
    {
        if (!m_folder.isValid()) {
            std::fprintf(
                stderr, "no temporary folder for the test's home: %s\n", qPrintable(m_folder.errorString()));
            std::abort();
        }
        const QByteArray home = QFile::encodeName(m_folder.path());
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        qputenv("XDG_STATE_HOME", home + "/.local/state");
    }

private:
    QTemporaryDir m_folder;
};

// QTEST_MAIN with the game's own application object, named as the program is, in a home of its own.
#define ZINDLETS_TEST_MAIN(TestClass)                                                                        \
    ZINDLETS_TEST_MAIN_FUNCTION(TestClass)                                                                   \
    {                                                                                                        \
        const OwnHome home;                                                                                  \
        toolkit::Application app(argc, argv, design::ProgramName);                                           \
        startup::NameApplication();                                                                          \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#endif
