/*
 * Links the window to its hint search. A request hands the current board to m_hint, whose signals
 * come back as an outlined tile, a busy pointer or a box. CreateHintShortcut creates m_hint, so it
 * has to run before the methods that use it.
 */
#include "ui/form1.h"

#include "game/game.h"
#include "game/hint.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/colours.h"

#include <QShortcut>

using namespace Unit1;

namespace {

const char* const NoWayFoundMessage = QT_TRANSLATE_NOOP("TForm1", "The hint found no way on from here.");

} // namespace

game::Board TForm1::CurrentBoard() const
{
    return m_game->board();
}

void TForm1::PutBoard(const std::string& squares, const std::string& tiles)
{
    m_game->putBoard(squares, tiles);
    ShowBoard();
}

void TForm1::PutOrder(const Unit1::ByPosition<std::uint8_t>& order)
{
    m_game->putOrder(order);
}

bool TForm1::HintPending() const
{
    return m_hint->pending();
}

void TForm1::CreateHintShortcut()
{
    m_hint = new Hint([this] { return CurrentBoard(); }, this);
    connect(m_hint, &Hint::outlineChanged, this, &TForm1::OutlineHint);
    connect(m_hint, &Hint::busyChanged, this, &TForm1::ShowBusy);
    connect(m_hint, &Hint::lost, this, &TForm1::ShowLostBox);
    connect(m_hint, &Hint::noWayFound, this, [this] { ShowHintBox(NoWayFoundMessage); });

    auto* shortcut = new QShortcut(HintKeys, this);
    connect(shortcut, &QShortcut::activated, this, &TForm1::ShowHint);
}

void TForm1::ShowHint()
{
    // A request is dropped while the help page covers the board or the next deal is still being
    // looked for.
    if (Panel51->isHidden() && !DealPending())
        m_hint->ask(CurrentBoard());
}

void TForm1::ShowHintBox(const char* message)
{
    // When the box has to wait, the callback runs this method again, so the wait is checked
    // afresh. The callback keeps only the pointer, so message must outlive the wait, as a string
    // literal does.
    if (WaitForOpenBox([this, message] { ShowHintBox(message); }))
        return;
    const auto place = toolkit::placeByCentre(this, -200, -125);
    toolkit::showMessagePos(tr(message), place.x, place.y, this);
}

void TForm1::OutlineHint(Position p)
{
    // Positions start at 1, so p = 0 matches no tile and the loop clears every outline.
    for (Position q = 1; q <= Squares; ++q)
        BitBtn(q)->setOutlined(q == p);
    if (p != 0) {
        m_game->markHinted();
        BitBtn(p)->setFocus(Qt::OtherFocusReason);
        // Also where the tile had the focus already, its ring gone with a click.
        BitBtn(p)->showFocusRing();
    }
}

void TForm1::ShowBusy(bool busy)
{
    // A second call with true would save the busy pointer as each control's own, and the end of
    // the search would then restore that.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (!busy) {
        unsetCursor();
        // A control destroyed in the meantime leaves a null QPointer and is passed over.
        for (const auto& [control, own] : std::as_const(m_ownCursors))
            if (control)
                control->setCursor(own);
        m_ownCursors.clear();
        return;
    }
    setCursor(Qt::BusyCursor);
    // A control's own pointer (the link's hand, the help viewer's) would show through.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->window() == this && control->testAttribute(Qt::WA_SetCursor)) {
            m_ownCursors.append({ control, control->cursor() });
            control->setCursor(Qt::BusyCursor);
        }
}
