// Difficulty levels and the tiles they lock.
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/captionbutton.h"
#include "toolkit/clicklabel.h"
#include "toolkit/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <random>
#include <set>

using Unit1::Position;

namespace {

int testedEntries(int level)
{
    return level == 4 ? 49 : 10 * level;
}

// The neighbours of the X that a move may take, by the board's geometry alone.
std::vector<Position> neighbours(Position x)
{
    std::vector<Position> result;
    const int r = Unit1::RowOf(x), c = Unit1::ColumnOf(x);
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int nr = r + dr, nc = c + dc;
            if ((dr || dc) && nr >= 1 && nr <= 7 && nc >= 1 && nc <= 7)
                result.push_back(Position((nr - 1) * 7 + nc));
        }
    return result;
}

} // namespace

class tst_levels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void locksFollowTheLevelThroughDealsAndMoves_data();
    void locksFollowTheLevelThroughDealsAndMoves();
    void solvedDealLocksTheTestedPositions_data();
    void solvedDealLocksTheTestedPositions();
    void lockedTileTakesNoClick();
    void untestedTileOnItsColourStaysFree();
    void newGameFreesEveryTile();

private:
    std::unique_ptr<TForm1> form;
};

void tst_levels::init()
{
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
    if (level != 0)
        QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
    std::mt19937 pick(777u + unsigned(level));
    BoxAnswerer answerer;
    std::size_t mostLocked = 0;
    for (int deal = 0; deal < 25; ++deal) {
        QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
        for (int move = 0; move <= 30; ++move) {
            const auto locked = lockedTiles(*form);
            QCOMPARE(locked, levelLocks(*form, level));
            mostLocked = std::max(mostLocked, locked.size());
            if (level >= 1 && level <= 3) {
                std::set<Position> tested;
                for (int e = 1; e <= testedEntries(level); ++e)
                    tested.insert(Unit1::DisOrder[Position(e)]);
                QVERIFY(int(locked.size()) <= testedEntries(level) - int(tested.count(25)));
                QVERIFY(form->BitBtn(49)->isEnabled());
            }
            QVERIFY(form->BitBtnX->isEnabled());
            std::vector<Position> free;
            for (Position n : neighbours(Unit1::XTileNo))
                if (form->BitBtn(n)->isEnabled())
                    free.push_back(n);
            if (free.empty())
                break;
            QTest::mouseClick(form->BitBtn(free[pick() % free.size()]), Qt::LeftButton);
        }
    }
    if (level == 0)
        QCOMPARE(mostLocked, std::size_t(0));
    else
        QVERIFY(mostLocked > 0);
}

void tst_levels::solvedDealLocksTheTestedPositions_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("locked");
    // Unshuffled, the tested positions are 1 ... N; the centre among them is never locked.
    QTest::newRow("Level 1") << 1 << 10;
    QTest::newRow("Level 2") << 2 << 20;
    QTest::newRow("Level 3") << 3 << 29;
    QTest::newRow("Hell !!!") << 4 << 48;
}

void tst_levels::solvedDealLocksTheTestedPositions()
{
    QFETCH(int, level);
    QFETCH(int, locked);
    form.reset();
    UnshuffledDraws draws;
    form = shownWindow();
    QTest::mouseClick(form->RadioGroup1->item(level), Qt::LeftButton);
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
    form.reset();
    UnshuffledDraws draws;
    form = shownWindow();
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    const QString tiles = tileCodes(*form);
    BoxAnswerer answerer;
    for (Position p : { 24, 18, 1 }) {
        QVERIFY(!form->BitBtn(p)->isEnabled());
        QTest::mouseClick(form->BitBtn(p), Qt::LeftButton);
    }
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(tileCodes(*form), tiles);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QCOMPARE(int(Unit1::TileNo), 0);
}

void tst_levels::untestedTileOnItsColourStaysFree()
{
    form.reset();
    UnshuffledDraws draws;
    form = shownWindow();
    QTest::mouseClick(form->RadioGroup1->item(1), Qt::LeftButton);
    // Level 1 tests 1 ... 10 here: the green on 24 matches but is free, and can leave its colour.
    QVERIFY(form->BitBtn(24)->isEnabled());
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QCOMPARE(form->BitBtn(25)->captionColor(), QColor(0, 128, 0));
    QVERIFY(form->BitBtn(25)->isEnabled());
    QCOMPARE(lockedTiles(*form), levelLocks(*form, 1));
}

void tst_levels::newGameFreesEveryTile()
{
    form.reset();
    UnshuffledDraws draws;
    form = shownWindow();
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    QCOMPARE(lockedTiles(*form).size(), std::size_t(48));
    QTest::mouseClick(form->RadioGroup1->item(0), Qt::LeftButton);
    QVERIFY(lockedTiles(*form).empty());
}

ZINDLETS_TEST_MAIN(tst_levels)
#include "tst_levels.moc"
