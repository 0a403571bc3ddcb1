#ifndef ZINDLETS_STARTUP_SESSION_H
#define ZINDLETS_STARTUP_SESSION_H

#include "startup/commandline.h"
#include "toolkit/desktop/settings.h"
#include "toolkit/desktop/singleinstance.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class TForm1;

namespace startup {

// One run of the game on the desktop: the player's kept choices, the one-game rule and the main
// window, and the symbols choice passed between them.
//
// The symbols are shown as the command line says, else as the settings file kept them. A choice
// on the command line, from a second start handed on by the bus, or made in the window is kept in
// the file for the runs after.
class Session : public QObject {
    Q_OBJECT
public:
    // line: the command line as read; settingsPath: the player's settings file; bus: where the
    // one-game rule is kept.
    Session(const CommandLine& line, const QString& settingsPath,
        const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~Session() override;

    // True when another game was running and has been handed this start's choice: the run ends.
    bool isSecondary() const { return m_instance.isSecondary(); }
    // Whether the symbols are shown, or would be in a window.
    bool symbolsShown() const { return m_symbols; }
    // Whether only deals that can be won are dealt; kept as the symbols are.
    bool winnableOnly() const { return m_winnable; }

    // Takes the main window, shows the symbols as chosen on it, and shows it.
    void show(std::unique_ptr<TForm1> window);
    TForm1* window() const { return m_window.get(); }

private:
    void setSymbols(bool shown);
    void setWinnable(bool on);

    toolkit::SingleInstance m_instance;
    std::optional<toolkit::Settings> m_settings; // none in a second start

    bool m_symbols = false;
    bool m_winnable = false;
    std::unique_ptr<TForm1> m_window;
};

} // namespace startup

#endif
