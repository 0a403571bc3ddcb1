#ifndef ZINDLETS_STARTUP_COMMANDLINE_H
#define ZINDLETS_STARTUP_COMMANDLINE_H

#include <optional>

namespace startup {

struct CommandLine {
    // Set when the program ends at once, with this exit status.
    std::optional<int> exitStatus;
    // --symbols or --no-symbols: the player's choice for this run and the runs after it.
    std::optional<bool> symbols;
    // --winnable or --no-winnable: whether only deals that can be won are dealt, as symbols.
    std::optional<bool> winnable;
};

// Reads the command line before any window or display is needed. --help and --version print
// the usage or "zindlets <version>" and end with the exit status 0; an option or argument it
// does not know is printed with a hint to --help and ends with 2. Qt's own options (-platform,
// -style, ...) are left to Qt.
CommandLine ReadCommandLine(int argc, char** argv);

} // namespace startup

#endif
