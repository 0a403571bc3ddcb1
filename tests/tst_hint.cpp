// Hints through the window: Ctrl+H, the outline and the focus, the plan kept and made again,
// and the box for a board with no solution.
#include "game/solver/solver.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/captionbutton.h"
#include "toolkit/label.h"
#include "ui/form1.h"

#include <QImage>

#include <random>

using Unit1::Position;

namespace {

// What a hint must leave alone: the board, the counter and the undo record.
QString untouched(const TForm1& form)
{
    return tileCodes(form)
        + QStringLiteral("|%1|%2|%3|%4|%5")
              .arg(form.Label1->text(), Unit1::UndoState)
              .arg(form.BitBtn50->isEnabled())
              .arg(Unit1::BackTileNo)
              .arg(Unit1::BackXTileNo);
}

void hint(TForm1& form)
{
    QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
}

} // namespace

class tst_hint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hintShowsTheSolversNextMove();
    void leavingThePlanMakesANewOne();
    void spacePlaysTheHint();
    void outlineIsPlainOnEveryColour_data();
    void outlineIsPlainOnEveryColour();
    void noSolutionIsSaidOnce();
    void hintOnTheHelpPageDoesNothing();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<ScriptedDraws> draws;
    std::mt19937_64 dealRng { 11 };
};

void tst_hint::init()
{
    // Seeded deals, so that every run plans from the same board.
    draws = std::make_unique<ScriptedDraws>(
        std::vector<double> {}, [this] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    form = shownWindow();
    QApplication::setActiveWindow(form.get());
}

void tst_hint::cleanup()
{
    form.reset();
    draws.reset();
}

void tst_hint::hintShowsTheSolversNextMove()
{
    // A move first, so that there is an undo record to keep.
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    const solver::Board board = form->LiveBoard();
    const solver::Answer plan = solver::solve(board);
    QCOMPARE(plan.outcome, solver::Outcome::Solution);
    QVERIFY(plan.moves.size() > 2);
    const QString before = untouched(*form);
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    QCOMPARE(QApplication::focusWidget(), form->BitBtn(plan.moves[0]));
    QCOMPARE(untouched(*form), before);

    // Played, the move brings the board to the plan's next one, and the plan holds from there.
    QTest::mouseClick(form->BitBtn(plan.moves[0]), Qt::LeftButton);
    QCOMPARE(Unit1::MoveCount, 2);
    QCOMPARE(outlinedTile(*form), Position(0));
    solver::Board next = board;
    QVERIFY(solver::play(next, plan.moves[0]));
    QCOMPARE(form->LiveBoard(), next);
    const QString after = untouched(*form);
    hint(*form);
    QCOMPARE(outlinedTile(*form), plan.moves[1]);
    QCOMPARE(untouched(*form), after);
    // The outline goes after a while, and the look of the board with it.
    QTRY_COMPARE_WITH_TIMEOUT(outlinedTile(*form), Position(0), 5000);
}

void tst_hint::leavingThePlanMakesANewOne()
{
    const solver::Answer plan = solver::solve(form->LiveBoard());
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), plan.moves[0]);
    // Another neighbour of the X than the hint's.
    const Position other = plan.moves[0] == 18 ? 32 : 18;
    QTest::mouseClick(form->BitBtn(other), Qt::LeftButton);
    QCOMPARE(Unit1::XTileNo, other);
    const solver::Answer again = solver::solve(form->LiveBoard());
    QCOMPARE(again.outcome, solver::Outcome::Solution);
    hint(*form);
    QTRY_COMPARE(outlinedTile(*form), again.moves[0]);
}

void tst_hint::spacePlaysTheHint()
{
    hint(*form);
    QTRY_VERIFY(outlinedTile(*form) != 0);
    const Position p = outlinedTile(*form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Unit1::MoveCount, 1);
    QCOMPARE(Unit1::XTileNo, p);
}

void tst_hint::outlineIsPlainOnEveryColour_data()
{
    QTest::addColumn<bool>("symbols");
    QTest::newRow("colours") << false;
    QTest::newRow("symbols") << true;
}

// A white ring at the tile's edge and a black one inside it, whatever the tile's colour, in grey.
void tst_hint::outlineIsPlainOnEveryColour()
{
    QFETCH(bool, symbols);
    form->ShowSymbols(symbols);
    putBoard(*form, Solved, Solved);
    for (Position p : { 1, 8, 15, 22, 25, 29, 36, 43 }) {
        toolkit::CaptionButton* tile = form->BitBtn(p);
        const int middle = tile->height() / 2;
        const QImage plain = tile->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        tile->setOutlined(true);
        const QImage ringed = tile->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        tile->setOutlined(false);
        const QString where = QStringLiteral("tile %1").arg(p);
        QVERIFY2(qGray(ringed.pixel(1, middle)) > 230, qPrintable(where));
        QVERIFY2(qGray(ringed.pixel(4, middle)) < 25, qPrintable(where));
        QVERIFY2(qGray(ringed.pixel(middle, 4)) < 25, qPrintable(where));
        QVERIFY2(qGray(plain.pixel(4, middle)) > 100, qPrintable(where));
        QCOMPARE(tile->grab().toImage().convertToFormat(QImage::Format_Grayscale8), plain);
    }
}

// The X in the top-left corner behind three locked tiles: the hint says so in a box placed as
// the move rule's, and only the first time for the same board.
void tst_hint::noSolutionIsSaidOnce()
{
    putBoard(*form, Solved, { "XRRRRRR", "YYYYYYY", "AAAAAAA", "GGGRGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" });
    for (Position p : { 2, 8, 9 })
        form->BitBtn(p)->setEnabled(false);
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].text, Refusal);
    QApplication::setActiveWindow(form.get());
    const QString before = untouched(*form);
    hint(*form);
    QTRY_COMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.seen[1].text,
        QStringLiteral("No solution from here: undo the last move or deal a new game."));
    QCOMPARE(answerer.seen[1].place, answerer.seen[0].place);
    QCOMPARE(answerer.seen[1].icon, QMessageBox::NoIcon);
    QTRY_VERIFY(!form->HintPending());
    hint(*form);
    QTRY_VERIFY(!form->HintPending());
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(outlinedTile(*form), Position(0));
    QCOMPARE(untouched(*form), before);
}

void tst_hint::hintOnTheHelpPageDoesNothing()
{
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    const QString before = untouched(*form);
    hint(*form);
    QVERIFY(!form->HintPending());
    QCOMPARE(outlinedTile(*form), Position(0));
    QCOMPARE(untouched(*form), before);
}

ZINDLETS_TEST_MAIN(tst_hint)
#include "tst_hint.moc"
