/*
 * Gives the window's controls the words a screen reader speaks. One method names the controls and
 * each square by its row and column. The other reads the game's current board and words each tile
 * by its colour, the square under it and whether it is locked. It compares before it assigns, so
 * it can be called again at little cost when nothing has changed.
 */
#include "ui/form1.h"

#include "game/game.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/picturebox.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/colours.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Unit1;

void TForm1::NameControls()
{
    Panel0->setAccessibleName(tr("Board"));
    Panel50->setAccessibleName(tr("Game controls"));
    Panel51->setAccessibleName(tr("Help"));
    Bevel1->setAccessibleName(tr("Help header"));
    RadioGroup1->setAccessibleName(tr("Difficulty"));
    BitBtn52->setAccessibleDescription(tr("Switches between the board and the help page"));
    BitBtn51->setAccessibleDescription(tr("Deals a new game"));
    BitBtn50->setAccessibleDescription(tr("Takes back the last move"));
    // The caption is copied as it stands at this call; a later change of the label's text does not
    // reach the name by itself.
    Label1->setAccessibleName(tr("Moves: %1").arg(Label1->text()));
    Label4->setAccessibleName(tr("Web link: %1").arg(Label4->text()));
    Label4->setAccessibleDescription(tr("Opens the maker's forum page"));
    CloseButton->setAccessibleDescription(tr("Ends the game"));
    Image1->setAccessibleName(tr("Zindlets rings"));
    Image2->setAccessibleName(tr("Zindlets rings"));
    RichEdit1->setAccessibleName(tr("Help text"));
    Memo1->setAccessibleName(tr("Help source"));
    for (Position p = 1; p <= Squares; ++p)
        Panel(p)->setAccessibleName(tr("Square at row %1, column %2").arg(RowOf(p)).arg(ColumnOf(p)));
}

void TForm1::DescribeTiles()
{
    // Both layouts need one code for each square before they are indexed below. With any other
    // size the tiles keep the words they had.
    const game::Board& board = m_game->board();
    if (board.squares.size() != std::size_t(Squares) || board.tiles.size() != std::size_t(Squares))
        return;
    for (Position p = 1; p <= Squares; ++p) {
        TileButton* tile = BitBtn(p);
        const QString where = tr("row %1, column %2").arg(RowOf(p)).arg(ColumnOf(p));
        // Positions count from 1 and the layouts from 0, so square 1 is read at index 0.
        const bool x = board.tiles[p - 1u] == 'X';
        const BoardColour* tileColour = ColourOfCode(board.tiles[p - 1u]);
        const BoardColour* squareColour = ColourOfCode(board.squares[p - 1u]);
        // The table holds whole English phrases marked for translation in this class's context,
        // and tr looks them up here. A code outside the table gets the general wording.
        const QString what = tileColour ? tr(tileColour->tileWords) : tr("uncoloured tile");
        const QString onSquare = squareColour ? tr(squareColour->squareWords) : tr("an uncoloured square");
        const bool locked = (board.locked & game::bit(p)) != 0;
        // A red tile on a blue square in row 2, column 3 is named "row 2, column 3: red tile on a
        // blue square".
        QString name = tr("%1: %2 on %3").arg(where, what, onSquare);
        QString description = tr("The %1 at %2 stands on %3.").arg(what, where, onSquare);
        if (x)
            description += tr(" Move it with the arrow keys, or by playing a tile next to it.");
        if (locked) {
            name += tr(", locked");
            description += tr(" It is locked on its own colour.");
        }
        // Qt announces every assignment, so only what changed is assigned.
        if (tile->accessibleName() != name)
            tile->setAccessibleName(name);
        if (tile->accessibleDescription() != description)
            tile->setAccessibleDescription(description);
    }
}
