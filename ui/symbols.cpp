#include "ui/form1.h"

#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "ui/colours.h"

#include <QShortcut>

namespace {

// A square's mark stands in its four corners, the part of it that its tile leaves in view; the
// right and bottom edges are under the next squares' bevels.
const QList<QRect> SquareMarkBoxes { { 3, 3, 6, 6 }, { 50, 3, 6, 6 }, { 3, 50, 6, 6 }, { 50, 50, 6, 6 } };

} // namespace

void TForm1::ShowSymbols(bool shown)
{
    m_symbolsShown = shown;
    const toolkit::MarkFor marks = shown ? &Unit1::MarkOf : nullptr;
    for (Position p = 1; p <= Unit1::Squares; ++p) {
        Panel(p)->setMarks(marks, SquareMarkBoxes);
        BitBtn(p)->setMarks(marks);
    }
}

bool TForm1::SymbolsShown() const
{
    return m_symbolsShown;
}

void TForm1::CreateSymbolsShortcut()
{
    auto* shortcut = new QShortcut(SymbolsKeys, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        ShowSymbols(!SymbolsShown());
        emit SymbolsToggled(SymbolsShown());
    });
}
