// The win test, the congratulations and the celebration flash.
#include "game/results.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/files.h"
#include "support/testmain.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/form1.h"

#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <initializer_list>
#include <optional>

using Unit1::Position;

namespace {

const QList<QColor> FlashColors { { 255, 0, 0 }, { 0, 0, 255 }, { 0, 128, 0 }, { 0, 255, 255 },
    { 255, 0, 255 }, { 0, 255, 0 }, { 128, 0, 128 }, { 255, 255, 0 }, { 128, 0, 0 }, { 255, 255, 255 },
    { 128, 128, 0 }, { 192, 192, 192 }, { 0, 128, 128 }, { 0, 0, 128 }, { 128, 128, 128 }, { 255, 255, 255 },
    { 0, 0, 128 } };

const QColor Resting(114, 162, 167);

} // namespace

class tst_win : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void congratulationByLevel_data();
    void congratulationByLevel();
    void xOffTheCentreNeverWins();
    void freshDealIsNeverJudged();
    void flashSequenceTickByTick();
    void secondWinMidFlashNeitherRestartsNorLengthens();
    void flashRunsWhileTheBoxIsOpen();
    void flashSurvivesNewGameLevelAndHelp();
    void bestResultsAreKept();
    void resultsFileIsKeptAsTheSettingsAre_data();
    void resultsFileIsKeptAsTheSettingsAre();

private:
    // Selects a level (which deals), then lays out the one-from-solved board with no locks.
    void setUpOneFromSolved(int level);
    // Runs the flash's tick handler as its (driven) timer would.
    void tick(int n = 1);

    std::unique_ptr<TForm1> form;
};

void tst_win::init()
{
    form = std::make_unique<TForm1>();
    form->move(200, 150);
    QVERIFY(showAndWait(*form));
    // The tests deliver the flash's ticks themselves, all of them.
    form->Timer1->setDriven(true);
}

void tst_win::cleanup()
{
    form.reset();
}

void tst_win::setUpOneFromSolved(int level)
{
    if (level != form->RadioGroup1->itemIndex())
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    QCOMPARE(form->RadioGroup1->itemIndex(), level);
    putBoard(*form, Solved, OneFromSolved);
    form->ClearDisabledTiles();
}

void tst_win::tick(int n)
{
    for (int i = 0; i < n; ++i)
        form->Timer1Timer(form->Timer1);
}

void tst_win::congratulationByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("Easy")
        << 0 << "* Congratulations *\r      Easy Level\r  Game Completed\r   \r   Now try Level 1" << -117
        << -125;
    QTest::newRow("Level 1")
        << 1 << "* Congratulations *\r          Level 1\r  Game Completed\r   \r   Now try Level 2" << -117
        << -125;
    QTest::newRow("Level 2")
        << 2 << "* Congratulations *\r          Level 2\r  Game Completed\r   \r   Now try Level 3" << -117
        << -125;
    QTest::newRow("Level 3")
        << 3 << "* Congratulations *\r          Level 3\r  Game Completed\r   \rNow try HELL Level!!!" << -122
        << -125;
    QTest::newRow("Hell !!!") << 4
                              << "* CONGRATULATIONS *\r     ** HELL LEVEL **\r      Game Completed\r   \r"
                                 "     Now can you do it\r    again in less moves?"
                              << -129 << -129;
}

void tst_win::congratulationByLevel()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(int, dx);
    QFETCH(int, dy);
    setUpOneFromSolved(level);
    const QRect frame = form->frameGeometry();

    bool flashOnWhileOpen = false;
    std::vector<Position> lockedWhileOpen;
    BoxAnswerer answerer([&](QMessageBox*) {
        flashOnWhileOpen = form->Timer1->enabled();
        lockedWhileOpen = lockedTiles(*form);
    });
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);

    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, text);
    QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(answerer.seen[0].place,
        QPoint(frame.left() + frame.width() / 2 + dx, frame.top() + frame.height() / 2 + dy));
    QVERIFY(flashOnWhileOpen);
    // The congratulations come before the winning swap's locks.
    QVERIFY(lockedWhileOpen.empty());
    // The game goes on: nothing is reset.
    QCOMPARE(form->Label1->text(), QStringLiteral("1"));
    QVERIFY(form->BitBtn50->isEnabled());

    if (level == 4) {
        // Hell: every coloured tile is locked; only Undo and New Game lead on.
        QCOMPARE(lockedTiles(*form).size(), std::size_t(48));
        QVERIFY(form->BitBtn(25)->isEnabled());
        QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen[1].text, Refusal);
        QVERIFY(form->BitBtn50->isEnabled() && form->BitBtn51->isEnabled());
    }
}

void tst_win::xOffTheCentreNeverWins()
{
    setUpOneFromSolved(0);
    // Every tile on its colour but the X, which stands on green: not solved.
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton); // X to 18, a yellow square
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton); // and back to 24
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(!form->Timer1->enabled());
}

void tst_win::freshDealIsNeverJudged()
{
    BoxAnswerer answerer;
    const auto solved = replaceWithSolvedWindow(form);
    QCOMPARE(tileCodes(*form), squareCodes(*form));
    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    QCOMPARE(tileCodes(*form), squareCodes(*form));
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(!form->Timer1->enabled());
    // Off the centre and straight back: that swap is judged, and wins.
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
}

void tst_win::flashSequenceTickByTick()
{
    form->Timer1->setEnabled(true);
    for (int cycle = 0; cycle < 15; ++cycle)
        for (int step = 0; step < 17; ++step) {
            tick();
            const bool last = cycle == 14 && step == 16;
            QCOMPARE(form->RadioGroup1->color(), last ? Resting : FlashColors[step]);
            if (!last) {
                QCOMPARE(form->Timer1->interval(), 1);
                QVERIFY(form->Timer1->enabled());
                QCOMPARE(Unit1::FlashStep, (step + 1) % 17);
                QCOMPARE(Unit1::FlashCycle, cycle + (step == 16));
            }
        }
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(form->Timer1->interval(), 500);
    QCOMPARE(Unit1::FlashStep, 0);
    QCOMPARE(Unit1::FlashCycle, 0);
}

void tst_win::secondWinMidFlashNeitherRestartsNorLengthens()
{
    setUpOneFromSolved(0);
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    tick(40);
    QCOMPARE(Unit1::FlashCycle, 2);
    QCOMPARE(Unit1::FlashStep, 6);

    // Off the centre and back: congratulated again, the flash goes on where it was.
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(Unit1::FlashCycle, 2);
    QCOMPARE(Unit1::FlashStep, 6);
    tick(214);
    QVERIFY(form->Timer1->enabled());
    tick();
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(form->RadioGroup1->color(), Resting);
}

void tst_win::flashRunsWhileTheBoxIsOpen()
{
    // The live timer this time: its real ticks must reach the window inside the box's loop.
    form->Timer1->setDriven(false);
    setUpOneFromSolved(0);
    auto steps = [] { return Unit1::FlashCycle * 17 + Unit1::FlashStep; };
    bool ticked = false;
    bool boxStillOpen = false;
    BoxAnswerer answerer([&](QMessageBox* box) {
        ticked = QTest::qWaitFor([&] { return steps() >= 3; }, 20000);
        boxStillOpen = box->isVisible();
    });
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(ticked);
    QVERIFY(boxStillOpen);
}

void tst_win::flashSurvivesNewGameLevelAndHelp()
{
    form->Timer1->setEnabled(true);
    tick(30);
    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    QTest::mouseClick(form->RadioGroup1->item(3), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(form->Timer1->enabled());
    QCOMPARE(Unit1::FlashCycle * 17 + Unit1::FlashStep, 30);
    QCOMPARE(form->RadioGroup1->color(), FlashColors[12]);
}

// Each level's games won and fewest moves, on the move counter's hover hint and for screen
// readers, kept in the player's data folder for the windows after.
void tst_win::bestResultsAreKept()
{
    QTemporaryDir data;
    struct Restore {
        QByteArray old = qgetenv("XDG_DATA_HOME");
        ~Restore() { qputenv("XDG_DATA_HOME", old); }
    } restore;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const auto solved = replaceWithSolvedWindow(form);
    form->Timer1->setDriven(true);
    QApplication::setActiveWindow(form.get());
    const auto said = [this] {
        const QString tip = form->Label1->toolTip();
        return tip == form->Label1->accessibleDescription() ? tip : QStringLiteral("(not said alike)");
    };
    BoxAnswerer answerer;
    const auto play = [this](std::initializer_list<Position> clicks) {
        for (Position p : clicks)
            QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
    };
    QCOMPARE(said(), QStringLiteral("No game won at Easy yet."));

    // Won with a hint: counted apart, and no best.
    play({ 24 });
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(outlinedTile(*form), Position(25));
    play({ 25 });
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(said(), QStringLiteral("No game won at Easy without hints yet. Won 1 game, with hints."));

    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    play({ 24, 23, 24, 25 });
    QCOMPARE(said(), QStringLiteral("Best at Easy: 4 moves. Won 2 games, 1 of them with hints."));
    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    play({ 24, 25 });
    QCOMPARE(said(), QStringLiteral("Best at Easy: 2 moves. Won 3 games, 1 of them with hints."));
    // Won again in the same deal: a deal counts once.
    play({ 24, 25 });
    QCOMPARE(answerer.seen.size(), 4);
    QCOMPARE(said(), QStringLiteral("Best at Easy: 2 moves. Won 3 games, 1 of them with hints."));
    // A longer win keeps the best; the same deal again counts again.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_F5);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    play({ 24, 23, 24, 25 });
    QCOMPARE(said(), QStringLiteral("Best at Easy: 2 moves. Won 4 games, 1 of them with hints."));

    // Each level keeps its own.
    QTest::mouseClick(form->RadioGroup1->item(1), Qt::LeftButton);
    QCOMPARE(said(), QStringLiteral("No game won at Level 1 yet."));
    QTest::mouseClick(form->RadioGroup1->item(0), Qt::LeftButton);

    // The record outlives the window.
    form = std::make_unique<TForm1>();
    QCOMPARE(said(), QStringLiteral("Best at Easy: 2 moves. Won 4 games, 1 of them with hints."));
    QCOMPARE(answerer.seen.size(), 5);
}

// The results file under the settings' rules: only the game's own lines change, a symbolic link
// or a read-only file is never written, a broken file is set aside, a failed write leaves the old
// file whole.
void tst_win::resultsFileIsKeptAsTheSettingsAre_data()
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

void tst_win::resultsFileIsKeptAsTheSettingsAre()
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

ZINDLETS_TEST_MAIN(tst_win)
#include "tst_win.moc"
