#ifndef ZINDLETS_GAME_RESULTS_H
#define ZINDLETS_GAME_RESULTS_H

#include "toolkit/desktop/settings.h"

#include <QString>

#include <map>
#include <optional>

// The best results at each level, kept for the player between games in a file of their own,
// apart from the settings, with the settings' rules for it.
//
// A win is added to the file as it stands at the write, under the settings' lock, so that what
// another game or a hand edit wrote stays. Counts stop at the largest int. What the file cannot
// take is kept for the rest of the run, shown with the file's, and written with the next win that
// the file takes.
class Results {
public:
    struct Record {
        int won = 0; // games won
        int hinted = 0; // of them, those won with a hint; never more than won
        std::optional<int> fewest; // moves of the shortest win without a hint
    };

    // path: the file; by default $XDG_DATA_HOME/zindlets/results.conf.
    explicit Results(const QString& path = toolkit::Settings::userDataPath(QStringLiteral("results.conf")));

    // The file as last read, as far as it makes sense, with what this run could not write to it.
    Record at(int level);
    // Counts a won game at the level; one won with a hint never sets the fewest moves. False,
    // with a warning, when the file cannot keep it.
    bool addWin(int level, int moves, bool hinted);
    // A deal already counted, won again without a hint: the fewest moves may improve, and nothing
    // is counted. False, with a warning, when the file cannot keep it.
    bool addReplay(int level, int moves);

private:
    // Adds the change to the level's record in the file, or keeps it in memory.
    bool add(int level, const Record& change);
    // The level's record in the file as last read, as far as it makes sense.
    Record inFile(toolkit::Settings& file, int level);

    toolkit::Settings m_file;
    std::map<int, Record> m_unwritten; // by level, what this run won that the file did not take
};

#endif
