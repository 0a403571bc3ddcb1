#ifndef ZINDLETS_GAME_RESULTS_H
#define ZINDLETS_GAME_RESULTS_H

#include "toolkit/desktop/settings.h"

#include <QString>

#include <optional>

// The best results at each level, kept for the player between games in a file of their own,
// apart from the settings, with the settings' rules for it.
class Results {
public:
    struct Record {
        int won = 0; // games won
        int hinted = 0; // of them, those won with a hint
        std::optional<int> fewest; // moves of the shortest win without a hint
    };

    // path: the file; by default $XDG_DATA_HOME/zindlets/results.conf.
    explicit Results(const QString& path = toolkit::Settings::userDataPath(QStringLiteral("results.conf")));

    Record at(int level);
    // Counts a won game at the level; one won with a hint never sets the fewest moves. False,
    // with a warning, when the file cannot keep it.
    bool addWin(int level, int moves, bool hinted);

private:
    toolkit::Settings m_file;
};

#endif
