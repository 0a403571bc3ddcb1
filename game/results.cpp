#include "game/results.h"

namespace {

QString key(int level, const char* what)
{
    return QStringLiteral("Level%1%2").arg(level).arg(QLatin1String(what));
}

} // namespace

Results::Results(const QString& path)
    : m_file(path, QStringLiteral("results"))
{
}

Results::Record Results::at(int level)
{
    Record record;
    record.won = m_file.countValue(key(level, "Won")).value_or(0);
    record.hinted = m_file.countValue(key(level, "WonWithHints")).value_or(0);
    record.fewest = m_file.countValue(key(level, "FewestMoves"));
    return record;
}

bool Results::addWin(int level, int moves, bool hinted)
{
    Record record = at(level);
    QList<std::pair<QString, QByteArray>> values { { key(level, "Won"),
        QByteArray::number(record.won + 1) } };
    if (hinted)
        values.append({ key(level, "WonWithHints"), QByteArray::number(record.hinted + 1) });
    else if (!record.fewest || moves < *record.fewest)
        values.append({ key(level, "FewestMoves"), QByteArray::number(moves) });
    return m_file.setValues(values);
}
