#ifndef ZINDLETS_TOOLKIT_DESKTOP_SETTINGS_H
#define ZINDLETS_TOOLKIT_DESKTOP_SETTINGS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace toolkit {

// The player's choices, kept in one INI file between runs, in its [General] section.
//
// The file is the player's: a write changes the one line it sets and keeps every other byte,
// keys it does not know, comments and line ends included. Every write replaces the file whole (a
// new file renamed over the old), so that a crash or a full disk never leaves half of one. It
// writes only a regular file of the user's own, never through a symbolic link. A write reads the
// file afresh and writes it under a lock, "<name>.lock" beside it, that every game's writes take:
// what another game or a hand edit wrote in the meantime stays.
//
// A file that cannot be read, or is not a settings file, is set aside beside it as
// "<name>.broken" (the last one kept) and the defaults apply. Whatever goes wrong, one warning
// on stderr (as Qt's warnings go) says what happened and what the game does instead. Nothing
// here throws.
class Settings {
public:
    // kind: what the file holds, as its warnings name it.
    explicit Settings(QString path, QString kind = QStringLiteral("settings"));

    // The key's value; fallback when it is missing or neither "true" nor "false".
    bool boolValue(const QString& key, bool fallback);
    // The key's value as a whole number from 0 up; none when it is missing or not one.
    std::optional<int> countValue(const QString& key);
    // Writes the value at once into the file as it stands now, unless it holds that value already;
    // false, with the warning, when it cannot be kept.
    bool setBoolValue(const QString& key, bool value);
    using Values = QList<std::pair<QString, QByteArray>>;
    // Writes all the values at once, in one new file, as setBoolValue writes one.
    bool setValues(const Values& values);
    // Under the lock, reads the file as it stands and writes the values that change works out
    // from it, as setValues writes them; change reads the fresh file through the object it is
    // given. Without a file to read afresh, change is not called, and this is false.
    bool update(const std::function<Values(Settings& fresh)>& change);

    // The settings file of this program for the user: $XDG_CONFIG_HOME/<application>/<application>.conf,
    // with ~/.config when XDG_CONFIG_HOME is unset or relative; empty when no home folder is known.
    static QString userPath();
    // A file of this program for the user's data, apart from the settings:
    // $XDG_DATA_HOME/<application>/<file>, with ~/.local/share when it is unset or relative.
    static QString userDataPath(const QString& file);

private:
    // What stands at the path: nothing, a settings file's text, or why there is none to use (for
    // Unreadable, text is the reason).
    enum class Standing { Nothing, Text, Link, NotAFile, Unreadable, NotSettings };
    Standing load(QByteArray& text) const;
    // The key's last value in [General], trimmed; null when the key is missing.
    QByteArray rawValue(const QString& key) const;
    void setAside(const QString& what);
    // Reads nothing more and writes nothing, and says so.
    void refuse(const QString& what);
    // Warns that the choice is not kept on disk this time; false.
    bool keepOnlyInMemory(const QString& what);
    void warn(const QString& what, const QString& instead);

    QString m_path;
    QString m_kind;
    QByteArray m_text; // the file as last read or written
    bool m_writable = true; // false: changes are not kept, and the player has been told
    QStringList m_warnings; // said already, each once a run
};

} // namespace toolkit

#endif
