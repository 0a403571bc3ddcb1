// Difficulty levels and the tiles they lock.
#include "game/game.h"
#include "game/solver/solver.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <random>

using Unit1::Position;

namespace {

// The neighbours of the X that a move may take, by the board's geometry alone.
std::vector<Position> neighbours(Position x)
{
    std::vector<Position> result;
    // Rows and columns both run from 1 to 7.
    const int r = Unit1::RowOf(x), c = Unit1::ColumnOf(x);
    // Neighbours come out in rising position order, so a seeded choice from the list can be
    // repeated.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int nr = r + dr, nc = c + dc;
            // The first test leaves out the X's own square. The limits are checked on row and
            // column, not on the position: from 7, a step to column 8 would give 0 * 7 + 8 = 8,
            // which is the start of the next row.
            if ((dr || dc) && nr >= 1 && nr <= 7 && nc >= 1 && nc <= 7)
                result.push_back(Position((nr - 1) * 7 + nc));
        }
    // Three positions for a corner, five for an edge and eight elsewhere.
    return result;
}

} // namespace

// Each test, and each row of a data-driven one, gets a new window from init(). Those that need a
// known deal swap it for one whose draws leave the order unshuffled. They then play by mouse and
// compare the window's locked tiles with a rule, a picture of the board or the solver's forecast.
// The locks depend on the chosen level, on the order made by the deal and on which tiles stand on
// their own colour.
class tst_levels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void locksFollowTheLevelThroughDealsAndMoves_data();
    void locksFollowTheLevelThroughDealsAndMoves();
    void moveLocksTheTestedTilesOnTheirColour_data();
    void moveLocksTheTestedTilesOnTheirColour();
    void solvedDealLocksTheTestedPositions_data();
    void solvedDealLocksTheTestedPositions();
    void lockedTileTakesNoClick();
    void untestedTileOnItsColourStaysFree();
    void newGameFreesEveryTile();
    void solverSeesTheLevelsLocks_data();
    void solverSeesTheLevelsLocks();

private:
    std::unique_ptr<TForm1> form;
};

void tst_levels::init()
{
    // The level, the deal and the locks of an earlier row would otherwise carry over into this
    // one.
    form = shownWindow();
}

void tst_levels::cleanup()
{
    form.reset();
}

void tst_levels::locksFollowTheLevelThroughDealsAndMoves_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 4; ++level)
        QTest::addRow("%d", level) << level;
}

void tst_levels::locksFollowTheLevelThroughDealsAndMoves()
{
    QFETCH(int, level);
    // A new window already stands on level 0, so only the others need a click.
    if (level != 0)
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    // The seed, 780 for level 3 for instance, fixes the choice among the free neighbours. The
    // deals do not draw from it.
    std::mt19937 pick(777u + unsigned(level));
    BoxAnswerer answerer;
    std::size_t mostLocked = 0;
    for (int deal = 0; deal < 25; ++deal) {
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
        // Round 0 checks the fresh deal, and each later round checks the board left by the click
        // before it.
        for (int move = 0; move <= 30; ++move) {
            const auto locked = lockedTiles(*form);
            // An empty text means that the locks obey the level; otherwise it says what is wrong
            // and becomes the failure message.
            const QString fault = lockFault(*form, locked, level);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            mostLocked = std::max(mostLocked, locked.size());
            // Levels 1 to 3 never test position 49, so its tile must stay free there.
            if (level >= 1 && level <= 3)
                QVERIFY(form->BitBtn(49)->isEnabled());
            // The X itself is never locked, whatever the level.
            QVERIFY(form->BitBtnX->isEnabled());
            std::vector<Position> free;
            // The X has moved since the last round, so its neighbours are worked out anew.
            for (Position n : neighbours(form->CurrentBoard().x()))
                if (form->BitBtn(n)->isEnabled())
                    free.push_back(n);
            // All the neighbours are locked and no move is left. The next deal goes on; choosing
            // below would divide by zero.
            if (free.empty())
                break;
            QTest::mouseClick(form->BitBtn(free[pick() % free.size()]), Qt::LeftButton);
        }
    }
    // Without this check the walk would also pass if no tile were ever locked.
    if (level == 0)
        QCOMPARE(mostLocked, std::size_t(0));
    else
        QVERIFY(mostLocked > 0);
}

void tst_levels::moveLocksTheTestedTilesOnTheirColour_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<int>("click");
    QTest::addColumn<QStringList>("locks");
    // The order of tested positions runs backwards from 48: level 1 tests 48 ... 39, level 2
    // 48 ... 29, level 3 48 ... 19, the centre among them.
    const QStringList none { ".......", ".......", ".......", ".......", ".......", ".......", "......." };
    // Clicking 25 brings the X back to the centre and puts each tile on its colour, so the locks
    // show exactly which positions were tested.
    QTest::newRow("Easy") << 0 << OneFromSolved << 25 << none;
    QTest::newRow("Level 1") << 1 << OneFromSolved << 25
                             << QStringList { ".......", ".......", ".......", ".......", ".......",
                                    "...LLLL", "LLLLLL." };
    // Twenty entries, 48 down to 29, fill rows 5 and 6 and all of row 7 but its corner.
    QTest::newRow("Level 2") << 2 << OneFromSolved << 25
                             << QStringList { ".......", ".......", ".......", ".......", "LLLLLLL",
                                    "LLLLLLL", "LLLLLL." };
    // Thirty entries end at 19, which is row 3, column 5. The centre is among them but holds the
    // X, so 29 tiles lock.
    QTest::newRow("Level 3") << 3 << OneFromSolved << 25
                             << QStringList { ".......", ".......", "....LLL", "LLL.LLL", "LLLLLLL",
                                    "LLLLLLL", "LLLLLL." };
    // Only here does the last entry of the order count, so the bottom-right corner locks too.
    QTest::newRow("Hell !!!") << 4 << OneFromSolved << 25
                              << QStringList { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LLL.LLL", "LLLLLLL",
                                     "LLLLLLL", "LLLLLLL" };
    // The X leaves the centre for 24: the green that takes its place there is off its colour.
    QTest::newRow("Level 3, off its colour")
        << 3 << Solved << 24
        << QStringList { ".......", ".......", "....LLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLL." };
    QTest::newRow("Hell, off its colour")
        << 4 << Solved << 24
        << QStringList { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" };
}

void tst_levels::moveLocksTheTestedTilesOnTheirColour()
{
    QFETCH(int, level);
    QFETCH(QStringList, tiles);
    QFETCH(int, click);
    QFETCH(QStringList, locks);
    if (level != 0)
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    putBoard(*form, Solved, tiles);
    // Choosing a level above may have locked tiles for its own deal. They are cleared so that the
    // locks compared at the end come from the click on this board.
    form->ClearDisabledTiles();
    Unit1::ByPosition<std::uint8_t> order;
    // Entry e names position 49 - e: the 1st is 48, the 10th 39, the 20th 29 and the 30th 19.
    for (int e = 1; e <= 48; ++e)
        order[Position(e)] = std::uint8_t(49 - e);
    // Position 49 stays last, beyond the 30 entries that level 3 reaches.
    order[49] = 49;
    form->PutOrder(order);
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(Position(click)), Qt::LeftButton);
    // This shows first that the move was made; locks on a board that had not moved would prove
    // nothing.
    QCOMPARE(form->CurrentBoard().x(), Position(click));
    QCOMPARE(lockedTiles(*form), locksOf(locks));
}

void tst_levels::solvedDealLocksTheTestedPositions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("locked");
    // Unshuffled, the tested positions are 1 ... N; the centre among them is never locked.
    QTest::newRow("Level 1") << 1 << 10;
    QTest::newRow("Level 2") << 2 << 20;
    // Positions 1 to 30 take in the centre, 25, so 29 of them can lock; levels 1 and 2 end at 10
    // and 20 and do not reach it.
    QTest::newRow("Level 3") << 3 << 29;
    QTest::newRow("Hell !!!") << 4 << 48;
}

void tst_levels::solvedDealLocksTheTestedPositions()
{
    QFETCH(int, level);
    QFETCH(int, locked);
    // The call replaces the window and returns the scripted draws. They are kept in a variable
    // because the click on the level deals again and needs them.
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    // Each tile matches its square, so every tested one must lock and the count below is the size
    // of the tested set.
    QCOMPARE(tileCodes(*form), squareCodes(*form));
    const auto locks = lockedTiles(*form);
    QCOMPARE(int(locks.size()), locked);
    QVERIFY(form->BitBtn(25)->isEnabled());
    // The bottom-right tile is never tested below Hell.
    QCOMPARE(form->BitBtn(49)->isEnabled(), level != 4);
    for (Position p : locks)
        QCOMPARE(form->BitBtn(p)->palette().color(QPalette::Disabled, QPalette::ButtonText),
            QColor(128, 128, 128));
}

void tst_levels::lockedTileTakesNoClick()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    const QString tiles = tileCodes(*form);
    BoxAnswerer answerer;
    // 24 and 18 adjoin the X, so only their locks stand in the way of a move; 1 is out of its
    // reach as well.
    for (Position p : { 24, 18, 1 }) {
        QVERIFY(!form->BitBtn(p)->isEnabled());
        QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
    }
    // The click must have no effect whatever: no message, no changed tile, no counted move and no
    // remembered click.
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(tileCodes(*form), tiles);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QCOMPARE(int(form->CurrentGame().lastClick()), 0);
}

void tst_levels::untestedTileOnItsColourStaysFree()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->RadioGroup1->item(1), Qt::LeftButton);
    // Level 1 tests 1 ... 10 here: the green on 24 matches but is free, and can leave its colour.
    QVERIFY(form->BitBtn(24)->isEnabled());
    // 24 adjoins the centre, so its green tile moves to 25 and the X takes its place.
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QCOMPARE(form->BitBtn(25)->captionColor(), QColor(0, 128, 0));
    // The tile is now off its colour, and 25 is not among the tested positions either.
    QVERIFY(form->BitBtn(25)->isEnabled());
    // Still the ten tested tiles locked, all on their colour: 1 ... 10 in the top rows.
    QCOMPARE(lockedTiles(*form),
        locksOf({ "LLLLLLL", "LLL....", ".......", ".......", ".......", ".......", "......." }));
}

void tst_levels::newGameFreesEveryTile()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    // This makes sure that there are locks to lift before the level goes back to Easy.
    QCOMPARE(lockedTiles(*form).size(), std::size_t(48));
    QTest::mouseClick(form->RadioGroup1->item(0), Qt::LeftButton);
    QVERIFY(lockedTiles(*form).empty());
}

void tst_levels::solverSeesTheLevelsLocks_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("seed"); // of the deals' draws; 0 for draws that leave the order unshuffled
    QTest::addColumn<QStringList>("tested"); // unshuffled: the positions 1 ... N less the centre
    const QStringList Level1 { "LLLLLLL", "LLL....", ".......", ".......", ".......", ".......", "......." };
    const QStringList Level2 { "LLLLLLL", "LLLLLLL", "LLLLLL.", ".......", ".......", ".......", "......." };
    // Positions 1 to 30 without 25: three full rows, then 22 to 24 and 26 to 28, then 29 and 30.
    const QStringList Level3 { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LLL.LLL", "LL.....", ".......", "......." };
    QTest::newRow("Level 1, unshuffled") << 1 << 0 << Level1;
    QTest::newRow("Level 2, unshuffled") << 2 << 0 << Level2;
    QTest::newRow("Level 3, unshuffled") << 3 << 0 << Level3;
    // Shuffled deals have no fixed picture, so the last column stays empty and the test reads the
    // order from the game.
    for (int level = 1; level <= 3; ++level)
        for (int seed : { 1, 2 })
            QTest::addRow("Level %d, seed %d", level, seed) << level << seed << QStringList {};
}

// The board the solver is given names the positions the level tests: those of the first 10, 20 or
// 30 entries of the shuffled order, less the centre. From it, the solver's move rule foretells each
// move of the window, its locks included.
void tst_levels::solverSeesTheLevelsLocks()
{
    QFETCH(int, level);
    QFETCH(int, seed);
    QFETCH(QStringList, tested);
    // The generator is declared before the draws because their lambda refers to it and must not
    // outlive it. Shifting 64 bits right by 11 leaves 53, and multiplying by 2 to the power -53
    // brings them into the range from 0 up to but not including 1.
    std::mt19937_64 dealRng(static_cast<unsigned>(seed));
    std::unique_ptr<ScriptedDraws> draws;
    if (seed == 0)
        draws = replaceWithSolvedWindow(form);
    else
        draws = std::make_unique<ScriptedDraws>(
            std::vector<double> {}, [&dealRng] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    BoxAnswerer answerer;
    // This is called afresh in each round, since a new deal in the middle of the walk may change
    // the order.
    auto testedOfTheDeal = [&] {
        if (seed == 0)
            return locksOf(tested);
        std::vector<Position> named;
        // Level 2, for instance, reads entries 1 to 20 of the order.
        for (int e = 1; e <= 10 * level; ++e)
            if (form->CurrentGame().order()[Position(e)] != Unit1::Centre)
                named.push_back(form->CurrentGame().order()[Position(e)]);
        // The order is shuffled while positionsOf() lists its positions rising, so both must be
        // sorted alike to compare equal.
        std::sort(named.begin(), named.end());
        return named;
    };
    // The solver keeps a set of positions as bits; a list can be compared with what the window
    // reports.
    auto positionsOf = [](solver::Positions set) {
        std::vector<Position> positions;
        for (Position p = 1; p <= Unit1::Squares; ++p)
            if (set & solver::bit(p))
                positions.push_back(p);
        return positions;
    };
    // The level is chosen only after the draws are in place, so that its deal already uses them.
    QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    std::mt19937 pick(static_cast<unsigned>(seed) + 100u);
    int deals = 1;
    // A round that finds the X walled in deals again instead of moving, so there are at most 200
    // moves.
    for (int move = 0; move < 200; ++move) {
        const game::Board before = form->CurrentBoard();
        QCOMPARE(positionsOf(before.tested), testedOfTheDeal());
        QCOMPARE(positionsOf(before.locked), lockedTiles(*form));
        std::vector<Position> free;
        for (Position n : neighbours(form->CurrentBoard().x())) {
            // play() may change the board it is called on, so each trial gets a copy of its own.
            game::Board untouched = before;
            if (form->BitBtn(n)->isEnabled())
                free.push_back(n);
            else
                QVERIFY(!untouched.play(n));
        }
        if (free.empty()) {
            // Walled in: a new deal, and on from there.
            QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
            // The count serves only to name the deal in a failure message.
            ++deals;
            continue;
        }
        const Position p = free[pick() % free.size()];
        // The solver's rule plays the move on a copy first; the window then makes the same move by
        // mouse, and the two results must agree.
        game::Board foretold = before;
        QVERIFY(foretold.play(p));
        QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
        const game::Board after = form->CurrentBoard();
        const QString where = QStringLiteral("move %1, deal %2, tile %3").arg(move).arg(deals).arg(p);
        // Tiles and locks are compared apart, so a failure tells which of the two went wrong.
        QVERIFY2(after.tiles == foretold.tiles, qPrintable(where));
        QVERIFY2(positionsOf(after.locked) == positionsOf(foretold.locked), qPrintable(where));
    }
    // Each click on the board went to a free neighbour of the X, so no message should have come
    // up.
    QVERIFY(answerer.seen.isEmpty());
}

ZINDLETS_TEST_MAIN(tst_levels)
#include "tst_levels.moc"
