// The best results: kept between games in their own file, counted once a deal, shared with the
// other games the player runs, and shown on the move counter's hover hint.
#include "game/results.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/files.h"
#include "support/testmain.h"
#include "toolkit/desktop/settings.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/form1.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolTip>

#include <atomic>
#include <initializer_list>
#include <optional>
#include <thread>

using Unit1::Position;

class tst_results : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bestResultsAreKept();
    void theWholeCounterShowsThem();
    void aDealCountsOnce_data();
    void aDealCountsOnce();
    void otherGamesWinsStay_data();
    void otherGamesWinsStay();
    void aGameHoldingTheFileIsWaitedFor();
    void countsAsFarAsTheyMakeSense_data();
    void countsAsFarAsTheyMakeSense();
    void winsTheFileCannotTakeAreShown_data();
    void winsTheFileCannotTakeAreShown();
    void resultsFileIsKeptAsTheSettingsAre_data();
    void resultsFileIsKeptAsTheSettingsAre();

private:
    // A window on the solved deal, with the results file as given (none if null) at its start.
    void startWith(const QByteArray& file);
    // Plays the steps, separated by spaces: "W2" wins by 24 25, "W4" by 24 23 24 25, "H" wins
    // by 24, Ctrl+H and 25, "h" plays 24 and shows the hint, "F" is F5, "N" New Game.
    void play(const QString& steps);
    void click(std::initializer_list<Position> tiles);
    void hint();
    // The hover hint, if the screen readers' description says the same.
    QString said() const;

    QString path; // the results file
    std::unique_ptr<UnshuffledDraws> draws;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<BoxAnswerer> answerer;
};

void tst_results::init()
{
    // The test program's own home (support/testmain.h): nothing here reaches the player's.
    path = toolkit::Settings::userDataPath(QStringLiteral("results.conf"));
    QVERIFY(path.startsWith(QDir::homePath() + QLatin1Char('/')));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile::remove(path);
    answerer = std::make_unique<BoxAnswerer>();
}

void tst_results::cleanup()
{
    form.reset();
    draws.reset();
    answerer.reset();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(QFileInfo(path).absolutePath(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(path);
}

void tst_results::startWith(const QByteArray& file)
{
    if (!file.isNull())
        QVERIFY(writeWholeFile(path, file));
    draws = replaceWithSolvedWindow(form);
    // The tests deliver the flash's ticks themselves, if any.
    form->Timer1->setDriven(true);
    QApplication::setActiveWindow(form.get());
}

void tst_results::click(std::initializer_list<Position> tiles)
{
    for (Position p : tiles)
        QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
}

void tst_results::hint()
{
    // A congratulation's box took the keyboard from the window.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(outlinedTile(*form), Position(25));
}

void tst_results::play(const QString& steps)
{
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype boxes = answerer->seen.size();
        if (step == QLatin1String("W2")) {
            click({ 24, 25 });
        } else if (step == QLatin1String("W4")) {
            click({ 24, 23, 24, 25 });
        } else if (step == QLatin1String("H")) {
            click({ 24 });
            hint();
            click({ 25 });
        } else if (step == QLatin1String("h")) {
            click({ 24 });
            hint();
        } else if (step == QLatin1String("F")) {
            QApplication::setActiveWindow(form.get());
            QTest::keyClick(form.get(), Qt::Key_F5);
            QCOMPARE(form->Label1->text(), QStringLiteral("0"));
        } else if (step == QLatin1String("N")) {
            QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
        // Each win is congratulated: the steps did what they say.
        QCOMPARE(
            answerer->seen.size(), boxes + (step.startsWith(QLatin1Char('W')) || step == QLatin1String("H")));
    }
}

QString tst_results::said() const
{
    const QString tip = form->Label1->toolTip();
    return tip == form->Label1->accessibleDescription() ? tip : QStringLiteral("(not said alike)");
}

// Each level's games won and fewest moves, on the move counter's hover hint and for screen
// readers, kept in the player's data folder for the windows after.
void tst_results::bestResultsAreKept()
{
    startWith(QByteArray());
    QCOMPARE(said(), QStringLiteral("Easy\nNo game won yet."));

    // Won with a hint: counted apart, and no best.
    play(QStringLiteral("H"));
    QCOMPARE(said(), QStringLiteral("Easy\nNo game won without hints yet. Won 1 game, with hints."));

    play(QStringLiteral("N W4"));
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 4 moves. Won 2 games, 1 of them with hints."));
    play(QStringLiteral("N W2"));
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 2 moves. Won 3 games, 1 of them with hints."));
    // Won again in the same deal: a deal counts once.
    play(QStringLiteral("W2"));
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 2 moves. Won 3 games, 1 of them with hints."));
    // Nor does the same deal again count again.
    play(QStringLiteral("F W4"));
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 2 moves. Won 3 games, 1 of them with hints."));

    // Each level keeps its own.
    QTest::mouseClick(form->RadioGroup1->item(1), Qt::LeftButton);
    QCOMPARE(said(), QStringLiteral("Level 1\nNo game won yet."));
    QTest::mouseClick(form->RadioGroup1->item(0), Qt::LeftButton);

    // The record outlives the window.
    form = std::make_unique<TForm1>();
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 2 moves. Won 3 games, 1 of them with hints."));
    QCOMPARE(fileContents(path),
        QByteArray("[General]\nLevel0FewestMoves=2\nLevel0WonWithHints=1\nLevel0Won=3\n"));
}

// The hover hint is the whole move counter's, "Moves" and its number; a screen reader hears it
// once, from the number.
void tst_results::theWholeCounterShowsThem()
{
    startWith(QByteArray());
    play(QStringLiteral("W2"));
    const QString results = QStringLiteral("Easy\nBest: 2 moves. Won 1 game.");
    QCOMPARE(said(), results);
    for (toolkit::Label* label : { form->Label2, form->Label1 }) {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint inside = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, inside, label->mapToGlobal(inside));
        QApplication::sendEvent(label, &help);
        QTRY_VERIFY2(QToolTip::isVisible(), qPrintable(label->objectName()));
        QCOMPARE(QToolTip::text(), results);
    }
    QToolTip::hideText();
    QAccessibleInterface* moves = QAccessible::queryAccessibleInterface(form->Label2);
    QVERIFY(moves);
    QCOMPARE(moves->text(QAccessible::Description), QString());
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(form->Label1);
    QVERIFY(count);
    QCOMPARE(count->text(QAccessible::Description), results);
}

// F5 deals the same deal again: it stays won, and hinted, through its restarts; a shorter win
// without a hint may still better its fewest moves.
void tst_results::aDealCountsOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("said"); // after "Easy\n"

    QTest::newRow("won, then shorter") << "W4 F W2"
                                       << "Best: 2 moves. Won 1 game.";
    QTest::newRow("won, then longer") << "W2 F W4"
                                      << "Best: 2 moves. Won 1 game.";
    QTest::newRow("won four times") << "W2 F W2 F W2 F W2"
                                    << "Best: 2 moves. Won 1 game.";
    QTest::newRow("won with a hint, then without")
        << "H F W2"
        << "No game won without hints yet. Won 1 game, with hints.";
    QTest::newRow("a hint, then F5 before the win")
        << "h F W2"
        << "No game won without hints yet. Won 1 game, with hints.";
    QTest::newRow("won, then a hint, then again") << "W4 h F W2"
                                                  << "Best: 4 moves. Won 1 game.";
    QTest::newRow("New Game deals anew") << "H N W4 F W2 N W4"
                                         << "Best: 2 moves. Won 3 games, 1 of them with hints.";
}

void tst_results::aDealCountsOnce()
{
    QFETCH(QString, steps);
    QFETCH(QString, said);
    startWith(QByteArray());
    play(steps);
    QCOMPARE(this->said(), QStringLiteral("Easy\n") + said);
    form = std::make_unique<TForm1>();
    QCOMPARE(this->said(), QStringLiteral("Easy\n") + said);
}

// Another game on the same file (no session bus makes each start a game of its own) or a hand
// edit between this game's start and its win: both are kept.
void tst_results::otherGamesWinsStay_data()
{
    QTest::addColumn<QByteArray>("edit"); // written by hand after the start; none if null
    QTest::addColumn<int>("before"); // moves of the other game's win before this one's; 0 none
    QTest::addColumn<int>("after"); // and after it
    QTest::addColumn<QString>("said"); // after this game's win, after "Easy\n"
    QTest::addColumn<QString>("saidLater"); // by a window started after both

    QTest::newRow("the other game wins after") << QByteArray() << 0 << 6 << "Best: 4 moves. Won 1 game."
                                               << "Best: 4 moves. Won 2 games.";
    QTest::newRow("the other game wins before") << QByteArray() << 3 << 0 << "Best: 3 moves. Won 2 games."
                                                << "Best: 3 moves. Won 2 games.";
    QTest::newRow("both") << QByteArray() << 6 << 2 << "Best: 4 moves. Won 2 games."
                          << "Best: 2 moves. Won 3 games.";
    QTest::newRow("a hand edit") << QByteArray(
        "[General]\nLevel0Won=10\nLevel0WonWithHints=3\nLevel0FewestMoves=3\n")
                                 << 0 << 0 << "Best: 3 moves. Won 11 games, 3 of them with hints."
                                 << "Best: 3 moves. Won 11 games, 3 of them with hints.";
}

void tst_results::otherGamesWinsStay()
{
    QFETCH(QByteArray, edit);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, said);
    QFETCH(QString, saidLater);
    startWith(QByteArray());
    Results other(path);
    if (!edit.isNull())
        QVERIFY(writeWholeFile(path, edit));
    if (before)
        QVERIFY(other.addWin(0, before, false));
    play(QStringLiteral("W4"));
    QCOMPARE(this->said(), QStringLiteral("Easy\n") + said);
    if (after)
        QVERIFY(other.addWin(0, after, false));
    form = std::make_unique<TForm1>();
    QCOMPARE(this->said(), QStringLiteral("Easy\n") + saidLater);
}

// Another game writing the file holds its lock; this game's win waits for it, and then adds to
// what the other wrote.
void tst_results::aGameHoldingTheFileIsWaitedFor()
{
    startWith(QByteArray("[General]\nLevel0Won=1\n"));
    std::atomic<bool> locked = false;
    std::atomic<bool> written = false;
    std::thread other([&] {
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!lock.lock())
            return;
        locked = true;
        // The other game's read and write take it a while; the win comes meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        written = writeWholeFile(path, "[General]\nLevel0Won=10\n");
    });
    QTRY_VERIFY(locked);
    play(QStringLiteral("W2"));
    other.join();
    QVERIFY(written);
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 2 moves. Won 11 games."));
    QCOMPARE(fileContents(path), QByteArray("[General]\nLevel0FewestMoves=2\nLevel0Won=11\n"));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
}

// Counts stop at the largest int; a file whose counts cannot be true reads as far as it makes
// sense, and is put right at the level's next win.
void tst_results::countsAsFarAsTheyMakeSense_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("saidBefore"); // after "Easy\n"
    QTest::addColumn<QString>("saidAfter");
    QTest::addColumn<QByteArray>("fileAfter");

    QTest::newRow("won at the most") << QByteArray("[General]\nLevel0Won=2147483647\n") << "W2"
                                     << "No game won without hints yet. Won 2147483647 games."
                                     << "Best: 2 moves. Won 2147483647 games."
                                     << QByteArray("[General]\nLevel0FewestMoves=2\nLevel0Won=2147483647\n");
    QTest::newRow("won with hints at the most")
        << QByteArray("[General]\nLevel0Won=2147483647\nLevel0WonWithHints=2147483647\n") << "H"
        << "No game won without hints yet. Won 2147483647 games, all with hints."
        << "No game won without hints yet. Won 2147483647 games, all with hints."
        << QByteArray("[General]\nLevel0Won=2147483647\nLevel0WonWithHints=2147483647\n");
    QTest::newRow("with hints one short of the most")
        << QByteArray("[General]\nLevel0Won=2147483647\nLevel0WonWithHints=2147483646\n") << "H"
        << "No game won without hints yet. Won 2147483647 games, 2147483646 of them with hints."
        << "No game won without hints yet. Won 2147483647 games, all with hints."
        << QByteArray("[General]\nLevel0Won=2147483647\nLevel0WonWithHints=2147483647\n");
    QTest::newRow("more with hints than won")
        << QByteArray("[General]\nLevel0Won=3\nLevel0WonWithHints=7\n") << "W2"
        << "No game won without hints yet. Won 3 games, all with hints."
        << "Best: 2 moves. Won 4 games, 3 of them with hints."
        << QByteArray("[General]\nLevel0FewestMoves=2\nLevel0Won=4\nLevel0WonWithHints=3\n");
    QTest::newRow("with hints, none won") << QByteArray("[General]\nLevel0WonWithHints=2\n") << "H"
                                          << "No game won yet."
                                          << "No game won without hints yet. Won 1 game, with hints."
                                          << QByteArray("[General]\nLevel0Won=1\nLevel0WonWithHints=1\n");
    QTest::newRow("past the largest int")
        << QByteArray("[General]\nLevel0Won=2147483648\n") << "W2"
        << "No game won yet."
        << "Best: 2 moves. Won 1 game." << QByteArray("[General]\nLevel0FewestMoves=2\nLevel0Won=1\n");
}

void tst_results::countsAsFarAsTheyMakeSense()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, steps);
    QFETCH(QString, saidBefore);
    QFETCH(QString, saidAfter);
    QFETCH(QByteArray, fileAfter);
    if (file.contains("2147483648"))
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral("zindlets: results in %1: Level0Won is not a whole number; it counts "
                                      "as unset until the next change replaces it")
                           .arg(path)));
    startWith(file);
    QCOMPARE(said(), QStringLiteral("Easy\n") + saidBefore);
    play(steps);
    QCOMPARE(said(), QStringLiteral("Easy\n") + saidAfter);
    QCOMPARE(fileContents(path), fileAfter);
}

// A win the file cannot take stays in memory for the rest of the run, shown as if kept; the file
// takes it with the next win it can.
void tst_results::winsTheFileCannotTakeAreShown_data()
{
    QTest::addColumn<QString>("setup"); // read-only, read-only folder, full disk
    QTest::addColumn<QString>("warning"); // a pattern for what follows "results in <path>: "
    QTest::addColumn<QByteArray>("fileAfter"); // once a third win is tried with the disk free again

    const QByteArray large = "[General]\nLevel0Won=1\n" + QByteArray(2000, ';') + '\n';
    QTest::newRow("a read-only file")
        << "read-only"
        << "it cannot be written; changes will not be kept" << QByteArray("[General]\nLevel0Won=1\n");
    QTest::newRow("a read-only folder")
        << "read-only folder"
        << "it cannot be written; changes will not be kept" << QByteArray("[General]\nLevel0Won=1\n");
    QTest::newRow("a full disk") << "full disk"
                                 << "it cannot be written \\(.+\\); the choice holds until the game ends"
                                 << "[General]\nLevel0FewestMoves=2\nLevel0WonWithHints=1\nLevel0Won=4\n"
            + QByteArray(2000, ';') + '\n';
}

void tst_results::winsTheFileCannotTakeAreShown()
{
    QFETCH(QString, setup);
    QFETCH(QString, warning);
    QFETCH(QByteArray, fileAfter);
    const bool full = setup == QLatin1String("full disk");
    const QByteArray before = full ? "[General]\nLevel0Won=1\n" + QByteArray(2000, ';') + '\n'
                                   : QByteArray("[General]\nLevel0Won=1\n");
    startWith(before);
    if (setup == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    if (setup == QLatin1String("read-only folder"))
        QVERIFY(QFile::setPermissions(
            QFileInfo(path).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QLatin1Char('^')
            + QRegularExpression::escape(QStringLiteral("zindlets: results in %1: ").arg(path)) + warning
            + QLatin1Char('$')));
    // Once, however many wins are not kept; the boxes' own warnings are the platform's.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^zindlets: ")));
    {
        std::optional<FileSizeLimit> limit;
        if (full)
            limit.emplace(1024);
        play(QStringLiteral("W4"));
        QCOMPARE(said(), QStringLiteral("Easy\nBest: 4 moves. Won 2 games."));
        play(QStringLiteral("N H"));
        QCOMPARE(said(), QStringLiteral("Easy\nBest: 4 moves. Won 3 games, 1 of them with hints."));
        QCOMPARE(fileContents(path), before);
    }
    play(QStringLiteral("N W2"));
    QCOMPARE(said(), QStringLiteral("Easy\nBest: 2 moves. Won 4 games, 1 of them with hints."));
    QCOMPARE(fileContents(path), fileAfter);
}

// The results file under the settings' rules: only the game's own lines change, a symbolic link
// or a read-only file is never written, a broken file is set aside, a failed write leaves the old
// file whole.
void tst_results::resultsFileIsKeptAsTheSettingsAre_data()
{
    QTest::addColumn<QString>("setup"); // file, symlink, read-only, full disk
    QTest::addColumn<QByteArray>("before"); // for a symlink, its target's
    QTest::addColumn<QString>("warning"); // a pattern for what follows "results in <path>: ", or none
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("after"); // the file, or the symlink's target
    QTest::addColumn<QByteArray>("broken"); // results.conf.broken then, empty for none

    const QByteArray mine("; mine\n[General]\nLevel2Won=3\nother=1\n");
    QTest::newRow("a line by hand kept")
        << "file" << mine << QString() << true
        << QByteArray("; mine\n[General]\nLevel2FewestMoves=40\nLevel2Won=4\nother=1\n") << QByteArray();
    QTest::newRow("a broken file set aside")
        << "file" << QByteArray("[General\nLevel2Won=3\n")
        << "it is not a settings file; it is set aside as %1, and the defaults apply" << true
        << QByteArray("[General]\nLevel2FewestMoves=40\nLevel2Won=1\n")
        << QByteArray("[General\nLevel2Won=3\n");
    QTest::newRow("a symbolic link")
        << "symlink" << mine
        << "it is a symbolic link, which the game neither follows nor replaces; the defaults apply, and "
           "changes will not be kept"
        << false << mine << QByteArray();
    QTest::newRow("a read-only file")
        << "read-only" << mine << "it cannot be written; changes will not be kept" << false << mine
        << QByteArray();
    const QByteArray large = "[General]\n" + QByteArray(2000, ';') + '\n';
    QTest::newRow("a full disk") << "full disk" << large
                                 << "it cannot be written \\(.+\\); the choice holds until the game ends"
                                 << false << large << QByteArray();
}

void tst_results::resultsFileIsKeptAsTheSettingsAre()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, before);
    QFETCH(QString, warning);
    QFETCH(bool, written);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, broken);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.conf"));
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    if (setup == QLatin1String("symlink")) {
        QVERIFY(writeWholeFile(target, before));
        QVERIFY(QFile::link(target, path));
    } else {
        QVERIFY(writeWholeFile(path, before));
    }
    if (setup == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QLatin1Char('^')
                + QRegularExpression::escape(QStringLiteral("zindlets: results in %1: ").arg(path))
                + QString(warning).replace("%1", QRegularExpression::escape(path + ".broken"))
                + QLatin1Char('$')));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    {
        Results results(path);
        std::optional<FileSizeLimit> full;
        if (setup == QLatin1String("full disk"))
            full.emplace(1024);
        QCOMPARE(results.addWin(2, 40, false), written);
    }
    QCOMPARE(fileContents(setup == QLatin1String("symlink") ? target : path), after);
    QCOMPARE(fileContents(path + ".broken"), broken.isEmpty() ? QByteArray("(unreadable)") : broken);
    if (setup == QLatin1String("symlink"))
        QVERIFY(QFileInfo(path).isSymLink());
}

ZINDLETS_TEST_MAIN(tst_results)
#include "tst_results.moc"
