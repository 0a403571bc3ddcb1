// The board and its rules alone: no window, no QtGui, the game's library and nothing else.
#include "game/board.h"
#include "support/guiless.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

using Unit1::Position;

// addColumn and QFETCH carry values through Qt's metatype system, so the enum has to be known
// there before moves_data() can use it as a column type. The macro must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(game::Refusal)

namespace {

// Seven rows of seven codes, read left to right and top to bottom. The character at index i of the
// joined rows is position i + 1, so the X at row 3, column 3 (from zero) has index 24 and is
// position 25, the centre.
const QStringList SolvedRows { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" };
// The dots only hold the places: markedAt() looks for one mark and skips every other character, so
// these rows give an empty set.
const QStringList NothingMarked { ".......", ".......", ".......", ".......", ".......", ".......",
    "......." };
// The X one move from the centre, as a board of the equality cases.
const QStringList OneFromSolvedRows { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGXGGGG", "BBBBBBB", "PPPPPPP",
    "FFFFFFF" };
// The one L has index 0, so it sets bit 0, which is position 1.
const QStringList CornerLocked { "L......", ".......", ".......", ".......", ".......", ".......",
    "......." };
// The first ten positions, as Level 1 tests them in an unshuffled order.
const QStringList TopTen { "TTTTTTT", "TTT....", ".......", ".......", ".......", ".......", "......." };
// Every position, the centre too: the board itself must spare the centre.
const QStringList AllTested { "TTTTTTT", "TTTTTTT", "TTTTTTT", "TTTTTTT", "TTTTTTT", "TTTTTTT", "TTTTTTT" };

// The positions that rows mark with mark.
game::Positions markedAt(const QStringList& rows, QChar mark)
{
    // Joining the rows makes the index run across the whole board. A row that is too short or too
    // long would shift every position after it, and nothing here checks for that.
    const QString all = rows.join(QString());
    game::Positions marked = 0;
    for (int i = 0; i < all.size(); ++i)
        if (all[i] == mark)
            marked |= game::Positions { 1 } << i;
    return marked;
}

// A board drawn as rows: squares and tiles by their codes, "L" for a locked tile and "T" for a
// tested position.
game::Board boardFrom(
    const QStringList& squares, const QStringList& tiles, const QStringList& locks, const QStringList& tested)
{
    // The fields are filled in directly, without playing a move, so a test can start from any
    // state, even one without an X. The drawing is not checked against any rule of the game.
    game::Board board;
    board.squares = squares.join(QString()).toStdString();
    board.tiles = tiles.join(QString()).toStdString();
    board.locked = markedAt(locks, QLatin1Char('L'));
    board.tested = markedAt(tested, QLatin1Char('T'));
    return board;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row. The class has no fields, so every
// test builds its own boards and none depends on the order of the others.
class tst_board : public QObject {
    Q_OBJECT
private slots:
    void xPosition_data();
    void xPosition();
    void moves_data();
    void moves();
    void aLockedTileStaysWhereItLocked();
    void lockRuleSparesTheCentre();
    void bitsOnlyForPositions();
    void solved_data();
    void solved();
    void equality_data();
    void equality();
};

void tst_board::xPosition_data()
{
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<int>("x");
    QTest::newRow("on the centre") << SolvedRows << 25;
    // The R that the X displaces stands in the centre, so the board still holds one X and the
    // usual tiles. The X has index 0, and x() counts from one, hence 1.
    QTest::newRow("top left") << QStringList { "XRRRRRR", "YYYYYYY", "AAAAAAA", "GGGRGGG", "BBBBBBB",
        "PPPPPPP", "FFFFFFF" } << 1;
    QTest::newRow("bottom right") << QStringList { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGFGGG", "BBBBBBB",
        "PPPPPPP", "FFFFFFX" } << 49;
    // 0 is not a position, which lets it stand for a board without an X.
    QTest::newRow("none") << QStringList { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGGGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" } << 0;
}

void tst_board::xPosition()
{
    QFETCH(QStringList, tiles);
    QFETCH(int, x);
    // The cast gives both sides of QCOMPARE the same type, int, as the column holds it.
    QCOMPARE(int(boardFrom(SolvedRows, tiles, NothingMarked, NothingMarked).x()), x);
    QCOMPARE(int(game::Board {}.x()), 0);
}

void tst_board::moves_data()
{
    // Each row below streams its values in the order of these columns and with exactly their
    // types, and moves() fetches them by these names. A change here has to be made in all three
    // places.
    QTest::addColumn<QStringList>("squares");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<QStringList>("tested");
    QTest::addColumn<int>("click");
    QTest::addColumn<game::Refusal>("refusal");
    QTest::addColumn<QStringList>("tilesAfter");
    QTest::addColumn<QStringList>("locksAfter");
    using game::Refusal;
    const QStringList& S = SolvedRows;
    const QStringList& none = NothingMarked;
    const QStringList xOnTheLeft { "RRRRRRR", "YYYYYYY", "AAAAAAA", "XGGGGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    const QStringList xOnTheRight { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGGGGX", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    const QStringList noX { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGGGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" };
    // The X is at 9 and a yellow tile at 16, directly below it. Clicking 16 brings the yellow to
    // 9, in the yellow row and among the first ten positions.
    const QStringList yellowBelowX { "RRRRRRR", "YXYYYYY", "AYAAAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    const QStringList yellowHome { "RRRRRRR", "YYYYYYY", "AXAAAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    // The X is at 17, in the aqua row but past the first ten positions. The aqua at 16 and the
    // green at 24 both touch it, so the same board serves for a tile that comes home and for one
    // that does not.
    const QStringList aquaBesideX { "RRRRRRR", "YYYYYYY", "AAXAAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    const QStringList aquaMoved { "RRRRRRR", "YYYYYYY", "AXAAAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    const QStringList topLeftLocked { "L......", ".......", ".......", ".......", ".......", ".......",
        "......." };
    const QStringList above { ".......", ".......", "...L...", ".......", ".......", ".......", "......." };

    // Which clicks move, and which are refused with or without the message.
    QTest::newRow("the one above moves")
        << S << S << none << none << 18 << Refusal::None
        << QStringList { "RRRRRRR", "YYYYYYY", "AAAXAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << none;
    // Position 17 is row 2, column 2, and the X is at row 3, column 3: one step in each direction
    // counts as touching.
    QTest::newRow("a diagonal neighbour moves")
        << S << S << none << none << 17 << Refusal::None
        << QStringList { "RRRRRRR", "YYYYYYY", "AAXAAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << none;
    QTest::newRow("the one below moves")
        << S << S << none << none << 32 << Refusal::None
        << QStringList { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGBGGG", "BBBXBBB", "PPPPPPP", "FFFFFFF" }
        << none;
    QTest::newRow("on the left edge, the one above moves")
        << S << xOnTheLeft << none << none << 15 << Refusal::None
        << QStringList { "RRRRRRR", "YYYYYYY", "XAAAAAA", "AGGGGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << none;
    // The X is at 22, the start of its row, and 21 is the end of the row above. The numbers differ
    // by one but the places do not touch, so comparing positions alone would wrongly allow the
    // move.
    QTest::newRow("across the left edge, without a word")
        << S << xOnTheLeft << none << none << 21 << Refusal::Silent << xOnTheLeft << none;
    // 22 - 8 = 14, the distance of a diagonal neighbour up and to the left, but 14 lies at the far
    // right of row 1.
    QTest::newRow("across the left edge diagonally, without a word")
        << S << xOnTheLeft << none << none << 14 << Refusal::Silent << xOnTheLeft << none;
    // The same at the other side: the X is at 28, the end of its row, and 29 starts the next one.
    QTest::newRow("across the right edge, without a word")
        << S << xOnTheRight << none << none << 29 << Refusal::Silent << xOnTheRight << none;
    QTest::newRow("far from the X, with the message")
        << S << S << none << none << 1 << Refusal::WithMessage << S << none;
    QTest::newRow("two along the row, with the message")
        << S << S << none << none << 27 << Refusal::WithMessage << S << none;
    QTest::newRow("the X itself, with the message")
        << S << S << none << none << 25 << Refusal::WithMessage << S << none;
    QTest::newRow("a locked neighbour, without a word")
        << S << S << above << none << 18 << Refusal::Silent << S << above;
    // The same click on 1 without the lock gets the message in the row "far from the X", so the
    // lock must be considered before the distance.
    QTest::newRow("a locked tile far away, without a word")
        << S << S << topLeftLocked << none << 1 << Refusal::Silent << S << topLeftLocked;
    QTest::newRow("no position, without a word")
        << S << S << none << none << 0 << Refusal::Silent << S << none;
    QTest::newRow("past the last position, without a word")
        << S << S << none << none << 50 << Refusal::Silent << S << none;
    // Without an X no tile can be a neighbour, yet the answer is silence and not the message for a
    // tile that is too far away.
    QTest::newRow("no X, without a word") << S << noX << none << none << 18 << Refusal::Silent << noX << none;

    // The lock that follows a move: the tile moved, where it rests on its colour on a tested square.
    QTest::newRow("locks on a tested square of its colour")
        << S << yellowBelowX << none << TopTen << 16 << Refusal::None << yellowHome
        << QStringList { ".......", ".L.....", ".......", ".......", ".......", ".......", "......." };
    // The same move as in the row before, with no position tested: resting on its colour is not
    // enough to lock a tile.
    QTest::newRow("no lock where nothing is tested")
        << S << yellowBelowX << none << none << 16 << Refusal::None << yellowHome << none;
    // The aqua goes from 16 to 17, onto its own colour, but TopTen ends at 10.
    QTest::newRow("no lock on an untested square")
        << S << aquaBesideX << none << TopTen << 16 << Refusal::None << aquaMoved << none;
    // Many other tiles already rest on their colours and every position is tested, yet only 17
    // gains a lock: a move decides about the tile that moved and no other.
    QTest::newRow("locks where everything is tested")
        << S << aquaBesideX << none << AllTested << 16 << Refusal::None << aquaMoved
        << QStringList { ".......", ".......", "..L....", ".......", ".......", ".......", "......." };
    // The green from 24 comes to rest on 17, an aqua square, so being tested does not lock it
    // either.
    QTest::newRow("no lock off its colour")
        << S << aquaBesideX << none << AllTested << 24 << Refusal::None
        << QStringList { "RRRRRRR", "YYYYYYY", "AAGAAAA", "GGXAGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << none;
    QTest::newRow("earlier locks stay")
        << S << aquaBesideX << topLeftLocked << AllTested << 16 << Refusal::None << aquaMoved
        << QStringList { "L......", ".......", "..L....", ".......", ".......", ".......", "......." };
    // A green square on the centre, tested: the green that comes to rest there stays free.
    const QStringList greenCentre { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGXGGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    // The green at 24 moves to 25, where the square is now green and tested, so only the rule for
    // the centre keeps it free. The tiles after the move happen to match the drawing of the
    // squares, so greenCentre serves for both.
    QTest::newRow("never on the centre")
        << greenCentre << S << none << AllTested << 24 << Refusal::None << greenCentre << none;
}

void tst_board::moves()
{
    QFETCH(QStringList, squares);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, locks);
    QFETCH(QStringList, tested);
    QFETCH(int, click);
    QFETCH(game::Refusal, refusal);
    QFETCH(QStringList, tilesAfter);
    QFETCH(QStringList, locksAfter);
    game::Board board = boardFrom(squares, tiles, locks, tested);
    // The refusal is asked for first, because play() changes the board and with it the answer.
    QCOMPARE(board.refusal(Position(click)), refusal);
    QCOMPARE(board.play(Position(click)), refusal == game::Refusal::None);
    // Comparing the whole board also shows that a refused click changes nothing, and that a move
    // leaves the squares and the tested positions as they were.
    QCOMPARE(board, boardFrom(squares, tilesAfter, locksAfter, tested));
}

// Once locked, the tile is refused without a word, even beside the X.
void tst_board::aLockedTileStaysWhereItLocked()
{
    game::Board board = boardFrom(SolvedRows,
        QStringList { "RRRRRRR", "YXYYYYY", "AYAAAAA", "GGGAGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" },
        NothingMarked, TopTen);
    // The yellow moves from 16 to 9 and locks there, which leaves the X at 16.
    QVERIFY(board.play(16));
    const game::Board locked = board;
    QCOMPARE(board.x(), Position(16));
    // Position 9 is directly above the X, so without the lock this click would be a move.
    QCOMPARE(board.refusal(9), game::Refusal::Silent);
    QVERIFY(!board.play(9));
    QCOMPARE(board, locked);
    // Its neighbour that is not locked goes on moving.
    QCOMPARE(board.refusal(15), game::Refusal::None);
}

void tst_board::lockRuleSparesTheCentre()
{
    // One bit past the last position, less one, sets bits 0 to 48: positions 1 to 49 and nothing
    // beyond them.
    const game::Positions everywhere = (game::Positions { 1 } << Unit1::Squares) - 1;
    QVERIFY(!game::locksOn(everywhere, Unit1::Centre, true));
    QVERIFY(game::locksOn(everywhere, 24, true));
    QVERIFY(!game::locksOn(everywhere, 24, false));
    // Everything is tested except 24 itself, so the tested positions elsewhere must not count for
    // it.
    QVERIFY(!game::locksOn(everywhere & ~game::bit(24), 24, true));
    QVERIFY(!game::locksOn(everywhere, 0, true));
    QVERIFY(!game::locksOn(everywhere, 50, true));
    // Over squares of one colour, the same rule: the black centre among them never locks.
    const game::Positions row = game::bit(22) | game::bit(23) | game::bit(24) | game::bit(25);
    QCOMPARE(game::locksOn(everywhere, row), row & ~game::bit(Unit1::Centre));
    // Only 22 and 25 are tested here: 23 and 24 drop out as untested and 25 as the centre, which
    // leaves 22.
    QCOMPARE(game::locksOn(game::bit(22) | game::bit(25), row), game::bit(22));
    QCOMPARE(game::testable(everywhere), everywhere & ~game::bit(Unit1::Centre));
}

void tst_board::bitsOnlyForPositions()
{
    QCOMPARE(game::bit(1), game::Positions { 1 });
    QCOMPARE(game::bit(49), game::Positions { 1 } << 48);
    // Numbers outside 1 to 49 give the empty set, so adding such a bit to a set, or testing for
    // it, has no effect.
    QCOMPARE(game::bit(0), game::Positions {});
    QCOMPARE(game::bit(50), game::Positions {});
}

void tst_board::solved_data()
{
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<bool>("solved");
    QTest::newRow("every tile home") << SolvedRows << NothingMarked << true;
    QTest::newRow("locks change nothing")
        << SolvedRows
        << QStringList { "LLLLLLL", ".......", ".......", "...L...", ".......", ".......", "......L" }
        << true;
    QTest::newRow("one move from it")
        << QStringList { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGXGGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << NothingMarked << false;
    // The R and the Y at positions 1 and 8 have changed places. The X on the centre does not make
    // a board solved: every tile has to match its square.
    QTest::newRow("two tiles swapped, the X home")
        << QStringList { "YRRRRRR", "RYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << NothingMarked << false;
}

void tst_board::solved()
{
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, locks);
    QFETCH(bool, solved);
    // All positions are tested in every row, so the tested set, like the locks, must not affect
    // the answer.
    QCOMPARE(boardFrom(SolvedRows, tiles, locks, AllTested).solved(), solved);
    // Not a whole board, whatever its tiles.
    QVERIFY(!game::Board {}.solved());
    // Squares and tiles are equal here, as they are on the empty board above, so comparing the two
    // strings is not enough: the size has to be right as well.
    QVERIFY(!(game::Board { "RX", "RX", 0, 0 }.solved()));
}

void tst_board::equality_data()
{
    QTest::addColumn<QStringList>("squares");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<QStringList>("tested");
    QTest::addColumn<bool>("equal");
    // This row repeats the board that equality() builds as its fixed side. Each row after it
    // changes exactly one of the four parts, so a comparison that left a part out would fail in
    // the row for that part.
    QTest::newRow("the same") << SolvedRows << OneFromSolvedRows << CornerLocked << TopTen << true;
    QTest::newRow("other squares") << OneFromSolvedRows << OneFromSolvedRows << CornerLocked << TopTen
                                   << false;
    QTest::newRow("other tiles") << SolvedRows << SolvedRows << CornerLocked << TopTen << false;
    QTest::newRow("other locks") << SolvedRows << OneFromSolvedRows << NothingMarked << TopTen << false;
    QTest::newRow("other tested positions")
        << SolvedRows << OneFromSolvedRows << CornerLocked << AllTested << false;
}

// Boards are compared whole: squares, tiles, locks and tested positions.
void tst_board::equality()
{
    QFETCH(QStringList, squares);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, locks);
    QFETCH(QStringList, tested);
    QFETCH(bool, equal);
    const game::Board board = boardFrom(SolvedRows, OneFromSolvedRows, CornerLocked, TopTen);
    const game::Board other = boardFrom(squares, tiles, locks, tested);
    QCOMPARE(board == other, equal);
    // Both operators are checked, so that they cannot come to disagree.
    QCOMPARE(board != other, !equal);
}

ZINDLETS_GUILESS_TEST_MAIN(tst_board)
#include "tst_board.moc"
