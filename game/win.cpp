#include "ui/form1.h"

#include "game/colours.h"
#include "game/levels.h"
#include "game/results.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"

#include <array>

using namespace Unit1;

namespace {

// The seventeen colours of one flash cycle, by step 1 ... 17.
const std::array<QColor, 17> FlashColors { {
    { 255, 0, 0 },
    { 0, 0, 255 },
    { 0, 128, 0 },
    { 0, 255, 255 },
    { 255, 0, 255 },
    { 0, 255, 0 },
    { 128, 0, 128 },
    { 255, 255, 0 },
    { 128, 0, 0 },
    { 255, 255, 255 },
    { 128, 128, 0 },
    { 192, 192, 192 },
    { 0, 128, 128 },
    { 0, 0, 128 },
    { 128, 128, 128 },
    { 255, 255, 255 },
    { 0, 0, 128 },
} };

constexpr int FlashCycles = 15;

} // namespace

void TForm1::CheckWin()
{
    for (Position p = 1; p <= Squares; ++p)
        if (BitBtn(p)->captionColor() != Panel(p)->color())
            return;
    const Level* level = LevelAt(RadioGroup1->itemIndex());
    if (!level)
        return;
    Timer1->setEnabled(true);
    // A win counts once a deal, at its first congratulation.
    if (!m_winCounted) {
        m_winCounted = true;
        m_winToCount = true;
    }
    // The box holds the move's end back; a screen reader reads the board it congratulates on.
    DescribeTiles();
    const auto place = toolkit::placeByCentre(this, level->congratulationDx, level->congratulationDy);
    toolkit::showMessagePos(tr(level->congratulation), place.x, place.y, this);
}

void TForm1::ShowResults()
{
    const Level* level = LevelAt(RadioGroup1->itemIndex());
    if (!level)
        return;
    const QString name = tr(level->caption).trimmed();
    const Results::Record record = m_results->at(RadioGroup1->itemIndex());
    QString text;
    if (record.won == 0) {
        text = tr("No game won at %1 yet.").arg(name);
    } else {
        text = record.fewest ? tr("Best at %1: %2 moves.").arg(name).arg(*record.fewest)
                             : tr("No game won at %1 without hints yet.").arg(name);
        text += QLatin1Char(' ');
        if (record.won == 1)
            text += record.hinted ? tr("Won 1 game, with hints.") : tr("Won 1 game.");
        else
            text += record.hinted
                ? tr("Won %1 games, %2 of them with hints.").arg(record.won).arg(record.hinted)
                : tr("Won %1 games.").arg(record.won);
    }
    // Qt announces every assignment, so only a change is assigned.
    if (Label1->toolTip() != text) {
        Label1->setToolTip(text);
        Label1->setAccessibleDescription(text);
    }
}

void TForm1::Timer1Timer(QObject*)
{
    ++FlashStep;
    Timer1->setInterval(1);
    RadioGroup1->setColor(FlashColors[static_cast<std::size_t>(FlashStep - 1)]);
    if (FlashStep >= static_cast<int>(FlashColors.size())) {
        ++FlashCycle;
        FlashStep = 0;
    }
    if (FlashCycle >= FlashCycles) {
        Timer1->setEnabled(false);
        Timer1->setInterval(500);
        FlashCycle = 0;
        FlashStep = 0;
        RadioGroup1->setColor(QColor(PanelRgb));
    }
}
