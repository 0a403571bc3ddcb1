#include "ui/form1.h"

#include "toolkit/bevelpanel.h"
#include "toolkit/captionbutton.h"
#include "toolkit/messagebox.h"
#include "toolkit/radiogroup.h"
#include "toolkit/timer.h"
#include "ui/design.h"

#include <array>

using namespace Unit1;

namespace {

struct Congratulation {
    int dx;
    int dy;
    const char* text;
};

// By difficulty level; lines joined by a carriage return alone.
const std::array<Congratulation, 5> Congratulations { {
    { -117, -125,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r      Easy Level\r  Game Completed\r   \r   Now try Level 1") },
    { -117, -125,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r          Level 1\r  Game Completed\r   \r   Now try Level 2") },
    { -117, -125,
        QT_TRANSLATE_NOOP(
            "TForm1", "* Congratulations *\r          Level 2\r  Game Completed\r   \r   Now try Level 3") },
    { -122, -125,
        QT_TRANSLATE_NOOP("TForm1",
            "* Congratulations *\r          Level 3\r  Game Completed\r   \rNow try HELL Level!!!") },
    { -129, -129,
        QT_TRANSLATE_NOOP("TForm1",
            "* CONGRATULATIONS *\r     ** HELL LEVEL **\r      Game Completed\r   \r     Now can you do it\r"
            "    again in less moves?") },
} };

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
    const int level = RadioGroup1->itemIndex();
    if (level < 0 || level >= static_cast<int>(Congratulations.size()))
        return;
    const Congratulation& c = Congratulations[static_cast<std::size_t>(level)];
    Timer1->setEnabled(true);
    // The box holds the move's end back; a screen reader reads the board it congratulates on.
    DescribeTiles();
    const auto place = toolkit::placeByCentre(this, c.dx, c.dy);
    toolkit::showMessagePos(tr(c.text), place.x, place.y, this);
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
        RadioGroup1->setColor(design::PanelColor);
    }
}
