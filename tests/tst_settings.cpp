// The player's settings file: what is read from it, and that the game's writes never clobber it.
#include "support/files.h"
#include "support/testmain.h"
#include "toolkit/desktop/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <random>

namespace {

// The rows below spell this key out in their file contents, so a new value here needs the same
// change there.
const QString Symbols = QStringLiteral("symbols");

} // namespace

// Each test slot runs once for every row of the slot that shares its name and ends in _data. The
// rows pass in through QFETCH, which looks a column up by its name and type, so both must match
// the addColumn call.
class tst_settings : public QObject {
    Q_OBJECT
private slots:
    void readsItsFile_data();
    void readsItsFile();
    void neverClobbersTheFile_data();
    void neverClobbersTheFile();
    void keepsWhatChangedSinceItWasRead_data();
    void keepsWhatChangedSinceItWasRead();
    void writesOnlyWhatChanges();
    void namesWhyItCannotWrite();
    void findsTheUsersFile_data();
    void findsTheUsersFile();
};

void tst_settings::readsItsFile_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("warning"); // what follows "settings in <path>: ", or none

    // Where the file should decide, the fallback is the opposite of the expected value, so a key
    // that went unread cannot pass by luck. Where the fallback should apply, any symbols line in
    // the file is either unusable or in a section that does not count.
    QTest::newRow("no file") << QByteArray() << true << true << QString();
    QTest::newRow("on") << QByteArray("[General]\nsymbols=true\n") << false << true << QString();
    QTest::newRow("off") << QByteArray("[General]\nsymbols=false\n") << true << false << QString();
    // A key above the first heading counts as General's. The spaces round the equals sign and the
    // carriage return are dropped, and the later symbols=false under [Other] does not override it.
    QTest::newRow("before any section")
        << QByteArray("symbols = true\r\n[Other]\nsymbols=false") << false << true << QString();
    QTest::newRow("other sections only")
        << QByteArray("[Other]\nsymbols=true\n") << false << false << QString();
    QTest::newRow("other keys only") << QByteArray("; mine\n[General]\nother=1\n") << true << true
                                     << QString();
    QTest::newRow("not a truth value")
        << QByteArray("[General]\nsymbols=banana\n") << false << false
        << "symbols is not true or false; the default applies until the next change replaces it";
    QTest::newRow("a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[General]\nsymbols=true\n") << false << true << QString();
    // The heading's 10 bytes and 70000 semicolons make 70010, past the 65536 the game reads. The
    // text is otherwise a valid comment line, so size alone is what rules it out.
    QTest::newRow("too large") << QByteArray("[General]\n") + QByteArray(70000, ';') << true << true
                               << "it is not a settings file; it is set aside as %1, and the defaults apply";
}

void tst_settings::readsItsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    if (!file.isEmpty())
        QVERIFY(writeWholeFile(path, file));
    // The two-argument arg() fills both places in one pass, so a %1 that came in with the warning
    // is still there for replace() to turn into the path of the set-aside file. ignoreMessage must
    // come before the settings are read, and it also fails the test if the message never arrives.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral("zindlets: settings in %1: %2")
                           .arg(path, warning)
                           .replace("%1", path + ".broken")));
    // The ignored message above is used up by one warning, so a second copy of it from the
    // repeated read would fail here too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    toolkit::Settings settings(path);
    QCOMPARE(settings.boolValue(Symbols, fallback), expected);
    // Asked again, it warns no more.
    QCOMPARE(settings.boolValue(Symbols, fallback), expected);
}

void tst_settings::neverClobbersTheFile_data()
{
    // Each row starts from a folder holding an older zindlets.conf.broken beside the file.
    QTest::addColumn<QString>(
        "setup"); // file, none, symlink, read-only file, read-only folder, full disk, folder
    QTest::addColumn<QByteArray>("file"); // for a symlink, its target's
    QTest::addColumn<bool>("read"); // with false as the fallback
    QTest::addColumn<QString>("warning"); // a pattern for what follows "settings in <path>: ", or none
    QTest::addColumn<bool>("written"); // setting symbols to true
    QTest::addColumn<QByteArray>("after"); // the file, or the symlink's target, after the write
    QTest::addColumn<QByteArray>("broken"); // zindlets.conf.broken then

    // Marks the backup that was there before the test. If it is still "older" afterwards, nothing
    // was set aside; where the file is set aside, its bytes replace this.
    const QByteArray older("older");
    const QByteArray on("[General]\nsymbols=true\n");
    const QString setAside
        = QStringLiteral("it is not a settings file; it is set aside as %1, and the defaults apply");

    QTest::newRow("a new file") << "none" << QByteArray() << false << QString() << true << on << older;
    // Only the line in General changes: the comment, the other key, the blank line and the
    // symbols=x under [Other] must come out byte for byte.
    QTest::newRow("the value changed in place")
        << "file" << QByteArray("; mine\n[General]\nother=1\nsymbols=false\n\n[Other]\nsymbols=x\n") << false
        << QString() << true << QByteArray("; mine\n[General]\nother=1\nsymbols=true\n\n[Other]\nsymbols=x\n")
        << older;
    // The new line goes directly under the heading, not at the end, and takes the file's CRLF. The
    // last line, b=2, had no line end and gets none.
    QTest::newRow("added to General, line ends kept")
        << "file" << QByteArray("[Other]\r\na=1\r\n[General]\r\nb=2") << false << QString() << true
        << QByteArray("[Other]\r\na=1\r\n[General]\r\nsymbols=true\r\nb=2") << older;
    // One bad value does not condemn the file: it is not set aside, and the write replaces just
    // that line.
    QTest::newRow("an unknown key beside a bad value")
        << "file" << QByteArray("[General]\nsymbols=maybe\nother=1\n") << false
        << "symbols is not true or false; the default applies until the next change replaces it" << true
        << QByteArray("[General]\nsymbols=true\nother=1\n") << older;
    // The bytes \xe9, \xff and \xfe are not valid UTF-8 here. They must survive the write, which
    // they would not if the file were decoded to a QString and encoded again.
    QTest::newRow("invalid UTF-8") << "file" << QByteArray("[General]\ncaf\xe9=1\n[caf\xe9]\nk=\xff\xfe\n")
                                   << false << QString() << true
                                   << QByteArray(
                                          "[General]\nsymbols=true\ncaf\xe9=1\n[caf\xe9]\nk=\xff\xfe\n")
                                   << older;

    // A fixed seed gives the same bytes on every run, so a failure can be repeated. At 4096 bytes
    // the junk is well under the size limit and is refused for its content.
    std::mt19937 random(4096);
    QByteArray junk(4096, '\0');
    for (char& c : junk)
        c = static_cast<char>(random());
    QTest::newRow("junk") << "file" << junk << false << setAside << true << on << junk;
    // A heading without its closing bracket makes the whole file unusable: the symbols=true below
    // it is not read, and the file goes to .broken in full.
    QTest::newRow("a broken heading") << "file" << QByteArray("[General\nsymbols=true\n") << false << setAside
                                      << true << on << QByteArray("[General\nsymbols=true\n");

    // The link's target says symbols=true, yet the read must give the fallback, false. That shows
    // that the link is not followed for reading either.
    const QString notKept = QStringLiteral("; the defaults apply, and changes will not be kept");
    QTest::newRow("a symlink") << "symlink" << QByteArray("[General]\nsymbols=true\nother=1\n") << false
                               << "it is a symbolic link, which the game neither follows nor replaces"
            + notKept << false << QByteArray("[General]\nsymbols=true\nother=1\n")
                               << older;
    QTest::newRow("a folder in its place")
        << "folder" << QByteArray() << false << "it is not a regular file" + notKept << false << QByteArray()
        << older;

    const QByteArray off("[General]\nsymbols=false\nother=1\n");
    const QString notWritten = QStringLiteral("it cannot be written; changes will not be kept");
    // Renaming a new file over this one needs write permission on the folder only, so the file's
    // own mode would not stop it. The refusal has to come from the game respecting that mode.
    QTest::newRow("a read-only file")
        << "read-only file" << off << false << notWritten << false << off << older;
    QTest::newRow("a read-only folder")
        << "read-only folder" << off << false << notWritten << false << off << older;
    // 10 + 2000 + 1 = 2011 bytes, more than the 1024 given to FileSizeLimit, so a rewrite of the
    // whole file cannot finish. The old content must still be there in full.
    const QByteArray large = "[General]\n" + QByteArray(2000, ';') + '\n';
    QTest::newRow("a full disk") << "full disk" << large << false
                                 << QStringLiteral(
                                        "it cannot be written \\(.+\\); the choice holds until the game ends")
                                 << false << large << older;
}

// Builds the folder for the row, reads and writes through one Settings object, then checks the
// disk: the file or what stands in its place, the backup, and that no other entry was left in the
// folder.
void tst_settings::neverClobbersTheFile()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, file);
    QFETCH(bool, read);
    QFETCH(QString, warning);
    QFETCH(bool, written);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, broken);
    QTemporaryDir dir;
    // The settings get a subfolder of their own, so the symlink's target can lie outside it and
    // stay out of the listing checked at the end.
    const QString folder = dir.filePath(QStringLiteral("zindlets"));
    const QString path = folder + QStringLiteral("/zindlets.conf");
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeWholeFile(path + ".broken", "older"));
    if (setup == QLatin1String("symlink")) {
        QVERIFY(writeWholeFile(target, file));
        QVERIFY(QFile::link(target, path));
    } else if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (setup != QLatin1String("none")) {
        QVERIFY(writeWholeFile(path, file));
    }
    if (setup == QLatin1String("read-only file"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    // Taken before the mode changes, so it can be put back. The folder is locked last because the
    // steps above still write into it; read and execute permission leave its files open to
    // reading.
    const QFileDevice::Permissions folderMode = QFile::permissions(folder);
    if (setup == QLatin1String("read-only folder"))
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    if (!warning.isEmpty()) {
        // The warning column is a pattern, but the paths are plain text and are escaped, or their
        // dots would match any character. The anchors added below make the pattern cover the whole
        // message.
        const QString pattern
            = QRegularExpression::escape(QStringLiteral("zindlets: settings in %1: ").arg(path))
            + QString(warning).replace("%1", QRegularExpression::escape(path + ".broken"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')));
    }
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    {
        toolkit::Settings settings(path);
        QCOMPARE(settings.boolValue(Symbols, false), read);
        // Engaged for one row only, and after the read, so the limit bears on the write alone. It
        // is destroyed at the end of this block, before the checks.
        std::optional<FileSizeLimit> full;
        if (setup == QLatin1String("full disk"))
            full.emplace(1024);
        QCOMPARE(settings.setBoolValue(Symbols, true), written);
        // Refused once, a later change is refused without another word.
        QCOMPARE(settings.setBoolValue(Symbols, true), written);
    }
    // Without write permission on the folder, QTemporaryDir could not delete what is in it.
    QVERIFY(QFile::setPermissions(folder, folderMode));

    if (setup == QLatin1String("symlink")) {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(fileContents(target), after);
    } else if (setup == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(fileContents(path), after);
    }
    // A new object has nothing in memory, so the value must come from the file; the fallback is
    // false to make that visible.
    if (written)
        QCOMPARE(toolkit::Settings(path).boolValue(Symbols, false), true);
    QCOMPARE(fileContents(path + ".broken"), broken);
    // Nothing is left beside them: a write goes to a new file, renamed over the old.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { QStringLiteral("zindlets.conf"), QStringLiteral("zindlets.conf.broken") }));
}

void tst_settings::keepsWhatChangedSinceItWasRead_data()
{
    QTest::addColumn<QByteArray>("before"); // the file when the game starts
    QTest::addColumn<QByteArray>("meanwhile"); // the file when the game writes; empty: removed
    QTest::addColumn<QString>("warning"); // what follows "settings in <path>: ", or none
    QTest::addColumn<QByteArray>("after"); // the file after setting symbols to true

    const QByteArray off("[General]\nsymbols=false\n");
    // The line mine=1 appeared after the game read the file. It survives only if the write starts
    // from what is on disk at that moment, not from what was read earlier.
    QTest::newRow("a line added by hand") << off << QByteArray("[General]\nsymbols=false\nmine=1\n")
                                          << QString() << QByteArray("[General]\nsymbols=true\nmine=1\n");
    QTest::newRow("another session's line")
        << QByteArray() << QByteArray("[General]\nlanguage=fr\n") << QString()
        << QByteArray("[General]\nsymbols=true\nlanguage=fr\n");
    QTest::newRow("removed") << off << QByteArray() << QString() << QByteArray("[General]\nsymbols=true\n");
    const QString untouched = QStringLiteral("; the choice holds until the game ends");
    // Unlike a file found broken at the start, one that breaks while the game runs is not set
    // aside: the write is refused and the file stays where it is.
    QTest::newRow("no longer a settings file")
        << off << QByteArray("[General\nsymbols=false\n")
        << "it is no longer a settings file, and is left as it is" + untouched
        << QByteArray("[General\nsymbols=false\n");
    // The largest file the game reads, with no room for one more line.
    const QByteArray full = "[General]\n" + QByteArray(64 * 1024 - 11, ';') + '\n';
    // 10 + 65525 + 1 = 65536 bytes, exactly 64 KiB. The line symbols=true with its line end would
    // add 13, and the game would then refuse its own file at the next start.
    QTest::newRow("no room left") << off << full
                                  << "it would grow past 64 KiB, more than the game reads" + untouched
                                  << full;
    QTest::newRow("a byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[General]\nsymbols=false\n")
        << QByteArray("\xEF\xBB\xBF[General]\nsymbols=false\n") << QString()
        << QByteArray("\xEF\xBB\xBF[General]\nsymbols=true\n");
    // With no heading in the file, both heading and key go in at the top, but behind the three
    // bytes of the mark, which has meaning only at the very start.
    QTest::newRow("a heading after a byte-order mark")
        << QByteArray() << QByteArray("\xEF\xBB\xBF; mine\n") << QString()
        << QByteArray("\xEF\xBB\xBF[General]\nsymbols=true\n; mine\n");
}

void tst_settings::keepsWhatChangedSinceItWasRead()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QString, warning);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    if (!before.isEmpty())
        QVERIFY(writeWholeFile(path, before));
    expectOnlySettingsWarning(path, warning);
    toolkit::Settings settings(path);
    // Each non-empty "before" says false, so the fallback, true, shows only when there was no
    // file. This read must come before the file is changed below, or there would be nothing
    // outdated to test.
    QCOMPARE(settings.boolValue(Symbols, true), before.isEmpty());
    if (meanwhile.isEmpty())
        QVERIFY(!QFile::exists(path) || QFile::remove(path));
    else
        QVERIFY(writeWholeFile(path, meanwhile));
    // The return value and the warning go together: a refused write gives false and one message, a
    // successful one gives true and none.
    QCOMPARE(settings.setBoolValue(Symbols, true), warning.isEmpty());
    QCOMPARE(fileContents(path), after);
    // What it wrote, it reads back.
    if (warning.isEmpty())
        QCOMPARE(toolkit::Settings(path).boolValue(Symbols, false), true);
}

void tst_settings::writesOnlyWhatChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zindlets.conf"));
    QVERIFY(writeWholeFile(path, "[General]\nsymbols=true\n"));
    // Gives the file's inode number, or 0 if stat fails. The word struct is needed because the
    // function stat hides the type of the same name.
    const auto fileId = [&path] {
        struct stat status { };
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    const ino_t first = fileId();
    QVERIFY(first != 0);
    toolkit::Settings settings(path);
    // Every write renames a new file over the old, so the same file means no write.
    QVERIFY(settings.setBoolValue(Symbols, true));
    QCOMPARE(fileId(), first);
    // The new file exists beside the old one until the rename, so the two cannot share an inode
    // number and the comparison below is sure to notice a write.
    QVERIFY(settings.setBoolValue(Symbols, false));
    QVERIFY(fileId() != first);
    QCOMPARE(fileContents(path), QByteArray("[General]\nsymbols=false\n"));
}

// Two ways in which the folder cannot be made: a plain file has its name, or it would lie in
// /proc, where the kernel allows no new folders, even to root.
void tst_settings::namesWhyItCannotWrite()
{
    QTemporaryDir dir;
    QVERIFY(writeWholeFile(dir.filePath(QStringLiteral("zindlets")), "a file where the folder goes"));
    const QString inFile = dir.filePath(QStringLiteral("zindlets/zindlets.conf"));
    const QString inProc = QStringLiteral("/proc/zindlets/zindlets.conf");
    for (const QString& path : { inFile, inProc }) {
        const QString folder = QFileInfo(path).path();
        // The system's reason differs between the two paths, so it is matched by its form: a
        // capital, then small letters and spaces. A bare error number would not match.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QLatin1Char('^')
                + QRegularExpression::escape(QStringLiteral(
                    "zindlets: settings in %1: it cannot be written (the folder %2 cannot be made: ")
                                                 .arg(path, folder))
                + QStringLiteral("[A-Z][a-z ]+\\); the choice holds until the game ends$")));
        toolkit::Settings settings(path);
        QVERIFY(!settings.setBoolValue(Symbols, true));
    }
}

void tst_settings::findsTheUsersFile_data()
{
    // QByteArray() is null and QByteArray("") is empty but not null; the rows use the difference
    // to tell an unset variable from one set to nothing.
    QTest::addColumn<QByteArray>("configHome"); // XDG_CONFIG_HOME; unset when null
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected"); // "~" stands for the account's home folder

    // The slash at the end of the variable must not be doubled in the result.
    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/x/conf/") << QByteArray("/h")
                                     << "/x/conf/zindlets/zindlets.conf";
    QTest::newRow("unset") << QByteArray() << QByteArray("/h") << "/h/.config/zindlets/zindlets.conf";
    QTest::newRow("empty") << QByteArray("") << QByteArray("/h") << "/h/.config/zindlets/zindlets.conf";
    QTest::newRow("a relative one is ignored")
        << QByteArray("conf") << QByteArray("/h") << "/h/.config/zindlets/zindlets.conf";
    // A HOME that is empty or relative names no fixed place, so the home folder comes from the
    // user's account entry instead.
    QTest::newRow("an empty HOME") << QByteArray() << QByteArray("") << "~/.config/zindlets/zindlets.conf";
    QTest::newRow("a relative HOME") << QByteArray() << QByteArray("h") << "~/.config/zindlets/zindlets.conf";
}

void tst_settings::findsTheUsersFile()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    // qgetenv alone does not clearly separate unset from empty, so this is kept as well, to put
    // the variable back exactly as it was.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    qputenv("HOME", home);
    const QString found = toolkit::Settings::userPath();
    // The environment belongs to the whole process. It is restored before the first check, because
    // a failing QVERIFY or QCOMPARE returns at once and would leave it changed for later tests.
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", oldHome);
    // The entry lives in storage owned by the C library: it is not freed here, and a later call
    // may overwrite it.
    const passwd* account = ::getpwuid(::geteuid());
    QVERIFY(account);
    QCOMPARE(found, QString(expected).replace(QLatin1Char('~'), QFile::decodeName(account->pw_dir)));
}

// The class with Q_OBJECT is defined in a .cpp file, so moc's output for it has to be included
// below, after the class.
ZINDLETS_TEST_MAIN(tst_settings)
#include "tst_settings.moc"
