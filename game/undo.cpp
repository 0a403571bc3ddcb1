#include "ui/form1.h"

#include "toolkit/widgets/captionbutton.h"

using namespace Unit1;

// The undo replays the recorded swap with the two tiles' roles exchanged, then takes back the
// count of both swaps and frees the button that is the X tile again. With no move recorded
// since the program started there is nothing to take back.
void TForm1::BitBtn50Click(QObject*)
{
    if (!BackTile || !BackXTile)
        return;
    HideFocusRing();
    BitBtnX = BackTile;
    CurTile = BackXTile;
    XTileNo = BackTileNo;
    TileNo = BackXTileNo;
    ChangeTiles();
    MoveCount -= 2;
    ShowMoveCount();
    BitBtn50->setEnabled(false);
    UndoState = QStringLiteral("off");
    BitBtnX->setEnabled(true);
    m_board.locked &= ~game::bit(XTileNo);
    BoardChanged();
}
