#ifndef ZINDLETS_TESTS_SUPPORT_FILES_H
#define ZINDLETS_TESTS_SUPPORT_FILES_H

#include <QByteArray>
#include <QString>

#include <sys/resource.h>

// A file's bytes, or "(unreadable)".
QByteArray fileContents(const QString& path);
// Writes the bytes as the whole file; false if any of them did not go.
bool writeWholeFile(const QString& path, const QByteArray& bytes);
// Lets the settings file at the path give this one warning (none if empty) and fails the test
// on any other.
void expectOnlySettingsWarning(const QString& path, const QString& warning);

// Writes larger than this fail for the lifetime of the object, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldSignal)(int) = nullptr;
};

#endif
