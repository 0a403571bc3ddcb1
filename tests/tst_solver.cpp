// The hint's solver on boards drawn by hand; each solution it gives is played through the window.
#include "game/solver/solver.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/captionbutton.h"
#include "toolkit/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

using Unit1::Position;

Q_DECLARE_METATYPE(solver::Outcome)
Q_DECLARE_METATYPE(solver::Proof)

namespace {

const QStringList NoLocks { ".......", ".......", ".......", ".......", ".......", ".......", "......." };

solver::Board boardOf(
    int level, const QStringList& squares, const QStringList& tiles, const QStringList& locks)
{
    solver::Board board;
    board.squares = squares.join(QString()).toStdString();
    board.tiles = tiles.join(QString()).toStdString();
    for (Position p : locksOf(locks))
        board.locked |= solver::bit(p);
    // Easy tests nothing, Hell everything: the shuffled order plays no part.
    board.tested = solver::testedAt(level, Unit1::ByPosition<std::uint8_t> {});
    return board;
}

} // namespace

class tst_solver : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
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
    QTest::addColumn<int>("stuck");

    using solver::Outcome;
    using solver::Proof;
    // The aqua tile on 24 and the green on 18 go round the triangle they make with the X: three
    // moves, the fewest that bring the X back to the centre.
    const QStringList triangle { "RRRRRRR", "YYYYYYY", "AAAGAAA", "GGAXGGG", "BBBBBBB", "PPPPPPP",
        "FFFFFFF" };
    QTest::newRow("solved already") << 0 << Solved << Solved << NoLocks << Outcome::Solved << 0 << Proof::None
                                    << 0;
    QTest::newRow("one move from solved")
        << 0 << Solved << OneFromSolved << NoLocks << Outcome::Solution << 1 << Proof::None << 0;
    QTest::newRow("three round a triangle")
        << 0 << Solved << triangle << NoLocks << Outcome::Solution << 3 << Proof::None << 0;
    QTest::newRow("Hell, one move from solved")
        << 4 << Solved << OneFromSolved
        << QStringList { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::Solution << 1 << Proof::None << 0;
    // Each of the three moves locks a tile or frees the centre; the locks must not wall the X off.
    QTest::newRow("Hell, three round a triangle")
        << 4 << Solved << triangle
        << QStringList { "LLLLLLL", "LLLLLLL", "LLL.LLL", "LL..LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::Solution << 3 << Proof::None << 0;
    // Far from any deal: whole rows that must cross the board, through rows already in place. The
    // top and bottom rows swapped must travel 2 * 7 * 6 = 84 steps, all rows reversed 42 + 28 + 14
    // + 0 + 14 + 28 + 42 = 168. Their solutions come from the ring-by-ring method, which the beam
    // cannot beat there; five times the steps holds them to it (deals are held to 2.5 in the bench).
    QTest::newRow("top and bottom rows swapped")
        << 0 << Solved
        << QStringList { "FFFFFFF", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RRRRRRR" }
        << NoLocks << Outcome::Solution << 420 << Proof::None << 0;
    QTest::newRow("rows reversed") << 0 << Solved
                                   << QStringList { "FFFFFFF", "PPPPPPP", "BBBBBBB", "GGGXGGG", "AAAAAAA",
                                          "YYYYYYY", "RRRRRRR" }
                                   << NoLocks << Outcome::Solution << 840 << Proof::None << 0;
    // The X in the top-left corner behind three locked tiles; the red from there is on the centre.
    QTest::newRow("the X walled in") << 0 << Solved
                                     << QStringList { "XRRRRRR", "YYYYYYY", "AAAAAAA", "GGGRGGG", "BBBBBBB",
                                            "PPPPPPP", "FFFFFFF" }
                                     << QStringList { ".L.....", "LL.....", ".......", ".......", ".......",
                                            ".......", "......." }
                                     << Outcome::NoSolution << 0 << Proof::StuckTile << 25;
    // A red tile in the bottom-left corner, behind three locked tiles, far from the red squares.
    QTest::newRow("a red walled off")
        << 0 << Solved
        << QStringList { "FRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RFFFFFF" }
        << QStringList { ".......", ".......", ".......", ".......", ".......", "LL.....", ".L....." }
        << Outcome::NoSolution << 0 << Proof::StuckTile << 43;
    // The same with a gap in the wall: the X can reach the red, but from its dead end the red can
    // only step out and back as the X comes in and goes out.
    QTest::newRow("a red in a dead end")
        << 0 << Solved
        << QStringList { "FRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "RFFFFFF" }
        << QStringList { ".......", ".......", ".......", ".......", ".......", "L......", ".L....." }
        << Outcome::NoSolution << 0 << Proof::StuckTile << 43;
    // A lane from the centre to the top edge, walled by locks: the yellow and the aqua in it can
    // never pass each other, and no tile in it is in a dead end or out of the X's reach.
    QTest::newRow("two tiles in a lane")
        << 0 << Solved
        << QStringList { "RRRRRRR", "YYYAYYY", "AAAYAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << QStringList { "LLL.LLL", "LLL.LLL", "LLL.LLL", "LLL.LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" }
        << Outcome::NoSolution << 0 << Proof::EveryBoardTried << 0;
    QTest::newRow("eight reds: not the game's board")
        << 0 << Solved
        << QStringList { "RRRRRRR", "RYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" }
        << NoLocks << Outcome::NoSolution << 0 << Proof::NotTheGamesBoard << 0;
}

// The answer, and every solution played on the window by clicks: each click must be a move, and
// the board is solved at the last one and not before.
void tst_solver::answers()
{
    QFETCH(int, level);
    QFETCH(QStringList, squares);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, locks);
    QFETCH(solver::Outcome, outcome);
    QFETCH(int, most);
    QFETCH(solver::Proof, proof);
    QFETCH(int, stuck);
    const solver::Board board = boardOf(level, squares, tiles, locks);
    const solver::Answer answer = solver::solve(board);
    QCOMPARE(answer.outcome, outcome);
    QCOMPARE(answer.proof, proof);
    QCOMPARE(int(answer.stuck), stuck);
    if (outcome != solver::Outcome::Solution) {
        QVERIFY(answer.moves.empty());
        return;
    }
    QVERIFY2(int(answer.moves.size()) <= most, qPrintable(QString::number(answer.moves.size())));

    const auto form = shownWindow();
    if (level != 0)
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    putBoard(*form, squares, tiles);
    form->ClearDisabledTiles();
    for (Position p : locksOf(locks))
        form->BitBtn(p)->setEnabled(false);
    QCOMPARE(form->LiveBoard(), board);
    const int before = Unit1::MoveCount;
    BoxAnswerer answerer;
    for (std::size_t i = 0; i < answer.moves.size(); ++i) {
        QVERIFY(answerer.seen.isEmpty());
        QTest::mouseClick(form->BitBtn(answer.moves[i]), Qt::LeftButton);
        QCOMPARE(Unit1::MoveCount, before + int(i) + 1);
    }
    QCOMPARE(tileCodes(*form), squareCodes(*form));
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(answerer.seen[0].text.startsWith(QLatin1String("* ")));
}

ZINDLETS_TEST_MAIN(tst_solver)
#include "tst_solver.moc"
