#include "ui/form1.h"

#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/messagebox.h"

using namespace Unit1;

namespace {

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
    // While the next deal is looked for, the board in view is the game just left: a move there
    // would count in no game.
    if (DealPending())
        return;
    TileNo = n;
    if (!TestMove())
        return;
    CurTile = BitBtn(n);
    BackUpMove();
    ChangeTiles();
    BoardChanged();
}

bool TForm1::TestMove()
{
    // A neighbour across the board's edge is no neighbour, and is refused without a word.
    const game::Refusal refusal = m_board.refusal(TileNo);
    if (refusal == game::Refusal::None)
        return true;
    if (refusal == game::Refusal::Silent)
        return false;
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
    if (XTileNo >= 1 && XTileNo <= Squares && TileNo >= 1 && TileNo <= Squares) {
        m_board.tiles[XTileNo - 1u] = m_board.tiles[TileNo - 1u];
        m_board.tiles[TileNo - 1u] = 'X';
    }
    BitBtnX = CurTile;
    XTileNo = TileNo;
    ++MoveCount;
    ShowMoveCount();
    BitBtn50->setEnabled(true);
    UndoState = QStringLiteral("on");
    CheckWin();
    ApplyLevel();
}
