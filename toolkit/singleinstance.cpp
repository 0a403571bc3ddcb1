/*
 * Lets one copy of a program hold a name on the given bus. The constructor exports an object, then
 * claims the id as its name; if that fails, it asks the holder to carry out the action, if one was
 * given, and to come forward. In the holder, the adaptor turns those calls into the instance's
 * signals. Without a connection, or when both attempts fail, the instance is neither owner nor
 * secondary.
 */
#include "toolkit/singleinstance.h"

#include <QApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QWidget>

namespace toolkit {

namespace {
    constexpr const char* interfaceName = "org.freedesktop.Application";
    // A running copy answers at once; one that does not is taken to be stuck.
    constexpr int answerMs = 5000;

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
        void Activate(const QVariantMap&) { emit m_instance->activationRequested(); }
        // The game opens no files.
        void Open(const QStringList&, const QVariantMap&) { emit m_instance->activationRequested(); }
        void ActivateAction(const QString& name, const QVariantList& parameter, const QVariantMap&)
        {
            // Only the first parameter counts, and an empty list gives an invalid QVariant.
            // askRunning wraps its value in a QDBusVariant, which is taken off here so that
            // handlers get the plain value.
            QVariant value = parameter.isEmpty() ? QVariant() : parameter.constFirst();
            if (value.canConvert<QDBusVariant>())
                value = value.value<QDBusVariant>().variant();
            emit m_instance->actionRequested(name, value);
        }

    private:
        SingleInstance* m_instance;
    };
}

SingleInstance::SingleInstance(
    const QString& id, const std::optional<Action>& action, const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Exported before the name is claimed, so that whoever finds the name owned can already reach
    // the object. The adaptor is a child and is deleted with this instance.
    new ApplicationAdaptor(this);
    if (!m_bus.registerObject(objectPath(m_id), this, QDBusConnection::ExportAdaptors))
        return;
    m_registered = true;
    // A copy that ends between our two questions frees the name: ask again once. The calls wait
    // in an event loop of their own, since the copy that answers may be another of this
    // process's connections.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if ((m_owner = own()))
            return;
        if (askRunning(action)) {
            m_secondary = true;
            return;
        }
    }
}

SingleInstance::~SingleInstance()
{
    // The name goes first: as long as it is held, callers still find the object behind it.
    if (m_owner)
        m_bus.interface()->unregisterService(m_id);
    if (m_registered)
        m_bus.unregisterObject(objectPath(m_id));
}

QString SingleInstance::objectPath(const QString& id)
{
    // "org.example.Game" gives "/org/example/Game". The copy is needed because replace() edits in
    // place.
    return QLatin1Char('/') + QString(id).replace(QLatin1Char('.'), QLatin1Char('/'));
}

bool SingleInstance::own()
{
    // Without queueing, a taken name is refused at once; a queued claim could be granted later,
    // with m_owner still false.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus.interface()->registerService(
            m_id, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

bool SingleInstance::askRunning(const std::optional<Action>& action)
{
    const QVariantMap platformData;
    if (action) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_id, objectPath(m_id), QLatin1String(interfaceName), QStringLiteral("ActivateAction"));
        call << action->name << QVariantList { QVariant::fromValue(QDBusVariant(action->parameter)) }
             << platformData;
        // An error or a timeout is no reply message, and the constructor then tries to own the
        // name again.
        if (m_bus.call(call, QDBus::BlockWithGui, answerMs).type() != QDBusMessage::ReplyMessage)
            return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_id, objectPath(m_id), QLatin1String(interfaceName), QStringLiteral("Activate"));
    call << platformData;
    return m_bus.call(call, QDBus::BlockWithGui, answerMs).type() == QDBusMessage::ReplyMessage;
}

void raiseWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Qt counts a minimized window as visible, so it gets past this check and is restored
        // below.
        if (!w->isVisible())
            continue;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

} // namespace toolkit

#include "singleinstance.moc"
