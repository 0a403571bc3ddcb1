// Starts a program on the X display and reports, from the server's map and unmap events, when its
// windows appear and go, with the program's CPU time at each. After the window of the given size
// is mapped it waits the idle time, reports the CPU spent meanwhile and the peak memory, and ends
// the program.
// Usage: xwatch WIDTHxHEIGHT IDLE_SECONDS PROGRAM [ARGS...]
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// User plus system time of a process, in milliseconds.
double cpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i)
        fields >> skip;
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

long peakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: xwatch WIDTHxHEIGHT IDLE_SECONDS PROGRAM [ARGS...]\n");
        return 2;
    }
    int wantW = 0, wantH = 0;
    std::sscanf(argv[1], "%dx%d", &wantW, &wantH);
    const int idleSeconds = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwatch: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::_Exit(127);
    }
    std::printf("exec 0.0\n");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify && event.type != UnmapNotify)
            continue;
        const Window w = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
        XWindowAttributes attrs {};
        int width = 0, height = 0;
        if (event.type == MapNotify && XGetWindowAttributes(display, w, &attrs)) {
            width = attrs.width;
            height = attrs.height;
        }
        std::printf("%s %.1f window=0x%lx size=%dx%d cpu_ms=%.0f\n",
            event.type == MapNotify ? "map" : "unmap", nowMs() - start, w, width, height, cpuMs(pid));
        std::fflush(stdout);
        if (event.type == MapNotify && width == wantW && height == wantH)
            break;
    }
    const double cpuAtMap = cpuMs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    std::printf("idle_cpu_ms %.0f over %d s\npeak_kb %ld\n", cpuMs(pid) - cpuAtMap, idleSeconds, peakKb(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
