#include "ui/form1.h"

#include "game/colours.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/captionbutton.h"
#include "toolkit/messagebox.h"
#include "toolkit/radiogroup.h"

#include <QShortcut>
#include <QTimer>

#include <algorithm>

using namespace Unit1;

namespace {

const char* const NoSolutionMessage
    = QT_TRANSLATE_NOOP("TForm1", "No solution from here: undo the last move or deal a new game.");

// Long enough to find the tile, short enough not to stay on the board.
constexpr int OutlineMs = 2000;

char CodeOf(const QColor& color)
{
    const BoardColour* colour = ColourOf(color);
    return colour ? colour->code : '?';
}

} // namespace

solver::Board TForm1::LiveBoard() const
{
    solver::Board board;
    board.squares.reserve(Squares);
    board.tiles.reserve(Squares);
    for (Position p = 1; p <= Squares; ++p) {
        board.squares += CodeOf(Panel(p)->color());
        const TileButton* tile = BitBtn(p);
        board.tiles += tile->text() == QLatin1String("X") ? 'X' : CodeOf(tile->captionColor());
        if (!tile->isEnabled())
            board.locked |= solver::bit(p);
    }
    board.tested = solver::testedAt(RadioGroup1->itemIndex(), DisOrder);
    return board;
}

void TForm1::CreateHintShortcut()
{
    m_hintTimer = new QTimer(this);
    m_hintTimer->setSingleShot(true);
    m_hintTimer->setInterval(OutlineMs);
    connect(m_hintTimer, &QTimer::timeout, this, [this] { OutlineHint(0); });
    const QKeySequence keys(Qt::CTRL | Qt::Key_H);
    const QString named = keys.toString(QKeySequence::NativeText);
    // Where the other keys are told: the board's hover hint, and what a screen reader says of it.
    Panel0->setToolTip(Panel0->toolTip() + QLatin1Char('\n') + tr("%1 shows the next move.").arg(named));
    Panel0->setAccessibleDescription(
        tr("%1 outlines the tile to play next and gives it the focus.").arg(named));
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, &TForm1::ShowHint);
    // An outline is for the board it was given on: a move, an undo or a deal takes it away.
    auto clear = [this] { OutlineHint(0); };
    for (Position p = 1; p <= Squares; ++p)
        connect(BitBtn(p), &QPushButton::clicked, this, clear);
    connect(BitBtn50, &QPushButton::clicked, this, clear);
    connect(BitBtn51, &QPushButton::clicked, this, clear);
}

void TForm1::ShowHint()
{
    if (!Panel51->isHidden())
        return;
    const solver::Board board = LiveBoard();
    // While the player follows the plan it holds; off it, or at its end, a new one is made.
    const auto at = std::find(m_planBoards.begin(), m_planBoards.end(), board);
    if (at != m_planBoards.end()) {
        OutlineHint(m_planMoves[static_cast<std::size_t>(at - m_planBoards.begin())]);
        return;
    }
    if (m_hintWorker.joinable()) {
        if (m_solving == board)
            return;
        m_hintCancel = true;
        m_hintWorker.join();
    }
    OutlineHint(0);
    m_hintCancel = false;
    m_solving = board;
    const int search = ++m_hintSearch;
    // Off the window's thread: a board with locks can take the solver half a second.
    m_hintWorker = std::thread([this, board, search] {
        solver::Limits limits;
        solver::Answer answer = solver::solve(board, limits);
        QMetaObject::invokeMethod(
            this, [this, search, answer = std::move(answer)] { HintSolved(search, answer); },
            Qt::QueuedConnection);
    });
}

void TForm1::HintSolved(int search, const solver::Answer& answer)
{
    // The answer of a search that a later one replaced is dropped.
    if (search != m_hintSearch)
        return;
    m_hintWorker.join();
    const solver::Board board = m_solving;
    m_solving = solver::Board {};
    // A move made meanwhile leaves the plan behind; the next Ctrl+H plans from there.
    if (LiveBoard() != board || !Panel51->isHidden())
        return;
    m_planBoards.clear();
    m_planMoves = answer.moves;
    if (answer.outcome == solver::Outcome::NoSolution) {
        // Said once of a board; asking again on it changes nothing.
        if (m_deadBoard == board)
            return;
        m_deadBoard = board;
        const auto place = toolkit::placeByCentre(this, -200, -125);
        toolkit::showMessagePos(tr(NoSolutionMessage), place.x, place.y, this);
        return;
    }
    solver::Board next = board;
    for (Position move : m_planMoves) {
        m_planBoards.push_back(next);
        solver::play(next, move);
    }
    if (!m_planMoves.empty())
        OutlineHint(m_planMoves.front());
}

void TForm1::StopHint()
{
    m_hintCancel = true;
    if (m_hintWorker.joinable())
        m_hintWorker.join();
}

void TForm1::OutlineHint(Position p)
{
    for (Position q = 1; q <= Squares; ++q)
        BitBtn(q)->setOutlined(q == p);
    if (p == 0) {
        m_hintTimer->stop();
        return;
    }
    BitBtn(p)->setFocus(Qt::OtherFocusReason);
    m_hintTimer->start();
}
