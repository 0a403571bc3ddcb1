#include "toolkit/desktop/singleinstance.h"

#include "toolkit/desktop/screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace toolkit {

namespace {
    constexpr const char* interfaceName = "org.freedesktop.Application";
    // A running copy answers at once; one that has not within this time is taken to be stuck,
    // and this copy runs on its own.
    constexpr int answerMs = 2000;

    // What a start was given to come to the front with, by its environment's name and by its
    // key in platform_data.
    struct Handed {
        const char* variable;
        const char* key;
    };
    constexpr const char* startupIdVariable = "DESKTOP_STARTUP_ID";
    constexpr Handed tokens[]
        = { { "XDG_ACTIVATION_TOKEN", "activation-token" }, { startupIdVariable, "desktop-startup-id" } };

    // Qt's xcb platform takes DESKTOP_STARTUP_ID out of the environment as the application is
    // made, before this copy can pass it on: what the program was started with is read at load.
    const QByteArray atLoad[] = { qgetenv(tokens[0].variable), qgetenv(tokens[1].variable) };

    // This start's token and startup id, for the copy that is running.
    QVariantMap platformDataOfThisStart()
    {
        QVariantMap data;
        for (std::size_t i = 0; i < std::size(tokens); ++i) {
            QByteArray value = qgetenv(tokens[i].variable);
            if (value.isEmpty())
                value = atLoad[i];
            if (!value.isEmpty())
                data.insert(QLatin1String(tokens[i].key), QString::fromUtf8(value));
        }
        return data;
    }

    // Puts a start's token and startup id where the platform reads them, for as long as it lives:
    // Qt's Wayland platform (6.4's xdg-shell) reads XDG_ACTIVATION_TOKEN when a window asks to be
    // activated and then removes it; raiseWindows() reads DESKTOP_STARTUP_ID on X11. None is left
    // for later raises or for the programs the game starts.
    // The environment changes on the window's thread, by Qt's functions, which lock against each
    // other. The game's other threads (Qt's X or Wayland event reader and its D-Bus thread, the
    // hint's worker) read the environment only through those functions, or only as they start,
    // before any bus call can arrive: none can meet libc's array as it changes.
    class HandedToPlatform {
    public:
        explicit HandedToPlatform(const QVariantMap& platformData)
        {
            for (const Handed& handed : tokens) {
                // GApplication sends strings, KDBusService bytes.
                const QByteArray value = platformData.value(QLatin1String(handed.key)).toByteArray();
                if (value.isEmpty() || value.contains('\0'))
                    continue;
                qputenv(handed.variable, value);
                m_set.append(handed.variable);
            }
        }
        ~HandedToPlatform()
        {
            for (const char* variable : m_set)
                qunsetenv(variable);
        }
        HandedToPlatform(const HandedToPlatform&) = delete;
        HandedToPlatform& operator=(const HandedToPlatform&) = delete;

    private:
        QList<const char*> m_set;
    };

    // What the running copy answers on the bus.
    class ApplicationAdaptor : public QDBusAbstractAdaptor {
        Q_OBJECT
        Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
    public:
        explicit ApplicationAdaptor(SingleInstance* instance)
            : QDBusAbstractAdaptor(instance)
            , m_instance(instance)
        {
        }

    public slots:
        void Activate(const QVariantMap& platformData) { comeForward(platformData); }
        // The game opens no files.
        void Open(const QStringList&, const QVariantMap& platformData) { comeForward(platformData); }
        void ActivateAction(const QString& name, const QVariantList& parameter, const QVariantMap&)
        {
            QVariant value = parameter.isEmpty() ? QVariant() : parameter.constFirst();
            if (value.canConvert<QDBusVariant>())
                value = value.value<QDBusVariant>().variant();
            emit m_instance->actionRequested(name, value);
        }

    private:
        void comeForward(const QVariantMap& platformData)
        {
            const HandedToPlatform handed(platformData);
            emit m_instance->activationRequested();
        }

        SingleInstance* m_instance;
    };

    xcb_atom_t atom(xcb_connection_t* connection, const char* name)
    {
        const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // The startup id as a value of a startup notification message: quoted when it has a space,
    // a quote or a backslash.
    QByteArray messageValue(const QByteArray& value)
    {
        if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
            return value;
        QByteArray quoted = "\"";
        for (const char c : value) {
            if (c == '"' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        return quoted + '"';
    }

    // Ends the launcher's notification of the start with this id, as Qt does for the first window
    // of its own start: the message goes to the root window 20 bytes at a time, NUL included.
    void endStartup(xcb_connection_t* connection, xcb_window_t sender, const QByteArray& startupId)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_atom_t first = atom(connection, "_NET_STARTUP_INFO_BEGIN");
        const xcb_atom_t next = atom(connection, "_NET_STARTUP_INFO");
        const QByteArray message = "remove: ID=" + messageValue(startupId) + '\0';
        constexpr qsizetype chunk = 20;
        for (qsizetype sent = 0; sent < message.size(); sent += chunk) {
            xcb_client_message_event_t event {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 8;
            event.window = sender ? sender : root;
            event.type = sent == 0 ? first : next;
            std::memcpy(event.data.data8, message.constData() + sent,
                static_cast<std::size_t>(std::min(chunk, message.size() - sent)));
            xcb_send_event(
                connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
        }
        xcb_flush(connection);
    }
}

SingleInstance::SingleInstance(
    const QString& id, const std::vector<Action>& actions, const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    new ApplicationAdaptor(this);
    if (!m_bus.registerObject(objectPath(m_id), this, QDBusConnection::ExportAdaptors))
        return;
    m_registered = true;
    // A copy that ends between our two questions frees the name: ask again once. The calls wait
    // in an event loop of their own, since the copy that answers may be another of this
    // process's connections.
    const QDeadlineTimer deadline(answerMs);
    for (int attempt = 0; attempt < 2 && !deadline.hasExpired(); ++attempt) {
        if ((m_owner = own()))
            return;
        switch (askRunning(actions, deadline)) {
        case Answer::Came:
            m_secondary = true;
            return;
        case Answer::None:
            qWarning("%s: the running copy did not answer within %d s; this one runs on its own",
                qPrintable(QCoreApplication::applicationName()), answerMs / 1000);
            return;
        case Answer::Refused:
            break;
        }
    }
}

SingleInstance::~SingleInstance()
{
    if (m_owner)
        m_bus.interface()->unregisterService(m_id);
    if (m_registered)
        m_bus.unregisterObject(objectPath(m_id));
}

QString SingleInstance::objectPath(const QString& id)
{
    return QLatin1Char('/') + QString(id).replace(QLatin1Char('.'), QLatin1Char('/'));
}

bool SingleInstance::own()
{
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus.interface()->registerService(
            m_id, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

SingleInstance::Answer SingleInstance::askRunning(
    const std::vector<Action>& actions, const QDeadlineTimer& deadline)
{
    const auto ask = [&](const QDBusMessage& call) {
        const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
        const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, left);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return Answer::Came;
        const QDBusError::ErrorType error = QDBusError(reply).type();
        return error == QDBusError::NoReply || error == QDBusError::Timeout ? Answer::None : Answer::Refused;
    };
    const QVariantMap platformData = platformDataOfThisStart();
    for (const Action& action : actions) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_id, objectPath(m_id), QLatin1String(interfaceName), QStringLiteral("ActivateAction"));
        call << action.name << QVariantList { QVariant::fromValue(QDBusVariant(action.parameter)) }
             << platformData;
        if (const Answer answer = ask(call); answer != Answer::Came)
            return answer;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_id, objectPath(m_id), QLatin1String(interfaceName), QStringLiteral("Activate"));
    call << platformData;
    return ask(call);
}

void raiseWindows()
{
    // Qt 6.4 has no public way to give the xcb platform a later startup id (its native interface's
    // "setstartupid" is reached through private headers alone, and ends no notification for a
    // window already shown). The window manager reads it, with the time of the click in it, from
    // the window's _NET_STARTUP_ID, as GTK sets it.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const QByteArray startupId = x11 ? qgetenv(startupIdVariable) : QByteArray();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    xcb_window_t sender = XCB_WINDOW_NONE;
    const bool handOn = connection && !startupId.isEmpty();
    const xcb_atom_t property = handOn ? atom(connection, "_NET_STARTUP_ID") : xcb_atom_t(XCB_ATOM_NONE);
    const xcb_atom_t text = handOn ? atom(connection, "UTF8_STRING") : xcb_atom_t(XCB_ATOM_NONE);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (handOn) {
            const auto window = static_cast<xcb_window_t>(w->winId());
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, text, 8,
                static_cast<uint32_t>(startupId.size()), startupId.constData());
            if (!sender)
                sender = window;
        }
        if (w->isMinimized())
            w->showNormal();
        raiseWindow(w);
        w->activateWindow();
    }
    if (handOn)
        endStartup(connection, sender, startupId);
}

} // namespace toolkit

#include "singleinstance.moc"
