// The move rule and the swap.
#include "game/game.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <random>

using Unit1::Position;

// Drives a real window with mouse clicks and keys and checks what a click on a tile does to the
// board, the labels, the buttons and the message boxes. Qt Test calls init before each test
// function and each data row, so every case starts on a new window and no state passes between
// them. The _data slots fill the tables that the slots of the same name fetch from. Boxes are read
// through a BoxAnswerer that has to exist before the click that may open one.
class tst_moves : public QObject {
    Q_OBJECT
private slots:
    void init();
    void moveRule_data();
    void moveRule();
    void swapExchangesTheTwoTiles();
    void moveAndBackCountsTwo();
    void refusalBoxPlacement_data();
    void refusalBoxPlacement();
    void theWidgetsShowTheBoard_data();
    void theWidgetsShowTheBoard();

private:
    std::unique_ptr<TForm1> form;
};

// The old window is destroyed before the next is built; the assignment alone would have both alive
// at once.
void tst_moves::init()
{
    form.reset();
    form = shownWindow();
}

void tst_moves::moveRule_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("outcome");
    // Makes one row per clicked tile, with the X, the tile and the outcome in its name, so that a
    // failure tells which case it was.
    auto rows = [](int x, std::initializer_list<int> clicks, const char* outcome) {
        for (int c : clicks)
            QTest::addRow("X on %d, click %d: %s", x, c, outcome) << x << c << QString::fromLatin1(outcome);
    };
    // Tiles are numbered by row, seven to a row: 25 is row 4, column 4, and these eight are the
    // tiles around it, diagonals included.
    rows(25, { 17, 18, 19, 24, 26, 31, 32, 33 }, "move");
    rows(25, { 23, 25, 11, 39 }, "message");
    rows(1, { 2, 8, 9 }, "move");
    // Silent are the clicks from one side column to the other: the X is in column 1, these are all
    // in column 7.
    rows(1, { 7, 14, 21, 28, 35, 42, 49 }, "silent");
    rows(1, { 3, 1 }, "message");
    rows(7, { 6, 13, 14 }, "move");
    // 7 and 8 are neighbours by number only: 7 ends row 1 and 8 begins row 2, so the click is no
    // move.
    rows(7, { 8, 1, 15 }, "silent");
    rows(7, { 12 }, "message");
    rows(22, { 15, 16, 23, 29, 30 }, "move");
    rows(22, { 21, 28, 14 }, "silent");
    rows(49, { 41, 42, 48 }, "move");
    rows(49, { 43, 1 }, "silent");
}

void tst_moves::moveRule()
{
    QFETCH(int, x);
    QFETCH(int, clicked);
    QFETCH(QString, outcome);
    placeX(*form, Position(x));
    const QString before = tileCodes(*form);

    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(Position(clicked)), Qt::LeftButton);

    // The click is recorded whatever its outcome, refused ones included.
    QCOMPARE(int(form->CurrentGame().lastClick()), clicked);
    if (outcome == QLatin1String("move")) {
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(int(form->CurrentBoard().x()), clicked);
        QCOMPARE(form->Label1->text(), QStringLiteral("1"));
        return;
    }
    // Both refusals leave the board alone and differ only in the box: one for "message", none for
    // "silent".
    QCOMPARE(answerer.seen.size(), outcome == QLatin1String("message") ? 1 : 0);
    if (!answerer.seen.isEmpty()) {
        QCOMPARE(answerer.seen[0].text, Refusal);
        QCOMPARE(answerer.seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(answerer.seen[0].title, QStringLiteral("zindlets"));
    }
    QCOMPARE(tileCodes(*form), before);
    QCOMPARE(int(form->CurrentBoard().x()), x);
    QCOMPARE(form->BitBtnX, form->BitBtn(Position(x)));
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QVERIFY(!form->BitBtn50->isEnabled());
}

void tst_moves::swapExchangesTheTwoTiles()
{
    // Read before the click, as tile 18 turns black once it carries the X.
    const QColor moved = form->BitBtn(18)->captionColor();
    const QString squaresBefore = squareCodes(*form);
    const game::Board before = form->CurrentBoard();
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    QCOMPARE(form->BitBtn(18)->text(), QStringLiteral("X"));
    QCOMPARE(form->BitBtn(18)->captionColor(), QColor(0, 0, 0));
    QCOMPARE(form->BitBtn(25)->text(), QStringLiteral("O"));
    QCOMPARE(form->BitBtn(25)->captionColor(), moved);
    QCOMPARE(int(form->CurrentBoard().x()), 18);
    QCOMPARE(form->BitBtnX, form->BitBtn(18));
    QCOMPARE(form->Label1->text(), QStringLiteral("1"));
    QCOMPARE(form->CurrentGame().moves(), 1);
    QVERIFY(form->BitBtn50->isEnabled());
    QVERIFY(form->CurrentGame().undoable());
    // The record of the move, for its undo: the board before it, the X on 25.
    QVERIFY(form->CurrentGame().undoRecord());
    QCOMPARE(*form->CurrentGame().undoRecord(), before);
    QCOMPARE(int(form->CurrentGame().undoRecord()->x()), 25);
    // Squares and the deal stay as dealt.
    QCOMPARE(squareCodes(*form), squaresBefore);
    QCOMPARE(form->CurrentGame().dealt().tiles, form->CurrentGame().tileLayout());
    QCOMPARE(form->CurrentGame().dealt().tiles, before.tiles);
}

void tst_moves::moveAndBackCountsTwo()
{
    const QString before = tileCodes(*form);
    // 32 lies just below 25, so the second click swaps the same two tiles back. The count is of
    // moves made, hence 2 on an unchanged board.
    QTest::mouseClick(form->BitBtn(32), Qt::LeftButton);
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(tileCodes(*form), before);
    QCOMPARE(form->Label1->text(), QStringLiteral("2"));
}

// Where a refusal box stands on an axis: at a point, centred on the screen, or against the
// screen's right edge.
constexpr int Centred = -10000;
// Both marks lie far outside the coordinates the rows expect, so neither can be mistaken for a
// real one.
constexpr int AtTheRightEdge = -20000;

void tst_moves::refusalBoxPlacement_data()
{
    // The window is 545 x 433, 549 x 437 in the test platform's frame: the box is placed 74 and 93
    // pixels from the frame's corner, unless that is off the screen.
    QTest::addColumn<QPoint>("windowAt");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // 300 + 74 = 374 and 200 + 93 = 293. In the next row -100 + 74 = -26 is off the screen, so x
    // is centred while y keeps its offset.
    QTest::newRow("both placed") << QPoint(300, 200) << 374 << 293;
    QTest::newRow("x negative, centred") << QPoint(-100, 250) << Centred << 343;
    QTest::newRow("y negative, centred") << QPoint(250, -120) << 324 << Centred;
    // The test screen is 800 pixels wide: placed as designed, the box would stand over its edge.
    QTest::newRow("over the right edge") << QPoint(560, 200) << AtTheRightEdge << 293;
}

void tst_moves::refusalBoxPlacement()
{
    QFETCH(QPoint, windowAt);
    QFETCH(int, x);
    QFETCH(int, y);
    form->move(windowAt);
    // A window's move may take effect only after events are handled, so this waits for it.
    QTRY_COMPARE(form->frameGeometry().topLeft(), windowAt);
    // The expected offsets hold for this frame size only.
    QCOMPARE(form->frameGeometry().size(), QSize(549, 437));

    QRect box, screen, available;
    BoxAnswerer answerer([&](QMessageBox* b) {
        box = b->frameGeometry();
        screen = b->screen()->geometry();
        available = b->screen()->availableGeometry();
    });
    // With the X on 25, tile 1 is neither a neighbour nor in the opposite side column, so the
    // click brings up the message.
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    box.moveTopLeft(answerer.seen[0].place);
    QVERIFY(available.contains(box));
    const auto stands
        = [](int expected, int start, int size, int screenStart, int screenSize, int screenEnd) {
              // Compares twice the centres, which avoids halving odd sizes: a box 201 wide at 299
              // on a screen 800 wide from 0 gives 799 against 800, and a difference of 2 is one
              // pixel.
              if (expected == Centred)
                  return qAbs(2 * start + size - (2 * screenStart + screenSize)) <= 2; // within a pixel
              if (expected == AtTheRightEdge)
                  return start + size == screenEnd;
              return start == expected;
          };
    // QRect's right() is the last pixel inside, so one is added to get the edge that start + size
    // reaches: 799 + 1 = 800.
    QVERIFY2(stands(x, box.x(), box.width(), screen.left(), screen.width(), available.right() + 1),
        qPrintable(QString::number(box.x())));
    QVERIFY2(stands(y, box.y(), box.height(), screen.top(), screen.height(), available.bottom() + 1),
        qPrintable(QString::number(box.y())));
}

void tst_moves::theWidgetsShowTheBoard_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level < 5; ++level)
        QTest::addRow("level %d", level) << level;
}

// The window keeps the board the solver and the hint read beside its squares and tiles: through
// moves that lock, their undos, F5, New Game and a change of level, the two never differ.
void tst_moves::theWidgetsShowTheBoard()
{
    QFETCH(int, level);
    // Deals and moves have generators of their own, so the number of draws a deal takes doesn't
    // shift the moves.
    std::mt19937_64 dealRng { std::uint64_t(1000 + level) };
    // The top 53 bits scaled by 2^-53 give a double from 0 up to but not including 1.
    ScriptedDraws draws({}, [&] { return static_cast<double>(dealRng() >> 11) * 0x1.0p-53; });
    std::mt19937 rng { std::uint32_t(level) };
    BoxAnswerer answerer;
    auto check = [&](const char* step, int i) {
        const QString fault = boardFault(*form);
        QVERIFY2(fault.isEmpty(),
            qPrintable(QStringLiteral("%1 %2: %3").arg(QLatin1String(step)).arg(i).arg(fault)));
    };
    check("shown", 0);
    if (level != 0)
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    check("level", level);
    for (int i = 1; i <= 120; ++i) {
        const Position x = form->CurrentBoard().x();
        // Steps -1, 0 or 1 in row and column, held to the board. From row 1 a step of -1 stays in
        // row 1; two zero steps click the X itself, which is refused with a box.
        const int r = std::clamp(Unit1::RowOf(x) + int(rng() % 3) - 1, 1, 7);
        const int c = std::clamp(Unit1::ColumnOf(x) + int(rng() % 3) - 1, 1, 7);
        QTest::mouseClick(form->BitBtn(Position((r - 1) * 7 + c)), Qt::LeftButton);
        check("move", i);
        // The draw comes before the button is looked at, so each pass uses it up whether or not
        // undo is possible.
        if (rng() % 3 == 0 && form->BitBtn50->isEnabled()) {
            QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
            check("undo", i);
        }
        // F5 falls on passes 20, 60 and 100, New Game on 40, 80 and 120.
        if (i % 40 == 20) {
            QTest::keyClick(form.get(), Qt::Key_F5);
            check("F5", i);
        } else if (i % 40 == 0) {
            QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
            check("new game", i);
        }
    }
    // The remainder takes level 4 round to 0, so the level clicked always differs from the current
    // one.
    QTest::mouseClick(form->RadioGroup1->item((level + 1) % 5), Qt::LeftButton);
    check("level", (level + 1) % 5);
}

// The moc include after it is needed because a class with Q_OBJECT is defined in this source file.
ZINDLETS_TEST_MAIN(tst_moves)
#include "tst_moves.moc"
