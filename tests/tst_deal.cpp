// Dealing a new game: the shuffles, the painting and what a deal leaves on the board.
#include "game/colours.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/captionbutton.h"
#include "toolkit/label.h"
#include "toolkit/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

using Unit1::Position;

namespace {

// The documented shuffle, written out on its own: ten passes over indices 1 ... 48, exchanging
// each with the index r * 48 + 1 of the next draw.
template <typename Seq> void referenceShuffle(Seq& items, const std::vector<double>& draws, std::size_t& next)
{
    for (int pass = 0; pass < 10; ++pass)
        for (int i = 1; i <= 48; ++i) {
            const int j = static_cast<int>(std::trunc(draws[next++] * 48)) + 1;
            std::swap(items[static_cast<std::size_t>(i - 1)], items[static_cast<std::size_t>(j - 1)]);
        }
}

std::string referenceLayout(std::string layout, const std::vector<double>& draws, std::size_t& next)
{
    layout.erase(24, 1);
    referenceShuffle(layout, draws, next);
    layout.insert(24, 1, 'X');
    return layout;
}

std::vector<int> disOrder()
{
    std::vector<int> order;
    for (Position e = 1; e <= Unit1::Squares; ++e)
        order.push_back(Unit1::DisOrder[e]);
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
};

void tst_deal::everyDealKeepsTheCountsAndTheCentre()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int deal = 0; deal < 150; ++deal) {
        if (deal > 0)
            QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
        QCOMPARE(counts(QString::fromStdString(Unit1::PanLayout)), DealtCounts);
        QCOMPARE(counts(QString::fromStdString(Unit1::TileLayout)), DealtCounts);
        QCOMPARE(Unit1::PanLayout[24], 'X');
        QCOMPARE(Unit1::TileLayout[24], 'X');
        QCOMPARE(counts(squareCodes(form)), DealtCounts);
        QCOMPARE(counts(tileCodes(form)), DealtCounts);
        QCOMPARE(form.Panel(25)->color(), QColor(0, 0, 0));
        QCOMPARE(form.BitBtn(25)->captionColor(), QColor(0, 0, 0));
        QCOMPARE(form.BitBtnX, form.BitBtn(25));
        QCOMPARE(int(Unit1::XTileNo), 25);
        int xs = 0;
        for (Position p = 1; p <= Unit1::Squares; ++p) {
            xs += form.BitBtn(p)->text() == QLatin1String("X");
            QCOMPARE(Unit1::PanCol[p], Unit1::PanLayout[p - 1]);
            QCOMPARE(Unit1::TileCol[p], Unit1::TileLayout[p - 1]);
            if (p != 25) {
                QCOMPARE(form.Panel(p)->color(), Unit1::CodeColor(Unit1::PanCol[p]));
                QCOMPARE(form.BitBtn(p)->captionColor(), Unit1::CodeColor(Unit1::TileCol[p]));
            }
        }
        QCOMPARE(xs, 1);
        QCOMPARE(form.Label1->text(), QStringLiteral("0"));
        QVERIFY(!form.BitBtn50->isEnabled());
        QCOMPARE(Unit1::UndoState, QStringLiteral("off"));
        std::vector<int> order = disOrder();
        QCOMPARE(order[48], 49);
        std::sort(order.begin(), order.end());
        for (int e = 0; e < 49; ++e)
            QCOMPARE(order[static_cast<std::size_t>(e)], e + 1);
    }
    QVERIFY(Unit1::PanLayout != std::string(Unit1::BaseLayout));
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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Position square = static_cast<Position>(Unit1::PanLayout.find(code) + 1);
    const Position tile = static_cast<Position>(Unit1::TileLayout.find(code) + 1);
    QVERIFY(square >= 1 && tile >= 1);
    QCOMPARE(form.Panel(square)->color(), color);
    QCOMPARE(form.Panel(square)->grab().toImage().pixelColor(4, 4), color);
    QCOMPARE(form.BitBtn(tile)->captionColor(), color);
}

void tst_deal::dealsFollowTheShuffleAndAccumulate()
{
    std::mt19937 gen(20101);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> draws(2 * 1440);
    for (double& d : draws)
        d = std::min(uniform(gen), std::nextafter(1.0, 0.0));

    ScriptedDraws script(draws);
    TForm1 form;
    QCOMPARE(script.taken(), 1440);

    std::size_t next = 0;
    std::string pan = referenceLayout(std::string(Unit1::BaseLayout), draws, next);
    std::string tile = referenceLayout(std::string(Unit1::BaseLayout), draws, next);
    std::vector<int> order(49);
    std::iota(order.begin(), order.end(), 1);
    referenceShuffle(order, draws, next);
    QCOMPARE(Unit1::PanLayout, pan);
    QCOMPARE(Unit1::TileLayout, tile);
    QCOMPARE(disOrder(), order);

    // The second deal shuffles what the first dealt, not the solved layout.
    form.BitBtn51->click();
    QCOMPARE(script.taken(), 2880);
    pan = referenceLayout(pan, draws, next);
    tile = referenceLayout(tile, draws, next);
    referenceShuffle(order, draws, next);
    QCOMPARE(Unit1::PanLayout, pan);
    QCOMPARE(Unit1::TileLayout, tile);
    QCOMPARE(disOrder(), order);
}

void tst_deal::randomIndexBounds_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("index");
    QTest::newRow("r = 0") << 0.0 << 1;
    QTest::newRow("r just below 1") << std::nextafter(1.0, 0.0) << 48;
}

void tst_deal::randomIndexBounds()
{
    QFETCH(double, r);
    QFETCH(int, index);
    ScriptedDraws script({}, [r] { return r; });
    TForm1 form;
    // Every exchange is with entry `index`: after ten passes of "swap e with index", entry
    // `index` has met every other entry ten times; replay it by hand.
    std::vector<int> order(49);
    std::iota(order.begin(), order.end(), 1);
    for (int pass = 0; pass < 10; ++pass)
        for (int e = 1; e <= 48; ++e)
            std::swap(order[static_cast<std::size_t>(e - 1)], order[static_cast<std::size_t>(index - 1)]);
    QCOMPARE(disOrder(), order);
    QCOMPARE(int(Unit1::DisOrder[49]), 49);
    QCOMPARE(counts(QString::fromStdString(Unit1::PanLayout)), DealtCounts);
    QCOMPARE(Unit1::PanLayout[24], 'X');
}

void tst_deal::dealWithTheXAwayLeavesOneX()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.BitBtn(24), Qt::LeftButton);
    QCOMPARE(form.BitBtn(24)->text(), QStringLiteral("X"));
    QVERIFY(form.BitBtn50->isEnabled());

    QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
    QCOMPARE(form.BitBtn(24)->text(), QStringLiteral("O"));
    QCOMPARE(form.BitBtn(24)->captionColor(), Unit1::CodeColor(Unit1::TileCol[24]));
    QCOMPARE(form.BitBtn(25)->text(), QStringLiteral("X"));
    QCOMPARE(tileCodes(form).count(QLatin1Char('X')), 1);
    QCOMPARE(form.Label1->text(), QStringLiteral("0"));
    QVERIFY(!form.BitBtn50->isEnabled());
}

void tst_deal::difficultyChangeDealsAtOnce()
{
    ScriptedDraws script({}, [n = 0]() mutable { return double(n++ % 97) / 97.0; });
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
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

ZINDLETS_TEST_MAIN(tst_deal)
#include "tst_deal.moc"
