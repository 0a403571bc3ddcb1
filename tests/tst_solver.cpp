// The hint's solver on boards drawn by hand; each solution it gives is played through the window.
#include "game/colours.h"
#include "game/game.h"
#include "game/levels.h"
#include "game/solver/rules.h"
#include "game/solver/solver.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using Unit1::Position;

Q_DECLARE_METATYPE(solver::Outcome)
Q_DECLARE_METATYPE(solver::Proof)
Q_DECLARE_METATYPE(solver::Positions)

namespace {

const QStringList NoLocks { ".......", ".......", ".......", ".......", ".......", ".......", "......." };

// The order of positions unshuffled: Levels 1 to 3 test the top 10, 20 or 30 positions.
Unit1::ByPosition<std::uint8_t> unshuffled()
{
    Unit1::ByPosition<std::uint8_t> order;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        order[p] = p;
    return order;
}

game::Board boardOf(int level, const QStringList& squares, const QStringList& tiles, const QStringList& locks)
{
    game::Board board;
    board.squares = squares.join(QString()).toStdString();
    board.tiles = tiles.join(QString()).toStdString();
    for (Position p : locksOf(locks))
        board.locked |= solver::bit(p);
    board.tested = game::testedAt(level, unshuffled());
    return board;
}

solver::Positions positionsOf(std::initializer_list<Position> positions)
{
    solver::Positions bits = 0;
    for (Position p : positions)
        bits |= solver::Positions { 1 } << (p - 1);
    return bits;
}

} // namespace

class tst_solver : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void testedPositions_data();
    void testedPositions();
    void stopAndTime();
    void firstPlanThenShorter();
    void packedMovesPlayAsTheBoard_data();
    void packedMovesPlayAsTheBoard();
    void sharedHashes_data();
    void sharedHashes();

private:
    void playOnWindow(int level, const QStringList& squares, const QStringList& tiles,
        const QStringList& locks, const std::vector<Position>& moves);
};

void tst_solver::answers_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("squares");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<solver::Outcome>("outcome");
    QTest::addColumn<int>("most"); // the most moves a solution may take
    QTest::addColumn<solver::Proof>("proof");
    QTest::addColumn<int>("at"); // the stuck tile, or the cut square of a pocket
    QTest::addColumn<solver::Positions>("pocket");
    QTest::addColumn<QString>("colour"); // the colour whose tiles cannot all get home

    using solver::Outcome;
    using solver::Proof;
    // The aqua tile on 24 and the green on 18 go round the triangle they make with the X: three
    // moves, the fewest that bring the X back to the centre.
    const QStringList triangle { "RRRRRRR", "YYYYYYY", "AAAGAAA", "GGAXGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    QTest::newRow("solved already") << 0 << Solved << Solved << NoLocks << Outcome::Solved << 0 << Proof::None
                                    << 0 << solver::Positions {} << QString();
    QTest::newRow("one move from solved") << 0 << Solved << OneFromSolved << NoLocks << Outcome::Solution << 1
                                          << Proof::None << 0 << solver::Positions {} << QString();
    QTest::newRow("three round a triangle") << 0 << Solved << triangle << NoLocks << Outcome::Solution << 3
                                            << Proof::None << 0 << solver::Positions {} << QString();
    QTest::newRow("Hell, one move from solved")
        << 4 << Solved << OneFromSolved
        << QStringList { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::Solution << 1 << Proof::None << 0 << solver::Positions {} << QString();
    // Each of the three moves locks a tile or frees the centre; the locks must not wall the X off.
    QTest::newRow("Hell, three round a triangle")
        << 4 << Solved << triangle
        << QStringList { "LLLLLLL", "LLLLLLL", "LLL.LLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::Solution << 3 << Proof::None << 0 << solver::Positions {} << QString();
    // Far from any deal: whole rows that must cross the board, through rows already in place. The
    // top and bottom rows swapped must travel 2 * 7 * 6 = 84 steps, all rows reversed 42 + 28 + 14
    // + 0 + 14 + 28 + 42 = 168. Their solutions come from the ring-by-ring method, which the beam
    // cannot beat there; five times the steps holds them to it (deals are held to 2.5 in the bench).
    QTest::newRow("top and bottom rows swapped")
        << 0 << Solved
        << QStringList { "FFFFFFF", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RRRRRRR" }
        << NoLocks << Outcome::Solution << 420 << Proof::None << 0 << solver::Positions {} << QString();
    QTest::newRow("rows reversed") << 0 << Solved
                                   << QStringList { "FFFFFFF", "PPPPPPP", "BBBBBBB", "GGGXGGG", "AAAAAAA",
                                          "YYYYYYY", "RRRRRRR" }
                                   << NoLocks << Outcome::Solution << 840 << Proof::None << 0
                                   << solver::Positions {} << QString();
    // A deal on which both beams go wrong early: their plans took 103 moves, 1.47 times the 70
    // steps its tiles must travel at least (as the bench's own check counts them). Tried again
    // wider and straightened, it takes at most 1.45 times those steps.
    QTest::newRow("a deal the beams first make long work of")
        << 0 << QStringList { "BPFRFAP", "BGRBRPP", "AGAAGFY", "YRPXBRA", "YGRBBRY", "GYFYYBF", "GFPPFAA" }
        << QStringList { "AGFRFYR", "GPRARPA", "YPPAABB", "RGGXYBA", "YYRPFRG", "PFBBYFB", "YFAFPBG" }
        << NoLocks << Outcome::Solution << 101 << Proof::None << 0 << solver::Positions {} << QString();
    // The X in the top-left corner behind three locked tiles; the red from there is on the centre.
    QTest::newRow("the X walled in") << 0 << Solved
                                     << QStringList { "XRRRRRR", "YYYYYYY", "AAAAAAA", "GGGRGGG", "BBBBBBB",
                                            "PPPPPPP", "FFFFFFF" }
                                     << QStringList { ".L.....", "LL.....", ".......", ".......", ".......",
                                            ".......", "......." }
                                     << Outcome::NoSolution << 0 << Proof::StuckTile << 25
                                     << solver::Positions {} << QString();
    // A red tile in the bottom-left corner, behind three locked tiles, far from the red squares.
    QTest::newRow("a red walled off")
        << 0 << Solved
        << QStringList { "FRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RFFFFFF" }
        << QStringList { ".......", ".......", ".......", ".......", ".......", "LL.....", ".L....." }
        << Outcome::NoSolution << 0 << Proof::StuckTile << 43 << solver::Positions {} << QString();
    // The same with a gap in the wall: the X can reach the red, but from its dead end the red can
    // only step out and back as the X comes in and goes out.
    QTest::newRow("a red in a dead end")
        << 0 << Solved
        << QStringList { "FRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RFFFFFF" }
        << QStringList { ".......", ".......", ".......", ".......", ".......", "L......", ".L....." }
        << Outcome::NoSolution << 0 << Proof::StuckTile << 43 << solver::Positions {} << QString();
    // A lane from the centre to the top edge, walled by locks: the yellow and the aqua in it can
    // never pass each other, and no tile in it is in a dead end or out of the X's reach. No tile
    // crosses 18: the red on 4 and the aqua on 11 behind it are not the red and yellow their
    // squares want.
    QTest::newRow("two tiles in a lane")
        << 0 << Solved
        << QStringList { "RRRRRRR", "YYYAYYY", "AAAYAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "LLL.LLL", "LLL.LLL", "LLL.LLL", "LLL.LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::NoSolution << 0 << Proof::Pocket << 18 << positionsOf({ 4, 11 }) << QString();
    // The same lane with the X inside the pocket, on 11: the aqua on 18 is the pocket's too, and
    // still no yellow is among them.
    QTest::newRow("a pocket with the X inside")
        << 0 << Solved
        << QStringList { "RRRRRRR", "YYYXYYY", "AAAAAAA", "GGGYGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "LLL.LLL", "LLL.LLL", "LLL.LLL", "LLL.LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::NoSolution << 0 << Proof::Pocket << 18 << positionsOf({ 4, 11 }) << QString();
    // A lane two wide down columns 4 and 5, walled by locks, with no square that parts it. Its red
    // squares are 5, 11 and 12; the three reds stand below them. A red locks on the first tested
    // red square it steps on: at Hell and at Level 2 (which tests 1 to 20) only two of them can
    // get home, on 11 and 12, and 5 lies beyond. Level 1 tests only 1 to 10: a red crosses 11 or
    // 12 freely, and the lane can be solved.
    const QStringList lane { "YRRYRRR", "YYYRRYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" };
    const QStringList lanesTiles { "YRRAGRR", "YYYYAYY", "AAARRAA", "GGGXRGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    const QStringList lanesLocks { "LLL..LL", "LLL..LL", "LLL..LL", "LLL..LL", "LLLLLLL", "LLLLLLL",
        "LLLLLLL" };
    QTest::newRow("Hell, three reds for two squares")
        << 4 << lane << lanesTiles << lanesLocks << Outcome::NoSolution << 0 << Proof::ColourCount << 0
        << solver::Positions {} << QStringLiteral("R");
    QTest::newRow("Level 2, three reds for two squares")
        << 2 << lane << lanesTiles << lanesLocks << Outcome::NoSolution << 0 << Proof::ColourCount << 0
        << solver::Positions {} << QStringLiteral("R");
    QTest::newRow("Level 1, the reds pass") << 1 << lane << lanesTiles << lanesLocks << Outcome::Solution
                                            << 60 << Proof::None << 0 << solver::Positions {} << QString();
    // Six free squares by the centre at Hell, a blue and a green tile each on the other's square,
    // and no proof that needs no search; nor does the search of a small region find it lost:
    // every board they can make must be tried to find that none is solved.
    QTest::newRow("Hell, a knot by the centre")
        << 4 << Solved
        << QStringList { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGBG", "BBBBGBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "LLLLLLL", "LLLLLLL", "LLLL.LL", "LL..L.L", "LLLL.LL", "LLL.LLL", "LLLLLLL" }
        << Outcome::NoSolution << 0 << Proof::EveryBoardTried << 0 << solver::Positions {} << QString();
    // Two deals of the game's at Hell, with tiles locked by the centre from the start. A passage
    // one square wide runs between those locks and the edge: each square of it filled leaves the
    // next a dead end, which the X must fill at once from the one square beside it, with a tile
    // that must already be there.
    QTest::newRow("Hell, a passage one square wide")
        << 4 << QStringList { "BGBYRGF", "AFFPRGB", "BGYAFBP", "RAYXRYP", "RPPYAGF", "PFBFYYR", "AABGPRA" }
        << QStringList { "YRBRGAA", "BGGBPPA", "PRFBYAA", "PYGXPYA", "FAGRBGB", "RRRPFYF", "FYFPYFB" }
        << QStringList { "..L....", ".......", ".......", ".....L.", ".....L.", ".....L.", "......." }
        << Outcome::Solution << 800 << Proof::None << 0 << solver::Positions {} << QString();
    QTest::newRow("Hell, a dead end's tile brought with its neighbour's")
        << 4 << QStringList { "BYRRABY", "BGABGAP", "BFGYYAP", "GPRXYYA", "FFRRFPB", "RGPAABF", "GFRPFPY" }
        << QStringList { "PGRFBAG", "BFRFRGR", "PYFYYGY", "PARXYAB", "GRBYFPP", "APFPABR", "YGBFABA" }
        << QStringList { "..L....", "L......", "...LL..", "..L.L..", "....LL.", "....LL.", "......." }
        << Outcome::Solution << 800 << Proof::None << 0 << solver::Positions {} << QString();
    // The corner 1 and 2 is walled in but for the yellow squares 8 and 9, where red tiles stand.
    // Its two yellow tiles can only leave over them, each locking on one: the second shuts the X
    // in the corner behind it.
    QTest::newRow("Hell, two yellows that would shut the X in")
        << 4 << Solved
        << QStringList { "YYRRRRR", "RRYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "..LLLLL", "..LLLLL", "...LLLL", "LLL.LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::NoSolution << 0 << Proof::ShutIn << 0 << positionsOf({ 1, 2 }) << QStringLiteral("Y");
    // A deal of the game's at Hell, lost in the same way from the start: yellow tiles on 1 and 8,
    // and their only ways out the yellow squares 2 and 9.
    QTest::newRow("Hell, a deal whose yellows would shut the X in")
        << 4 << QStringList { "FYAPBFF", "GYGAYGA", "RBPYRBF", "BYRXYRP", "PFGAFFB", "RPBAPAA", "BGGPRRY" }
        << QStringList { "YGGARAB", "YBRYPPF", "RBRYGAF", "GARXYPP", "YFFGYFB", "GAFRBPA", "RAPFPBB" }
        << QStringList { ".......", ".......", "LL.L..L", "..L.L.L", ".L...LL", "......L", "......." }
        << Outcome::NoSolution << 0 << Proof::ShutIn << 0 << positionsOf({ 1, 8 }) << QStringLiteral("Y");
    // The aqua on 8 and the yellow on 15 have swapped. 8 and the corner 1 and 2 are walled in
    // but for 3 and 15: the X gets in over 15 only by pushing the aqua onto its square there,
    // where it locks, and over 3 only by pushing a red onto its square there. Whatever tiles the
    // rest of the board brings in, no way puts a yellow on 8 and the X back out. The rest is too
    // big to try every board of.
    QTest::newRow("Hell, a corner that no way finishes")
        << 4 << Solved
        << QStringList { "RRRRRRR", "AYYYYYY", "YAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "...LLLL", ".LL.LLL", ".L.LLLL", "....LLL", ".......", ".......", "......." }
        << Outcome::NoSolution << 0 << Proof::RegionTried << 0 << positionsOf({ 1, 2, 8 }) << QString();
    // A deal of the game's at Hell, lost in such a corner from the start.
    QTest::newRow("Hell, a deal whose corner no way finishes")
        << 4 << QStringList { "BAGAGBP", "AFGBFRF", "ARARRYB", "GYBXFFP", "PPFBRAB", "YYPAYPG", "FPRYGYR" }
        << QStringList { "RBPBGBA", "YFGYGFP", "AGPAPFY", "GRAXRYY", "RRBFPPB", "RBGFABY", "RAFFYPA" }
        << QStringList { "....LL.", ".LL....", "L......", "L......", "......L", ".......", "......." }
        << Outcome::NoSolution << 0 << Proof::RegionTried << 0 << positionsOf({ 2, 8 }) << QString();
    // As many squares as tiles of each colour, but eight of red: more than the game has.
    QTest::newRow("eight red squares and tiles: not the game's board")
        << 0 << QStringList { "RRRRRRR", "RYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "RRRRRRR", "RYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << NoLocks << Outcome::NoSolution << 0 << Proof::NotTheGamesBoard << 0 << solver::Positions {}
        << QString();
    QTest::newRow("eight reds: not the game's board")
        << 0 << Solved
        << QStringList { "RRRRRRR", "RYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << NoLocks << Outcome::NoSolution << 0 << Proof::NotTheGamesBoard << 0 << solver::Positions {}
        << QString();
}

// The answer, and every solution played on the window.
void tst_solver::answers()
{
    QFETCH(int, level);
    QFETCH(QStringList, squares);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, locks);
    QFETCH(solver::Outcome, outcome);
    QFETCH(int, most);
    QFETCH(solver::Proof, proof);
    QFETCH(int, at);
    QFETCH(solver::Positions, pocket);
    QFETCH(QString, colour);
    const game::Board board = boardOf(level, squares, tiles, locks);
    // Time enough for the searches under the sanitizers too, which run them several times slower
    // than the hint's budget allows for.
    solver::Limits limits;
    limits.time = std::chrono::seconds(10);
    const solver::Answer answer = solver::solve(board, limits);
    QCOMPARE(answer.outcome, outcome);
    QCOMPARE(answer.proof, proof);
    QCOMPARE(int(proof == solver::Proof::Pocket ? answer.cut : answer.stuck), at);
    QCOMPARE(answer.pocket, pocket);
    QCOMPARE(answer.colour ? QString(QLatin1Char(answer.colour)) : QString(), colour);
    if (outcome != solver::Outcome::Solution) {
        QVERIFY(answer.moves.empty());
        return;
    }
    QVERIFY2(int(answer.moves.size()) <= most, qPrintable(QString::number(answer.moves.size())));
    playOnWindow(level, squares, tiles, locks, answer.moves);
}

// A solution played on the window by clicks: each click must be a move, and the board is solved
// at the last one and not before.
void tst_solver::playOnWindow(int level, const QStringList& squares, const QStringList& tiles,
    const QStringList& locks, const std::vector<Position>& moves)
{
    QVERIFY(!moves.empty());
    const auto form = shownWindow();
    if (level != 0)
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    putBoard(*form, squares, tiles);
    // The window's levels test the positions of the order the board was drawn with.
    form->PutOrder(unshuffled());
    form->ClearDisabledTiles();
    for (Position p : locksOf(locks))
        form->TestDisTile(p);
    QCOMPARE(form->CurrentBoard(), boardOf(level, squares, tiles, locks));
    const int before = form->CurrentGame().moves();
    BoxAnswerer answerer;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        QVERIFY(answerer.seen.isEmpty());
        QTest::mouseClick(form->BitBtn(moves[i]), Qt::LeftButton);
        QCOMPARE(form->CurrentGame().moves(), before + int(i) + 1);
    }
    QCOMPARE(tileCodes(*form), squareCodes(*form));
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(answerer.seen[0].text.startsWith(QLatin1String("* ")));
}

// Boards as if every two had the same hash: the searches that know boards by their hashes alone
// see only the first, so a beam that never drops a board ends at once with nothing left to try.
// That must not prove a board lost that has a solution, nor yield a plan that does not solve.
void tst_solver::sharedHashes_data()
{
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<solver::Outcome>("outcome");
    QTest::addColumn<int>("most"); // the most moves a solution may take

    // As in answers(): three moves round a triangle by the centre, every other tile locked.
    QTest::newRow("Hell, three round a triangle")
        << QStringList { "RRRRRRR", "YYYYYYY", "AAAGAAA", "GGAXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "LLLLLLL", "LLLLLLL", "LLL.LLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << solver::Outcome::Solution << 3;
    // As in answers(): lost, and proven so only by trying every board.
    QTest::newRow("Hell, a knot by the centre")
        << QStringList { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGBG", "BBBBGBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "LLLLLLL", "LLLLLLL", "LLLL.LL", "LL..L.L", "LLLL.LL", "LLL.LLL", "LLLLLLL" }
        << solver::Outcome::NoSolution << 0;
}

void tst_solver::sharedHashes()
{
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, locks);
    QFETCH(solver::Outcome, outcome);
    QFETCH(int, most);
    const game::Board board = boardOf(4, Solved, tiles, locks);
    solver::internal::shareOneHashForTesting(true);
    const solver::Answer answer = solver::solve(board);
    solver::internal::shareOneHashForTesting(false);
    QCOMPARE(answer.outcome, outcome);
    if (outcome == solver::Outcome::NoSolution) {
        QCOMPARE(answer.proof, solver::Proof::EveryBoardTried);
        return;
    }
    QVERIFY2(int(answer.moves.size()) <= most, qPrintable(QString::number(answer.moves.size())));
    playOnWindow(4, Solved, tiles, locks, answer.moves);
}

// The positions each level tests, from a shuffled order drawn by hand: the first 10, 20 or 30
// entries, the centre never, and every position but the centre at Hell.
void tst_solver::testedPositions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<solver::Positions>("tested");
    solver::Positions hell = 0;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        hell |= p == Unit1::Centre ? 0 : solver::Positions { 1 } << (p - 1);
    QTest::newRow("Easy") << 0 << solver::Positions {};
    QTest::newRow("Level 1") << 1 << positionsOf({ 48, 3, 44, 12, 7, 19, 33, 2, 40 });
    QTest::newRow("Level 2") << 2
                             << positionsOf(
                                    { 48, 3, 44, 12, 7, 19, 33, 2, 40, 41, 5, 9, 31, 15, 27, 18, 36, 1, 22 });
    QTest::newRow("Level 3") << 3
                             << positionsOf({ 48, 3, 44, 12, 7, 19, 33, 2, 40, 41, 5, 9, 31, 15, 27, 18, 36,
                                    1, 22, 6, 30, 46, 11, 14, 38, 23, 29, 8, 17 });
    QTest::newRow("Hell") << 4 << hell;
}

void tst_solver::testedPositions()
{
    QFETCH(int, level);
    QFETCH(solver::Positions, tested);
    // Entries 1 to 30, the centre fifth; the rest follow in order.
    const std::vector<Position> first { 48, 3, 44, 12, 25, 7, 19, 33, 2, 40, 41, 5, 9, 31, 15, 27, 18, 36, 1,
        22, 6, 30, 46, 11, 14, 38, 23, 29, 8, 17 };
    Unit1::ByPosition<std::uint8_t> order;
    std::vector<bool> used(Unit1::Squares + 1);
    Position entry = 1;
    for (Position p : first) {
        order[entry++] = p;
        used[p] = true;
    }
    for (Position p = 1; p <= Unit1::Squares; ++p)
        if (!used[p])
            order[entry++] = p;
    QCOMPARE(game::testedAt(level, order), tested);
    // An order of nothing but zeros, as an unset one is, tests nothing at Levels 1 to 3.
    if (level >= 1 && level <= 3)
        QCOMPARE(game::testedAt(level, Unit1::ByPosition<std::uint8_t> {}), solver::Positions {});
}

// A stop asked for, or no time at all, leaves a board that needs a search undecided, without
// moves; the proofs that need no search still answer.
void tst_solver::stopAndTime()
{
    const game::Board far = boardOf(0, Solved,
        QStringList { "FFFFFFF", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RRRRRRR" }, NoLocks);
    solver::Limits none;
    none.time = std::chrono::milliseconds::zero();
    QCOMPARE(solver::solve(far, none).outcome, solver::Outcome::Undecided);
    QVERIFY(solver::solve(far, none).moves.empty());
    std::stop_source stop;
    stop.request_stop();
    solver::Limits stopped;
    stopped.stop = stop.get_token();
    QCOMPARE(solver::solve(far, stopped).outcome, solver::Outcome::Undecided);
    const game::Board walled = boardOf(0, Solved,
        QStringList { "FRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RFFFFFF" },
        QStringList { ".......", ".......", ".......", ".......", ".......", "LL.....", ".L....." });
    QCOMPARE(solver::solve(walled, none).proof, solver::Proof::StuckTile);
}

// At a level that locks, the first complete plan is told as soon as it is found, and the answer
// is that plan made shorter: the red and the fuchsia rows have changed
// places, which the ring-by-ring method undoes the long way round.
void tst_solver::firstPlanThenShorter()
{
    const game::Board far = boardOf(1, Solved,
        QStringList { "FFFFFFF", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RRRRRRR" }, NoLocks);
    std::vector<std::vector<Position>> told;
    solver::Limits limits;
    limits.firstPlan = [&told](const std::vector<Position>& moves) { told.push_back(moves); };
    const solver::Answer answer = solver::solve(far, limits);
    QCOMPARE(answer.outcome, solver::Outcome::Solution);
    QCOMPARE(told.size(), std::size_t(1));
    for (const std::vector<Position>& moves : { told.front(), answer.moves }) {
        game::Board board = far;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            QVERIFY(board.play(moves[i]));
            QCOMPARE(board.solved(), i + 1 == moves.size());
        }
    }
    QVERIFY2(answer.moves.size() < told.front().size(),
        qPrintable(QStringLiteral("%1 of %2").arg(answer.moves.size()).arg(told.front().size())));
}

void tst_solver::packedMovesPlayAsTheBoard_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("Easy") << 0;
    QTest::newRow("Level 1") << 1;
    QTest::newRow("Level 2") << 2;
    QTest::newRow("Level 3") << 3;
    QTest::newRow("Hell") << 4;
}

// The searches play on a packed copy of the board, with its own hash: 100,000 random clicks,
// most of them beside the X and some anywhere, must do to it what Board::play does to the board,
// refusals, tiles, locks, hash and all.
void tst_solver::packedMovesPlayAsTheBoard()
{
    using namespace solver::internal;
    QFETCH(int, level);
    std::mt19937 rng { std::uint32_t(7 + level) };
    const std::string base(Unit1::BaseLayout);
    game::Board board;
    Squares squares {};
    State state;
    auto deal = [&] {
        std::vector<std::uint8_t> order(Unit1::Squares);
        for (int i = 0; i < Unit1::Squares; ++i)
            order[std::size_t(i)] = std::uint8_t(i + 1);
        std::shuffle(order.begin(), order.end(), rng);
        Unit1::ByPosition<std::uint8_t> byEntry;
        for (Position e = 1; e <= Unit1::Squares; ++e)
            byEntry[e] = order[e - 1u];
        board = game::Board { base, base, 0, game::testedAt(level, byEntry) };
        std::shuffle(board.tiles.begin(), board.tiles.end(), rng);
        for (Position p = 1; p <= Unit1::Squares; ++p)
            if (game::locksOn(board.tested, p, board.tiles[p - 1u] == board.squares[p - 1u]))
                board.locked |= game::bit(p);
        return read(board, squares, state);
    };
    QVERIFY(deal());
    constexpr int DealEvery = 1'000;
    int deals = 1, moves = 0, lockingMoves = 0;
    for (int step = 0; step < 100'000; ++step) {
        const Position x = board.x();
        Position click = 0;
        if (rng() % 4 == 0) {
            click = Position(rng() % 51); // 0 and 50 are no positions
        } else {
            // The up to eight beside the X, and those across the edge that no move joins.
            static constexpr int Offsets[] = { -8, -7, -6, -1, 1, 6, 7, 8 };
            const int at = x + Offsets[rng() % 8];
            click = Position(std::clamp(at, 0, 50));
        }
        bool walledIn = true;
        for (Position p = 1; p <= Unit1::Squares; ++p)
            walledIn = walledIn && board.refusal(p) != game::Refusal::None;
        // A new deal now and then, as the locks close in on the X and it walks a small room.
        if (walledIn || step % DealEvery == DealEvery - 1) {
            QVERIFY(deal());
            ++deals;
            continue;
        }
        const game::Positions lockedBefore = board.locked;
        const bool played = board.play(click);
        lockingMoves += board.locked != lockedBefore;
        QCOMPARE(move(state, int(click) - 1, squares, board.tested), played);
        moves += played;
        for (int cell = 0; cell < Cells; ++cell)
            QCOMPARE(Unit1::ColourCodes[state.tile[std::size_t(cell)]], board.tiles[std::size_t(cell)]);
        QCOMPARE(state.locked, board.locked);
        QCOMPARE(int(state.x) + 1, int(board.x()));
        QCOMPARE(solved(state, squares), board.solved());
        Squares again {};
        State fresh;
        QVERIFY(read(board, again, fresh));
        QCOMPARE(state.hash, fresh.hash);
        QCOMPARE(state.colourTiles, fresh.colourTiles);
    }
    // The walk went somewhere, and where the level locks, it locked tiles on the way.
    const QString walked
        = QStringLiteral("%1 moves, %2 that locked, in %3 deals").arg(moves).arg(lockingMoves).arg(deals);
    QVERIFY2(moves > 20'000, qPrintable(walked));
    QVERIFY2((lockingMoves > 0) == (level > 0), qPrintable(walked));
    qDebug("%s", qPrintable(walked));
}

ZINDLETS_TEST_MAIN(tst_solver)
#include "tst_solver.moc"
