// The main window as designed: places, looks, stacking, keyboard order and the two views.
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/desktop/shell.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/picturebox.h"
#include "toolkit/widgets/place.h"
#include "toolkit/widgets/radiogroup.h"
#include "toolkit/widgets/timer.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

using Unit1::Position;

// Each slot builds its own TForm1, so no window state passes from one test to the next. The two
// tests with a _data partner run once for each row that partner adds. What the link tests hand to
// toolkit::setOpener is not tied to a form, so they have to clear it themselves.
class tst_layout : public QObject {
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void panelBevels_data();
    void panelBevels();
    void squaresAndTilesByRule();
    void fontsHaveDebianStandIns();
    void stackingOrder();
    void keyboardOrderAndFirstFocus();
    void startsOnTheBoardView();
    void toggleSwitchesViews();
    void linkOpensTheForum();
    void linkFailureShowsOneErrorBox();
    void closeButtonEndsTheWindow();
    void ringPictureFromItsPixelTable();
};

void tst_layout::window()
{
    TForm1 form;
    // The width follows from the two top panels: Panel50 starts at 428 and is 117 wide, which ends
    // at 545.
    QCOMPARE(form.size(), QSize(545, 433));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.pos(), QPoint(157, 94));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowSystemMenuHint);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(109, 145, 171));
    // Drawn in the design's face, or in what the system draws in its place.
    QCOMPARE(QFontInfo(form.font()).family(), QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    // Qt gives -1 here for a font sized in points, so this also holds the design to pixel sizes,
    // which do not change with the screen's resolution.
    QCOMPARE(form.font().pixelSize(), 11);
    QVERIFY(!form.windowIcon().isNull());
    // Equal cache keys mean the same icon data, not just a similar picture: the window must show
    // the application's own icon.
    QCOMPARE(form.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    // The timer exists from the start but must not run yet.
    QVERIFY(form.Timer1 && !form.Timer1->enabled());
    QCOMPARE(form.Timer1->interval(), 500);
}

void tst_layout::controls_data()
{
    // The design's places, fonts and captions, restated so that a change to the layout shows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color");

    const QString sans = QStringLiteral("MS Sans Serif");
    const QString address = QLatin1String(design::MakerAddress);
    // The values go to the columns in the order in which they were added, each with its column's
    // exact type. A new column therefore needs its place both in this chain and in the list above.
    auto row = [&](const char* name, const char* parent, QRect rect, const QString& caption,
                   const QString& family, int pixels, bool bold, bool underline, QColor color) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << rect << caption
                            << family << pixels << bold << underline << color;
    };
    // Panel50 starts at x 428 while Panel0 reaches to 433, so the two overlap by five pixels.
    // stackingOrder() relies on that strip.
    row("Panel50", "Form1", { 428, 0, 117, 433 }, {}, {}, 0, false, false, { 114, 162, 167 });
    row("Panel0", "Form1", { 0, 0, 433, 433 }, {}, {}, 0, false, false, { 114, 162, 167 });
    // The help panel starts where the first square does and is 396 wide, so it ends at x 412, the
    // right edge of the last column of squares (352 + 60).
    row("Panel51", "Panel0", { 16, 16, 396, 399 }, {}, {}, 0, false, false, { 114, 162, 167 });
    row("BitBtn52", "Panel50", { 16, 16, 81, 25 }, "HELP", sans, 11, true, false, { 128, 0, 128 });
    row("RadioGroup1", "Panel50", { 14, 48, 83, 121 }, "  Difficulty  ", sans, 11, true, false,
        { 114, 162, 167 });
    row("BitBtn51", "Panel50", { 14, 168, 83, 25 }, "New Game", sans, 11, true, false, { 0, 0, 255 });
    row("BitBtn50", "Panel50", { 28, 208, 57, 17 }, "Undo", sans, 13, true, false, { 255, 0, 0 });
    row("Label2", "Panel50", { 16, 232, 47, 16 }, "Moves", sans, 13, true, false, { 0, 0, 128 });
    row("Label5", "Panel50", { 16, 296, 76, 16 }, " Visit us at:", sans, 13, true, false, { 0, 255, 255 });
    // The caption comes from the design's constant, so this row checks that the label shows it,
    // not what the address is.
    row("Label4", "Panel50", { 13, 312, 86, 16 }, address, sans, 13, true, true, { 0, 0, 255 });
    row("CloseButton", "Panel50", { 20, 392, 73, 25 }, "&Close", sans, 13, true, false, { 255, 0, 0 });
    // An empty family makes controls() skip the font checks, so the 0 pixels and the two false
    // values in such rows are only fillers.
    row("Bevel1", "Panel51", { 8, 8, 377, 49 }, {}, {}, 0, false, false, {});
    row("Image1", "Panel51", { 16, 16, 33, 33 }, {}, {}, 0, false, false, {});
    row("Label3", "Panel51", { 122, 16, 145, 31 }, "Zindlets ", "Lucida Handwriting", 24, true, true,
        { 255, 255, 0 });
    row("Image2", "Panel51", { 344, 16, 33, 33 }, {}, {}, 0, false, false, {});
    // This rectangle runs down to y 401 and so covers the place of Memo1, which spans 352 to 393
    // in the same parent.
    row("RichEdit1", "Panel51", { 8, 64, 377, 337 }, {}, {}, 0, false, false, {});
    row("Memo1", "Panel51", { 8, 352, 377, 41 }, {}, {}, 0, false, false, {});
}

void tst_layout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, color);

    TForm1 form;
    // The search goes by object name through all levels of children, so the parent has to be
    // compared separately to show that the control sits in the right panel.
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(toolkit::designRect(control), rect);
    if (!family.isEmpty()) {
        // Both sides are resolved by the system's font matching. The row thus holds whether the
        // design's face is installed or another one is drawn for it.
        QCOMPARE(QFontInfo(control->font()).family(), QFontInfo(QFont(family)).family());
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        QCOMPARE(control->font().underline(), underline);
    }
    // The cast gives null for any other type, so a control enters the one branch that fits it. One
    // that fits none has passed with its parent, place and font.
    if (auto* button = qobject_cast<toolkit::CaptionButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->captionColor(), color);
    } else if (auto* label = qobject_cast<toolkit::Label*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->textColor(), color);
        // A label that filled its own background would hide the panel behind it.
        QVERIFY(!label->autoFillBackground());
    } else if (auto* group = qobject_cast<toolkit::RadioGroup*>(control)) {
        QCOMPARE(group->title(), caption);
        QCOMPARE(group->color(), color);
        // The group's text colour is the same for its one row, so it is stated here and not as a
        // column.
        QCOMPARE(group->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        QCOMPARE(group->count(), 5);
        const QStringList items { "Easy", "Level 1", "Level 2", "Level 3", "Hell !!!" };
        for (int i = 0; i < 5; ++i) {
            // Items count from 0, and their object names carry the same number: "Level 2" is item
            // 2, named RadioGroup1Item2.
            QCOMPARE(group->item(i)->text(), items[i]);
            QCOMPARE(group->item(i)->objectName(), QStringLiteral("RadioGroup1Item%1").arg(i));
        }
        QCOMPARE(group->itemIndex(), 0);
    } else if (auto* panel = qobject_cast<toolkit::BevelPanel*>(control)) {
        QCOMPARE(panel->color(), color);
    }
}

void tst_layout::panelBevels_data()
{
    // The design's bevels, restated likewise.
    QTest::addColumn<QString>("name");
    // The order of these columns must match both the rows below and the types fetched in
    // panelBevels().
    QTest::addColumn<bool>("sunkenBorder");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("gap");
    // The bevels travel as int, so the enum need not be registered with Qt's type system to serve
    // as test data.
    const int raised = int(toolkit::Bevel::Raised), lowered = int(toolkit::Bevel::Lowered),
              none = int(toolkit::Bevel::None);
    QTest::newRow("board frame") << "Panel0" << true << raised << lowered << 5 << 5;
    QTest::newRow("side panel") << "Panel50" << true << raised << lowered << 3 << 3;
    // One square stands for all of them: Panel17 is row 3, column 3, since 16 / 7 + 1 and 16 % 7 +
    // 1 both give 3.
    QTest::newRow("square") << "Panel17" << false << raised << lowered << 1 << 1;
    QTest::newRow("help panel") << "Panel51" << false << raised << none << 1 << 0;
}

void tst_layout::panelBevels()
{
    QFETCH(QString, name);
    QFETCH(bool, sunkenBorder);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, width);
    QFETCH(int, gap);
    TForm1 form;
    auto* panel = form.findChild<toolkit::BevelPanel*>(name);
    QVERIFY(panel);
    // Comparing with Sunken first turns the border into the yes or no that the row holds.
    QCOMPARE(panel->border() == toolkit::Border::Sunken, sunkenBorder);
    QCOMPARE(int(panel->bevelOuter()), outer);
    QCOMPARE(int(panel->bevelInner()), inner);
    QCOMPARE(panel->bevelWidth(), width);
    QCOMPARE(panel->gap(), gap);
}

void tst_layout::squaresAndTilesByRule()
{
    TForm1 form;
    for (Position p = 1; p <= Unit1::Squares; ++p) {
        // Positions run from 1, row by row, so one is taken off before dividing. Position 25 gives
        // 24 % 7 + 1 = 4 and 24 / 7 + 1 = 4, the centre.
        const int c = (p - 1) % 7 + 1, r = (p - 1) / 7 + 1;
        auto* square = form.findChild<toolkit::BevelPanel*>(QStringLiteral("Panel%1").arg(p));
        auto* tile = form.findChild<toolkit::CaptionButton*>(QStringLiteral("BitBtn%1").arg(p));
        // The lookup by name and the form's own accessor must lead to the same object, or code
        // using one would miss what the other changes.
        QCOMPARE(square, form.Panel(p));
        QCOMPARE(tile, form.BitBtn(p));
        QCOMPARE(square->parentWidget(), form.Panel0);
        QCOMPARE(tile->parentWidget(), square);
        // Squares are 60 wide but only 56 apart, so neighbours overlap by 4 pixels. For position
        // 25 both coordinates are 16 + 56 * 3 = 184.
        QCOMPARE(toolkit::designRect(square), QRect(16 + 56 * (c - 1), 16 + 56 * (r - 1), 60, 60));
        // The place is relative to the square, the tile's parent, and so is the same for each p.
        QCOMPARE(toolkit::designRect(tile), QRect(9, 9, 40, 40));
        QCOMPARE(
            QFontInfo(tile->font()).family(), QFontInfo(QFont(QStringLiteral("News Gothic MT"))).family());
        QCOMPARE(tile->font().pixelSize(), 35);
        QVERIFY(tile->font().bold());
        // The X starts on the centre, position 25; the other 48 tiles carry an O.
        QCOMPARE(tile->text(), p == 25 ? QStringLiteral("X") : QStringLiteral("O"));
    }
    // The last square is written out in plain numbers as a check on the formula above: 16 + 56 * 6
    // = 352.
    QCOMPARE(toolkit::designRect(form.Panel(49)), QRect(352, 352, 60, 60));
}

void tst_layout::fontsHaveDebianStandIns()
{
    TForm1 form;
    // Unlike the other font checks, these name the face that is really drawn. They pass only where
    // the system maps the design's fonts to exactly these faces, so they test the machine's font
    // setup as well as the form.
    QCOMPARE(QFontInfo(form.BitBtn51->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(form.BitBtn(1)->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(form.Label3->font()).family(), QStringLiteral("Dancing Script"));
    QVERIFY(QFontInfo(form.Label3->font()).bold());
    QCOMPARE(
        QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(), QStringLiteral("Liberation Serif"));
    // The web address fits its label in the label's font.
    QVERIFY(form.Label4->fontMetrics().horizontalAdvance(form.Label4->text()) <= form.Label4->width());
}

void tst_layout::stackingOrder()
{
    TForm1 form;
    // Later siblings lie on top: the board frame over the side panel's left edge, the help panel over the
    // squares.
    const auto top = form.children();
    // Qt keeps a widget's children in stacking order, the topmost last, so a lower index means
    // further down.
    QVERIFY(top.indexOf(form.Panel50) < top.indexOf(form.Panel0));
    const auto board = form.Panel0->children();
    for (Position p = 2; p <= Unit1::Squares; ++p)
        QVERIFY(board.indexOf(form.Panel(p - 1)) < board.indexOf(form.Panel(p)));
    // The loop has shown each square to lie above the one before it, so being above square 49 puts
    // the help panel above them all.
    QVERIFY(board.indexOf(form.Panel(49)) < board.indexOf(form.Panel51));
    // The help panel starts hidden, and childAt() passes over hidden widgets, so the view is
    // switched before the points are probed.
    form.BitBtn52->click();
    QVERIFY(showAndWait(form));
    // x 430 lies in the strip from 428 to 432 that both top panels cover; the upper one must be
    // found there.
    QCOMPARE(form.childAt(430, 100), form.Panel0);
    // The widget found may be a child of the help panel, so the test asks for an ancestor and not
    // for the panel itself.
    QVERIFY(form.Panel51->isAncestorOf(form.childAt(100, 100)));
}

void tst_layout::keyboardOrderAndFirstFocus()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    // Without an active window the application has no focus widget. Activation can arrive late, so
    // the next line keeps trying for a while instead of comparing once.
    QApplication::setActiveWindow(&form);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.CloseButton));

    // Focus starts on the close button, so the first Tab wraps round to the radio group. Only the
    // chosen item of a group of radio buttons is a Tab stop, hence one entry for the five.
    QList<QWidget*> expected { form.RadioGroup1->item(0), form.BitBtn51, form.BitBtn52 };
    for (Position p = 1; p <= Unit1::Squares; ++p)
        expected << form.BitBtn(p);
    // Undo is disabled at the start, so Tab passes over it.
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus now, so each step starts where the last
        // one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void tst_layout::startsOnTheBoardView()
{
    TForm1 form;
    // The form is not shown in this test, so isVisible() would be false for every control.
    // isHidden() tells whether the control itself was hidden.
    QVERIFY(form.Panel51->isHidden());
    QCOMPARE(form.BitBtn52->text(), QStringLiteral("HELP"));
    QVERIFY(form.BitBtn51->isEnabled());
    QVERIFY(form.RadioGroup1->isEnabled());
    QVERIFY(!form.BitBtn50->isEnabled());
    QCOMPARE(form.RadioGroup1->itemIndex(), 0);
    QCOMPARE(form.Label1->text(), QStringLiteral("0"));
    QVERIFY(form.Memo1->isHidden());
}

void tst_layout::toggleSwitchesViews()
{
    TForm1 form;
    QVERIFY(showAndWait(form));

    QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
    QVERIFY(form.Panel51->isVisible());
    QCOMPARE(form.BitBtn52->text(), QStringLiteral("PLAY"));
    // Starting a deal, changing the level and undoing are all shut off while the help is open.
    QVERIFY(!form.BitBtn51->isEnabled());
    QVERIFY(!form.RadioGroup1->isEnabled());
    QVERIFY(!form.BitBtn50->isEnabled());
    // The tiles behind the help panel stay as they were; the link and the close button stay usable.
    QVERIFY(form.BitBtn(1)->isEnabled());
    QVERIFY(form.CloseButton->isEnabled() && form.Label4->isEnabled());
    QVERIFY(form.Memo1->isHidden());

    // The same button leads back, and its caption names the view that the next click will open.
    QTest::mouseClick(form.BitBtn52, Qt::LeftButton);
    QVERIFY(form.Panel51->isHidden());
    QCOMPARE(form.BitBtn52->text(), QStringLiteral("HELP"));
    QVERIFY(form.BitBtn51->isEnabled() && form.RadioGroup1->isEnabled());
    // No move has been made, so there is nothing to undo.
    QVERIFY(!form.BitBtn50->isEnabled());
}

void tst_layout::linkOpensTheForum()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    QList<QUrl> opened;
    // The lambda stands in for the real opener: it notes the address, and its true reports
    // success. It refers to the local list, so it must not stay installed after this slot.
    toolkit::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    BoxAnswerer answerer;
    QCOMPARE(form.Label4->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(form.Label4->toolTip(), QStringLiteral("Please Click Here"));
    QTest::mouseClick(form.Label4, Qt::LeftButton);
    // The opener is cleared before the results are compared, because a failing QCOMPARE leaves the
    // function at once.
    toolkit::setOpener({});
    QCOMPARE(opened, QList<QUrl> { QUrl(QStringLiteral("https://zin.example/forum")) });
    // A link that opened must bring up no message.
    QVERIFY(answerer.seen.isEmpty());
}

void tst_layout::linkFailureShowsOneErrorBox()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    // Returning false reports that the link could not be opened.
    toolkit::setOpener([](const QUrl&) { return false; });
    const QString tilesBefore = form.BitBtn(1)->text() + form.Label1->text();
    // The second click shows that a failure neither disables the link nor changes what the next
    // failure does.
    for (int click = 1; click <= 2; ++click) {
        // A new answerer for each click makes its list hold that click's boxes alone. It has to
        // exist before the click, since the box comes up during it.
        BoxAnswerer answerer;
        QTest::mouseClick(form.Label4, Qt::LeftButton);
        // A wrong count ends the test here, so the lines below can index the first entry.
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].shownText, QStringLiteral("Can't open link."));
        QCOMPARE(answerer.seen[0].title, QStringLiteral("zindlets"));
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
        // The game's box, not a window with a taskbar entry of its own.
        QCOMPARE(answerer.seen[0].owner, &form);
    }
    toolkit::setOpener({});
    // The failure must leave the game alone; the first tile's caption and Label1's text are the
    // sample taken before the clicks.
    QCOMPARE(form.BitBtn(1)->text() + form.Label1->text(), tilesBefore);
    QVERIFY(form.isVisible());
}

void tst_layout::closeButtonEndsTheWindow()
{
    TForm1 form;
    QVERIFY(showAndWait(form));
    QTest::mouseClick(form.CloseButton, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void tst_layout::ringPictureFromItsPixelTable()
{
    // The picture is turned into an image because single pixels can be read only from that.
    const QImage ring = design::RingPicture().toImage();
    QCOMPARE(ring.size(), QSize(16, 16));
    // One character stands for one pixel, the row first: rows[5][1] is A, rows[5][2] is R and
    // rows[5][3] is B. The ring fills rows 1 to 13, with one empty row above and two below, so a
    // picture shifted or turned upside down fails.
    const char* rows[] = { "................", ".....AAAAAA.....", "....ARRRRRRA....", "...AkBBBBBBkA...",
        "..AkB......BkA..", ".ARB........BRA.", ".ARB........BRA.", ".ARB........BRA.", ".ARB........BRA.",
        ".ARB........BRA.", "..AkB......BkA..", "...AkBBBBBBkA...", "....ARRRRRRA....", ".....AAAAAA.....",
        "................", "................" };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = ring.pixelColor(x, y);
            QColor want;
            switch (rows[y][x]) {
            case 'k':
                want = QColor(0, 0, 0);
                break;
            case 'A':
                want = QColor(0, 255, 255);
                break;
            case 'R':
                want = QColor(255, 0, 0);
                break;
            case 'B':
                want = QColor(0, 0, 255);
                break;
            default:
                want = QColor(Qt::transparent);
            }
            // A fully transparent pixel has no visible colour, so only its alpha is compared.
            if (want.alpha() == 0)
                QCOMPARE(c.alpha(), 0);
            else
                QCOMPARE(c, want);
        }
}

// The class with Q_OBJECT is defined in this source file, so the .moc file has to be included
// after it; without that its meta-object code would be missing when linking.
ZINDLETS_TEST_MAIN(tst_layout)
#include "tst_layout.moc"
