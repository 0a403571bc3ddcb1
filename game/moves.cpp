#include "ui/form1.h"

#include "toolkit/captionbutton.h"
#include "toolkit/label.h"
#include "toolkit/messagebox.h"

#include <cstdlib>

using namespace Unit1;

namespace {

bool InLeftColumn(Position p)
{
    return ColumnOf(p) == 1;
}

bool InRightColumn(Position p)
{
    return ColumnOf(p) == BoardSide;
}

const char* const RefusalMessage
    = QT_TRANSLATE_NOOP("TForm1", "To move click on a Zindlet surrounding the black X Tile");

} // namespace

#define ZINDLETS_DEFINE_TILE_CLICK(n)                                                                        \
    void TForm1::BitBtn##n##Click(QObject*)                                                                  \
    {                                                                                                        \
        TileClick(n);                                                                                        \
    }
ZINDLETS_TILES(ZINDLETS_DEFINE_TILE_CLICK)
#undef ZINDLETS_DEFINE_TILE_CLICK

void TForm1::TileClick(Position n)
{
    TileNo = n;
    if (!TestMove())
        return;
    CurTile = BitBtn(n);
    BackUpMove();
    ChangeTiles();
}

bool TForm1::TestMove()
{
    // A neighbour across the board's edge is no neighbour.
    if ((InLeftColumn(XTileNo) && InRightColumn(TileNo)) || (InLeftColumn(TileNo) && InRightColumn(XTileNo)))
        return false;
    const int d = std::abs(TileNo - XTileNo);
    if (d == 1 || d == 6 || d == 7 || d == 8)
        return true;
    const auto place = toolkit::placeByCentre(this, -200, -125);
    toolkit::showMessagePos(tr(RefusalMessage), place.x, place.y, this);
    return false;
}

void TForm1::BackUpMove()
{
    BackTile = CurTile;
    BackXTile = BitBtnX;
    BackTileNo = TileNo;
    BackXTileNo = XTileNo;
}

void TForm1::ChangeTiles()
{
    BitBtnX->setCaptionColor(CurTile->captionColor());
    BitBtnX->setText(QStringLiteral("O"));
    CurTile->setCaptionColor(Qt::black);
    CurTile->setText(QStringLiteral("X"));
    BitBtnX = CurTile;
    XTileNo = TileNo;
    ++MoveCount;
    ShowMoveCount();
    BitBtn50->setEnabled(true);
    UndoState = QStringLiteral("on");
    CheckWin();
    ApplyLevel();
}
