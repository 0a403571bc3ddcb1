// The game's main window offscreen, for measurements that need no X server:
//   game_probe construct   the window with its help document and first deal, under callgrind
//   game_probe move        one move, under callgrind
//   game_probe flash       CPU time of one whole celebration flash
//   game_probe moves [N]   resident memory before and after N moves shown one by one (default 2000)
#include "game/unit1.h"
#include "startup/sequence.h"
#include "toolkit/desktop/application.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/timer.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <valgrind/callgrind.h>

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    const char* mode = argc > 1 ? argv[1] : "construct";
    if (std::strcmp(mode, "construct") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        auto* form = new TForm1;
        CALLGRIND_STOP_INSTRUMENTATION;
        delete form;
        return 0;
    }
    TForm1 form;
    if (std::strcmp(mode, "move") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        form.BitBtn(18)->click();
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }
    if (std::strcmp(mode, "flash") == 0) {
        form.show();
        QElapsedTimer clock;
        const double before = cpuSeconds();
        clock.start();
        form.Timer1->setEnabled(true);
        while (form.Timer1->enabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("flash_cpu_ms %.1f\nflash_wall_ms %lld\n", (cpuSeconds() - before) * 1000.0,
            static_cast<long long>(clock.elapsed()));
        return 0;
    }
    if (std::strcmp(mode, "moves") == 0) {
        const int moves = argc > 2 ? std::atoi(argv[2]) : 2000;
        form.show();
        QCoreApplication::processEvents();
        const long before = statusKb("VmRSS:");
        // Every third tile next to the X in board order: each run plays the same game.
        unsigned step = 0;
        for (int i = 0; i < moves; ++i) {
            const Unit1::Position x = form.CurrentBoard().x();
            for (Unit1::Position p = 1; p <= Unit1::Squares; ++p) {
                if (Unit1::Touching(x, p) && (++step % 3) == 0) {
                    form.BitBtn(p)->click();
                    break;
                }
            }
            QCoreApplication::processEvents();
        }
        std::printf("rss_before_kb %ld\nrss_after_kb %ld\npeak_kb %ld\n", before, statusKb("VmRSS:"),
            statusKb("VmHWM:"));
        return 0;
    }
    std::fprintf(stderr, "usage: game_probe construct|move|flash|moves [N]\n");
    return 2;
}
