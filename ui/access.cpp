#include "ui/form1.h"

#include "toolkit/bevelpanel.h"
#include "toolkit/captionbutton.h"
#include "toolkit/label.h"
#include "toolkit/picturebox.h"
#include "toolkit/radiogroup.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Unit1;

namespace {

// What a screen reader says of a tile and of a square of each colour; whole phrases, so that
// each language can give them their own articles and endings.
struct ColourWords {
    char code;
    const char* tile;
    const char* square;
};
const ColourWords Words[] = {
    { 'R', QT_TRANSLATE_NOOP("TForm1", "red tile"), QT_TRANSLATE_NOOP("TForm1", "a red square") },
    { 'Y', QT_TRANSLATE_NOOP("TForm1", "yellow tile"), QT_TRANSLATE_NOOP("TForm1", "a yellow square") },
    { 'A', QT_TRANSLATE_NOOP("TForm1", "aqua tile"), QT_TRANSLATE_NOOP("TForm1", "an aqua square") },
    { 'G', QT_TRANSLATE_NOOP("TForm1", "green tile"), QT_TRANSLATE_NOOP("TForm1", "a green square") },
    { 'B', QT_TRANSLATE_NOOP("TForm1", "blue tile"), QT_TRANSLATE_NOOP("TForm1", "a blue square") },
    { 'P', QT_TRANSLATE_NOOP("TForm1", "purple tile"), QT_TRANSLATE_NOOP("TForm1", "a purple square") },
    { 'F', QT_TRANSLATE_NOOP("TForm1", "fuchsia tile"), QT_TRANSLATE_NOOP("TForm1", "a fuchsia square") },
    { 'X', QT_TRANSLATE_NOOP("TForm1", "X tile"), QT_TRANSLATE_NOOP("TForm1", "a black square") },
};

const ColourWords* WordsFor(const QColor& color)
{
    for (const ColourWords& words : Words)
        if (CodeColor(words.code) == color)
            return &words;
    return nullptr;
}

} // namespace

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
    for (Position p = 1; p <= Squares; ++p) {
        TileButton* tile = BitBtn(p);
        const QString where = tr("row %1, column %2").arg(RowOf(p)).arg(ColumnOf(p));
        const bool x = tile->text() == QLatin1String("X");
        const ColourWords* tileWords = WordsFor(x ? CodeColor('X') : tile->captionColor());
        const ColourWords* squareWords = WordsFor(Panel(p)->color());
        const QString what = tileWords ? tr(tileWords->tile) : tr("uncoloured tile");
        const QString onSquare = squareWords ? tr(squareWords->square) : tr("an uncoloured square");
        const bool locked = !tile->isEnabled();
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
