#ifndef ZINDLETS_STARTUP_SEQUENCE_H
#define ZINDLETS_STARTUP_SEQUENCE_H

#include <memory>

class TForm1;
class TSplash;

namespace startup {

// The splash window while it exists, else null; at most one is made in a run.
extern TSplash* Splash;

// Names the application as its program file, for the title of its boxes, tells the desktop
// which entry and icon are its own, puts its texts in the player's language, and gives the
// design's typefaces their stand-ins.
void NameApplication();

// The start-up sequence up to the event loop: the splash window for two seconds, then the
// main window, created but not yet shown; none when the desktop asked the program to quit
// meanwhile.
std::unique_ptr<TForm1> ShowSplashThenCreateMainWindow();

} // namespace startup

#endif
