#include "startup/commandline.h"
#include "startup/sequence.h"
#include "toolkit/application.h"
#include "toolkit/settings.h"
#include "toolkit/singleinstance.h"
#include "ui/design.h"
#include "ui/form1.h"

int main(int argc, char** argv)
{
    const startup::CommandLine line = startup::ReadCommandLine(argc, argv);
    if (line.exitStatus)
        return *line.exitStatus;
    toolkit::Application app(argc, argv);
    startup::NameApplication();
    // One game per desktop session: a second start brings the first forward and goes.
    toolkit::SingleInstance instance { QLatin1String(design::AppId) };
    if (instance.isSecondary())
        return 0;
    QObject::connect(&instance, &toolkit::SingleInstance::activationRequested, &toolkit::raiseWindows);
    toolkit::Settings settings { toolkit::Settings::userPath() };
    const QString symbols = QStringLiteral("symbols");
    if (line.symbols)
        settings.setBoolValue(symbols, *line.symbols);
    const auto form = startup::ShowSplashThenCreateMainWindow();
    form->ShowSymbols(settings.boolValue(symbols, false));
    QObject::connect(form.get(), &TForm1::SymbolsToggled,
        [&settings, &symbols](bool shown) { settings.setBoolValue(symbols, shown); });
    form->show();
    return toolkit::Application::exec();
}
