#include "toolkit/singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

namespace toolkit {

namespace {
    constexpr int answerMs = 1000;
}

SingleInstance::SingleInstance(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent)
{
    const QString dir
        = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    m_path = QDir(dir).filePath(name);
    // Two copies started at once take turns, so that exactly one of them listens. One that does
    // not get its turn goes on all the same, since the other may be stuck.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(2 * answerMs))
        qWarning("%s: %s stays locked; starting all the same",
            qPrintable(QCoreApplication::applicationName()), qPrintable(lock.fileName()));
    m_secondary = askRunning();
    if (!m_secondary)
        listen();
}

bool SingleInstance::askRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(answerMs))
        return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(answerMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen()
{
    // Nobody answered: whatever socket is there was left by a copy that ended without closing it.
    QLocalServer::removeServer(m_path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_path)) {
        // The game still runs, only without knowing of later copies.
        qWarning("%s: cannot listen on %s: %s", qPrintable(QCoreApplication::applicationName()),
            qPrintable(m_path), qPrintable(m_server.errorString()));
        return;
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            // What a later copy says does not matter: that it came is the request.
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            emit activationRequested();
        }
    });
}

void raiseWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

} // namespace toolkit
