#include "startup/commandline.h"
#include "startup/sequence.h"
#include "startup/session.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/settings.h"
#include "ui/design.h"
#include "ui/form1.h"

int main(int argc, char** argv)
{
    const startup::CommandLine line = startup::ReadCommandLine(argc, argv);
    if (line.exitStatus)
        return *line.exitStatus;
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    startup::Session session(line, toolkit::Settings::userPath());
    if (session.isSecondary())
        return 0;
    session.show(startup::ShowSplashThenCreateMainWindow());
    return toolkit::Application::exec();
}
