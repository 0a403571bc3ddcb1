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

QString ColourName(const QColor& color)
{
    static const std::pair<char, const char*> names[] = { { 'R', "red" }, { 'Y', "yellow" }, { 'A', "aqua" },
        { 'G', "green" }, { 'B', "blue" }, { 'P', "purple" }, { 'F', "fuchsia" }, { 'X', "black" } };
    for (const auto& [code, name] : names)
        if (CodeColor(code) == color)
            return QLatin1String(name);
    return QStringLiteral("uncoloured");
}

} // namespace

void TForm1::NameControls()
{
    Panel0->setAccessibleName(QStringLiteral("Board"));
    Panel50->setAccessibleName(QStringLiteral("Game controls"));
    Panel51->setAccessibleName(QStringLiteral("Help"));
    Bevel1->setAccessibleName(QStringLiteral("Help header"));
    RadioGroup1->setAccessibleName(QStringLiteral("Difficulty"));
    BitBtn52->setAccessibleDescription(QStringLiteral("Switches between the board and the help page"));
    BitBtn51->setAccessibleDescription(QStringLiteral("Deals a new game"));
    BitBtn50->setAccessibleDescription(QStringLiteral("Takes back the last move"));
    Label1->setAccessibleName(QStringLiteral("Moves: %1").arg(Label1->text()));
    Label4->setAccessibleName(QStringLiteral("Web link: %1").arg(Label4->text()));
    Label4->setAccessibleDescription(QStringLiteral("Opens the maker's forum page"));
    CloseButton->setAccessibleName(QStringLiteral("Close"));
    CloseButton->setAccessibleDescription(QStringLiteral("Ends the game"));
    Image1->setAccessibleName(QStringLiteral("Zindlets rings"));
    Image2->setAccessibleName(QStringLiteral("Zindlets rings"));
    RichEdit1->setAccessibleName(QStringLiteral("Help text"));
    Memo1->setAccessibleName(QStringLiteral("Help source"));
    for (Position p = 1; p <= Squares; ++p)
        Panel(p)->setAccessibleName(
            QStringLiteral("Square at row %1, column %2").arg(RowOf(p)).arg(ColumnOf(p)));
}

void TForm1::DescribeTiles()
{
    for (Position p = 1; p <= Squares; ++p) {
        TileButton* tile = BitBtn(p);
        const QString where = QStringLiteral("row %1, column %2").arg(RowOf(p)).arg(ColumnOf(p));
        const QString square = ColourName(Panel(p)->color());
        const bool x = tile->text() == QLatin1String("X");
        const QString what
            = x ? QStringLiteral("X tile") : ColourName(tile->captionColor()) + QStringLiteral(" tile");
        const bool locked = !tile->isEnabled();
        // "an aqua square", "a red square".
        const QString onSquare
            = (QStringLiteral("aeiou").contains(square.front()) ? QStringLiteral("an %1 square")
                                                                : QStringLiteral("a %1 square"))
                  .arg(square);
        QString name = QStringLiteral("%1: %2 on %3").arg(where, what, onSquare);
        QString description = QStringLiteral("The %1 at %2 stands on %3.").arg(what, where, onSquare);
        if (x)
            description += QStringLiteral(" Move it with the arrow keys, or by playing a tile next to it.");
        if (locked) {
            name += QStringLiteral(", locked");
            description += QStringLiteral(" It is locked on its own colour.");
        }
        // Qt announces every assignment, so only what changed is assigned.
        if (tile->accessibleName() != name)
            tile->setAccessibleName(name);
        if (tile->accessibleDescription() != description)
            tile->setAccessibleDescription(description);
    }
}
