#include "ui/form1.h"

#include "game/colours.h"
#include "game/levels.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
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
    // The box holds the move's end back; a screen reader reads the board it congratulates on.
    DescribeTiles();
    const auto place = toolkit::placeByCentre(this, level->congratulationDx, level->congratulationDy);
    toolkit::showMessagePos(tr(level->congratulation), place.x, place.y, this);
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
