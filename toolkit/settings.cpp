#include "toolkit/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace toolkit {

Settings::Settings(QString path)
    : m_path(std::move(path))
    , m_settings(std::make_unique<QSettings>(m_path, QSettings::IniFormat))
{
    m_settings->setAtomicSyncRequired(true);
    const QFileInfo file(m_path);
    QString fault;
    if (file.exists() && !file.isFile())
        fault = QStringLiteral("it is not a file");
    else if (m_settings->status() == QSettings::AccessError)
        fault = QStringLiteral("it cannot be read");
    // Qt reads what it can of a damaged file and skips what it cannot, binary junk included.
    else if (m_settings->status() == QSettings::FormatError
        || (file.size() > 0 && m_settings->allKeys().isEmpty()))
        fault = QStringLiteral("it is not a settings file");
    if (!fault.isEmpty()) {
        m_broken = true;
        warn(fault);
    }
}

Settings::~Settings() = default;

bool Settings::boolValue(const QString& key, bool fallback)
{
    if (m_broken)
        return fallback;
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return fallback;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    m_broken = true;
    warn(QStringLiteral("%1 is not true or false").arg(key));
    return fallback;
}

bool Settings::setBoolValue(const QString& key, bool value)
{
    if (m_broken) {
        // What was there could not be read: this choice starts the file afresh.
        m_settings->clear();
        m_broken = false;
    }
    m_settings->setValue(key, value);
    m_settings->sync();
    // A format error here is the old file's, read again before it is replaced: the write stands.
    if (m_settings->status() != QSettings::AccessError)
        return true;
    warn(QStringLiteral("it cannot be written"));
    return false;
}

QString Settings::userPath()
{
    const QString name = QCoreApplication::applicationName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + name
        + QLatin1Char('/') + name + QStringLiteral(".conf");
}

void Settings::warn(const QString& what)
{
    // One line for the whole run: a player needs to hear of a broken file once, not per value.
    if (std::exchange(m_warned, true))
        return;
    qWarning("%s: settings in %s ignored: %s; the defaults apply",
        qPrintable(QCoreApplication::applicationName()), qPrintable(m_path), qPrintable(what));
}

} // namespace toolkit
