#ifndef ZINDLETS_TOOLKIT_SETTINGS_H
#define ZINDLETS_TOOLKIT_SETTINGS_H

#include <QString>

#include <memory>

class QSettings;

namespace toolkit {

// The player's choices, kept in one INI file between runs. Every write replaces the file whole
// (a new file renamed over the old), so that a crash or a full disk never leaves half of one.
// A file that cannot be read or parsed, or that holds a value of the wrong kind, is taken for
// no file at all: every value is its default, and one warning says so (on stderr, as Qt's
// warnings go). Nothing here throws.
class Settings {
public:
    explicit Settings(QString path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool boolValue(const QString& key, bool fallback);
    // Writes the value at once; false, with the warning, when the file cannot be written.
    bool setBoolValue(const QString& key, bool value);

    // The settings file of this program for the user: $XDG_CONFIG_HOME/<application>/<application>.conf.
    static QString userPath();

private:
    void warn(const QString& what);

    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    bool m_broken = false;
    bool m_warned = false;
};

} // namespace toolkit

#endif
