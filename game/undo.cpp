#include "game/game.h"

namespace game {

void Game::undo()
{
    if (!m_undoState || !m_backup)
        return;
    // The recorded swap again with the two tiles' roles exchanged; the count takes back both.
    m_tileNo = m_backup->x();
    ChangeTiles();
    m_moves -= 2;
    emit countChanged(m_moves);
    m_backup.reset();
    m_undoState = false;
    emit undoChanged(false);
    // The tile the undone move locked is the X again.
    m_board.locked &= ~bit(m_board.x());
    moveDone();
}

} // namespace game
