// The start-up sequence and the splash window.
#include "startup/sequence.h"
#include "startup/unit2.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/place.h"
#include "toolkit/widgets/timer.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QTimer>

namespace {

// Counts hidden windows too, since topLevelWidgets() lists them, and inherits() matches the class
// or a base of it by name. A count of 0 therefore means that no such window exists, not merely
// that none is showing.
int countTopLevel(const char* className)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->inherits(className);
    return n;
}

} // namespace

class tst_startup : public QObject {
    Q_OBJECT
private slots:
    void splashWindow();
    void splashLayout_data();
    void splashLayout();
    void splashClosesOnlyAfterItsTick();
    void sequenceShowsTheSplashThenTheMainWindow();
    void quitDuringTheSplashEndsTheSequence();
};

void tst_startup::splashWindow()
{
    TSplash splash;
    QVERIFY(splash.isVisible());
    // The splash is already visible and in place when its constructor returns: nothing here calls
    // show().
    QCOMPARE(splash.pos(), QPoint(265, 216));
    QCOMPARE(splash.size(), QSize(342, 113));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.Panel1->color(), QColor(114, 162, 167));
    QCOMPARE(splash.Timer1->interval(), 2000);
}

void tst_startup::splashLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QColor>("color");
    // The empty caption and family, the 0 and the invalid colour only fill the columns.
    // splashLayout() reads them for labels alone, so a panel or picture row tests just the
    // rectangle.
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 342, 113) << QString() << QString() << 0 << QColor();
    QTest::newRow("Image1") << "Image1" << QRect(16, 22, 33, 33) << QString() << QString() << 0 << QColor();
    QTest::newRow("Label1") << "Label1" << QRect(74, 16, 191, 41) << "Zindlets "
                            << "Lucida Handwriting" << 32 << QColor(255, 255, 0);
    QTest::newRow("Label3") << "Label3" << QRect(112, 72, 115, 24)
                            << QString::fromLatin1(design::MakerAddress) << "MS Sans Serif" << 19
                            << QColor(0, 0, 255);
    QTest::newRow("Image2") << "Image2" << QRect(296, 22, 33, 33) << QString() << QString() << 0 << QColor();
}

void tst_startup::splashLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QColor, color);
    TSplash splash;
    // The lookup is by object name and goes through all descendants, so each control must carry
    // its name as its object name.
    auto* control = splash.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(toolkit::designRect(control), rect);
    if (auto* label = qobject_cast<toolkit::Label*>(control)) {
        QCOMPARE(label->parentWidget(), splash.Panel1);
        QCOMPARE(label->text(), caption);
        // Both sides are resolved through QFontInfo, so the comparison also holds where the family
        // is not installed and both fall back to the same substitute.
        QCOMPARE(QFontInfo(label->font()).family(), QFontInfo(QFont(family)).family());
        QCOMPARE(label->font().pixelSize(), pixels);
        QVERIFY(label->font().bold());
        QCOMPARE(label->textColor(), color);
    }
}

void tst_startup::splashClosesOnlyAfterItsTick()
{
    TSplash splash;
    // The test gives the one tick itself, so the real one cannot come early on a slow machine.
    splash.Timer1->setDriven(true);
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(splash.Timer1->enabled());
    // close() returns false when the window ignores the close event. The timer is still enabled at
    // this point; once Timer1Timer() has run and stopped it, the same call succeeds.
    QVERIFY(!splash.close());
    QVERIFY(splash.isVisible());
    splash.Timer1Timer(splash.Timer1);
    QVERIFY(!splash.Timer1->enabled());
    QVERIFY(splash.close());
    QVERIFY(!splash.isVisible());
}

void tst_startup::sequenceShowsTheSplashThenTheMainWindow()
{
    bool checked = false;
    bool splashUp = false, noMainWindow = false, closeRefused = false;
    // Armed before the call below, which returns only when the sequence is over. At 300 ms it
    // fires well inside the splash's 2000 ms. The findings go into flags because a failing QVERIFY
    // in the lambda would leave only the lambda.
    QTimer::singleShot(300, [&] {
        checked = true;
        splashUp = startup::Splash && startup::Splash->isVisible();
        noMainWindow = countTopLevel("TForm1") == 0;
        closeRefused = startup::Splash && !startup::Splash->close() && startup::Splash->isVisible();
    });
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<TForm1> form = startup::ShowSplashThenCreateMainWindow();
    const qint64 waited = clock.elapsed();

    QVERIFY(checked);
    QVERIFY(splashUp);
    QVERIFY(noMainWindow);
    QVERIFY(closeRefused);
    // The refused close at 300 ms must not have shortened the wait. The limit leaves 10 ms of
    // slack under the timer's 2000 ms.
    QVERIFY2(waited >= 1990, qPrintable(QString::number(waited)));
    QVERIFY(!startup::Splash);
    QCOMPARE(countTopLevel("TSplash"), 0);
    QVERIFY(form);
    // The sequence hands the main window over hidden, so showing it is left to the caller.
    QVERIFY(!form->isVisible());
    QCOMPARE(form->BitBtn(25)->text(), QStringLiteral("X"));
}

// A logout reaches the program as a quit sent to the application, which Qt ignores before the
// event loop runs and which the splash's refusal to close would cancel.
void tst_startup::quitDuringTheSplashEndsTheSequence()
{
    bool splashUp = false;
    QTimer::singleShot(300, [&] {
        splashUp = startup::Splash && startup::Splash->isVisible();
        QEvent quit(QEvent::Quit);
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack. The 300 ms delay ensures the event loop is already running.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    const std::unique_ptr<TForm1> form = startup::ShowSplashThenCreateMainWindow();

    QVERIFY(splashUp);
    // A null form is how the caller learns that the program was told to quit.
    QVERIFY(!form);
    QVERIFY(!startup::Splash);
    QCOMPARE(countTopLevel("TSplash"), 0);
    QCOMPARE(countTopLevel("TForm1"), 0);
}

ZINDLETS_TEST_MAIN(tst_startup)
#include "tst_startup.moc"
