// Undo of the last move.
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

// Plays moves by mouse in a shown window and checks that Undo restores the tiles, the X, the
// counter, the locks and its own greyed state. Qt Test runs init before and cleanup after each
// test slot, so no window carries over. Most checks save the board with tileCodes before a move,
// undo the move and compare. Squares are numbered row by row, seven to a row, so 18 lies above 25
// and 32 below it.
class tst_undo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void undoTakesBackOnlyTheLastMove();
    void refusedClicksDoNotDisturbTheUndo();
    void undoFreesTheTileItsMoveLocked();
    void undoOntoASolvedBoardCongratulatesAgain();
    void helpToggleKeepsUndoAsItWas();
    void undoWithNoRecordDoesNothing();
    void dealLeavesNothingToUndo();
    void eachWindowUndoesItsOwnMove();

private:
    std::unique_ptr<TForm1> form;
};

void tst_undo::init()
{
    form = shownWindow();
}

void tst_undo::cleanup()
{
    form.reset();
}

void tst_undo::undoTakesBackOnlyTheLastMove()
{
    QVERIFY(!form->BitBtn50->isEnabled());
    const QString dealt = tileCodes(*form);
    QStringList counts;
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    counts << form->Label1->text();
    const QString afterFirst = tileCodes(*form);
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    counts << form->Label1->text();
    QCOMPARE(tileCodes(*form), dealt);
    // The X is held in three places: the form's BitBtnX pointer, the board's x() and the tile's
    // caption. The undo must bring all three back to 25 together.
    QCOMPARE(form->BitBtnX, form->BitBtn(25));
    QCOMPARE(int(form->CurrentBoard().x()), 25);
    QCOMPARE(form->BitBtn(25)->text(), QStringLiteral("X"));
    QCOMPARE(form->BitBtn(18)->text(), QStringLiteral("O"));
    QVERIFY(!form->BitBtn50->isEnabled());
    QVERIFY(!form->CurrentGame().undoable());

    // A second undo is impossible: the button takes no click.
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));

    QTest::mouseClick(form->BitBtn(32), Qt::LeftButton);
    counts << form->Label1->text();
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    counts << form->Label1->text();
    QCOMPARE(counts, QStringList({ "1", "0", "1", "0" }));
    QCOMPARE(tileCodes(*form), dealt);

    // Two moves, one undo: only the second is taken back.
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    // The X goes from 25 to 18 to 11. Undo puts it back on 18 with the counter at 1, which is the
    // board saved in afterFirst.
    QTest::mouseClick(form->BitBtn(11), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(tileCodes(*form), afterFirst);
    QCOMPARE(form->Label1->text(), QStringLiteral("1"));
}

void tst_undo::refusedClicksDoNotDisturbTheUndo()
{
    const QString dealt = tileCodes(*form);
    QTest::mouseClick(form->BitBtn(26), Qt::LeftButton);
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton); // far away: the message
    QTest::mouseClick(form->BitBtn(26), Qt::LeftButton); // the X itself: the message
    QTest::mouseClick(form->BitBtn(22), Qt::LeftButton); // far, in the left column
    QCOMPARE(answerer.seen.size(), 3);
    // A refused click is still stored as the last click, 22 here, while the X stands on 26. Undo
    // must go by the accepted move instead and take the X from 26 to 25.
    QCOMPARE(int(form->CurrentGame().lastClick()), 22);
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(tileCodes(*form), dealt);
    QCOMPARE(int(form->CurrentBoard().x()), 25);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
}

void tst_undo::undoFreesTheTileItsMoveLocked()
{
    // The winning move starts the flash; no tick of it may end it before the check below.
    form->Timer1->setDriven(true);
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    putBoard(*form, Solved, OneFromSolved);
    // Choosing a level deals, and that deal's locks do not fit the board just laid out. They are
    // cleared first, then DisableTiles sets this board's own, which the last comparison needs.
    form->ClearDisabledTiles();
    form->DisableTiles();
    const auto locksBefore = lockedTiles(*form);
    const QString tilesBefore = tileCodes(*form);

    // The green moves onto its own colour on 24: a win, then Hell locks it.
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    // The win's box opens before the swap's locks are set, so the lock on 24 can be checked only
    // after the click has returned.
    QVERIFY(!form->BitBtn(24)->isEnabled());

    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(tileCodes(*form), tilesBefore);
    QVERIFY(form->BitBtn(24)->isEnabled());
    QCOMPARE(form->BitBtnX, form->BitBtn(24));
    // The whole set is compared, since an undo that freed 24 but lost or added another lock would
    // pass the check above.
    QCOMPARE(lockedTiles(*form), locksBefore);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    // Undoing the winning move leaves its flash running.
    QVERIFY(form->Timer1->enabled());
}

void tst_undo::undoOntoASolvedBoardCongratulatesAgain()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QCOMPARE(form->Label1->text(), QStringLiteral("1"));

    QString countWhileOpen;
    BoxAnswerer answerer([&](QMessageBox*) { countWhileOpen = form->Label1->text(); });
    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(answerer.seen[0].text.startsWith(QStringLiteral("* Congratulations *\r      Easy Level")));
    // The undo's own swap is counted and judged like a move: the counter goes from 1 to 2, the
    // solved board brings up the box, and the counter reads 0 once the click has returned.
    QCOMPARE(countWhileOpen, QStringLiteral("2"));
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QVERIFY(!form->BitBtn50->isEnabled());
}

void tst_undo::helpToggleKeepsUndoAsItWas()
{
    QTest::mouseClick(form->BitBtn(19), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(!form->BitBtn50->isEnabled());
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(form->BitBtn50->isEnabled());

    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    // With the move already taken back, leaving help must return the button to grey, not simply
    // enable it.
    QVERIFY(!form->BitBtn50->isEnabled());
}

void tst_undo::undoWithNoRecordDoesNothing()
{
    // No move yet: the button is greyed, and its handler run from code changes nothing.
    QVERIFY(!form->CurrentGame().undoRecord());
    const QString tiles = tileCodes(*form);
    const auto x = form->CurrentBoard().x();
    QVERIFY(!form->BitBtn50->isEnabled());
    // A greyed button passes on no click, so only a direct call shows what the handler does
    // without a record.
    form->BitBtn50Click(form->BitBtn50);
    QCOMPARE(tileCodes(*form), tiles);
    QCOMPARE(form->CurrentBoard().x(), x);
    QCOMPARE(form->BitBtnX, form->BitBtn(x));
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QVERIFY(!form->CurrentGame().undoable());
}

void tst_undo::dealLeavesNothingToUndo()
{
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    // Saved after the new deal, so that a record left over from the move to 18 would show as a
    // change.
    const QString dealt = tileCodes(*form);
    // Run from code, the handler finds no move of this deal to take back.
    form->BitBtn50Click(form->BitBtn50);
    QCOMPARE(tileCodes(*form), dealt);
    QCOMPARE(form->BitBtn(25)->text(), QStringLiteral("X"));
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
}

void tst_undo::eachWindowUndoesItsOwnMove()
{
    const QString dealt = tileCodes(*form);
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    // The second window moves after the first, and to a different square. A record shared between
    // them would now hold the move to 32, and the first window's undo would fail to restore its
    // deal.
    const auto other = shownWindow();
    const QString otherDealt = tileCodes(*other);
    QTest::mouseClick(other->BitBtn(32), Qt::LeftButton);
    const QString otherMoved = tileCodes(*other);

    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(tileCodes(*form), dealt);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QCOMPARE(tileCodes(*other), otherMoved);
    QCOMPARE(other->Label1->text(), QStringLiteral("1"));
    QTest::mouseClick(other->BitBtn50, Qt::LeftButton);
    QCOMPARE(tileCodes(*other), otherDealt);
}

ZINDLETS_TEST_MAIN(tst_undo)
#include "tst_undo.moc"
