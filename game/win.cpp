#include "game/game.h"

#include "game/levels.h"

namespace game {

void Game::CheckWin()
{
    if (!m_board.solved() || !Unit1::LevelAt(m_level))
        return;
    // A play counts at its first congratulation.
    if (!m_playWon) {
        m_playWon = true;
        m_winToCount = true;
    }
    emit solved(m_level);
}

} // namespace game
