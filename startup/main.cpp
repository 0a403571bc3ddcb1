#include "startup/commandline.h"
#include "startup/sequence.h"
#include "toolkit/application.h"
#include "toolkit/singleinstance.h"
#include "ui/design.h"
#include "ui/form1.h"

int main(int argc, char** argv)
{
    if (const auto answered = startup::ReadCommandLine(argc, argv))
        return *answered;
    toolkit::Application app(argc, argv);
    startup::NameApplication();
    // One game per desktop session: a second start brings the first forward and goes.
    toolkit::SingleInstance instance { QLatin1String(design::AppId) };
    if (instance.isSecondary())
        return 0;
    QObject::connect(&instance, &toolkit::SingleInstance::activationRequested, &toolkit::raiseWindows);
    const auto form = startup::ShowSplashThenCreateMainWindow();
    form->show();
    return toolkit::Application::exec();
}
