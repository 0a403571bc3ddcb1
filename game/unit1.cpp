#include "game/unit1.h"

#include "ui/design.h"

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

QColor CodeColor(char code)
{
    switch (code) {
    case 'R':
        return design::Red;
    case 'Y':
        return design::Yellow;
    case 'A':
        return design::Aqua;
    case 'G':
        return design::Green;
    case 'B':
        return design::Blue;
    case 'P':
        return design::Purple;
    case 'F':
        return design::Fuchsia;
    case 'X':
        return design::Black;
    default:
        return {};
    }
}

void Reset()
{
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
