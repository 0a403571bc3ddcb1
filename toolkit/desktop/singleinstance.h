#ifndef ZINDLETS_TOOLKIT_DESKTOP_SINGLEINSTANCE_H
#define ZINDLETS_TOOLKIT_DESKTOP_SINGLEINSTANCE_H

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class QDeadlineTimer;

namespace toolkit {

// One running copy of a program per desktop session, kept on the session bus as GApplication and
// KDBusService keep it. The first copy owns the application's id as its bus name and answers
// org.freedesktop.Application at the id's path; a later copy calls Activate there (after
// ActivateAction for each action it was started with) and should then end. The bus frees the name
// when a copy ends or is killed, so nothing is left behind. With no session bus every copy runs on
// its own, and says nothing of it; when the owner of the name gives no answer within 2 s, this
// copy says so on stderr and runs on its own.
//
// A window may come to the front only with what the desktop gave the start that asks for it: on
// Wayland its activation token (XDG_ACTIVATION_TOKEN), on X11 its startup id
// (DESKTOP_STARTUP_ID), which the launcher's busy pointer waits on. A later copy passes both in
// Activate's platform_data ("activation-token", "desktop-startup-id"), as GApplication and
// KDBusService do; the first copy puts them back into its environment, where Qt's Wayland
// platform and raiseWindows() read them, before it asks for the raise, and takes them out after.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // An action that a copy passes on to the one running: its name and its parameter.
    struct Action {
        QString name;
        QVariant parameter;
    };

    // id: the application's id, as "org.example.Game"; actions: what a later copy passes on, in
    // turn; bus: the connection to use, the session bus if not given.
    explicit SingleInstance(const QString& id, const std::vector<Action>& actions = {},
        const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy was running and has been asked to come forward.
    bool isSecondary() const { return m_secondary; }
    // The object path, the id with its dots as slashes.
    static QString objectPath(const QString& id);

signals:
    // Another copy started, or the desktop, asked this one to come forward. The start's token
    // and startup id, if it had them, are in the environment while this is emitted.
    void activationRequested();
    // Another copy passed on an action.
    void actionRequested(const QString& name, const QVariant& parameter);

private:
    // What the copy that owns the name said: yes, no (not a copy of this program), or nothing in time.
    enum class Answer { Came, Refused, None };
    bool own();
    Answer askRunning(const std::vector<Action>& actions, const QDeadlineTimer& deadline);

    QString m_id;
    QDBusConnection m_bus;
    bool m_secondary = false;
    bool m_registered = false;
    bool m_owner = false;
};

// Brings the program's visible windows to the front: the splash while it is up, else the
// main window and any box it has open. On X11 it hands the windows the startup id in
// DESKTOP_STARTUP_ID first, and ends that start's notification after.
void raiseWindows();

} // namespace toolkit

#endif
