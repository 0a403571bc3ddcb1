#include "toolkit/desktop/singleinstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QWidget>

#include <algorithm>

namespace toolkit {

namespace {
    constexpr const char* interfaceName = "org.freedesktop.Application";
    // A running copy answers at once; one that has not within this time is taken to be stuck,
    // and this copy runs on its own.
    constexpr int answerMs = 2000;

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
        switch (askRunning(action, deadline)) {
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
    const std::optional<Action>& action, const QDeadlineTimer& deadline)
{
    const auto ask = [&](const QDBusMessage& call) {
        const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
        const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, left);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return Answer::Came;
        const QDBusError::ErrorType error = QDBusError(reply).type();
        return error == QDBusError::NoReply || error == QDBusError::Timeout ? Answer::None : Answer::Refused;
    };
    const QVariantMap platformData;
    if (action) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_id, objectPath(m_id), QLatin1String(interfaceName), QStringLiteral("ActivateAction"));
        call << action->name << QVariantList { QVariant::fromValue(QDBusVariant(action->parameter)) }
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

#include "singleinstance.moc"
