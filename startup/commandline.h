#ifndef ZINDLETS_STARTUP_COMMANDLINE_H
#define ZINDLETS_STARTUP_COMMANDLINE_H

#include <optional>

namespace startup {

// Reads the command line before any window or display is needed. --help and --version print
// the usage or "zindlets <version>" and give the exit status 0; an option or argument it does
// not know is printed with a hint to --help and gives 2. Qt's own options (-platform, -style,
// ...) are left to Qt. Returns nothing when the game is to start.
std::optional<int> ReadCommandLine(int argc, char** argv);

} // namespace startup

#endif
