/*
 * Runs the start-up in a fixed order: command line, application object, one-game check, splash,
 * main window, event loop, with an early return after each step that can end the run.
 */
#include "startup/commandline.h"
#include "startup/sequence.h"
#include "startup/session.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/settings.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <memory>
#include <utility>

int main(int argc, char** argv)
{
    const startup::CommandLine line = startup::ReadCommandLine(argc, argv);
    if (line.exitStatus)
        return *line.exitStatus;
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    // Declared after app, so that it and the window it owns are destroyed before the application
    // object.
    startup::Session session(line, toolkit::Settings::userPath());
    if (session.isSecondary())
        return 0;
    std::unique_ptr<TForm1> window = startup::ShowSplashThenCreateMainWindow();
    // A logout during the splash ends the run there.
    if (!window)
        return 0;
    session.show(std::move(window));
    return toolkit::Application::exec();
}
