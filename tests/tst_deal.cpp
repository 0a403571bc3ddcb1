// Dealing a new game: the shuffles, the painting and what a deal leaves on the board.
#include "game/game.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/colours.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

using Unit1::Position;

namespace {

// With every draw 0, each exchange of a pass is with the first entry, and a pass moves each entry
// one place along, the last to the front: ten passes move the 48 coloured codes ten places, past
// the X. Such a board, and the next deal's twenty places, drawn as the board shows them.
const QStringList TenAlong { "PPPFFFF", "FFFRRRR", "RRRYYYY", "YYYXAAA", "AAAAGGG", "GGGBBBB", "BBBPPPP" };
const QStringList TwentyAlong { "BBBBBBP", "PPPPPPF", "FFFFFFR", "RRRXRRR", "YYYYYYY", "AAAAAAA", "GGGGGGB" };
// The order of the squares in a celebration after the same ten passes over entries 1 ... 48.
const std::vector<int> OrderTenAlong { 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
    37, 38, 49 };

std::string layoutOf(const QStringList& rows)
{
    return rows.join(QString()).toStdString();
}

std::vector<int> disOrder(const TForm1& form)
{
    std::vector<int> order;
    for (Position e = 1; e <= Unit1::Squares; ++e)
        order.push_back(form.CurrentGame().order()[e]);
    return order;
}

std::map<QChar, int> counts(const QString& codes)
{
    std::map<QChar, int> n;
    for (QChar c : codes)
        ++n[c];
    return n;
}

const std::map<QChar, int> DealtCounts { { 'R', 7 }, { 'Y', 7 }, { 'A', 7 }, { 'G', 6 }, { 'B', 7 },
    { 'P', 7 }, { 'F', 7 }, { 'X', 1 } };

// What a deal leaves: its squares and tiles, its locks and its tested order.
struct Dealt {
    QString squares;
    QString tiles;
    std::vector<Position> locked;
    std::vector<int> order;
    bool operator==(const Dealt&) const = default;
};

Dealt dealtOf(const TForm1& form)
{
    return { squareCodes(form), tileCodes(form), lockedTiles(form), disOrder(form) };
}

// Plays moves by clicking free tiles next to the X, drawn from the seed.
void playMoves(TForm1& form, int moves, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int m = 0; m < moves; ++m) {
        std::vector<Position> free;
        for (Position p = 1; p <= Unit1::Squares; ++p)
            if (Unit1::Touching(form.CurrentBoard().x(), p) && form.BitBtn(p)->isEnabled())
                free.push_back(p);
        QVERIFY(!free.empty());
        QTest::mouseClick(form.BitBtn(free[rng() % free.size()]), Qt::LeftButton);
    }
}

} // namespace

class tst_deal : public QObject {
    Q_OBJECT
private slots:
    void everyDealKeepsTheCountsAndTheCentre();
    void boardColoursAreTheDesigns_data();
    void boardColoursAreTheDesigns();
    void dealsFollowTheShuffleAndAccumulate();
    void randomIndexBounds_data();
    void randomIndexBounds();
    void dealWithTheXAwayLeavesOneX();
    void difficultyChangeDealsAtOnce();
    void restartDealsTheSameDealAgain();
    void restartWaitsForTheBoard();
};

void tst_deal::everyDealKeepsTheCountsAndTheCentre()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    for (int deal = 0; deal < 150; ++deal) {
        if (deal > 0)
            QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
        QCOMPARE(counts(QString::fromStdString(form.CurrentGame().squareLayout())), DealtCounts);
        QCOMPARE(counts(QString::fromStdString(form.CurrentGame().tileLayout())), DealtCounts);
        QCOMPARE(form.CurrentGame().squareLayout()[24], 'X');
        QCOMPARE(form.CurrentGame().tileLayout()[24], 'X');
        QCOMPARE(counts(squareCodes(form)), DealtCounts);
        QCOMPARE(counts(tileCodes(form)), DealtCounts);
        QCOMPARE(form.Panel(25)->color(), QColor(0, 0, 0));
        QCOMPARE(form.BitBtn(25)->captionColor(), QColor(0, 0, 0));
        QCOMPARE(form.BitBtnX, form.BitBtn(25));
        QCOMPARE(int(form.CurrentBoard().x()), 25);
        int xs = 0;
        for (Position p = 1; p <= Unit1::Squares; ++p) {
            xs += form.BitBtn(p)->text() == QLatin1String("X");
            QCOMPARE(form.CurrentGame().dealt().squares[p - 1u], form.CurrentGame().squareLayout()[p - 1]);
            QCOMPARE(form.CurrentGame().dealt().tiles[p - 1u], form.CurrentGame().tileLayout()[p - 1]);
            if (p != 25) {
                QCOMPARE(
                    form.Panel(p)->color(), Unit1::CodeColor(form.CurrentGame().dealt().squares[p - 1u]));
                QCOMPARE(form.BitBtn(p)->captionColor(),
                    Unit1::CodeColor(form.CurrentGame().dealt().tiles[p - 1u]));
            }
        }
        QCOMPARE(xs, 1);
        QCOMPARE(form.Label1->text(), QStringLiteral("0"));
        QVERIFY(!form.BitBtn50->isEnabled());
        QVERIFY(!form.CurrentGame().undoable());
        std::vector<int> order = disOrder(form);
        QCOMPARE(order[48], 49);
        std::sort(order.begin(), order.end());
        for (int e = 0; e < 49; ++e)
            QCOMPARE(order[static_cast<std::size_t>(e)], e + 1);
    }
    QVERIFY(form.CurrentGame().squareLayout() != std::string(Unit1::BaseLayout));
}

void tst_deal::boardColoursAreTheDesigns_data()
{
    QTest::addColumn<char>("code");
    QTest::addColumn<QColor>("color");
    QTest::newRow("red") << 'R' << QColor(255, 0, 0);
    QTest::newRow("yellow") << 'Y' << QColor(255, 255, 0);
    QTest::newRow("aqua") << 'A' << QColor(0, 255, 255);
    QTest::newRow("green") << 'G' << QColor(0, 128, 0);
    QTest::newRow("blue") << 'B' << QColor(0, 0, 255);
    QTest::newRow("purple") << 'P' << QColor(128, 0, 128);
    QTest::newRow("fuchsia") << 'F' << QColor(255, 0, 255);
    QTest::newRow("black") << 'X' << QColor(0, 0, 0);
}

// A dealt square and tile of each code show the design's colour, on screen as well.
void tst_deal::boardColoursAreTheDesigns()
{
    QFETCH(char, code);
    QFETCH(QColor, color);
    TForm1 form;
    QVERIFY(showAndWait(form));
    const Position square = static_cast<Position>(form.CurrentGame().squareLayout().find(code) + 1);
    const Position tile = static_cast<Position>(form.CurrentGame().tileLayout().find(code) + 1);
    QVERIFY(square >= 1 && tile >= 1);
    QCOMPARE(form.Panel(square)->color(), color);
    QCOMPARE(form.Panel(square)->grab().toImage().pixelColor(4, 4), color);
    QCOMPARE(form.BitBtn(tile)->captionColor(), color);
}

void tst_deal::dealsFollowTheShuffleAndAccumulate()
{
    ScriptedDraws script({}, [] { return 0.0; });
    TForm1 form;
    QVERIFY(showAndWait(form));
    // Squares, tiles and the celebration's order: ten passes of 48 draws each.
    QCOMPARE(script.taken(), 1440);
    QCOMPARE(form.CurrentGame().squareLayout(), layoutOf(TenAlong));
    QCOMPARE(form.CurrentGame().tileLayout(), layoutOf(TenAlong));
    QCOMPARE(squareCodes(form), TenAlong.join(QString()));
    QCOMPARE(tileCodes(form), TenAlong.join(QString()));
    QCOMPARE(disOrder(form), OrderTenAlong);

    // The second deal shuffles what the first dealt, not the solved layout.
    QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
    QCOMPARE(script.taken(), 2880);
    QCOMPARE(form.CurrentGame().squareLayout(), layoutOf(TwentyAlong));
    QCOMPARE(form.CurrentGame().tileLayout(), layoutOf(TwentyAlong));
    QCOMPARE(tileCodes(form), TwentyAlong.join(QString()));
}

void tst_deal::randomIndexBounds_data()
{
    // Every draw the same: the exchanges are all with the first entry, or all with the last.
    QTest::addColumn<double>("r");
    QTest::newRow("r = 0") << 0.0;
    QTest::newRow("r just below 1") << std::nextafter(1.0, 0.0);
}

void tst_deal::randomIndexBounds()
{
    QFETCH(double, r);
    ScriptedDraws script({}, [r] { return r; });
    TForm1 form;
    // Either way a pass moves each entry one place along, the last to the front.
    QCOMPARE(form.CurrentGame().squareLayout(), layoutOf(TenAlong));
    QCOMPARE(disOrder(form), OrderTenAlong);
    QCOMPARE(int(form.CurrentGame().order()[49]), 49);
    QCOMPARE(counts(QString::fromStdString(form.CurrentGame().squareLayout())), DealtCounts);
    QCOMPARE(form.CurrentGame().squareLayout()[24], 'X');
}

void tst_deal::dealWithTheXAwayLeavesOneX()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    QTest::mouseClick(form.BitBtn(24), Qt::LeftButton);
    QCOMPARE(form.BitBtn(24)->text(), QStringLiteral("X"));
    QVERIFY(form.BitBtn50->isEnabled());

    QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
    QCOMPARE(form.BitBtn(24)->text(), QStringLiteral("O"));
    QCOMPARE(form.BitBtn(24)->captionColor(), Unit1::CodeColor(form.CurrentGame().dealt().tiles[23]));
    QCOMPARE(form.BitBtn(25)->text(), QStringLiteral("X"));
    QCOMPARE(tileCodes(form).count(QLatin1Char('X')), 1);
    QCOMPARE(form.Label1->text(), QStringLiteral("0"));
    QVERIFY(!form.BitBtn50->isEnabled());
}

void tst_deal::difficultyChangeDealsAtOnce()
{
    ScriptedDraws script({}, [n = 0]() mutable { return double(n++ % 97) / 97.0; });
    TForm1 form;
    QVERIFY(showAndWait(form));
    QTest::mouseClick(form.BitBtn(26), Qt::LeftButton);
    QCOMPARE(form.Label1->text(), QStringLiteral("1"));
    const int before = script.taken();

    QTest::mouseClick(form.RadioGroup1->item(2), Qt::LeftButton);
    QCOMPARE(form.RadioGroup1->itemIndex(), 2);
    QCOMPARE(script.taken(), before + 1440);
    QCOMPARE(form.Label1->text(), QStringLiteral("0"));
    QCOMPARE(form.BitBtn(25)->text(), QStringLiteral("X"));

    // The selected item again: no event, no deal.
    QTest::mouseClick(form.RadioGroup1->item(2), Qt::LeftButton);
    QCOMPARE(script.taken(), before + 1440);
}

// F5 deals the deal again as it was dealt, drawing nothing: the next New Game is the one a game
// without the restart would have dealt.
void tst_deal::restartDealsTheSameDealAgain()
{
    Dealt nextDeal[2];
    for (const bool restart : { false, true }) {
        std::mt19937_64 draws(2024);
        ScriptedDraws script({}, [&draws] { return static_cast<double>(draws() >> 11) * 0x1.0p-53; });
        TForm1 form;
        QVERIFY(showAndWait(form));
        QApplication::setActiveWindow(&form);
        QTest::mouseClick(form.RadioGroup1->item(2), Qt::LeftButton);
        const Dealt dealt = dealtOf(form);
        QVERIFY(!dealt.locked.empty());
        playMoves(form, 20, 5);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form.Label1->text(), QStringLiteral("20"));
        QVERIFY(dealtOf(form) != dealt);
        if (restart) {
            const int taken = script.taken();
            QTest::keyClick(&form, Qt::Key_F5);
            QCOMPARE(script.taken(), taken);
            const Dealt again = dealtOf(form);
            QCOMPARE(again.squares, dealt.squares);
            QCOMPARE(again.tiles, dealt.tiles);
            QCOMPARE(again.locked, dealt.locked);
            QCOMPARE(again.order, dealt.order);
            QCOMPARE(form.CurrentBoard().x(), Unit1::Centre);
            QCOMPARE(form.Label1->text(), QStringLiteral("0"));
            QCOMPARE(form.CurrentGame().moves(), 0);
            QVERIFY(!form.BitBtn50->isEnabled());
            QVERIFY(!form.CurrentGame().undoable());
        }
        QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
        nextDeal[restart] = dealtOf(form);
    }
    QVERIFY(nextDeal[1] == nextDeal[0]);
}

// Only while New Game takes clicks: not under the help page.
void tst_deal::restartWaitsForTheBoard()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    QApplication::setActiveWindow(&form);
    playMoves(form, 3, 9);
    QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
    QVERIFY(!form.Panel51->isHidden());
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(form.CurrentGame().moves(), 3);
    QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_F5);
    QCOMPARE(form.CurrentGame().moves(), 0);
}

ZINDLETS_TEST_MAIN(tst_deal)
#include "tst_deal.moc"
