/*
 * Reads and writes whole files for tests, makes large writes fail, and polices settings warnings.
 */
#include "files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // By default this signal ends the process; ignored, it leaves the write to fail with an error.
    m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes: an unprivileged process could not raise a lowered hard limit
    // again.
    const rlimit limit { bytes, m_old.rlim_max };
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldSignal);
}

void expectOnlySettingsWarning(const QString& path, const QString& warning)
{
    // An expected warning that never comes fails the test too.
    if (!warning.isEmpty())
        QTest::ignoreMessage(
            QtWarningMsg, qPrintable(QStringLiteral("zindlets: settings in %1: %2").arg(path, warning)));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}
