#include "ui/form1.h"

#include "game/levels.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"

using namespace Unit1;

void TForm1::ClearDisabledTiles()
{
    for (Position p = 1; p <= Squares; ++p)
        BitBtn(p)->setEnabled(true);
    m_board.locked = 0;
}

void TForm1::TestDisTile(Position position)
{
    // The X tile is the only tile that matches the centre; it is never locked.
    if (position < 1 || position > Squares)
        return;
    if (game::locksOn(
            game::bit(position), position, BitBtn(position)->captionColor() == Panel(position)->color())) {
        BitBtn(position)->setEnabled(false);
        m_board.locked |= game::bit(position);
    }
}

void TForm1::Levels(std::uint8_t level)
{
    const Level* facts = LevelAt(level);
    const int n = facts ? facts->testedEntries : 0;
    for (int e = 1; e <= n; ++e)
        TestDisTile(DisOrder[static_cast<Position>(e)]);
}

void TForm1::DisableTiles()
{
    // Hell tests every position; the lock rule leaves out the centre.
    constexpr game::Positions Everywhere = ~game::Positions { 0 };
    for (Position p = 1; p <= Squares; ++p)
        if (game::locksOn(Everywhere, p, BitBtn(p)->captionColor() == Panel(p)->color())) {
            BitBtn(p)->setEnabled(false);
            m_board.locked |= game::bit(p);
        }
}

void TForm1::ApplyLevel()
{
    const int level = RadioGroup1->itemIndex();
    const Level* facts = LevelAt(level);
    if (!facts)
        return;
    if (facts->testedEntries == EveryPositionButTheCentre)
        DisableTiles();
    else
        Levels(static_cast<std::uint8_t>(level));
}
