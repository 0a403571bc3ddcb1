#include "ui/form1.h"

#include "game/dealcheck.h"
#include "game/hint.h"
#include "toolkit/desktop/random.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/colours.h"

#include <utility>

using namespace Unit1;

namespace {

// A random index 1 ... 48: truncated, so that it never reaches 49.
int RandomIndex()
{
    return static_cast<int>(toolkit::random() * 48 + 1);
}

// Ten passes of exchanges over a layout's 48 coloured codes; the "X" at position 25 stays out.
void ShuffleLayout(std::string& layout)
{
    layout.erase(Centre - 1, 1);
    for (int pass = 0; pass < 10; ++pass)
        for (int i = 1; i <= 48; ++i)
            std::swap(layout[i - 1], layout[RandomIndex() - 1]);
    layout.insert(Centre - 1, 1, 'X');
}

} // namespace

void TForm1::BitBtn51Click(QObject*)
{
    m_hint->dealt();
    HideFocusRing();
    if (ChecksDeals()) {
        // The board in view stays until the deal is found, but takes no move nor undo meanwhile.
        BitBtn50->setEnabled(false);
        UndoState = QStringLiteral("off");
        DrawDeal();
        m_dealCheck->check(DrawnBoard());
        return;
    }
    // A check under way for another level, or with the choice on, is left.
    m_dealCheck->stop();
    ClearForDeal();
    DrawDeal();
    ShowDeal();
}

void TForm1::DrawDeal()
{
    RandBoardTiles();
    // Entry 49 takes part in no exchange.
    for (int pass = 0; pass < 10; ++pass)
        for (int e = 1; e <= 48; ++e)
            std::swap(DisOrder[static_cast<Position>(e)], DisOrder[static_cast<Position>(RandomIndex())]);
}

game::Board TForm1::DrawnBoard() const
{
    game::Board board { PanLayout, TileLayout, 0, solver::testedAt(RadioGroup1->itemIndex(), DisOrder) };
    // As the level will lock it once painted.
    for (Position p = 1; p <= Squares; ++p)
        if (game::locksOn(board.tested, p, board.tiles[p - 1] == board.squares[p - 1]))
            board.locked |= game::bit(p);
    return board;
}

void TForm1::ShowDeal()
{
    for (Position i = 1; i <= Squares; ++i)
        PanCol[i] = PanLayout[i - 1];
    for (Position i = 1; i <= Squares; ++i)
        TileCol[i] = TileLayout[i - 1];
    SetBoard();
    ApplyLevel();
    m_dealBoard = CurrentBoard();
    BoardChanged();
}

void TForm1::ClearForDeal()
{
    MoveCount = 0;
    ShowMoveCount();
    ClearDisabledTiles();
    BitBtnX->setText(QStringLiteral("O"));
    BitBtn50->setEnabled(false);
    UndoState = QStringLiteral("off");
    m_hintShown = false;
    m_winCounted = false;
    m_playWon = false;
    m_winToCount = false;
    ShowResults();
}

void TForm1::RestartDeal()
{
    // The deal's colour codes and tested order stand as dealt: nothing is drawn, so the next New
    // Game shuffles on from them as it would have. The deal stays won, and hinted, if it was:
    // it counts once, however often it is played again. While the next deal is looked for, the
    // deal left is no longer there to restart.
    if (DealPending())
        return;
    m_hint->restarted();
    HideFocusRing();
    const bool hinted = m_hintShown;
    const bool won = m_winCounted;
    ClearForDeal();
    m_hintShown = hinted;
    m_winCounted = won;
    SetBoard();
    ApplyLevel();
    BoardChanged();
}

void TForm1::RadioGroup1Click(QObject*)
{
    BitBtn51->click();
}

void TForm1::RandBoardTiles()
{
    toolkit::randomize();
    ShuffleLayout(PanLayout);
    ShuffleLayout(TileLayout);
}

void TForm1::SetBoard()
{
    for (Position k = 1; k <= Squares; ++k) {
        CurPanel = Panel(k);
        DoPanCol(k);
    }
    for (Position k = 1; k <= Squares; ++k) {
        BitBtnX = BitBtn(k);
        DoTileCol(k);
    }
    Panel(Centre)->setColor(Qt::black);
    BitBtn(Centre)->setCaptionColor(Qt::black);
    BitBtn(Centre)->setText(QStringLiteral("X"));
    m_board.squares[Centre - 1u] = 'X';
    m_board.tiles[Centre - 1u] = 'X';
    BitBtnX = BitBtn(Centre);
    XTileNo = Centre;
}

// "X" is painted by SetBoard itself: the colour table leaves it alone here.
void TForm1::DoPanCol(Position n)
{
    if (PanCol[n] != 'X' && CodeColor(PanCol[n]).isValid()) {
        CurPanel->setColor(CodeColor(PanCol[n]));
        m_board.squares[n - 1u] = PanCol[n];
    }
}

void TForm1::DoTileCol(Position n)
{
    if (TileCol[n] != 'X' && CodeColor(TileCol[n]).isValid()) {
        BitBtnX->setCaptionColor(CodeColor(TileCol[n]));
        m_board.tiles[n - 1u] = TileCol[n];
    }
}
