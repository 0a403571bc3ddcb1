/*
 * Sets up a game before its first deal and lets a board or a tested order be put in directly. The
 * layouts start from BaseLayout and the order from 1 to 49, and deals shuffle on from there.
 */
#include "game/game.h"

#include <QRandomGenerator>

#include <utility>

namespace game {

using Unit1::Centre;
using Unit1::Squares;

namespace {

    // Nothing of the board's colours until the first deal.
    Board Undealt()
    {
        // '?' is not among ColourCodes, so ColourIndexOf() gives -1 for it.
        std::string codes(Squares, '?');
        codes[Centre - 1u] = 'X';
        return { codes, codes, 0, 0 };
    }

} // namespace

Game::Game(Draws draws, QObject* parent)
    : QObject(parent)
    , m_draws(std::move(draws))
    , m_board(Undealt())
    , m_dealt(m_board)
    , m_drawn(m_board)
    , m_squareLayout(Unit1::BaseLayout)
    , m_tileLayout(Unit1::BaseLayout)
{
    if (!m_draws.next)
        m_draws.next = [] { return QRandomGenerator::global()->generateDouble(); };
    for (Position p = 1; p <= Squares; ++p)
        m_order[p] = p;
}

void Game::markHinted()
{
    m_hinted = true;
}

void Game::putOrder(const Unit1::ByPosition<std::uint8_t>& order)
{
    m_order = order;
    m_board.tested = testedAt(m_level, m_order);
}

void Game::putBoard(const std::string& squares, const std::string& tiles)
{
    // A string of any other length leaves the board in play unchanged.
    if (squares.size() != std::size_t(Squares) || tiles.size() != std::size_t(Squares))
        return;
    m_board.squares = squares;
    m_board.tiles = tiles;
}

} // namespace game
