/*
 * Defines variables with program-wide lifetime, and one function that puts each of them back to
 * its starting value, so a variable added here needs its line there too.
 */
#include "game/unit1.h"

namespace Unit1 {

toolkit::BevelPanel* CurPanel = nullptr;
toolkit::CaptionButton* CurTile = nullptr;
toolkit::CaptionButton* BackTile = nullptr;
toolkit::CaptionButton* BackXTile = nullptr;
ByPosition<char> PanCol;
ByPosition<char> TileCol;
ByPosition<std::uint8_t> DisOrder;
std::string PanLayout;
std::string TileLayout;
Position TileNo = 0;
Position XTileNo = 0;
Position BackTileNo = 0;
Position BackXTileNo = 0;
std::int32_t MoveCount = 0;
QString UndoState;
std::int32_t FlashStep = 0;
std::int32_t FlashCycle = 0;

void Reset()
{
    // Only the pointers are cleared: the panel and buttons they pointed to are not deleted here.
    CurPanel = nullptr;
    CurTile = nullptr;
    BackTile = nullptr;
    BackXTile = nullptr;
    PanCol = {};
    TileCol = {};
    DisOrder = {};
    PanLayout.clear();
    TileLayout.clear();
    TileNo = XTileNo = BackTileNo = BackXTileNo = 0;
    MoveCount = 0;
    UndoState.clear();
    FlashStep = FlashCycle = 0;
}

} // namespace Unit1
