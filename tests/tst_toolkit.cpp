// The toolkit layer on its own: what the game relies on each piece to do.
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/random.h"
#include "toolkit/desktop/screen.h"
#include "toolkit/desktop/shell.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/messagebox.h"
#include "toolkit/widgets/picturebox.h"
#include "toolkit/widgets/place.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>

// Each test builds its own widgets, and a slot ending in _data fills the table for the test of the
// same name. The opener and the draw source are set through free functions and outlive a test's
// locals, so the tests that replace them put an empty one back at the end.
class tst_toolkit : public QObject {
    Q_OBJECT
private slots:
    void panelPlacesChildrenInsideItsBorder();
    void panelPaintsBevelsFromTheOutsideIn();
    void disabledButtonDeliversNoClicksAndGreysItsCaption();
    void buttonsOfOneCaptionColourShareOnePalette();
    void closeButtonClosesItsWindow();
    void radioGroupClicksOnlyOnChange();
    void timerKeepsAskedIntervalButPacesTicks();
    void timerTicksWhileAModalBoxIsOpen();
    void placeByCentreTakesHalfTheFrame_data();
    void placeByCentreTakesHalfTheFrame();
    void messageBoxIsPlacedOrCentred_data();
    void messageBoxIsPlacedOrCentred();
    void errorBoxAddsAFullStop();
    void handlerErrorReachesTheErrorBox();
    void shellOpenerSeam();
    void randomStaysBelowOne();
    void pictureBoxDrawsPixelsAsBlocks();
    void labelSizesItselfAndReportsClicks();
    void keepInsideMovesTheLeastDistance_data();
    void keepInsideMovesTheLeastDistance();
};

void tst_toolkit::panelPlacesChildrenInsideItsBorder()
{
    toolkit::BevelPanel sunken;
    sunken.setBorder(toolkit::Border::Sunken);
    QWidget child(&sunken);
    toolkit::place(&child, 16, 16, 60, 60);
    // A sunken border is 2 px wide and place() counts from inside it: 16 + 2 = 18, with the size
    // unchanged. designRect() takes the border off again, 18 - 2 = 16, so it returns what place()
    // was given.
    QCOMPARE(child.geometry(), QRect(18, 18, 60, 60));
    QCOMPARE(toolkit::designRect(&child), QRect(16, 16, 60, 60));

    // A panel whose border was never set adds no offset, so 9 stays 9.
    toolkit::BevelPanel flat;
    QWidget other(&flat);
    toolkit::place(&other, 9, 9, 40, 40);
    QCOMPARE(other.geometry(), QRect(9, 9, 40, 40));
}

void tst_toolkit::panelPaintsBevelsFromTheOutsideIn()
{
    toolkit::BevelPanel panel;
    panel.resize(40, 40);
    panel.setColor(QColor(114, 162, 167));
    // With bevels 2 px wide and a gap of 3, the left side has the outer bevel at x = 0 to 1, the
    // gap at 2 to 4 and the inner bevel at 5 to 6. The right side mirrors it: inner at 33 to 34,
    // gap at 35 to 37, outer at 38 to 39. The samples at y = 10 lie below the top bevels, which
    // end at y = 6.
    panel.setBevels(toolkit::Bevel::Raised, toolkit::Bevel::Lowered, 2, 3);
    const QImage img = panel.grab().toImage();
    // Raised outer bevel: light top-left, dark bottom-right, 2 px.
    QCOMPARE(img.pixelColor(0, 10), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(1, 10), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(39, 10), QColor(128, 128, 128));
    // The gap in the panel colour, then the lowered inner bevel: dark top-left.
    QCOMPARE(img.pixelColor(2, 10), QColor(114, 162, 167));
    QCOMPARE(img.pixelColor(5, 10), QColor(128, 128, 128));
    QCOMPARE(img.pixelColor(33, 10), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(20, 20), QColor(114, 162, 167));
}

void tst_toolkit::disabledButtonDeliversNoClicksAndGreysItsCaption()
{
    toolkit::CaptionButton button(QStringLiteral("O"));
    button.resize(40, 40);
    button.setCaptionColor(QColor(255, 0, 0));
    QVERIFY(showAndWait(button));
    QSignalSpy clicks(&button, &QPushButton::clicked);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    button.click(); // nor from code: the game clicks its own buttons
    QCOMPARE(clicks.count(), 0);
    // Disabling leaves the stored caption colour alone; the grey is only in the palette's Disabled
    // group. Enabling the button therefore brings the red back without setting it again.
    QCOMPARE(button.captionColor(), QColor(255, 0, 0));
    QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(128, 128, 128));

    button.setEnabled(true);
    QTest::mouseClick(&button, Qt::LeftButton);
    button.click();
    // One click from the mouse and one from code. The two made while the button was disabled were
    // dropped, not saved up.
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(button.palette().color(QPalette::Active, QPalette::ButtonText), QColor(255, 0, 0));
}

// The style keeps each button face it draws by the palette's key: buttons of one colour must
// share a key, or every move would leave faces in that cache until it is full.
void tst_toolkit::buttonsOfOneCaptionColourShareOnePalette()
{
    QWidget window;
    toolkit::CaptionButton first(QStringLiteral("O"), &window);
    toolkit::CaptionButton second(QStringLiteral("O"), &window);
    toolkit::CaptionButton other(QStringLiteral("O"), &window);
    first.setCaptionColor(QColor(255, 0, 0));
    second.setCaptionColor(QColor(255, 0, 0));
    other.setCaptionColor(QColor(0, 0, 255));
    // Two palettes built separately have different keys even when their colours are equal, so
    // equal keys show that both buttons hold copies of one shared palette.
    QCOMPARE(second.palette().cacheKey(), first.palette().cacheKey());
    QVERIFY(other.palette().cacheKey() != first.palette().cacheKey());
    QCOMPARE(other.palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 255));

    // A move hands a colour from one button to another and back.
    other.setCaptionColor(QColor(255, 0, 0));
    first.setCaptionColor(QColor(0, 0, 255));
    // second was never touched after its first colour, so an equal key here means the red palette
    // was found again, not built anew.
    QCOMPARE(other.palette().cacheKey(), second.palette().cacheKey());
    QCOMPARE(other.palette().color(QPalette::Inactive, QPalette::ButtonText), QColor(255, 0, 0));
    QCOMPARE(first.palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 255));
    // The rest of the palette is still the window's.
    QCOMPARE(first.palette().color(QPalette::Button), window.palette().color(QPalette::Button));
}

void tst_toolkit::closeButtonClosesItsWindow()
{
    QWidget window;
    // The window owns the button and deletes it, so there is no delete here.
    auto* close = new toolkit::CloseButton(&window);
    QVERIFY(showAndWait(window));
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    QVERIFY(!close->icon().isNull());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void tst_toolkit::radioGroupClicksOnlyOnChange()
{
    toolkit::RadioGroup group(QStringLiteral("Group"), QStringLiteral("Pick"),
        { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, QFont());
    group.resize(83, 121);
    // The first selection is made before the spy exists, so it plays no part in the counts below.
    group.setItemIndex(0);
    QVERIFY(showAndWait(group));
    QSignalSpy clicks(&group, &toolkit::RadioGroup::clicked);

    QTest::mouseClick(group.item(0), Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(group.item(2), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(group.itemIndex(), 2);
    group.setItemIndex(1);
    // setItemIndex() moved the selection from 2 to 1 without a signal, so code can set the group
    // without setting off its click handler. Checking an item directly, as done below, does
    // signal.
    QCOMPARE(clicks.count(), 0 + 1);
    QVERIFY(group.item(1)->isChecked());

    // An item checked without a click, as a screen reader's toggle checks it: one event.
    group.item(0)->toggle();
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(group.itemIndex(), 0);
    // The selected item cannot be toggled off, and says nothing.
    group.item(0)->toggle();
    QCOMPARE(clicks.count(), 2);
    QVERIFY(group.item(0)->isChecked());
    // setChecked() on an item counts as a change by the user, like toggle(): the count goes from 2
    // to 3.
    group.item(2)->setChecked(true);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(group.itemIndex(), 2);
}

void tst_toolkit::timerKeepsAskedIntervalButPacesTicks()
{
    toolkit::Timer timer;
    timer.setMinimumPace(16);
    timer.setInterval(1);
    // interval() returns the 1 ms that was asked for, although the minimum pace stretches the real
    // gap between ticks to 16 ms.
    QCOMPARE(timer.interval(), 1);
    QSignalSpy ticks(&timer, &toolkit::Timer::tick);
    QElapsedTimer clock;
    // Started before the timer is enabled, so the measured time cannot come out shorter than the
    // ticks took.
    clock.start();
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 5, 10000);
    timer.setEnabled(false);
    // Five ticks at a 16 ms pace take at least 80 ms; at 1 ms they would take about 5.
    QVERIFY2(clock.elapsed() >= 75, qPrintable(QString::number(clock.elapsed())));

    toolkit::Timer idle;
    QVERIFY(!idle.enabled());
    idle.setEnabled(true);
    // Enabling a timer that is already enabled must leave it enabled.
    idle.setEnabled(true);
    QVERIFY(idle.enabled());
    // Driven, it reads as before; let go, it ticks again by itself.
    idle.setInterval(1);
    idle.setDriven(true);
    QVERIFY(idle.enabled());
    QCOMPARE(idle.interval(), 1);
    // No event loop runs between here and the release below, so a tick counted by this spy comes
    // after setDriven(false). That call alone must start the ticking again, with no new
    // setEnabled().
    QSignalSpy idleTicks(&idle, &toolkit::Timer::tick);
    idle.setDriven(false);
    QTRY_VERIFY_WITH_TIMEOUT(idleTicks.count() >= 1, 10000);
}

void tst_toolkit::timerTicksWhileAModalBoxIsOpen()
{
    toolkit::Timer timer;
    timer.setInterval(10);
    int ticksSeen = 0;
    QObject::connect(&timer, &toolkit::Timer::tick, [&] { ++ticksSeen; });
    timer.setEnabled(true);
    bool ticked = false;
    // The answerer runs this callback while the box is open. qWaitFor() processes events there, so
    // the ticks have to arrive with the modal box still up, and the result is kept in a flag for
    // checking afterwards.
    BoxAnswerer answerer(
        [&](QMessageBox*) { ticked = QTest::qWaitFor([&] { return ticksSeen >= 3; }, 10000); });
    // Does not return until the box has been answered, so ticked is settled by the checks below.
    toolkit::showMessagePos(QStringLiteral("wait"), -1, -1);
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(ticked);
}

void tst_toolkit::placeByCentreTakesHalfTheFrame_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("expected");
    // Half the size is rounded down and added to the corner, then the offset: 157 + 273 - 200 =
    // 230 and 94 + 227 - 125 = 196.
    QTest::newRow("odd size") << QRect(157, 94, 547, 455) << QPoint(230, 196);
    // A negative corner shows how the halving must be done: -301 + 50 - 200 = -451. Halving the
    // sum of the two edges instead, -501 / 2, would round towards zero and give -450.
    QTest::newRow("left of screen") << QRect(-301, 10, 101, 20) << QPoint(-451, -105);
}

void tst_toolkit::placeByCentreTakesHalfTheFrame()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, expected);
    QWidget window;
    window.setGeometry(frame);
    QCOMPARE(window.frameGeometry(), frame); // the test platform draws no frame
    const auto place = toolkit::placeByCentre(&window, -200, -125);
    QCOMPARE(QPoint(place.x, place.y), expected);
}

void tst_toolkit::messageBoxIsPlacedOrCentred_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("both given") << 40 << 60;
    // A negative coordinate asks for centring on that axis alone, and its size does not matter: -5
    // here and -1 in the next row mean the same.
    QTest::newRow("x centred") << -5 << 60;
    QTest::newRow("y centred") << 40 << -1;
}

void tst_toolkit::messageBoxIsPlacedOrCentred()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QSize boxSize;
    // The size is read while the box is open, frame included, because the centre is worked out
    // from it after the box has gone.
    BoxAnswerer answerer([&](QMessageBox* box) { boxSize = box->frameGeometry().size(); });
    toolkit::showMessagePos(QStringLiteral("one\rtwo"), x, y);
    QCOMPARE(answerer.seen.size(), 1);
    const SeenBox& box = answerer.seen[0];
    // The text keeps its carriage return as passed in; only what the box shows has it turned into
    // a line feed.
    QCOMPARE(box.text, QStringLiteral("one\rtwo"));
    QCOMPARE(box.shownText, QStringLiteral("one\ntwo"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton> { QMessageBox::Ok });
    QCOMPARE(box.title, QStringLiteral("zindlets"));
    // Where a place is not given, the box's centre is the screen's, within a pixel.
    const QPointF centre = QRectF(box.place, boxSize).center();
    const QPointF screen = QRectF(QGuiApplication::primaryScreen()->geometry()).center();
    if (x >= 0)
        QCOMPARE(box.place.x(), x);
    else
        QVERIFY2(qAbs(centre.x() - screen.x()) <= 1, qPrintable(QString::number(centre.x())));
    if (y >= 0)
        QCOMPARE(box.place.y(), y);
    else
        QVERIFY2(qAbs(centre.y() - screen.y()) <= 1, qPrintable(QString::number(centre.y())));
}

void tst_toolkit::errorBoxAddsAFullStop()
{
    BoxAnswerer answerer;
    toolkit::showErrorBox(QStringLiteral("Can't open link"));
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].shownText, QStringLiteral("Can't open link."));
    QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen[0].title, QStringLiteral("zindlets"));
    QCOMPARE(answerer.seen[0].buttons, QList<QMessageBox::StandardButton> { QMessageBox::Ok });
}

namespace {
struct Raiser : QObject {
    // Counts runs of the button's second connection, the one made after the failing handler.
    int after = 0;
    void Fail(QObject*) { throw toolkit::Error("Broken"); }
};
}

void tst_toolkit::handlerErrorReachesTheErrorBox()
{
    Raiser form;
    toolkit::CaptionButton button;
    // Qt calls slots in the order they were connected, so Fail() throws before the counting lambda
    // has its turn. connectHandler() has to catch the error itself, or the lambda would not be
    // reached.
    toolkit::connectHandler(&button, &QPushButton::clicked, &form, &Raiser::Fail);
    QObject::connect(&button, &QPushButton::clicked, [&] { ++form.after; });
    BoxAnswerer answerer;
    // click() runs its slots before it returns, so the error box has been opened and answered by
    // the next line.
    button.click();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen[0].shownText, QStringLiteral("Broken."));
    // The error stops at its handler: the button's other connections still run.
    QCOMPARE(form.after, 1);
}

void tst_toolkit::shellOpenerSeam()
{
    QUrl seen;
    // With this opener in place the address is only recorded and no browser starts. Its false
    // comes back as the result of shellOpen(), which is how a caller learns that a link did not
    // open.
    toolkit::setOpener([&](const QUrl& url) {
        seen = url;
        return false;
    });
    QVERIFY(!toolkit::shellOpen(QUrl(QStringLiteral("https://zin.example/forum"))));
    QCOMPARE(seen, QUrl(QStringLiteral("https://zin.example/forum")));
    // The opener holds a reference to the local variable seen, so it must be removed before this
    // function returns.
    toolkit::setOpener({});
}

void tst_toolkit::randomStaysBelowOne()
{
    toolkit::randomize();
    // The extremes start at the wrong ends, so the first draw replaces both of them.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const double r = toolkit::random();
        QVERIFY(r >= 0 && r < 1);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // The chance that 100000 even draws all miss the lowest thousandth is 0.999 to the power
    // 100000, about e to the -100, so this does not fail by bad luck.
    QVERIFY(lowest < 0.001 && highest > 0.999);

    toolkit::setDrawSource([] { return 0.25; });
    // Randomizing must not displace a draw source that has been set: the next draw is still 0.25.
    toolkit::randomize();
    QCOMPARE(toolkit::random(), 0.25);
    toolkit::setDrawSource({});
    // A real draw could happen to be 0.25, so the check fails only if two in a row are.
    QVERIFY(toolkit::random() != 0.25 || toolkit::random() != 0.25);
}

void tst_toolkit::pictureBoxDrawsPixelsAsBlocks()
{
    QImage source(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so it has to be cleared before the single pixel is
    // set.
    source.fill(Qt::transparent);
    source.setPixelColor(3, 5, Qt::red);
    QWidget back;
    back.setAutoFillBackground(true);
    QPalette pal = back.palette();
    pal.setColor(QPalette::Window, QColor(114, 162, 167));
    back.setPalette(pal);
    back.resize(33, 33);
    auto* box = new toolkit::PictureBox(QPixmap::fromImage(source), &back);
    // 16 source pixels in 33 fit twice over, using 32, so each becomes a 2 x 2 block and the last
    // row and column stay bare. Source pixel (3, 5) covers x = 6 to 7 and y = 10 to 11.
    box->setGeometry(0, 0, 33, 33);
    const QImage img = back.grab().toImage();
    for (int dx : { 0, 1 })
        for (int dy : { 0, 1 })
            QCOMPARE(img.pixelColor(6 + dx, 10 + dy), QColor(Qt::red));
    // The neighbouring pixel is transparent and shows the pure background, so the scaling must not
    // blend edges. The next check reads the bare corner at (32, 32).
    QCOMPARE(img.pixelColor(8, 10), QColor(114, 162, 167));
    QCOMPARE(img.pixelColor(32, 32), QColor(114, 162, 167));
}

void tst_toolkit::labelSizesItselfAndReportsClicks()
{
    toolkit::Label label(QStringLiteral("0"));
    label.resize(200, 40);
    label.setAutoSize(true);
    // Measured when polished, before it is first shown.
    QCOMPARE(label.width(), 200);
    QVERIFY(showAndWait(label));
    const int narrow = label.width();
    QVERIFY(narrow < 200);
    QCOMPARE(label.size(), label.sizeHint());
    // Once the label has been polished, a new caption resizes it at once, with no further show or
    // layout step.
    label.setCaption(QStringLiteral("1000"));
    QVERIFY(label.width() > narrow);
    QVERIFY(!label.autoFillBackground());

    QSignalSpy clicks(&label, &toolkit::Label::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void tst_toolkit::keepInsideMovesTheLeastDistance_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1280, 994); // 1280 x 1024 less a 30 px panel
    QTest::newRow("fits: stays") << QRect(157, 94, 551, 463) << screen << QPoint(157, 94);
    // A frame exactly as large as the area counts as fitting, so edges that touch must not cause a
    // move.
    QTest::newRow("touches both edges: stays") << QRect(0, 0, 1280, 994) << screen << QPoint(0, 0);
    // The right edge is at 1000 + 551 = 1551, which is 271 too far, so x becomes 729, or 1280 -
    // 551. In the rows below, y becomes 994 - 463 = 531 in the same way.
    QTest::newRow("over the right") << QRect(1000, 94, 551, 463) << screen << QPoint(729, 94);
    QTest::newRow("over the bottom") << QRect(157, 700, 551, 463) << screen << QPoint(157, 531);
    QTest::newRow("over both") << QRect(1000, 700, 551, 463) << screen << QPoint(729, 531);
    QTest::newRow("left of the area") << QRect(-50, 10, 100, 100) << screen << QPoint(0, 10);
    // Lining up the right edges would give 1280 - 1400 = -120. The left edge takes precedence, so
    // x is 0 and the overhang stays on the right.
    QTest::newRow("wider than the area") << QRect(300, 10, 1400, 100) << screen << QPoint(0, 10);
    QTest::newRow("area not at the origin")
        << QRect(0, 0, 200, 100) << QRect(1280, 30, 800, 600) << QPoint(1280, 30);
    // Scale 2 on 1280 x 1024: the main window's place, in the screen's 640 x 512 logical pixels.
    QTest::newRow("scale 2") << QRect(314, 188, 551, 463) << QRect(0, 0, 640, 512) << QPoint(89, 49);
}

void tst_toolkit::keepInsideMovesTheLeastDistance()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    // Only the new top-left corner is returned. The frame's size is not changed, even when it is
    // larger than the area.
    QCOMPARE(toolkit::keepInside(frame, area), expected);
}

ZINDLETS_TEST_MAIN(tst_toolkit)
#include "tst_toolkit.moc"
