#ifndef ZINDLETS_TOOLKIT_SINGLEINSTANCE_H
#define ZINDLETS_TOOLKIT_SINGLEINSTANCE_H

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace toolkit {

// One running copy of a program per user session. The first copy listens on a local socket
// in the user's runtime folder; a later copy finds it there, asks it to come to the front and
// should then end. A socket left behind by a copy that was killed answers nobody and is
// replaced. Another runtime folder, as another user has, is another session.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's file name; folder: where it lives, the user's runtime folder if empty.
    explicit SingleInstance(const QString& name, const QString& folder = {}, QObject* parent = nullptr);

    // True when another copy was running and has been asked to come forward.
    bool isSecondary() const { return m_secondary; }
    // The socket's path.
    QString path() const { return m_path; }

signals:
    // Another copy started and asked this one to come forward.
    void activationRequested();

private:
    bool askRunning();
    void listen();

    QString m_path;
    QLocalServer m_server;
    bool m_secondary = false;
};

// Brings the program's visible windows to the front: the splash while it is up, else the
// main window and any box it has open.
void raiseWindows();

} // namespace toolkit

#endif
