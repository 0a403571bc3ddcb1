/*
 * Locks tiles that stand on their own colour where the level tests for it, and works out that set
 * of positions for others. ApplyLevel() runs after each move and either walks the first entries of
 * m_order or tries the whole board. Both ways only add bits to m_board.locked, so a lock lasts
 * until ClearDisabledTiles() empties the set.
 */
#include "game/game.h"

#include "game/levels.h"

namespace game {

using Unit1::Squares;

Positions testedAt(int level, const Unit1::ByPosition<std::uint8_t>& order)
{
    const Unit1::Level* facts = Unit1::LevelAt(level);
    if (!facts)
        return 0;
    // The shift sets bits 0 to 48, one for each of the 49 positions.
    if (facts->testedEntries == Unit1::EveryPositionButTheCentre)
        return testable((Positions { 1 } << Squares) - 1);
    Positions tested = 0;
    for (int e = 1; e <= facts->testedEntries; ++e)
        tested |= bit(order[static_cast<Unit1::Position>(e)]);
    return testable(tested);
}

void Game::ApplyLevel()
{
    const Unit1::Level* facts = Unit1::LevelAt(m_level);
    if (!facts)
        return;
    if (facts->testedEntries == Unit1::EveryPositionButTheCentre)
        DisableTiles();
    else
        Levels(static_cast<std::uint8_t>(m_level));
}

void Game::Levels(std::uint8_t level)
{
    const Unit1::Level* facts = Unit1::LevelAt(level);
    // Easy gives 0 and Hell gives -1, so the loop runs for neither; Hell needs DisableTiles()
    // instead.
    const int n = facts ? facts->testedEntries : 0;
    for (int e = 1; e <= n; ++e)
        TestDisTile(m_order[static_cast<Position>(e)]);
}

void Game::TestDisTile(Position position)
{
    // The X tile is the only tile that matches the centre; it is never locked.
    if (position < 1 || position > Squares || m_board.tiles.size() != std::size_t(Squares))
        return;
    // Position 9 is index 8 in both strings.
    const std::size_t at = position - 1u;
    if (locksOn(bit(position), position, m_board.tiles[at] == m_board.squares[at]))
        m_board.locked |= bit(position);
}

void Game::DisableTiles()
{
    // Hell tests every position; the lock rule leaves out the centre.
    constexpr Positions Everywhere = ~Positions { 0 };
    if (m_board.tiles.size() != std::size_t(Squares))
        return;
    for (Position p = 1; p <= Squares; ++p)
        if (locksOn(Everywhere, p, m_board.tiles[p - 1u] == m_board.squares[p - 1u]))
            m_board.locked |= bit(p);
}

void Game::ClearDisabledTiles()
{
    m_board.locked = 0;
}

} // namespace game
