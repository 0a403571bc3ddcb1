// The game's main window offscreen, for measurements that need no X server:
//   game_probe construct   the window with its help document and first deal, under callgrind
//   game_probe move        one move, under callgrind
//   game_probe flash       CPU time of one whole celebration flash
#include "startup/sequence.h"
#include "toolkit/application.h"
#include "toolkit/captionbutton.h"
#include "toolkit/timer.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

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
    std::fprintf(stderr, "usage: game_probe construct|move|flash\n");
    return 2;
}
