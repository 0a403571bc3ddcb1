// The win test, the congratulations and the celebration flash.
#include "game/game.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/form1.h"

#include <QRadioButton>

using Unit1::Position;

namespace {

// The design's flash, colour by colour: restated here so that a change to the game's table shows.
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
    // The design's texts and places, restated so that a change to the level table shows.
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
                QCOMPARE(form->FlashStep(), (step + 1) % 17);
                QCOMPARE(form->FlashCycle(), cycle + (step == 16));
            }
        }
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(form->Timer1->interval(), 500);
    QCOMPARE(form->FlashStep(), 0);
    QCOMPARE(form->FlashCycle(), 0);
}

void tst_win::secondWinMidFlashNeitherRestartsNorLengthens()
{
    setUpOneFromSolved(0);
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    tick(40);
    QCOMPARE(form->FlashCycle(), 2);
    QCOMPARE(form->FlashStep(), 6);

    // Off the centre and back: congratulated again, the flash goes on where it was.
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(form->FlashCycle(), 2);
    QCOMPARE(form->FlashStep(), 6);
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
    auto steps = [this] { return form->FlashCycle() * 17 + form->FlashStep(); };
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
    QCOMPARE(form->FlashCycle() * 17 + form->FlashStep(), 30);
    QCOMPARE(form->RadioGroup1->color(), FlashColors[12]);
}

ZINDLETS_TEST_MAIN(tst_win)
#include "tst_win.moc"
