#include "game/game.h"

namespace game {

using Unit1::Squares;

bool Game::click(Position position)
{
    m_tileNo = position;
    if (!TestMove())
        return false;
    BackUpMove();
    ChangeTiles();
    moveDone();
    return true;
}

bool Game::TestMove()
{
    const Refusal refusal = m_board.refusal(m_tileNo);
    if (refusal == Refusal::None)
        return true;
    emit refused(m_tileNo, refusal == Refusal::WithMessage);
    return false;
}

void Game::BackUpMove()
{
    m_backup = m_board;
}

void Game::ChangeTiles()
{
    // The swap alone: the locks come from the level, after the win test.
    const Position x = m_board.x();
    if (x >= 1 && x <= Squares && m_tileNo >= 1 && m_tileNo <= Squares) {
        m_board.tiles[x - 1u] = m_board.tiles[m_tileNo - 1u];
        m_board.tiles[m_tileNo - 1u] = 'X';
    }
    ++m_moves;
    emit countChanged(m_moves);
    m_undoState = true;
    emit undoChanged(true);
    CheckWin();
    ApplyLevel();
}

void Game::moveDone()
{
    emit boardChanged();
    // Counted with the count as it stands once the move is done, an undo's too.
    if (!m_winToCount)
        return;
    m_winToCount = false;
    const bool first = !m_winCounted;
    m_winCounted = true;
    if (first)
        emit won(m_level, m_moves, m_hinted);
    else if (!m_hinted)
        emit solvedAgain(m_level, m_moves);
}

} // namespace game
