// Random play on a real window: thousands of seeded actions at all five levels, with the game's
// invariants checked after every one. A failure names its seed; ZINDLETS_SEED=N replays it.
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/captionbutton.h"
#include "toolkit/clicklabel.h"
#include "toolkit/radiogroup.h"
#include "ui/form1.h"

#include <QRadioButton>

#include <algorithm>
#include <random>
#include <set>

using Unit1::Position;

namespace {

QString sorted(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

} // namespace

class tst_randomplay : public QObject {
    Q_OBJECT
private slots:
    void invariantsHoldThroughRandomPlay();
};

void tst_randomplay::invariantsHoldThroughRandomPlay()
{
    const unsigned seed = qEnvironmentVariableIsSet("ZINDLETS_SEED")
        ? qEnvironmentVariableIntValue("ZINDLETS_SEED")
        : static_cast<unsigned>(std::random_device {}());
    qInfo("seed %u", seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    BoxAnswerer answerer({}, 1);

    const QString dealtTiles = sorted(tileCodes(form));
    QString squares = squareCodes(form);
    int moves = 0, undos = 0;
    bool undoable = false;
    // Undo's button: on after a move (in either view), off after an undo or a deal and while
    // the help shows, back to undoable when the board returns.
    bool undoButton = false;
    std::array<int, 5> actionsAtLevel {};

    for (int action = 0; action < 4000; ++action) {
        const QString where = QStringLiteral("seed %1, action %2").arg(seed).arg(action);
        const int kind = pick(100);
        const Position x = Unit1::XTileNo;
        bool dealt = false;
        if (kind < 70) {
            // A tile: mostly the X's neighbours, so that games go somewhere; any tile now and then.
            Position p;
            if (pick(4) == 0) {
                p = Position(1 + pick(49));
            } else {
                const int dr = pick(3) - 1, dc = pick(3) - 1;
                const int r = std::clamp(Unit1::RowOf(x) + dr, 1, 7),
                          c = std::clamp(Unit1::ColumnOf(x) + dc, 1, 7);
                p = Position((r - 1) * 7 + c);
            }
            QTest::mouseClick(form.BitBtn(p), Qt::LeftButton);
            if (Unit1::XTileNo != x) {
                ++moves;
                undoable = undoButton = true;
            }
        } else if (kind < 82) {
            if (form.BitBtn50->isEnabled()) {
                QTest::mouseClick(form.BitBtn50, Qt::LeftButton);
                ++undos;
                undoable = undoButton = false;
            }
        } else if (kind < 88) {
            if (form.BitBtn51->isEnabled()) {
                QTest::mouseClick(form.BitBtn51, Qt::LeftButton);
                dealt = true;
            }
        } else if (kind < 94) {
            const int level = pick(5);
            if (form.RadioGroup1->isEnabled() && level != form.RadioGroup1->itemIndex()) {
                QTest::mouseClick(form.RadioGroup1->item(level), Qt::LeftButton);
                dealt = true;
            }
        } else {
            QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
            undoButton = form.Panel51->isHidden() && undoable;
        }
        if (dealt) {
            moves = undos = 0;
            undoable = undoButton = false;
            squares = squareCodes(form);
        }
        ++actionsAtLevel[static_cast<std::size_t>(form.RadioGroup1->itemIndex())];

        int xs = 0;
        for (Position p = 1; p <= Unit1::Squares; ++p)
            xs += form.BitBtn(p)->text() == QLatin1String("X");
        QVERIFY2(xs == 1, qPrintable(where));
        QVERIFY2(form.BitBtnX == form.BitBtn(Unit1::XTileNo), qPrintable(where));
        QVERIFY2(form.BitBtnX->text() == QLatin1String("X"), qPrintable(where));
        QVERIFY2(form.BitBtnX->captionColor() == QColor(0, 0, 0), qPrintable(where));
        QVERIFY2(sorted(tileCodes(form)) == dealtTiles, qPrintable(where));
        QVERIFY2(squareCodes(form) == squares, qPrintable(where));
        QVERIFY2(lockedTiles(form) == levelLocks(form, form.RadioGroup1->itemIndex()), qPrintable(where));
        QVERIFY2(Unit1::MoveCount == moves - undos && Unit1::MoveCount >= 0, qPrintable(where));
        QVERIFY2(form.Label1->text() == QString::number(Unit1::MoveCount), qPrintable(where));
        QVERIFY2(
            Unit1::UndoState == (undoable ? QLatin1String("on") : QLatin1String("off")), qPrintable(where));
        QVERIFY2(form.BitBtn50->isEnabled() == undoButton, qPrintable(where));
    }
    for (int level = 0; level < 5; ++level)
        QVERIFY2(actionsAtLevel[static_cast<std::size_t>(level)] > 0, "every level was played");
}

ZINDLETS_TEST_MAIN(tst_randomplay)
#include "tst_randomplay.moc"
