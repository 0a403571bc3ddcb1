#include "ui/form1.h"

#include "game/dealcheck.h"
#include "game/game.h"
#include "game/hint.h"
#include "game/results.h"
#include "toolkit/desktop/random.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/colours.h"

using namespace Unit1;

namespace {

const char* const RefusalMessage
    = QT_TRANSLATE_NOOP("TForm1", "To move click on a Zindlet surrounding the black X Tile");

} // namespace

void TForm1::CreateGame()
{
    // The generator is seeded afresh from the clock at every deal.
    m_game = new game::Game({ &toolkit::randomize, &toolkit::random }, this);
    using game::Game;
    // What shows while a move holds on a box, the counter and Undo, shows with the board as it
    // stands then: nothing on screen runs ahead of the tiles.
    connect(m_game, &Game::countChanged, this, [this] {
        ShowBoard();
        ShowMoveCount();
    });
    connect(m_game, &Game::undoChanged, this, [this](bool undoable) {
        ShowBoard();
        BitBtn50->setEnabled(undoable);
    });
    connect(m_game, &Game::refused, this, [this](Position, bool withBox) { ShowRefusal(withBox); });
    connect(m_game, &Game::solved, this, &TForm1::Congratulate);
    connect(m_game, &Game::boardChanged, this, &TForm1::BoardChanged);
    connect(m_game, &Game::won, this, [this](int level, int moves, bool hinted) {
        m_results->addWin(level, moves, hinted);
        ShowResults();
    });
    connect(m_game, &Game::solvedAgain, this, [this](int level, int moves) {
        m_results->addReplay(level, moves);
        ShowResults();
    });
    connect(m_game, &Game::playStarted, this, &TForm1::ShowResults);
}

void TForm1::ShowBoard()
{
    const game::Board& board = m_game->board();
    if (board.squares.size() != std::size_t(Squares) || board.tiles.size() != std::size_t(Squares))
        return;
    for (Position p = 1; p <= Squares; ++p) {
        // A code of no colour, before the first deal, leaves the design's paint.
        const QColor square = CodeColor(board.squares[p - 1u]);
        if (square.isValid())
            Panel(p)->setColor(square);
        TileButton* tile = BitBtn(p);
        const char code = board.tiles[p - 1u];
        const QColor colour = CodeColor(code);
        if (colour.isValid())
            tile->setCaptionColor(colour);
        tile->setText(code == 'X' ? QStringLiteral("X") : QStringLiteral("O"));
        tile->setEnabled((board.locked & game::bit(p)) == 0);
    }
    if (const Position x = board.x())
        BitBtnX = BitBtn(x);
}

void TForm1::BoardChanged()
{
    ShowBoard();
    DescribeTiles();
    m_hint->played(CurrentBoard());
}

#define ZINDLETS_DEFINE_TILE_CLICK(n)                                                                        \
    void TForm1::BitBtn##n##Click(QObject*)                                                                  \
    {                                                                                                        \
        TileClick(n);                                                                                        \
    }
ZINDLETS_TILES(ZINDLETS_DEFINE_TILE_CLICK)
#undef ZINDLETS_DEFINE_TILE_CLICK

void TForm1::TileClick(Position n)
{
    // While the next deal is looked for, the board in view is the game just left: a move there
    // would count in no game.
    if (DealPending())
        return;
    m_game->click(n);
}

void TForm1::ShowRefusal(bool withBox)
{
    // A neighbour across the board's edge is no neighbour, and is refused without a word.
    if (!withBox)
        return;
    const auto place = toolkit::placeByCentre(this, -200, -125);
    toolkit::showMessagePos(tr(RefusalMessage), place.x, place.y, this);
}

void TForm1::BitBtn50Click(QObject*)
{
    // With no move to take back, as Undo greyed says, nothing happens.
    if (!m_game->undoable())
        return;
    HideFocusRing();
    m_game->undo();
}

void TForm1::BitBtn51Click(QObject*)
{
    m_hint->dealt();
    HideFocusRing();
    if (ChecksDeals()) {
        // The board in view stays until the deal is found, but takes no move nor undo meanwhile.
        m_dealCheck->check(m_game->draw(RadioGroup1->itemIndex()));
        return;
    }
    // A check under way for another level, or with the choice on, is left.
    m_dealCheck->stop();
    m_game->deal(RadioGroup1->itemIndex());
}

void TForm1::RestartDeal()
{
    // The deal's colour codes and tested order stand as dealt: nothing is drawn, so the next New
    // Game shuffles on from them as it would have. While the next deal is looked for, the deal
    // left is no longer there to restart.
    if (DealPending())
        return;
    m_hint->restarted();
    HideFocusRing();
    m_game->restart();
}

void TForm1::RadioGroup1Click(QObject*)
{
    BitBtn51->click();
}

void TForm1::ClearDisabledTiles()
{
    m_game->ClearDisabledTiles();
    ShowBoard();
}

void TForm1::TestDisTile(Position position)
{
    m_game->TestDisTile(position);
    ShowBoard();
}

void TForm1::DisableTiles()
{
    m_game->DisableTiles();
    ShowBoard();
}
