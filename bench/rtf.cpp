// The RTF reader on inputs that once made it slow or greedy, each family at three sizes that
// double: time, peak memory above the start, and the ratio between one size and the next.
// Each case runs in a process of its own, so that one case's peak is not another's.
// Usage: rtf_bench [--instructions] [SCALE]   all families; SCALE (default 1) multiplies every
//                                            size; --instructions adds callgrind's count of the
//                                            instructions in one read, which no other load moves
//        rtf_bench FAMILY COUNT [ROUNDS]      one case: prints "seconds peak_kb bytes result"
#include "toolkit/rtf/reader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

struct Family {
    const char* name;
    int count; // the smallest size, in repeats of the family's unit
    std::function<QByteArray(int)> make;
};

const std::vector<Family>& families()
{
    static const std::vector<Family> list {
        // Bold and plain runs in turn, in one paragraph.
        { "runs", 32000,
            [](int n) { return "{\\rtf1\\ansi " + QByteArray("\\b x\\b0 y").repeated(n) + "}"; } },
        // A colour of its own for every run.
        { "colours", 4000,
            [](int n) {
                QByteArray table = "{\\colortbl;", body;
                for (int i = 1; i <= n; ++i) {
                    table += "\\red" + QByteArray::number(i % 256) + "\\green"
                        + QByteArray::number(i / 256 % 256) + "\\blue" + QByteArray::number(i / 65536) + ";";
                    body += "\\cf" + QByteArray::number(i) + " x";
                }
                return "{\\rtf1\\ansi " + table + "}" + body + "}";
            } },
        // A font table whose every font is used once, all in one paragraph.
        { "fonts", 4000,
            [](int n) {
                QByteArray table = "{\\fonttbl", body;
                for (int i = 0; i < n; ++i) {
                    table += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
                    body += "\\f" + QByteArray::number(i) + " x";
                }
                return "{\\rtf1\\ansi " + table + "}" + body + "}";
            } },
        // Empty paragraphs.
        { "paragraphs", 16000,
            [](int n) { return "{\\rtf1\\ansi " + QByteArray("\\par ").repeated(n) + "}"; } },
        // Paragraphs made by characters that Qt takes for paragraph ends.
        { "u10", 64000,
            [](int n) { return "{\\rtf1\\ansi\\uc0 " + QByteArray("\\u10 ").repeated(n) + "}"; } },
        { "u8233", 64000,
            [](int n) { return "{\\rtf1\\ansi\\uc0 " + QByteArray("\\u8233 ").repeated(n) + "}"; } },
        // One font number given a new family before each run.
        { "renamings", 5000,
            [](int n) {
                QByteArray body;
                for (int i = 0; i < n; ++i)
                    body += "{\\fonttbl{\\f1 N" + QByteArray::number(i) + ";}}\\f1 x{\\*\\p "
                        + QByteArray(64, 'a') + "}";
                return "{\\rtf1\\ansi " + body + "}";
            } },
        // Plain text in paragraphs of a line each.
        { "text", 4000,
            [](int n) {
                return "{\\rtf1\\ansi "
                    + QByteArray("A line of plain text, as in a help page.\\par\n").repeated(n) + "}";
            } },
    };
    return list;
}

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    return -1;
}

int runOne(const Family& family, int count, int rounds)
{
    const QByteArray input = family.make(count);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // the peak starts again from here
    clear.close();
    const long before = statusKb("VmRSS:");
    toolkit::RtfError error;
    bool ok = false;
    long peak = 0;
    double seconds = 1e9;
    // The best of several reads, for a time that the machine's other work disturbs least.
    for (int round = 0; round < rounds; ++round) {
        QTextDocument doc;
        QElapsedTimer clock;
        clock.start();
        ok = toolkit::readRtf(input, doc, &error);
        seconds = std::min(seconds, clock.nsecsElapsed() / 1e9);
        if (round == 0)
            peak = statusKb("VmHWM:") - before;
    }
    std::printf("%.4f %ld %lld %s\n", seconds, peak, static_cast<long long>(input.size()),
        ok ? "read" : qPrintable(QStringLiteral("refused: ") + error.message));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && !args[1].startsWith(QLatin1Char('-'))) {
        for (const Family& f : families())
            if (args[1] == QLatin1String(f.name))
                return runOne(f, args[2].toInt(), args.size() > 3 ? args[3].toInt() : 7);
        return 2;
    }
    const bool instructions = args.contains(QStringLiteral("--instructions"));
    const int scale = args.size() >= 2 ? std::max(1, args.constLast().toInt()) : 1;
    std::printf("%-11s %9s %10s %10s %6s %10s %7s %10s %9s %6s  %s\n", "family", "count", "bytes", "seconds",
        "x", "peak KB", "KB/KB", "budget KB", "M instr", "x", "result");
    for (const Family& f : families()) {
        double last = 0, lastCount = 0;
        for (int step = 0; step < 3; ++step) {
            const int count = f.count * scale << step;
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                { QString::fromLatin1(f.name), QString::number(count) });
            child.waitForFinished(-1);
            const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
            if (out.size() < 4) {
                std::printf("%-11s %9d  failed (exit %d)\n", f.name, count, child.exitCode());
                continue;
            }
            const double seconds = out[0].toDouble();
            const long peak = out[1].toLong();
            const long long bytes = out[2].toLongLong();
            const QByteArray result = out.mid(3).join(' ');
            const long long budget
                = (toolkit::rtfMemoryPerInputByte * bytes + toolkit::rtfMemoryAllowance) / 1024;
            double counted = 0;
            if (instructions) {
                QProcess grind;
                grind.start(QStringLiteral("valgrind"),
                    { QStringLiteral("--tool=callgrind"),
                        QStringLiteral("--toggle-collect=toolkit::readRtf*"),
                        QStringLiteral("--callgrind-out-file=/dev/null"),
                        QCoreApplication::applicationFilePath(), QString::fromLatin1(f.name),
                        QString::number(count), QStringLiteral("1") });
                grind.waitForFinished(-1);
                const QByteArray log = grind.readAllStandardError();
                const qsizetype at = log.indexOf("Collected : ");
                counted = at < 0 ? 0 : log.mid(at + 12).split('\n').value(0).trimmed().toDouble() / 1e6;
            }
            auto ratio = [&](double now, double before) {
                return step && before > 0 ? QString::number(now / before, 'f', 2) : QString();
            };
            std::printf("%-11s %9d %10lld %10.4f %6s %10ld %7.1f %10lld %9.1f %6s  %s\n", f.name, count,
                bytes, seconds, qPrintable(ratio(seconds, last)), peak, peak * 1024.0 / bytes, budget,
                counted, qPrintable(ratio(counted, lastCount)), result.constData());
            std::fflush(stdout);
            last = seconds;
            lastCount = counted;
        }
    }
    return 0;
}
