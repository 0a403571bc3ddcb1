/*
 * Ties the kept choices to the main window and to the link between two starts of the game. A
 * choice made on the command line, in a second start or in the window ends in setSymbols or
 * setWinnable, which update the member, then the settings, then the window. The settings are
 * absent in a second start, and the window until show() has taken it, so both are tested before
 * use.
 */
#include "startup/session.h"

#include "toolkit/desktop/application.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QVariant>

namespace startup {

namespace {

    const QString Symbols = QStringLiteral("symbols");
    const QString Winnable = QStringLiteral("winnable");

    // An option not given adds no action, so the running game keeps its own choice there;
    // --no-symbols alone gives one action, symbols with false.
    std::vector<toolkit::SingleInstance::Action> actionsOf(const CommandLine& line)
    {
        std::vector<toolkit::SingleInstance::Action> actions;
        if (line.symbols)
            actions.push_back({ Symbols, *line.symbols });
        if (line.winnable)
            actions.push_back({ Winnable, *line.winnable });
        return actions;
    }

} // namespace

// One game per desktop session: a second start brings the first forward, hands it the symbols
// choices it was given, and goes, without touching the settings.
Session::Session(const CommandLine& line, const QString& settingsPath, const QDBusConnection& bus)
    : m_instance(QLatin1String(design::AppId), actionsOf(line), bus)
{
    if (isSecondary())
        return;
    m_settings.emplace(settingsPath);
    connect(&m_instance, &toolkit::SingleInstance::activationRequested, this, &toolkit::raiseWindows);
    connect(&m_instance, &toolkit::SingleInstance::actionRequested, this,
        [this](const QString& name, const QVariant& parameter) {
            // The parameter arrives over the bus from another process, so anything but a bool is
            // dropped, not converted.
            if (parameter.typeId() != QMetaType::Bool)
                return;
            if (name == Symbols)
                setSymbols(parameter.toBool());
            else if (name == Winnable)
                setWinnable(parameter.toBool());
        });
    // The option if given, kept for later games, without a look at the kept value; else the kept
    // choice.
    if (line.symbols)
        setSymbols(*line.symbols);
    else
        m_symbols = m_settings->boolValue(Symbols, false);
    if (line.winnable)
        setWinnable(*line.winnable);
    else
        m_winnable = m_settings->boolValue(Winnable, false);
}

// Defined here, where TForm1 is a complete type, as deleting m_window needs.
Session::~Session() = default;

void Session::show(std::unique_ptr<TForm1> window)
{
    m_window = std::move(window);
    // Applied before the signal is connected, so that this first setting cannot come back to
    // setSymbols as a change by the player.
    m_window->ShowSymbols(m_symbols);
    connect(m_window.get(), &TForm1::SymbolsToggled, this, &Session::setSymbols);
    m_window->DealWinnableOnly(m_winnable);
    connect(m_window.get(), &TForm1::WinnableToggled, this, &Session::setWinnable);
    m_window->show();
}

void Session::setSymbols(bool shown)
{
    m_symbols = shown;
    if (m_settings)
        m_settings->setBoolValue(Symbols, shown);
    // A choice the window already shows, as when the window itself reported it, is not applied
    // again.
    if (m_window && m_window->SymbolsShown() != shown)
        m_window->ShowSymbols(shown);
}

void Session::setWinnable(bool on)
{
    m_winnable = on;
    if (m_settings)
        m_settings->setBoolValue(Winnable, on);
    if (m_window)
        m_window->DealWinnableOnly(on);
}

} // namespace startup
