#include "toolkit/desktop/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QSaveFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace toolkit {

namespace {

    // Far more than any settings file of the game's; a larger file is not one.
    constexpr qint64 MostBytes = 64 * 1024;
    // Another game holds the lock for one read and one write: far less than this. A lock left by
    // a game that died is taken over at once, or after QLockFile's stale time on another host.
    constexpr int LockWaitMs = 5000;

    const QByteArray General = QByteArrayLiteral("General");
    // Editors may begin a UTF-8 file with its byte-order mark; it is kept, and read past.
    constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

    qsizetype textStart(const QByteArray& text)
    {
        return text.startsWith(ByteOrderMark) ? ByteOrderMark.size() : 0;
    }

    // One line of the file: where it starts, and where its text ends before "\r\n" or "\n".
    struct Line {
        qsizetype start;
        qsizetype end;
        qsizetype next; // the start of the next line
    };

    QList<Line> linesOf(const QByteArray& text)
    {
        QList<Line> lines;
        qsizetype start = textStart(text);
        while (start < text.size()) {
            qsizetype newline = text.indexOf('\n', start);
            const qsizetype next = newline < 0 ? text.size() : newline + 1;
            qsizetype end = newline < 0 ? text.size() : newline;
            if (end > start && text[end - 1] == '\r')
                --end;
            lines.append({ start, end, next });
            start = next;
        }
        return lines;
    }

    // What a line of an INI file is. Bytes beyond ASCII are the player's own and stand as they are.
    enum class Kind { Blank, Section, Entry, Junk };

    Kind kindOf(const QByteArray& line)
    {
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return Kind::Junk;
        const QByteArray text = line.trimmed();
        if (text.isEmpty() || text.startsWith(';') || text.startsWith('#'))
            return Kind::Blank;
        if (text.startsWith('['))
            return text.endsWith(']') && text.size() > 2 ? Kind::Section : Kind::Junk;
        const qsizetype equals = text.indexOf('=');
        return equals > 0 && !text.left(equals).trimmed().isEmpty() ? Kind::Entry : Kind::Junk;
    }

    bool isSettingsText(const QByteArray& text)
    {
        for (const Line& line : linesOf(text))
            if (kindOf(text.sliced(line.start, line.end - line.start)) == Kind::Junk)
                return false;
        return true;
    }

    // The lines of [General] (and of what stands before any section, which Qt counts to it) that
    // set key; and where the line after the [General] heading starts, or -1.
    struct Found {
        QList<Line> entries;
        qsizetype heading = -1;
    };

    Found find(const QByteArray& text, const QByteArray& key)
    {
        Found found;
        bool inGeneral = true;
        const QList<Line> lines = linesOf(text);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray line = text.sliced(lines[i].start, lines[i].end - lines[i].start).trimmed();
            switch (kindOf(line)) {
            case Kind::Section:
                inGeneral = line.sliced(1, line.size() - 2) == General;
                if (inGeneral && found.heading < 0)
                    found.heading = i;
                break;
            case Kind::Entry:
                if (inGeneral && line.left(line.indexOf('=')).trimmed() == key)
                    found.entries.append(lines[i]);
                break;
            default:
                break;
            }
        }
        if (found.heading >= 0)
            found.heading = lines[found.heading].next;
        return found;
    }

    // The text with key set to value: the lines that set it rewritten, or else one line added at the
    // top of [General]. Every other byte stays.
    QByteArray withValue(QByteArray text, const QByteArray& key, const QByteArray& value)
    {
        const QByteArray eol = text.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
        const QByteArray entry = key + '=' + value;
        const Found found = find(text, key);
        if (!found.entries.isEmpty()) {
            QByteArray rewritten;
            qsizetype from = 0;
            for (const Line& line : found.entries) {
                rewritten += text.sliced(from, line.start - from) + entry;
                from = line.end;
            }
            return rewritten + text.sliced(from);
        }
        if (found.heading >= 0) {
            const bool ended = found.heading > 0 && text[found.heading - 1] == '\n';
            return text.insert(found.heading, (ended ? QByteArray() : eol) + entry + eol);
        }
        return text.insert(textStart(text), '[' + General + ']' + eol + entry + eol);
    }

    // The player's own and marked for writing: the mode's bits count, even for a user who may
    // write anything, since a rename over a file needs no right to the file itself.
    bool ownWritable(const QFileInfo& info)
    {
        return info.ownerId() == ::geteuid() && info.permission(QFileDevice::WriteOwner);
    }

    // Makes the folder and those above it, as mkdir -p; the reason when one cannot be made.
    std::optional<QString> makeFolder(const QString& path)
    {
        const QString clean = QDir::cleanPath(path);
        for (qsizetype slash = clean.indexOf(QLatin1Char('/'), 1);;
             slash = clean.indexOf(QLatin1Char('/'), slash + 1)) {
            const QString folder = slash < 0 ? clean : clean.left(slash);
            if (!QFileInfo(folder).isDir() && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
                const int error = errno;
                // EEXIST with no folder there: a file stands in its place, and that is the reason.
                if (error != EEXIST || !QFileInfo(folder).isDir())
                    return QStringLiteral("the folder %1 cannot be made: %2")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
            }
            if (slash < 0)
                break;
        }
        return std::nullopt;
    }

    // The user's home folder: HOME if it names one, else the account's own.
    QString homeFolder()
    {
        QString home = qEnvironmentVariable("HOME");
        if (QDir::isAbsolutePath(home))
            return home;
        const passwd* account = ::getpwuid(::geteuid());
        const QString own = account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
        return QDir::isAbsolutePath(own) ? own : QString();
    }

} // namespace

Settings::Settings(QString path, QString kind)
    : m_path(std::move(path))
    , m_kind(std::move(kind))
{
    if (m_path.isEmpty()) {
        refuse(QStringLiteral("no folder is known for them: HOME names none"));
        return;
    }
    QByteArray text;
    switch (load(text)) {
    case Standing::Nothing:
        break;
    case Standing::Text:
        m_text = std::move(text);
        break;
    case Standing::Link:
        refuse(QStringLiteral("it is a symbolic link, which the game neither follows nor replaces"));
        break;
    case Standing::NotAFile:
        refuse(QStringLiteral("it is not a regular file"));
        break;
    case Standing::Unreadable:
        setAside(QStringLiteral("it cannot be read (%1)").arg(QString::fromUtf8(text)));
        break;
    case Standing::NotSettings:
        setAside(QStringLiteral("it is not a settings file"));
        break;
    }
}

Settings::Standing Settings::load(QByteArray& text) const
{
    const QFileInfo info(m_path);
    if (info.isSymLink())
        return Standing::Link;
    if (!info.exists())
        return Standing::Nothing;
    if (!info.isFile())
        return Standing::NotAFile;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        text = file.read(MostBytes + 1);
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        text = file.errorString().toUtf8();
        return Standing::Unreadable;
    }
    return text.size() <= MostBytes && isSettingsText(text) ? Standing::Text : Standing::NotSettings;
}

void Settings::setAside(const QString& what)
{
    const QString broken = m_path + QStringLiteral(".broken");
    // rename() replaces an older one, and moves a link rather than what it points to.
    if (ownWritable(QFileInfo(QFileInfo(m_path).absolutePath()))
        && ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(broken).constData()) == 0) {
        warn(what, QStringLiteral("it is set aside as %1, and the defaults apply").arg(broken));
        return;
    }
    refuse(what);
}

void Settings::refuse(const QString& what)
{
    m_writable = false;
    warn(what, QStringLiteral("the defaults apply, and changes will not be kept"));
}

QByteArray Settings::rawValue(const QString& key) const
{
    const Found found = find(m_text, key.toUtf8());
    if (found.entries.isEmpty())
        return {};
    const Line& line = found.entries.last();
    const QByteArray entry = m_text.sliced(line.start, line.end - line.start);
    return entry.sliced(entry.indexOf('=') + 1).trimmed();
}

bool Settings::boolValue(const QString& key, bool fallback)
{
    const QByteArray value = rawValue(key);
    if (value.isNull())
        return fallback;
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    warn(QStringLiteral("%1 is not true or false").arg(key),
        QStringLiteral("the default applies until the next change replaces it"));
    return fallback;
}

std::optional<int> Settings::countValue(const QString& key)
{
    const QByteArray value = rawValue(key);
    if (value.isNull())
        return std::nullopt;
    bool whole = false;
    const int count = value.toInt(&whole);
    if (whole && count >= 0 && !value.startsWith('+'))
        return count;
    warn(QStringLiteral("%1 is not a whole number").arg(key),
        QStringLiteral("it counts as unset until the next change replaces it"));
    return std::nullopt;
}

bool Settings::setBoolValue(const QString& key, bool value)
{
    return setValues({ { key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false") } });
}

bool Settings::setValues(const Values& values)
{
    return update([&values](Settings&) { return values; });
}

bool Settings::update(const std::function<Values(Settings& fresh)>& change)
{
    if (!m_writable)
        return false;
    const QFileInfo info(m_path);
    const QFileInfo folder(info.absolutePath());
    if (folder.exists() && !ownWritable(folder)) {
        m_writable = false;
        warn(QStringLiteral("it cannot be written"), QStringLiteral("changes will not be kept"));
        return false;
    }
    // The lock stands beside the file, so its folder comes first.
    const std::optional<QString> noFolder = makeFolder(info.absolutePath());
    if (noFolder)
        return keepOnlyInMemory(QStringLiteral("it cannot be written (%1)").arg(*noFolder));
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return keepOnlyInMemory(lock.error() == QLockFile::LockFailedError
                ? QStringLiteral("another game kept %1 locked").arg(m_path + QStringLiteral(".lock"))
                : QStringLiteral("its lock %1 cannot be made").arg(m_path + QStringLiteral(".lock")));
    // Checked again at the write: the file may have changed since it was read.
    const QFileInfo now(m_path);
    if (now.isSymLink() || (now.exists() && (!now.isFile() || !ownWritable(now)))) {
        m_writable = false;
        warn(QStringLiteral("it cannot be written"), QStringLiteral("changes will not be kept"));
        return false;
    }
    // Read afresh, so that what was added by hand or by another game while this one ran stays:
    // only the game's own lines change.
    QByteArray current;
    switch (load(current)) {
    case Standing::Nothing:
        current.clear();
        break;
    case Standing::Text:
        break;
    case Standing::Unreadable:
        return keepOnlyInMemory(
            QStringLiteral("it cannot be read again (%1)").arg(QString::fromUtf8(current)));
    default:
        return keepOnlyInMemory(QStringLiteral("it is no longer a settings file, and is left as it is"));
    }
    m_text = current;
    QByteArray text = current;
    for (const auto& [key, value] : change(*this))
        text = withValue(text, key.toUtf8(), value);
    if (text == current)
        return true;
    // A file the next start would refuse is never written.
    if (text.size() > MostBytes)
        return keepOnlyInMemory(
            QStringLiteral("it would grow past %1 KiB, more than the game reads").arg(MostBytes / 1024));
    QSaveFile file(m_path);
    // Unbuffered: Qt 6.4 commits a file whose buffered bytes failed to reach the disk. A short
    // write is tried again, so that the second one gives the reason.
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype done = 0; saved && done < text.size();) {
        const qint64 written = file.write(text.constData() + done, text.size() - done);
        saved = written > 0;
        done += written;
    }
    saved = saved && file.commit();
    if (!saved)
        return keepOnlyInMemory(QStringLiteral("it cannot be written (%1)").arg(file.errorString()));
    m_text = text;
    return true;
}

bool Settings::keepOnlyInMemory(const QString& what)
{
    warn(what, QStringLiteral("the choice holds until the game ends"));
    return false;
}

namespace {
    // A file of the program's own in an XDG base folder: the variable's folder if it names one,
    // else the default under the home folder. As the XDG base-directory rules say, a relative
    // folder in the variable is ignored.
    QString inBaseFolder(const char* variable, const QString& underHome, const QString& file)
    {
        QString base = qEnvironmentVariable(variable);
        if (!QDir::isAbsolutePath(base)) {
            const QString home = homeFolder();
            if (home.isEmpty())
                return {};
            base = home + underHome;
        }
        return QDir::cleanPath(base) + QLatin1Char('/') + QCoreApplication::applicationName()
            + QLatin1Char('/') + file;
    }
}

QString Settings::userPath()
{
    return inBaseFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"),
        QCoreApplication::applicationName() + QStringLiteral(".conf"));
}

QString Settings::userDataPath(const QString& file)
{
    return inBaseFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"), file);
}

void Settings::warn(const QString& what, const QString& instead)
{
    // Once for the whole run: a player needs to hear of a broken file once, not per value.
    const QString warning = what + QStringLiteral("; ") + instead;
    if (m_warnings.contains(warning))
        return;
    m_warnings.append(warning);
    const QString where = m_path.isEmpty() ? QString() : QStringLiteral(" in ") + m_path;
    qWarning("%s: %s%s: %s; %s", qPrintable(QCoreApplication::applicationName()), qPrintable(m_kind),
        qPrintable(where), qPrintable(what), qPrintable(instead));
}

} // namespace toolkit
