#include "ui/form1.h"

#include "game/dealcheck.h"
#include "game/game.h"
#include "game/hint.h"
#include "game/levels.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/radiogroup.h"

#include <QApplication>

using namespace Unit1;

namespace {

const char* const LostUndoableMessage
    = QT_TRANSLATE_NOOP("TForm1", "No solution from here: undo the last move or deal a new game.");
const char* const LostMessage = QT_TRANSLATE_NOOP("TForm1", "No solution from here: deal a new game.");
const char* const WinnableCaption = QT_TRANSLATE_NOOP("TForm1", "Deal only games that can be won");

} // namespace

void TForm1::CreateDealCheck()
{
    m_dealCheck = new DealCheck(this);
    connect(m_dealCheck, &DealCheck::checked, this, &TForm1::DealChecked);
    // The whole window waits: the board in view is no longer the game's.
    connect(m_dealCheck, &DealCheck::busyChanged, this, &TForm1::ShowBusy);
}

void TForm1::DealWinnableOnly(bool on)
{
    if (on == m_winnableOnly)
        return;
    m_winnableOnly = on;
    // Turned off while a deal is looked for: the draw in hand is dealt as it is.
    if (!on && m_dealCheck->pending()) {
        m_dealCheck->stop();
        m_game->dealDrawn();
    }
}

bool TForm1::WinnableOnly() const
{
    return m_winnableOnly;
}

bool TForm1::DealPending() const
{
    return m_dealCheck->pending();
}

bool TForm1::ChecksDeals() const
{
    // Every deal at Easy can be won: with nothing locked, the X takes any tile anywhere.
    const Level* level = LevelAt(RadioGroup1->itemIndex());
    return m_winnableOnly && level && level->testedEntries != 0;
}

void TForm1::DealChecked(const game::Board& board, const solver::Answer& answer)
{
    if (!DealCheck::winnable(answer)) {
        m_dealCheck->check(m_game->draw(RadioGroup1->itemIndex()));
        return;
    }
    m_game->dealDrawn();
    m_hint->planned(board, answer.moves);
    emit WinnableDealt(board, answer.moves);
}

bool TForm1::WaitForOpenBox(const std::function<void()>& show)
{
    // Boxes never stack: an answer that comes while another box is open, a refusal or a
    // congratulation, waits for it to close, and is said then if the board is still the one it was for.
    QWidget* open = QApplication::activeModalWidget();
    if (!open)
        return false;
    connect(
        open, &QObject::destroyed, this,
        [this, show, board = CurrentBoard()] {
            if (CurrentBoard() == board)
                show();
        },
        Qt::QueuedConnection);
    return true;
}

void TForm1::ShowLostBox()
{
    if (WaitForOpenBox([this] { ShowLostBox(); }))
        return;
    // Each way on is offered only where it leads to a board not known to be lost.
    const game::Board board = CurrentBoard();
    const bool restartable = !m_hint->saidLost(m_game->dealt());
    const bool undoable = BitBtn50->isEnabled() && !m_hint->lostBefore();
    const bool atTheDeal = board == m_game->dealt();
    enum class Way { Restart, Undo, NewGame, Close };
    std::vector<Way> ways;
    // Named apart from the side panel's buttons: the box's Undo is not theirs, in German above all.
    QStringList buttons;
    if (restartable) {
        ways.push_back(Way::Restart);
        buttons << tr("Same deal again", "a lost board's box");
    }
    if (undoable) {
        ways.push_back(Way::Undo);
        buttons << tr("Undo", "a lost board's box");
    }
    ways.push_back(Way::NewGame);
    buttons << tr("New game", "a lost board's box");
    ways.push_back(Way::Close);
    buttons << tr("Close", "a lost board's box");
    bool winnable = m_winnableOnly;
    const auto place = toolkit::placeByCentre(this, -200, -125);
    const int pressed = toolkit::askMessagePos(tr(undoable ? LostUndoableMessage : LostMessage), buttons,
        place.x, place.y, this, atTheDeal ? tr(WinnableCaption) : QString(), &winnable);
    // The choice first, so that a new game asked for in the same box is dealt by it.
    if (atTheDeal && winnable != m_winnableOnly) {
        DealWinnableOnly(winnable);
        emit WinnableToggled(winnable);
    }
    switch (ways[static_cast<std::size_t>(pressed)]) {
    case Way::Restart:
        RestartByKey();
        break;
    case Way::Undo:
        ClickByKey(BitBtn50);
        break;
    case Way::NewGame:
        ClickByKey(BitBtn51);
        break;
    case Way::Close:
        break;
    }
}
