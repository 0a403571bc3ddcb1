#include "startup/commandline.h"

#include "ui/design.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace startup {

namespace {
    // The options that Qt's application objects take for themselves, with a value or without.
    // Qt has no list of them to hand over: QApplication takes them out of argv only when it is
    // made, and the line is read before that, so that --help and a bad option need no display.
    const char* const QtValueOptions[] = { "platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
        "stylesheet", "qmljsdebugger", "name", "title", "visual" };
    const char* const QtFlagOptions[]
        = { "reverse", "widgetcount", "nograb", "dograb", "sync", "testability" };

    // 0 when what was printed reached standard output, else 1 with the reason on stderr, as GNU
    // tools end when their output cannot be written (a full disk, a closed pipe).
    int writtenOut()
    {
        if (std::fflush(stdout) == 0 && !std::ferror(stdout))
            return 0;
        std::fprintf(stderr, "%s: write error: %s\n", design::ProgramName, std::strerror(errno));
        return 1;
    }
}

CommandLine ReadCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are words behind a single dash, as in -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "A colour-matching sliding-tile puzzle: swap the black X with the tiles around it until every tile "
        "stands on a square of its own colour and the X on the centre."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption symbols(QStringLiteral("symbols"),
        QStringLiteral("Mark each colour's squares and tiles with its own shape (Ctrl+M in the game); "
                       "the choice is kept for later games."));
    const QCommandLineOption noSymbols(QStringLiteral("no-symbols"), QStringLiteral("Show no such marks."));
    const QCommandLineOption winnable(QStringLiteral("winnable"),
        QStringLiteral("Deal only games that can be won, at the levels that lock tiles; the choice is kept "
                       "for later games."));
    const QCommandLineOption noWinnable(
        QStringLiteral("no-winnable"), QStringLiteral("Deal every game at random, as designed."));
    parser.addOptions({ symbols, noSymbols, winnable, noWinnable });
    for (const char* name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", design::ProgramName,
            qPrintable(error), design::ProgramName);
        return { 2, {}, {} };
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage names the program, which takes an application object.
        int count = 1;
        std::string name = design::ProgramName;
        char* names[] = { name.data(), nullptr };
        QCoreApplication app(count, names);
        if (parser.isSet(QStringLiteral("help-all")))
            parser.process(arguments); // Qt's own help, with its options; it ends the program
        std::fputs(qPrintable(parser.helpText()), stdout);
        return { writtenOut(), {}, {} };
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", design::ProgramName, ZINDLETS_VERSION);
        return { writtenOut(), {}, {} };
    }
    CommandLine line;
    // Of --symbols and --no-symbols, the last one given counts; so of --winnable and --no-winnable.
    for (const QString& name : parser.optionNames()) {
        if (name == symbols.names().constFirst())
            line.symbols = true;
        else if (name == noSymbols.names().constFirst())
            line.symbols = false;
        else if (name == winnable.names().constFirst())
            line.winnable = true;
        else if (name == noWinnable.names().constFirst())
            line.winnable = false;
    }
    return line;
}

} // namespace startup
