// One game per desktop session, kept on the session bus. Runs on a bus of its own
// (dbus-run-session); further connections to it stand for further copies of the game.
#include "support/testmain.h"
#include "toolkit/desktop/singleinstance.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <optional>

using toolkit::SingleInstance;

namespace {

const QString Id = QStringLiteral("org.zindlets.Test");

// Another program's connection to the same bus, gone with it.
class OtherCopy {
public:
    explicit OtherCopy(const QString& name)
        : m_name(name)
        , bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
    }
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

} // namespace

class tst_singleinstance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void secondCopyAsksTheFirstToComeForward();
    void secondCopyPassesItsActionOn();
    void aCopyThatEndsFreesTheName();
    void aNameThatAnswersNothingIsNoGame();
    void aNameThatNeverAnswersHoldsUpNoStart_data();
    void aNameThatNeverAnswersHoldsUpNoStart();
    void withNoBusEveryCopyRunsAlone();
};

void tst_singleinstance::initTestCase()
{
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
    SingleInstance second(Id, SingleInstance::Action { QStringLiteral("symbols"), true }, other.bus);
    QVERIFY(second.isSecondary());
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions[0][0].toString(), QStringLiteral("symbols"));
    QCOMPARE(actions[0][1].value<QVariant>().typeId(), QMetaType::Bool);
    QCOMPARE(actions[0][1].value<QVariant>().toBool(), true);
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
    stuck.moveToThread(&neverRuns);
    OtherCopy squatter(QStringLiteral("stuck"));
    QVERIFY(
        squatter.bus.registerObject(SingleInstance::objectPath(Id), &stuck, QDBusConnection::ExportAllSlots));
    QCOMPARE(
        squatter.bus.interface()->registerService(Id).value(), QDBusConnectionInterface::ServiceRegistered);
    std::optional<SingleInstance::Action> action;
    if (withAction)
        action = SingleInstance::Action { QStringLiteral("symbols"), true };

    QTest::ignoreMessage(
        QtWarningMsg, "zindlets: the running copy did not answer within 2 s; this one runs on its own");
    QElapsedTimer waited;
    waited.start();
    SingleInstance game(Id, action);
    QVERIFY(!game.isSecondary());
    // Two seconds, with room for a loaded machine; never a wait per call.
    QVERIFY2(waited.elapsed() < 3500, qPrintable(QStringLiteral("waited %1 ms").arg(waited.elapsed())));
    squatter.bus.unregisterObject(SingleInstance::objectPath(Id));
}

void tst_singleinstance::withNoBusEveryCopyRunsAlone()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QString name = QStringLiteral("nowhere");
    const QDBusConnection none
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name);
    QVERIFY(!none.isConnected());
    SingleInstance a(Id, {}, none);
    SingleInstance b(Id, {}, none);
    QVERIFY(!a.isSecondary());
    QVERIFY(!b.isSecondary());
    QDBusConnection::disconnectFromBus(name);
}

ZINDLETS_TEST_MAIN(tst_singleinstance)
#include "tst_singleinstance.moc"
