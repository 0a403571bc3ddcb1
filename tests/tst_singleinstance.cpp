// One game per desktop session, kept on the session bus. Runs on a bus of its own
// (dbus-run-session); further connections to it stand for further copies of the game.
#include "support/testmain.h"
#include "toolkit/desktop/singleinstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <optional>

using toolkit::SingleInstance;

namespace {

// Checks how a SingleInstance chooses between running on and giving way to whatever already holds
// its name on the bus, and what it passes on when it gives way. All copies live in this one
// process and differ by connection, since the bus ties name ownership to a connection. Where one
// end must be observed, or must fail to answer, a plain object or a bare name registration stands
// in for it. The tests share one Id and the process environment, so each has to give up the name
// and unset its variables before the next one starts.
const QString Id = QStringLiteral("org.zindlets.Test");

// Another program's connection to the same bus, gone with it.
class OtherCopy {
public:
    // Qt keeps named connections in a table for the whole process: connecting again under a name
    // still in use gives back the same connection, not a new one. Two copies alive together
    // therefore need different names.
    explicit OtherCopy(const QString& name)
        : m_name(name)
        , bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
    }
    // This only drops Qt's own reference. The connection closes when the last QDBusConnection copy
    // goes, so a SingleInstance using it is declared after its OtherCopy and destroyed first.
    ~OtherCopy() { QDBusConnection::disconnectFromBus(m_name); }

private:
    QString m_name;

public:
    QDBusConnection bus;
};

bool nameIsOwned()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(Id).value();
}

// What a desktop gives a start: set for the test, gone after it.
class StartEnvironment {
public:
    StartEnvironment(const QByteArray& token, const QByteArray& startupId)
    {
        // A null argument below leaves its variable unset, so values inherited from the real
        // desktop must go first.
        clear();
        if (!token.isNull())
            qputenv("XDG_ACTIVATION_TOKEN", token);
        if (!startupId.isNull())
            qputenv("DESKTOP_STARTUP_ID", startupId);
    }
    ~StartEnvironment() { clear(); }
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;

    static void clear()
    {
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("DESKTOP_STARTUP_ID");
    }
};

// A running copy that only notes what it was asked to come forward with.
class ActivateRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    QList<QVariantMap> received;

public slots:
    // QtDBus finds this slot by its name and by a{sv}, the D-Bus type of QVariantMap. With another
    // parameter type the call would not reach it.
    void Activate(const QVariantMap& platformData) { received.append(platformData); }
};

} // namespace

class tst_singleinstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void secondCopyAsksTheFirstToComeForward();
    void secondCopyPassesItsActionOn();
    void secondCopyPassesItsTokenAndStartupId();
    void runningCopyHandsTheStartsOnBeforeItComesForward_data();
    void runningCopyHandsTheStartsOnBeforeItComesForward();
    void aCopyThatEndsFreesTheName();
    void aNameThatAnswersNothingIsNoGame();
    void aNameThatNeverAnswersHoldsUpNoStart_data();
    void aNameThatNeverAnswersHoldsUpNoStart();
    void withNoBusEveryCopyRunsAlone();
};

void tst_singleinstance::initTestCase()
{
    // When initTestCase fails, Qt Test skips the other test functions, so a missing bus gives this
    // one message and not a row of misleading failures.
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
}

void tst_singleinstance::secondCopyAsksTheFirstToComeForward()
{
    SingleInstance first(Id);
    QVERIFY(!first.isSecondary());
    QVERIFY(nameIsOwned());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QSignalSpy actions(&first, &SingleInstance::actionRequested);
    {
        // The second copy and its connection are gone before the count is checked: the request
        // must not need its sender to stay.
        OtherCopy other(QStringLiteral("second"));
        SingleInstance second(Id, {}, other.bus);
        QVERIFY(second.isSecondary());
    }
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(actions.count(), 0);
}

void tst_singleinstance::secondCopyPassesItsActionOn()
{
    SingleInstance first(Id);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QSignalSpy actions(&first, &SingleInstance::actionRequested);
    OtherCopy other(QStringLiteral("second"));
    SingleInstance second(Id, { SingleInstance::Action { QStringLiteral("symbols"), true } }, other.bus);
    QVERIFY(second.isSecondary());
    QTRY_COMPARE(asked.count(), 1);
    // Checked without waiting: once the request to come forward has been seen, the action must
    // have arrived too.
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions[0][0].toString(), QStringLiteral("symbols"));
    // The type is compared apart from the value because toBool() would also turn a number such as
    // 1 into true.
    QCOMPARE(actions[0][1].value<QVariant>().typeId(), QMetaType::Bool);
    QCOMPARE(actions[0][1].value<QVariant>().toBool(), true);
}

void tst_singleinstance::secondCopyPassesItsTokenAndStartupId()
{
    OtherCopy running(QStringLiteral("running"));
    ActivateRecorder recorder;
    // The object goes on the bus before the name does, so no caller can find the name with nothing
    // behind it.
    QVERIFY(running.bus.registerObject(
        SingleInstance::objectPath(Id), &recorder, QDBusConnection::ExportAllSlots));
    QCOMPARE(
        running.bus.interface()->registerService(Id).value(), QDBusConnectionInterface::ServiceRegistered);
    {
        const StartEnvironment given("token-of-the-second-start", "zindlets-second-start_TIME42");
        OtherCopy other(QStringLiteral("second"));
        SingleInstance second(Id, {}, other.bus);
        QVERIFY(second.isSecondary());
    }
    // No retry here: Activate must have been delivered by the time the second copy is gone.
    QCOMPARE(recorder.received.size(), 1);
    const QVariantMap& data = recorder.received.constFirst();
    QCOMPARE(data.value(QStringLiteral("activation-token")).toString(),
        QStringLiteral("token-of-the-second-start"));
    QCOMPARE(data.value(QStringLiteral("desktop-startup-id")).toString(),
        QStringLiteral("zindlets-second-start_TIME42"));
    running.bus.unregisterObject(SingleInstance::objectPath(Id));
}

void tst_singleinstance::runningCopyHandsTheStartsOnBeforeItComesForward_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("token");
    QTest::addColumn<QVariant>("startupId");
    // GApplication sends strings, KDBusService the token as bytes.
    QTest::newRow("Activate, strings") << QStringLiteral("Activate") << QVariant(QStringLiteral("token-1"))
                                       << QVariant(QStringLiteral("launcher-1_TIME7"));
    QTest::newRow("Activate, bytes") << QStringLiteral("Activate") << QVariant(QByteArray("token-1"))
                                     << QVariant(QByteArray("launcher-1_TIME7"));
    QTest::newRow("Open") << QStringLiteral("Open") << QVariant(QStringLiteral("token-1"))
                          << QVariant(QStringLiteral("launcher-1_TIME7"));
}

void tst_singleinstance::runningCopyHandsTheStartsOnBeforeItComesForward()
{
    QFETCH(QString, method);
    QFETCH(QVariant, token);
    QFETCH(QVariant, startupId);
    StartEnvironment::clear();
    SingleInstance first(Id);
    QVERIFY(!first.isSecondary());
    // What the raise would find where Qt's Wayland platform and raiseWindows() read it.
    QList<QPair<QByteArray, QByteArray>> seen;
    // The slot runs inside the emit, so it sees the environment as it is at that moment. Were the
    // variables set only after the signal, it would note two empty values.
    connect(&first, &SingleInstance::activationRequested, this, [&seen] {
        seen.append({ qgetenv("XDG_ACTIVATION_TOKEN"), qgetenv("DESKTOP_STARTUP_ID") });
    });

    // The desktop asks over the bus, as a launcher that activates by D-Bus does.
    OtherCopy desktop(QStringLiteral("desktop"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        Id, SingleInstance::objectPath(Id), QStringLiteral("org.freedesktop.Application"), method);
    // Open takes a list of URIs before the platform data; an empty list still has to be sent for
    // the signature to match.
    if (method == QLatin1String("Open"))
        call << QStringList();
    call << QVariantMap { { QStringLiteral("activation-token"), token },
        { QStringLiteral("desktop-startup-id"), startupId } };
    // BlockWithGui keeps the event loop running during the wait. The first copy lives in this same
    // thread and could not answer a plain blocking call.
    const QDBusMessage reply = desktop.bus.call(call, QDBus::BlockWithGui);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].first, QByteArray("token-1"));
    QCOMPARE(seen[0].second, QByteArray("launcher-1_TIME7"));
    // Nothing stays for a later raise, nor for the programs the game starts.
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    // An empty value would still count as set, so the variables must be removed, not blanked.
    QVERIFY(!qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"));
}

void tst_singleinstance::aCopyThatEndsFreesTheName()
{
    {
        OtherCopy ended(QStringLiteral("ended"));
        SingleInstance first(Id, {}, ended.bus);
        QVERIFY(!first.isSecondary());
        QVERIFY(nameIsOwned());
    }
    // A copy killed with its process frees the name too: the command-line test kills one.
    QTRY_VERIFY(!nameIsOwned());
    SingleInstance next(Id);
    QVERIFY(!next.isSecondary());
    QVERIFY(nameIsOwned());
}

void tst_singleinstance::aNameThatAnswersNothingIsNoGame()
{
    // Another program of the same user holds the name and answers no Activate: the game runs.
    OtherCopy squatter(QStringLiteral("squatter"));
    QCOMPARE(
        squatter.bus.interface()->registerService(Id).value(), QDBusConnectionInterface::ServiceRegistered);
    SingleInstance game(Id);
    // Not being secondary does not mean owning the name: the squatter still holds it here.
    QVERIFY(!game.isSecondary());
}

void tst_singleinstance::aNameThatNeverAnswersHoldsUpNoStart_data()
{
    QTest::addColumn<bool>("withAction");
    QTest::newRow("asked to come forward") << false;
    QTest::newRow("given an action") << true;
}

void tst_singleinstance::aNameThatNeverAnswersHoldsUpNoStart()
{
    QFETCH(bool, withAction);
    // A stuck program holds the name: calls to it wait for a thread that never runs.
    QThread neverRuns;
    QObject stuck;
    // QtDBus hands a call to the thread its object lives in. This one is never started, so the
    // caller gets neither a reply nor an error, unlike a name with no object behind it.
    stuck.moveToThread(&neverRuns);
    OtherCopy squatter(QStringLiteral("stuck"));
    QVERIFY(
        squatter.bus.registerObject(SingleInstance::objectPath(Id), &stuck, QDBusConnection::ExportAllSlots));
    QCOMPARE(
        squatter.bus.interface()->registerService(Id).value(), QDBusConnectionInterface::ServiceRegistered);
    std::vector<SingleInstance::Action> action;
    if (withAction)
        action.push_back(SingleInstance::Action { QStringLiteral("symbols"), true });

    // The test also fails if this exact message does not come, so it must be announced before the
    // constructor runs.
    QTest::ignoreMessage(
        QtWarningMsg, "zindlets: the running copy did not answer within 2 s; this one runs on its own");
    QElapsedTimer waited;
    waited.start();
    // The row with an action guards against waits that add up: two of 2 s each would take 4000 ms,
    // over the 3500 allowed.
    SingleInstance game(Id, action);
    QVERIFY(!game.isSecondary());
    // Two seconds, with room for a loaded machine; never a wait per call.
    QVERIFY2(waited.elapsed() < 3500, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
    squatter.bus.unregisterObject(SingleInstance::objectPath(Id));
}

void tst_singleinstance::withNoBusEveryCopyRunsAlone()
{
    // Having no bus is an ordinary case, so even one warning fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QString name = QStringLiteral("nowhere");
    const QDBusConnection none
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name);
    QVERIFY(!none.isConnected());
    // Both copies are alive at once under the same Id, yet with no bus neither can learn of the
    // other, and both must run.
    SingleInstance a(Id, {}, none);
    SingleInstance b(Id, {}, none);
    QVERIFY(!a.isSecondary());
    QVERIFY(!b.isSecondary());
    QDBusConnection::disconnectFromBus(name);
}

ZINDLETS_TEST_MAIN(tst_singleinstance)
#include "tst_singleinstance.moc"
