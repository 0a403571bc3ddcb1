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
    toolkit::Application app(argc, argv, design::ProgramName);
    startup::NameApplication();
    const QString symbols = QStringLiteral("symbols");
    // One game per desktop session: a second start brings the first forward, hands it the
    // symbols choice it was given, and goes.
    std::optional<toolkit::SingleInstance::Action> action;
    if (line.symbols)
        action = toolkit::SingleInstance::Action { symbols, *line.symbols };
    toolkit::SingleInstance instance { QLatin1String(design::AppId), action };
    if (instance.isSecondary())
        return 0;
    QObject::connect(&instance, &toolkit::SingleInstance::activationRequested, &toolkit::raiseWindows);

    toolkit::Settings settings { toolkit::Settings::userPath() };
    // The option if given, kept for later games; else the kept choice.
    bool shown = line.symbols.value_or(settings.boolValue(symbols, false));
    if (line.symbols)
        settings.setBoolValue(symbols, shown);
    TForm1* window = nullptr;
    QObject::connect(&instance, &toolkit::SingleInstance::actionRequested,
        [&](const QString& name, const QVariant& parameter) {
            if (name != symbols || parameter.typeId() != QMetaType::Bool)
                return;
            shown = parameter.toBool();
            settings.setBoolValue(symbols, shown);
            if (window)
                window->ShowSymbols(shown);
        });
    const auto form = startup::ShowSplashThenCreateMainWindow();
    window = form.get();
    form->ShowSymbols(shown);
    QObject::connect(form.get(), &TForm1::SymbolsToggled,
        [&settings, &symbols](bool on) { settings.setBoolValue(symbols, on); });
    form->show();
    return toolkit::Application::exec();
}
