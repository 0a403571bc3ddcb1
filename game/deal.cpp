/*
 * Makes a deal in two stages: drawDeal() shuffles the layouts and the tested order into m_drawn,
 * and putDrawn() brings that into play. deal() runs both, while draw() stops after the first and
 * leaves dealDrawn() to finish. The layouts and the order are not reset between draws, so a draw
 * shuffles on from the one before.
 */
#include "game/game.h"

#include "game/levels.h"

#include <utility>

namespace game {

using Unit1::Centre;
using Unit1::Squares;

int Game::randomIndex()
{
    // A draw of 0 gives 1, and 0.99 gives 47.52 + 1 = 48.52, cut to 48.
    return static_cast<int>(m_draws.next() * 48 + 1);
}

void Game::shuffleLayout(std::string& layout)
{
    // The "X" at position 25 stays out of the exchanges.
    layout.erase(Centre - 1, 1);
    for (int pass = 0; pass < 10; ++pass)
        for (int i = 1; i <= 48; ++i)
            std::swap(layout[i - 1], layout[randomIndex() - 1]);
    layout.insert(Centre - 1, 1, 'X');
}

void Game::RandBoardTiles()
{
    if (m_draws.seed)
        m_draws.seed();
    shuffleLayout(m_squareLayout);
    shuffleLayout(m_tileLayout);
}

Board Game::draw(int level)
{
    dropUndo();
    drawDeal(level);
    return m_drawn;
}

void Game::drawDeal(int level)
{
    RandBoardTiles();
    // Entry 49 takes part in no exchange.
    for (int pass = 0; pass < 10; ++pass)
        for (int e = 1; e <= 48; ++e)
            std::swap(m_order[static_cast<Position>(e)], m_order[static_cast<Position>(randomIndex())]);
    m_drawnLevel = level;
    m_drawn = { m_squareLayout, m_tileLayout, 0, testedAt(level, m_order) };
    // As the level will lock it once dealt.
    for (Position p = 1; p <= Squares; ++p)
        if (locksOn(m_drawn.tested, p, m_drawn.tiles[p - 1u] == m_drawn.squares[p - 1u]))
            m_drawn.locked |= bit(p);
}

void Game::deal(int level)
{
    // The play in view is cleared before the draw, which itself changes nothing in view.
    clearForPlay();
    drawDeal(level);
    putDrawn();
}

void Game::dealDrawn()
{
    clearForPlay();
    putDrawn();
}

void Game::putDrawn()
{
    m_level = m_drawnLevel;
    // The locks start empty and are left to ApplyLevel(), which goes by the level, so m_level is
    // set first. m_dealt is copied afterwards so that a restart brings those locks back too.
    m_board = { m_drawn.squares, m_drawn.tiles, 0, m_drawn.tested };
    ApplyLevel();
    m_dealt = m_board;
    emit boardChanged();
}

void Game::restart()
{
    // clearForPlay() resets both flags, so they are carried across it; m_playWon stays cleared, as
    // this is a new play.
    const bool hinted = m_hinted;
    const bool won = m_winCounted;
    clearForPlay();
    m_hinted = hinted;
    m_winCounted = won;
    m_board = m_dealt;
    emit boardChanged();
}

void Game::dropUndo()
{
    m_backup.reset();
    m_undoState = false;
    emit undoChanged(false);
}

void Game::clearForPlay()
{
    m_moves = 0;
    emit countChanged(m_moves);
    ClearDisabledTiles();
    dropUndo();
    m_hinted = false;
    m_winCounted = false;
    m_playWon = false;
    m_winToCount = false;
    emit playStarted();
}

} // namespace game
