/*
 * Keeps the wins, hinted wins and fewest moves of each level in a settings file, and in
 * m_unwritten whatever that file did not take. addWin() and addReplay() each describe their change
 * as a Record, and add() joins it with the unwritten one and then with the file's. at() makes the
 * same join for reading, without writing.
 */
#include "game/results.h"

#include <algorithm>
#include <climits>

namespace {

QString key(int level, const char* what)
{
    return QStringLiteral("Level%1%2").arg(level).arg(QLatin1String(what));
}

// Counts stop at their largest.
int sum(int a, int b)
{
    // Subtracting first keeps the test itself from overflowing, provided b is not negative.
    return a > INT_MAX - b ? INT_MAX : a + b;
}

std::optional<int> fewer(std::optional<int> a, std::optional<int> b)
{
    // An empty side means no win without a hint yet, so the other side stands; two empty sides
    // stay empty.
    if (!a || !b)
        return a ? a : b;
    return std::min(*a, *b);
}

// Both changes, or a record and a change to it, as one.
Results::Record joined(const Results::Record& a, const Results::Record& b)
{
    Results::Record record;
    record.won = sum(a.won, b.won);
    record.hinted = std::min(sum(a.hinted, b.hinted), record.won);
    record.fewest = fewer(a.fewest, b.fewest);
    return record;
}

} // namespace

Results::Results(const QString& path)
    : m_file(path, QStringLiteral("results"))
{
}

Results::Record Results::inFile(toolkit::Settings& file, int level)
{
    Record record;
    record.won = file.countValue(key(level, "Won")).value_or(0);
    // More won with hints than won cannot be: as many as were won, then.
    record.hinted = std::min(file.countValue(key(level, "WonWithHints")).value_or(0), record.won);
    // Left empty when there is no count: a 0 here would beat every real win in fewer().
    record.fewest = file.countValue(key(level, "FewestMoves"));
    return record;
}

Results::Record Results::at(int level)
{
    const auto unwritten = m_unwritten.find(level);
    const Record record = inFile(m_file, level);
    return unwritten == m_unwritten.end() ? record : joined(record, unwritten->second);
}

bool Results::addWin(int level, int moves, bool hinted)
{
    Record win;
    win.won = 1;
    win.hinted = hinted ? 1 : 0;
    if (!hinted)
        win.fewest = moves;
    return add(level, win);
}

bool Results::addReplay(int level, int moves)
{
    // won stays 0, so joining this leaves both counts as they were.
    Record replay;
    replay.fewest = moves;
    return add(level, replay);
}

bool Results::add(int level, const Record& change)
{
    // A level met for the first time gets an empty record, which changes nothing when joined.
    Record& unwritten = m_unwritten[level];
    const Record all = joined(unwritten, change);
    const bool kept = m_file.update([&](toolkit::Settings& fresh) {
        const Record before = inFile(fresh, level);
        const Record after = joined(before, all);
        toolkit::Settings::Values values;
        if (after.won != before.won)
            values.append({ key(level, "Won"), QByteArray::number(after.won) });
        // A count that could not be true is put right when its level changes.
        if (after.hinted != fresh.countValue(key(level, "WonWithHints")).value_or(0))
            values.append({ key(level, "WonWithHints"), QByteArray::number(after.hinted) });
        // joined() never drops a value, so a difference means after.fewest is set: 120 before and
        // a win in 95 writes 95.
        if (after.fewest != before.fewest)
            values.append({ key(level, "FewestMoves"), QByteArray::number(*after.fewest) });
        return values;
    });
    // all already includes the earlier unwritten record, so it replaces that record rather than
    // being added to it.
    if (kept)
        m_unwritten.erase(level);
    else
        unwritten = all;
    return kept;
}
