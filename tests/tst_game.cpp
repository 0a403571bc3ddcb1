// The game's rules and state without a window: moves, locks, the undo, the win and its counting,
// the deal and F5.
#include "game/game.h"

#include "support/guiless.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Unit1::Position;

namespace {

// Boards are seven 7-character rows of colour codes, "X" for the black.
std::string rows(std::initializer_list<const char*> lines)
{
    std::string codes;
    for (const char* line : lines)
        codes += line;
    return codes;
}

const std::string SolvedCodes
    = rows({ "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" });

// Lock boards: "L" a locked tile, "." a free one.
game::Positions locks(std::initializer_list<const char*> lines)
{
    const std::string marks = rows(lines);
    game::Positions set = 0;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == 'L')
            set |= game::bit(static_cast<Position>(i + 1));
    return set;
}

// Draws that leave every shuffle as it is: the i-th exchange of each pass is of i with itself.
// A deal from the solved layouts is then the solved board, in the order 1 ... 49.
struct Unshuffled {
    int seeds = 0;
    int taken = 0;
    // Draws replaced by others, by their number from 0.
    std::function<double(int)> instead;

    game::Game::Draws draws()
    {
        return { [this] { ++seeds; },
            [this] {
                const int k = taken++;
                if (instead) {
                    const double r = instead(k);
                    if (r >= 0)
                        return r;
                }
                return ((k % 48) + 0.5) / 48.0;
            } };
    }
};

// Everything the game says, in the order it says it.
struct Log {
    QStringList said;
    // The tested positions' locks as the congratulation finds them.
    std::vector<game::Positions> lockedWhenSolved;
    // The count as each congratulation finds it.
    std::vector<int> countWhenSolved;

    explicit Log(game::Game& game)
    {
        QObject::connect(&game, &game::Game::boardChanged, [this] { said << QStringLiteral("board"); });
        QObject::connect(&game, &game::Game::refused, [this](Position p, bool box) {
            said << QStringLiteral("refused %1 %2").arg(p).arg(box ? "box" : "silent");
        });
        QObject::connect(&game, &game::Game::solved, [this, &game](int level) {
            said << QStringLiteral("solved %1").arg(level);
            lockedWhenSolved.push_back(game.board().locked);
            countWhenSolved.push_back(game.moves());
        });
        QObject::connect(&game, &game::Game::won, [this](int level, int moves, bool hinted) {
            said << QStringLiteral("won %1 %2 %3").arg(level).arg(moves).arg(hinted ? "hinted" : "plain");
        });
        QObject::connect(&game, &game::Game::solvedAgain,
            [this](int level, int moves) { said << QStringLiteral("again %1 %2").arg(level).arg(moves); });
        QObject::connect(
            &game, &game::Game::countChanged, [this](int n) { said << QStringLiteral("count %1").arg(n); });
        QObject::connect(&game, &game::Game::undoChanged,
            [this](bool on) { said << (on ? QStringLiteral("undo on") : QStringLiteral("undo off")); });
        QObject::connect(&game, &game::Game::playStarted, [this] { said << QStringLiteral("play"); });
    }
};

} // namespace

class tst_game : public QObject {
    Q_OBJECT
private slots:
    void movesAndRefusals_data();
    void movesAndRefusals();
    void moveSaysItsChangesInOrder();
    void dealLocksTheTestedPositions_data();
    void dealLocksTheTestedPositions();
    void moveLocksAfterTheCongratulation();
    void undoTakesBackTheLastMoveOnce();
    void undoFreesTheTileItsMoveLocked();
    void undoOntoASolvedBoardCongratulatesAtTheHigherCount();
    void dealClearsTheUndo();
    void firstWinCountsOnce();
    void hintedWinCountsAsHinted();
    void restartKeepsTheWinAndTheHint_data();
    void restartKeepsTheWinAndTheHint();
    void shuffleFollowsTheDraws();
    void shuffleAccumulatesOverDeals();
    void restartBringsBackTheDealAsDealt();
    void drawLeavesTheBoardUntilDealt();
};

void tst_game::movesAndRefusals_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("expected"); // "move", "silent" or "box"
    for (int p : { 17, 18, 19, 24, 26, 31, 32, 33 })
        QTest::addRow("centre, %d", p) << 25 << p << "move";
    QTest::newRow("centre, 23") << 25 << 23 << "box";
    QTest::newRow("the X itself") << 25 << 25 << "box";
    for (int p : { 2, 8, 9 })
        QTest::addRow("corner 1, %d", p) << 1 << p << "move";
    for (int p : { 7, 14, 21, 28, 35, 42, 49 })
        QTest::addRow("corner 1, across to %d", p) << 1 << p << "silent";
    QTest::newRow("corner 1, 3") << 1 << 3 << "box";
    for (int p : { 8, 1, 15 })
        QTest::addRow("7, across to %d", p) << 7 << p << "silent";
    QTest::newRow("7, 12") << 7 << 12 << "box";
    for (int p : { 21, 28, 14 })
        QTest::addRow("22, across to %d", p) << 22 << p << "silent";
    QTest::newRow("no position") << 25 << 0 << "silent";
    QTest::newRow("past the board") << 25 << 50 << "silent";
}

void tst_game::movesAndRefusals()
{
    QFETCH(int, x);
    QFETCH(int, click);
    QFETCH(QString, expected);
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(0);
    std::string tiles = SolvedCodes;
    std::swap(tiles[24], tiles[std::size_t(x - 1)]);
    game.putBoard(SolvedCodes, tiles);
    const game::Board before = game.board();
    Log log(game);

    const bool moved = game.click(Position(click));
    QCOMPARE(moved, expected == QLatin1String("move"));
    QCOMPARE(game.lastClick(), Position(click));
    if (moved) {
        QCOMPARE(game.board().x(), Position(click));
        QCOMPARE(game.board().tiles[std::size_t(x - 1)], before.tiles[std::size_t(click - 1)]);
        QCOMPARE(game.moves(), 1);
        QVERIFY(game.undoable());
        return;
    }
    QCOMPARE(log.said, QStringList { QStringLiteral("refused %1 %2").arg(click).arg(expected) });
    QCOMPARE(game.board(), before);
    QCOMPARE(game.moves(), 0);
    QVERIFY(!game.undoable());
}

void tst_game::moveSaysItsChangesInOrder()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(0);
    Log log(game);
    QVERIFY(game.click(18));
    QVERIFY(game.click(25));
    QCOMPARE(log.said,
        QStringList(
            { "count 1", "undo on", "board", "count 2", "undo on", "solved 0", "board", "won 0 2 plain" }));
}

void tst_game::dealLocksTheTestedPositions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<game::Positions>("locked");
    // Unshuffled, a level tests the first entries of the order 1 ... 49; never the centre.
    QTest::newRow("Easy") << 0
                          << locks({ ".......", ".......", ".......", ".......", ".......", ".......",
                                 "......." });
    QTest::newRow("Level 1") << 1
                             << locks({ "LLLLLLL", "LLL....", ".......", ".......", ".......", ".......",
                                    "......." });
    QTest::newRow("Level 2") << 2
                             << locks({ "LLLLLLL", "LLLLLLL", "LLLLLL.", ".......", ".......", ".......",
                                    "......." });
    QTest::newRow("Level 3") << 3
                             << locks({ "LLLLLLL", "LLLLLLL", "LLLLLLL", "LLL.LLL", "LL.....", ".......",
                                    "......." });
    QTest::newRow("Hell !!!") << 4
                              << locks({ "LLLLLLL", "LLLLLLL", "LLLLLLL", "LLL.LLL", "LLLLLLL", "LLLLLLL",
                                     "LLLLLLL" });
}

void tst_game::dealLocksTheTestedPositions()
{
    QFETCH(int, level);
    QFETCH(game::Positions, locked);
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(level);
    QCOMPARE(game.level(), level);
    QCOMPARE(game.board().tiles, SolvedCodes);
    QCOMPARE(game.board().locked, locked);
    // SolvedCodes, every tested position locks: what is locked is what is tested.
    QCOMPARE(game.board().tested, locked);
    QCOMPARE(game.dealt(), game.board());
    // Nothing was moved: no congratulation at the deal.
    QCOMPARE(game.moves(), 0);
}

void tst_game::moveLocksAfterTheCongratulation()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(4);
    // The last green waits on the centre, the X beside it on 24.
    game.ClearDisabledTiles();
    game.putBoard(
        SolvedCodes, rows({ "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGXGGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }));
    game.DisableTiles();
    const game::Positions before = game.board().locked;
    QVERIFY(!(before & game::bit(24)));
    Log log(game);
    QVERIFY(game.click(25));
    QCOMPARE(log.lockedWhenSolved, std::vector<game::Positions> { before });
    QCOMPARE(game.board().locked, before | game::bit(24));
    // Now only the X takes a click, and is told the rule.
    log.said.clear();
    QVERIFY(!game.click(24));
    QVERIFY(!game.click(25));
    QCOMPARE(log.said, QStringList({ "refused 24 silent", "refused 25 box" }));
}

void tst_game::undoTakesBackTheLastMoveOnce()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(0);
    const game::Board dealt = game.board();
    QVERIFY(!game.undoable());
    QVERIFY(game.click(18));
    const game::Board afterFirst = game.board();
    QVERIFY(game.click(11));
    Log log(game);
    game.undo();
    QCOMPARE(game.board(), afterFirst);
    QCOMPARE(game.moves(), 1);
    QVERIFY(!game.undoable());
    QVERIFY(!game.undoRecord());
    QCOMPARE(log.said, QStringList({ "count 3", "undo on", "count 1", "undo off", "board" }));
    // One level only.
    log.said.clear();
    game.undo();
    QVERIFY(log.said.isEmpty());
    QCOMPARE(game.board(), afterFirst);
    // Refused clicks between a move and its undo leave the undo alone.
    QVERIFY(game.click(25));
    QVERIFY(!game.click(1));
    QVERIFY(!game.click(25));
    game.undo();
    QCOMPARE(game.board(), afterFirst);
    game.undo();
    QVERIFY(game.click(25));
    game.undo();
    QVERIFY(!(game.board() == dealt));
    QCOMPARE(game.moves(), 1);
}

void tst_game::undoFreesTheTileItsMoveLocked()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(1);
    // Level 1 tests 1 ... 10: the red on the yellow 9 goes to the X on 2 and locks there, on red.
    game.ClearDisabledTiles();
    game.putBoard(
        SolvedCodes, rows({ "RXRRRRR", "YRYYYYY", "AAAAAAA", "GGGYGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }));
    game.Levels(1);
    const game::Board before = game.board();
    QCOMPARE(before.locked,
        locks({ "L.LLLLL", "L.L....", ".......", ".......", ".......", ".......", "......." }));
    QVERIFY(game.click(9));
    QVERIFY(game.board().locked & game::bit(2));
    QVERIFY(!(game.board().locked & game::bit(9)));
    game.undo();
    QCOMPARE(game.board(), before);
    QCOMPARE(game.moves(), 0);
}

void tst_game::undoOntoASolvedBoardCongratulatesAtTheHigherCount()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(0);
    QVERIFY(game.click(24));
    Log log(game);
    game.undo();
    QCOMPARE(log.countWhenSolved, std::vector<int> { 2 });
    QCOMPARE(game.moves(), 0);
    // The first win of this play, counted at the count the undo leaves.
    QCOMPARE(log.said,
        QStringList({ "count 2", "undo on", "solved 0", "count 0", "undo off", "board", "won 0 0 plain" }));
}

void tst_game::dealClearsTheUndo()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(0);
    QVERIFY(game.click(18));
    QVERIFY(game.undoRecord());
    Log log(game);
    game.deal(0);
    QVERIFY(!game.undoable());
    QVERIFY(!game.undoRecord());
    QCOMPARE(log.said, QStringList({ "count 0", "undo off", "play", "board" }));
    const game::Board dealt = game.board();
    game.undo();
    QCOMPARE(game.board(), dealt);
    QCOMPARE(game.moves(), 0);
}

void tst_game::firstWinCountsOnce()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(0);
    Log log(game);
    QVERIFY(game.click(24));
    QVERIFY(game.click(25));
    // SolvedCodes again in the same play: congratulated, not counted.
    QVERIFY(game.click(32));
    QVERIFY(game.click(25));
    QCOMPARE(log.said.filter(QRegularExpression("^(solved|won|again)")),
        QStringList({ "solved 0", "won 0 2 plain", "solved 0" }));
    QVERIFY(game.winCounted());
    // A new deal is a new game to win.
    game.deal(0);
    QVERIFY(!game.winCounted());
    log.said.clear();
    QVERIFY(game.click(24));
    QVERIFY(game.click(25));
    QCOMPARE(log.said.filter(QRegularExpression("^(solved|won|again)")),
        QStringList({ "solved 0", "won 0 2 plain" }));
}

void tst_game::hintedWinCountsAsHinted()
{
    Unshuffled draws;
    game::Game game(draws.draws());
    game.deal(2);
    QVERIFY(game.click(24));
    game.markHinted();
    Log log(game);
    QVERIFY(game.click(25));
    QCOMPARE(log.said.filter(QRegularExpression("^(won|again)")), QStringList({ "won 2 2 hinted" }));
    // The next deal starts unhinted.
    game.deal(2);
    QVERIFY(!game.hinted());
}

void tst_game::restartKeepsTheWinAndTheHint_data()
{
    QTest::addColumn<bool>("hintBefore"); // a hint shown in the first play
    QTest::addColumn<bool>("winBefore"); // the first play won
    QTest::addColumn<bool>("hintAfter"); // a hint shown in the second play
    QTest::addColumn<QStringList>("counted"); // the second play's win, as counted
    QTest::newRow("won, replayed") << false << true << false << QStringList { "again 3 2" };
    QTest::newRow("won with a hint, replayed") << true << true << false << QStringList {};
    QTest::newRow("won, replayed with a hint") << false << true << true << QStringList {};
    QTest::newRow("hinted, not won, replayed") << true << false << false << QStringList { "won 3 2 hinted" };
    QTest::newRow("not won, replayed") << false << false << false << QStringList { "won 3 2 plain" };
}

void tst_game::restartKeepsTheWinAndTheHint()
{
    QFETCH(bool, hintBefore);
    QFETCH(bool, winBefore);
    QFETCH(bool, hintAfter);
    QFETCH(QStringList, counted);
    Unshuffled draws;
    game::Game game(draws.draws());
    // Level 3 of the unshuffled deal tests 1 ... 30: the X's walk below them stays free.
    game.deal(3);
    if (hintBefore)
        game.markHinted();
    QVERIFY(game.click(32));
    if (winBefore)
        QVERIFY(game.click(25));
    game.restart();
    QCOMPARE(game.hinted(), hintBefore);
    QCOMPARE(game.winCounted(), winBefore);
    if (hintAfter)
        game.markHinted();
    Log log(game);
    QVERIFY(game.click(32));
    QVERIFY(game.click(25));
    QCOMPARE(log.said.filter(QRegularExpression("^(won|again)")), counted);
    QVERIFY(game.winCounted());
}

void tst_game::shuffleFollowsTheDraws()
{
    // The first draw of the squares' first pass exchanges their first code with their last; every
    // other exchange is of a code with itself.
    Unshuffled draws;
    draws.instead = [](int k) { return k == 0 ? 47.5 / 48 : -1.0; };
    game::Game game(draws.draws());
    game.deal(1);
    QCOMPARE(draws.seeds, 1);
    // Squares, tiles and the order: ten passes of 48 draws each.
    QCOMPARE(draws.taken, 1440);
    QCOMPARE(game.board().squares,
        rows({ "FRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFR" }));
    QCOMPARE(game.board().tiles, SolvedCodes);
    QCOMPARE(game.squareLayout(), game.board().squares);
    for (Position e = 1; e <= Unit1::Squares; ++e)
        QCOMPARE(int(game.order()[e]), int(e));
    // Level 1 tests 1 ... 10; the tiles on 1 and 49 are off their colours.
    QCOMPARE(game.board().locked,
        locks({ ".LLLLLL", "LLL....", ".......", ".......", ".......", ".......", "......." }));

    // Every draw 0: a pass moves each code one place along, the last to the front, past the X.
    Unshuffled zero;
    zero.instead = [](int) { return 0.0; };
    game::Game other(zero.draws());
    other.deal(1);
    const std::string tenAlong
        = rows({ "PPPFFFF", "FFFRRRR", "RRRYYYY", "YYYXAAA", "AAAAGGG", "GGGBBBB", "BBBPPPP" });
    QCOMPARE(other.board().squares, tenAlong);
    QCOMPARE(other.board().tiles, tenAlong);
    const std::vector<int> order { 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
        12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
        37, 38, 49 };
    for (Position e = 1; e <= Unit1::Squares; ++e)
        QCOMPARE(int(other.order()[e]), order[e - 1u]);
}

void tst_game::shuffleAccumulatesOverDeals()
{
    Unshuffled zero;
    zero.instead = [](int) { return 0.0; };
    game::Game game(zero.draws());
    game.deal(0);
    game.deal(0);
    QCOMPARE(zero.seeds, 2);
    QCOMPARE(zero.taken, 2880);
    QCOMPARE(game.board().tiles,
        rows({ "BBBBBBP", "PPPPPPF", "FFFFFFR", "RRRXRRR", "YYYYYYY", "AAAAAAA", "GGGGGGB" }));
}

void tst_game::restartBringsBackTheDealAsDealt()
{
    Unshuffled zero;
    zero.instead = [](int) { return 0.0; };
    game::Game game(zero.draws());
    // Level 1 tests 39 ... 48, on which the deal's tiles stand on their colours.
    game.deal(1);
    const game::Board dealt = game.board();
    const std::string squares = game.squareLayout();
    QVERIFY(dealt.locked != 0);
    QVERIFY(game.click(18));
    QVERIFY(game.click(11));
    Log log(game);
    game.restart();
    QCOMPARE(game.board(), dealt);
    QCOMPARE(game.dealt(), dealt);
    QCOMPARE(game.moves(), 0);
    QVERIFY(!game.undoable());
    QCOMPARE(log.said, QStringList({ "count 0", "undo off", "play", "board" }));
    // Nothing is drawn: the next deal shuffles on from the layouts as dealt.
    QCOMPARE(zero.taken, 1440);
    QCOMPARE(zero.seeds, 1);
    QCOMPARE(game.squareLayout(), squares);
}

void tst_game::drawLeavesTheBoardUntilDealt()
{
    Unshuffled zero;
    zero.instead = [](int) { return 0.0; };
    game::Game game(zero.draws());
    game.deal(0);
    QVERIFY(game.click(18));
    const game::Board inPlay = game.board();
    Log log(game);
    const game::Board drawn = game.draw(1);
    QCOMPARE(game.board(), inPlay);
    QCOMPARE(game.moves(), 1);
    QVERIFY(!game.undoable());
    QCOMPARE(log.said, QStringList({ "undo off" }));
    QCOMPARE(
        drawn.tiles, rows({ "BBBBBBP", "PPPPPPF", "FFFFFFR", "RRRXRRR", "YYYYYYY", "AAAAAAA", "GGGGGGB" }));
    // The order's first ten are 29 ... 38 now, and lock as the deal will lock them.
    QCOMPARE(
        drawn.locked, locks({ ".......", ".......", ".......", ".......", "LLLLLLL", "LLL....", "......." }));
    game.dealDrawn();
    QCOMPARE(game.board(), drawn);
    QCOMPARE(game.dealt(), drawn);
    QCOMPARE(game.moves(), 0);
}

ZINDLETS_GUILESS_TEST_MAIN(tst_game)
#include "tst_game.moc"
