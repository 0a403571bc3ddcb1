/*
 * Congratulates on a won level, sums up the results of the selected one and runs the flashing of
 * the difficulty group. The congratulation starts the timer, and each tick then sets the next
 * colour until all cycles are done and the group is back at its resting colour. The step and cycle
 * counters live in the form between ticks and are back at 0 when a run ends.
 */
#include "ui/form1.h"

#include "game/levels.h"
#include "game/results.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/colours.h"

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

// 15 cycles of 17 colours make 255 ticks in one run.
constexpr int FlashCycles = 15;

} // namespace

void TForm1::Congratulate(int level)
{
    const Level* facts = LevelAt(level);
    if (!facts)
        return;
    ShowBoard();
    // Started before the box opens, as the call that shows it returns only once it is closed; the
    // group flashes meanwhile.
    Timer1->setEnabled(true);
    // The box holds the move's end back; a screen reader reads the board it congratulates on.
    DescribeTiles();
    const auto place = toolkit::placeByCentre(this, facts->congratulationDx, facts->congratulationDy);
    toolkit::showMessagePos(tr(facts->congratulation), place.x, place.y, this);
}

void TForm1::ShowResults()
{
    const Level* level = LevelAt(RadioGroup1->itemIndex());
    if (!level)
        return;
    const Results::Record record = m_results->at(RadioGroup1->itemIndex());
    QString said;
    // With 5 games won, 2 of them with hints, and a fewest of 31, the text reads "Best: 31 moves.
    // Won 5 games, 2 of them with hints."
    if (record.won == 0) {
        said = tr("No game won yet.");
    } else {
        said = record.fewest ? tr("Best: %n moves.", nullptr, *record.fewest)
                             : tr("No game won without hints yet.");
        said += QLatin1Char(' ');
        if (record.hinted == 0)
            said += tr("Won %n games.", nullptr, record.won);
        else if (record.hinted == record.won)
            said += tr("Won %n games, all with hints.", nullptr, record.won);
        else
            said += tr("Won %n games, %1 of them with hints.", nullptr, record.won).arg(record.hinted);
    }
    // The level's name heads the text: in a sentence, some names read badly ("at Hell !!!").
    const QString text = tr(level->caption).trimmed() + QLatin1Char('\n') + said;
    // Qt announces every assignment, so only a change is assigned.
    if (Label1->toolTip() != text) {
        // The tooltip and the description are set together, so comparing the tooltip alone is
        // enough as long as neither is set elsewhere.
        Label1->setToolTip(text);
        Label1->setAccessibleDescription(text);
    }
}

void TForm1::Timer1Timer(QObject*)
{
    ++m_flashStep;
    Timer1->setInterval(1);
    // The step was raised first, so it runs from 1 to 17 here and the index from 0 to 16.
    RadioGroup1->setColor(FlashColors[static_cast<std::size_t>(m_flashStep - 1)]);
    if (m_flashStep >= static_cast<int>(FlashColors.size())) {
        ++m_flashCycle;
        m_flashStep = 0;
    }
    if (m_flashCycle >= FlashCycles) {
        Timer1->setEnabled(false);
        // The ticks ask for an interval of 1, so the longer wait is put back for the start of the
        // next run.
        Timer1->setInterval(500);
        m_flashCycle = 0;
        m_flashStep = 0;
        RadioGroup1->setColor(QColor(PanelRgb));
    }
}
