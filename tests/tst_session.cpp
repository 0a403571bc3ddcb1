// One run of the game: the command line, the settings file and a second start's choice, each
// against the others. On a session bus of the test's own (dbus-run-session), without a display.
#include "startup/commandline.h"
#include "startup/session.h"
#include "support/files.h"
#include "support/testmain.h"
#include "ui/form1.h"

#include <QDBusConnection>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A settings file's lines, in an order of their own: the file keeps its keys in any.
QList<QByteArray> linesOf(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines;
}

startup::CommandLine lineWith(std::optional<bool> symbols)
{
    startup::CommandLine line;
    line.symbols = symbols;
    return line;
}

// A second start of the game: a connection of its own to the same bus, gone with it.
class SecondStart {
public:
    SecondStart()
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second")))
    {
    }
    ~SecondStart() { QDBusConnection::disconnectFromBus(QStringLiteral("second")); }
    SecondStart(const SecondStart&) = delete;
    SecondStart& operator=(const SecondStart&) = delete;

    QDBusConnection bus;
};

} // namespace

class tst_session : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLineAgainstTheFile_data();
    void commandLineAgainstTheFile();
    void aSecondStartHandsItsChoiceOn();
    void theWindowsChoiceIsKept();
    void aSecondStartHandsBothChoicesOn();
};

void tst_session::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
}

void tst_session::commandLineAgainstTheFile_data()
{
    QTest::addColumn<QString>("key"); // the choice: "symbols" or "winnable"
    QTest::addColumn<QByteArray>("before"); // the settings file; empty: none
    QTest::addColumn<int>("option"); // -1 none, 0 --no-<key>, 1 --<key>
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("after"); // empty: no file
    QTest::addColumn<QString>("warning"); // what follows "settings in <path>: ", or none

    for (const char* key : { "symbols", "winnable" }) {
        const QByteArray k(key);
        const QByteArray on("[General]\n" + k + "=true\n");
        const QByteArray off("[General]\n" + k + "=false\n");
        const QByteArray bad("[General]\n" + k + "=banana\n");
        auto row = [key](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", key, name) << QString::fromLatin1(key);
        };
        row("nothing given, nothing kept") << QByteArray() << -1 << false << QByteArray() << QString();
        row("kept on") << on << -1 << true << on << QString();
        row("kept off") << off << -1 << false << off << QString();
        row("the option, kept") << QByteArray() << 1 << true << on << QString();
        row("the option wins") << off << 1 << true << on << QString();
        row("the option wins, the other way") << on << 0 << false << off << QString();
        // The file's value is not read when the option gives one: no word of it.
        row("the option over a bad value") << bad << 0 << false << off << QString();
        row("a bad value alone") << bad << -1 << false << bad
                                 << QString::fromLatin1(key)
                + QStringLiteral(
                    " is not true or false; the default applies until the next change replaces it");
    }
    // Each choice's line stays beside the other's.
    QTest::newRow("winnable: beside the symbols")
        << QStringLiteral("winnable") << QByteArray("[General]\nsymbols=true\n") << 1 << true
        << QByteArray("[General]\nsymbols=true\nwinnable=true\n") << QString();
}

void tst_session::commandLineAgainstTheFile()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, before);
    QFETCH(int, option);
    QFETCH(bool, on);
    QFETCH(QByteArray, after);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    if (!before.isEmpty())
        QVERIFY(writeWholeFile(path, before));
    expectOnlySettingsWarning(path, warning);

    const bool symbols = key == QLatin1String("symbols");
    const std::optional<bool> given = option < 0 ? std::nullopt : std::optional<bool>(option == 1);
    startup::CommandLine line;
    (symbols ? line.symbols : line.winnable) = given;
    startup::Session session(line, path);
    QVERIFY(!session.isSecondary());
    QCOMPARE(symbols ? session.symbolsShown() : session.winnableOnly(), on);
    session.show(std::make_unique<TForm1>());
    QCOMPARE(symbols ? session.window()->SymbolsShown() : session.window()->WinnableOnly(), on);
    QCOMPARE(linesOf(fileContents(path)), linesOf(after.isEmpty() ? QByteArray("(unreadable)") : after));
}

void tst_session::aSecondStartHandsItsChoiceOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    startup::Session first(lineWith(std::nullopt), path);
    QVERIFY(!first.isSecondary());
    // A choice handed on while the splash is up reaches the window when it comes.
    {
        SecondStart other;
        const QString otherPath = dir.filePath(QStringLiteral("other.conf"));
        QVERIFY(writeWholeFile(otherPath, "[General]\nsymbols=banana\n"));
        // Not a word of the settings: the offscreen platform's own words on raising are no matter.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("settings")));
        startup::Session second(lineWith(true), otherPath, other.bus);
        QVERIFY(second.isSecondary());
        // The second start's own file stays as it was: only the running game keeps the choice.
        QCOMPARE(fileContents(otherPath), QByteArray("[General]\nsymbols=banana\n"));
    }
    QTRY_VERIFY(first.symbolsShown());
    QCOMPARE(fileContents(path), QByteArray("[General]\nsymbols=true\n"));
    first.show(std::make_unique<TForm1>());
    QVERIFY(first.window()->SymbolsShown());

    SecondStart other;
    startup::Session third(lineWith(false), path, other.bus);
    QVERIFY(third.isSecondary());
    QTRY_VERIFY(!first.window()->SymbolsShown());
    QCOMPARE(fileContents(path), QByteArray("[General]\nsymbols=false\n"));
}

void tst_session::theWindowsChoiceIsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    startup::Session session(lineWith(std::nullopt), path);
    session.show(std::make_unique<TForm1>());
    TForm1* window = session.window();
    QApplication::setActiveWindow(window);
    QTRY_VERIFY(window->isActiveWindow());
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(window->SymbolsShown());
    QVERIFY(session.symbolsShown());
    QCOMPARE(fileContents(path), QByteArray("[General]\nsymbols=true\n"));
}

void tst_session::aSecondStartHandsBothChoicesOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    startup::Session first(lineWith(std::nullopt), path);
    first.show(std::make_unique<TForm1>());
    {
        SecondStart other;
        startup::CommandLine line;
        line.symbols = true;
        line.winnable = true;
        startup::Session second(line, dir.filePath(QStringLiteral("other.conf")), other.bus);
        QVERIFY(second.isSecondary());
    }
    QTRY_VERIFY(first.window()->WinnableOnly());
    QTRY_VERIFY(first.window()->SymbolsShown());
    QCOMPARE(linesOf(fileContents(path)), linesOf("[General]\nsymbols=true\nwinnable=true\n"));
    SecondStart other;
    startup::CommandLine line;
    line.winnable = false;
    startup::Session third(line, path, other.bus);
    QVERIFY(third.isSecondary());
    QTRY_VERIFY(!first.window()->WinnableOnly());
    QCOMPARE(linesOf(fileContents(path)), linesOf("[General]\nsymbols=true\nwinnable=false\n"));
}

ZINDLETS_TEST_MAIN(tst_session)
#include "tst_session.moc"
