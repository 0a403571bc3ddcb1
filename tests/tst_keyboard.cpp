// Playing from the keyboard: Tab and Space as the toolkit gives them, arrows and the keypad.
#include "game/game.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/desktop/shell.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/design.h"
#include "ui/form1.h"

#include <QRadioButton>
#include <QSignalSpy>

#include <algorithm>
#include <iterator>
#include <utility>

using Unit1::Position;

// Plays on a real window by key presses sent to whichever widget has the focus, and judges each by
// where the X ends up, the move counter, the tiles' codes and the boxes that came up. The tests
// count on the state init leaves: the X on square 25, no move made and the focus on CloseButton.
// Squares are numbered from 1 along rows of seven, so a step up or down is 7 and a step sideways
// is 1. Tests that need a known board exchange the window for a solved one first.
class tst_keyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysMoveTheX_data();
    void keysMoveTheX();
    void noNeighbourNoMove_data();
    void noNeighbourNoMove();
    void lockedNeighbourStaysPut();
    void difficultyGroupKeepsItsArrows();
    void helpViewTakesNoMoves();
    void spaceOnAFocusedTilePlaysIt();
    void theFocusedTileStandsOut_data();
    void theFocusedTileStandsOut();
    void ringGoesUntilTheNextKey_data();
    void ringGoesUntilTheNextKey();
    void keyboardAlonePlaysAGameThrough();
    void linkOpensFromTheKeyboard();
    void shortcutsClickTheirControls_data();
    void shortcutsClickTheirControls();

private:
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus is looked up afresh for each press, so a Tab followed by another key reaches
        // the widget the Tab went to. Some widget must have the focus by then, which is why the
        // window is made active first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // The window under test, made anew for each test and each data row; some tests replace it with
    // one on a solved board.
    std::unique_ptr<TForm1> form;
};

void tst_keyboard::init()
{
    form = shownWindow();
    // Only a widget of the active window can be the application's focus widget, and key() sends
    // its presses there.
    QApplication::setActiveWindow(form.get());
    // Activation may arrive through the event loop, hence the wait. The focus on CloseButton is
    // also the starting point from which helpViewTakesNoMoves counts its Tabs.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->CloseButton));
}

void tst_keyboard::cleanup()
{
    form.reset();
}

void tst_keyboard::keysMoveTheX_data()
{
    // The X starts on 25. Up is 25 - 7 = 18; keypad 7 goes up and left to 25 - 8 = 17, and keypad
    // 3 down and right to 25 + 8 = 33.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("to");
    QTest::newRow("up") << int(Qt::Key_Up) << false << 18;
    QTest::newRow("down") << int(Qt::Key_Down) << false << 32;
    QTest::newRow("left") << int(Qt::Key_Left) << false << 24;
    QTest::newRow("right") << int(Qt::Key_Right) << false << 26;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << true << 17;
    QTest::newRow("keypad 8") << int(Qt::Key_8) << true << 18;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << true << 19;
    QTest::newRow("keypad 4") << int(Qt::Key_4) << true << 24;
    QTest::newRow("keypad 6") << int(Qt::Key_6) << true << 26;
    QTest::newRow("keypad 1") << int(Qt::Key_1) << true << 31;
    QTest::newRow("keypad 2") << int(Qt::Key_2) << true << 32;
    QTest::newRow("keypad 3") << int(Qt::Key_3) << true << 33;
    // With Num Lock off the keypad sends Home for 7 and Page Down for 3, still marked as keypad
    // keys, and they must move the X just as the digits do.
    QTest::newRow("keypad Home, no Num Lock") << int(Qt::Key_Home) << true << 17;
    QTest::newRow("keypad Page Down, no Num Lock") << int(Qt::Key_PageDown) << true << 33;
    QTest::newRow("keypad Up, no Num Lock") << int(Qt::Key_Up) << true << 18;
    // The same key code as keypad 7 without the keypad modifier: no move, so the X is expected to
    // stay on 25.
    QTest::newRow("7 on the number row") << int(Qt::Key_7) << false << 25;
}

void tst_keyboard::keysMoveTheX()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, to);
    // In place before the key is pressed, so that a box the key brings up is recorded; seen must
    // stay empty.
    BoxAnswerer answerer;
    // The local key from QFETCH hides the method of that name, hence this->.
    this->key(key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(int(form->CurrentBoard().x()), to);
    // A row that expects 25 expects no move, so the counter must still read 0; any other row is
    // one move.
    QCOMPARE(form->Label1->text(), to == 25 ? QStringLiteral("0") : QStringLiteral("1"));
    QVERIFY(answerer.seen.isEmpty());
}

void tst_keyboard::noNeighbourNoMove_data()
{
    // Squares picked where plain arithmetic would land on a square that is no neighbour: from 22,
    // at the left edge, keypad 7 gives 22 - 8 = 14, the right end of row 2, and Right from 28
    // gives 29, the start of the next row. From 46, in the bottom row, Down would give 53, past
    // the last square.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("top-left, up") << 1 << int(Qt::Key_Up) << false;
    QTest::newRow("top-left, left") << 1 << int(Qt::Key_Left) << false;
    QTest::newRow("top-left, keypad 1") << 1 << int(Qt::Key_1) << true;
    QTest::newRow("left edge, keypad 7") << 22 << int(Qt::Key_7) << true;
    QTest::newRow("right edge, right") << 28 << int(Qt::Key_Right) << false;
    QTest::newRow("bottom-right, keypad 3") << 49 << int(Qt::Key_3) << true;
    QTest::newRow("bottom, down") << 46 << int(Qt::Key_Down) << false;
}

void tst_keyboard::noNeighbourNoMove()
{
    QFETCH(int, x);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    placeX(*form, Position(x));
    // Taken after the X is placed, so that the comparison below covers the key press alone.
    const QString tiles = tileCodes(*form);
    BoxAnswerer answerer;
    this->key(key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(int(form->CurrentBoard().x()), x);
    QCOMPARE(tileCodes(*form), tiles);
    QVERIFY(answerer.seen.isEmpty());
}

void tst_keyboard::lockedNeighbourStaysPut()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    // In the difficulty group an arrow changes the level, as difficultyGroupKeepsItsArrows shows,
    // so the focus leaves the group before Left is pressed.
    form->CloseButton->setFocus();
    BoxAnswerer answerer;
    key(Qt::Key_Left);
    // Square 24 lies on the board beside the X, so it is not the edge that keeps the X here.
    QCOMPARE(int(form->CurrentBoard().x()), 25);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QVERIFY(answerer.seen.isEmpty());
}

void tst_keyboard::difficultyGroupKeepsItsArrows()
{
    form->RadioGroup1->item(0)->setFocus();
    // Down belongs to the group here and selects the next level; taken by the board, it would send
    // the X from 25 to 32 and count a move.
    key(Qt::Key_Down);
    QCOMPARE(form->RadioGroup1->itemIndex(), 1);
    QCOMPARE(int(form->CurrentBoard().x()), 25);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
}

void tst_keyboard::helpViewTakesNoMoves()
{
    // Counted from CloseButton, where init left the focus. Undo is greyed until a move is made, so
    // it is no stop on the way.
    key(Qt::Key_Tab); // to the difficulty group
    key(Qt::Key_Tab); // New Game
    key(Qt::Key_Tab); // PLAY/HELP
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->BitBtn52));
    key(Qt::Key_Space);
    QVERIFY(form->Panel51->isVisible());
    // Wherever the help view put the focus, the arrow is pressed on the button, so that only the
    // view showing can account for the X staying put.
    form->BitBtn52->setFocus();
    key(Qt::Key_Left);
    QCOMPARE(int(form->CurrentBoard().x()), 25);
}

void tst_keyboard::spaceOnAFocusedTilePlaysIt()
{
    // Square 19 is the X's neighbour up and to the right, 25 - 6. The buttons stay in their places
    // and a move changes what they show, so afterwards this same button reads X.
    form->BitBtn(19)->setFocus();
    key(Qt::Key_Space);
    QCOMPARE(int(form->CurrentBoard().x()), 19);
    QCOMPARE(form->BitBtn(19)->text(), QStringLiteral("X"));
}

void tst_keyboard::theFocusedTileStandsOut_data()
{
    QTest::addColumn<Position>("tile");
    QTest::addColumn<bool>("symbols");
    QTest::addColumn<bool>("outlined"); // as a hint leaves it
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("shown");

    // The reason for the focus decides: Tab and Backtab show it, a mouse click does not, and a
    // focus set by the program is expected to show on a tile outlined as by a hint.
    QTest::newRow("Tab to a tile") << Position(1) << false << false << Qt::TabFocusReason << true;
    QTest::newRow("Tab to a tile, symbols on") << Position(1) << true << false << Qt::TabFocusReason << true;
    QTest::newRow("Tab to the X") << Position(25) << false << false << Qt::BacktabFocusReason << true;
    QTest::newRow("the hinted tile") << Position(19) << false << true << Qt::OtherFocusReason << true;
    QTest::newRow("the hinted tile, symbols on")
        << Position(19) << true << true << Qt::OtherFocusReason << true;
    QTest::newRow("a click") << Position(19) << false << false << Qt::MouseFocusReason << false;
}

void tst_keyboard::theFocusedTileStandsOut()
{
    QFETCH(Position, tile);
    QFETCH(bool, symbols);
    QFETCH(bool, outlined);
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, shown);
    form->ShowSymbols(symbols);
    toolkit::CaptionButton* button = form->BitBtn(tile);
    button->setOutlined(outlined);
    // Grabbed once symbols and outline are set, so that the difference measured below comes from
    // the focus alone.
    const QImage before = button->grab().toImage();
    button->setFocus(reason);
    QTRY_VERIFY(button->hasFocus());
    // Pixels that change by half the grey scale or more: seen in colour and in greyscale alike.
    const QImage focused = button->grab().toImage();
    // The loop reads both images at the same coordinates, so their sizes must agree.
    QCOMPARE(focused.size(), before.size());
    int stark = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            stark += qAbs(qGray(before.pixel(x, y)) - qGray(focused.pixel(x, y))) >= 128;
    // A shown focus needs at least 40 such pixels; after a click not one may change that much,
    // though weaker changes are let pass.
    if (shown)
        QVERIFY2(stark >= 40, qPrintable(QStringLiteral("%1 pixels stand out").arg(stark)));
    else
        QCOMPARE(stark, 0);
    // Without the focus, the tile looks as it did.
    form->CloseButton->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!button->hasFocus());
    // An exact comparison this time: the outline set before the first grab must still be there,
    // and nothing of the focus.
    QCOMPARE(button->grab().toImage(), before);
}

namespace {

// Pixels that differ by half the grey scale or more.
int starkPixels(const QImage& a, const QImage& b)
{
    // The size comes from the first image, so the second must be at least as large.
    int stark = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            stark += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 128;
    return stark;
}

} // namespace

// The ring shows where the keyboard took the focus and stays with the keys of play; a click, a
// deal, F5 and an undo take it away, the tile keeping the focus, until the next arrow key. No
// tile of a new board is left ringed.
void tst_keyboard::ringGoesUntilTheNextKey_data()
{
    // The action is a word the test matches. "frame" has no branch of its own and is served by the
    // last else.
    QTest::addColumn<QString>("action");
    QTest::newRow("Ctrl+N") << QStringLiteral("Ctrl+N");
    QTest::newRow("F5") << QStringLiteral("F5");
    QTest::newRow("a level") << QStringLiteral("level");
    QTest::newRow("Ctrl+Z after a move by Space") << QStringLiteral("Ctrl+Z");
    QTest::newRow("a click on the ringed tile") << QStringLiteral("click");
    QTest::newRow("a click on the board's frame") << QStringLiteral("frame");
}

void tst_keyboard::ringGoesUntilTheNextKey()
{
    QFETCH(QString, action);
    QApplication::setActiveWindow(form.get());
    form->BitBtn52->setFocus();
    // Tab on to tile 18, next to the X; for a level, to the X on the centre, since the level's deal
    // may lock tile 18 and send the focus on, but never locks the X, which it deals there.
    const int at = action == QLatin1String("level") ? Unit1::Centre : 18;
    // The first Tab leaves PLAY/HELP for tile 1, so the number of Tabs is the tile's position: 18
    // of them end on tile 18. Real Tabs are used because the ring depends on how the focus came.
    for (int i = 0; i < at; ++i)
        key(Qt::Key_Tab);
    toolkit::CaptionButton* tile = form->BitBtn(static_cast<Position>(at));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tile));
    QVERIFY(tile->showsFocusRing());

    BoxAnswerer answerer;
    if (action == QLatin1String("Ctrl+N")) {
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    } else if (action == QLatin1String("F5")) {
        QTest::keyClick(form.get(), Qt::Key_F5);
    } else if (action == QLatin1String("level")) {
        // Pressed as a screen reader presses it, the focus staying where it was.
        form->RadioGroup1->item(1)->click();
        QCOMPARE(form->RadioGroup1->itemIndex(), 1);
    } else if (action == QLatin1String("Ctrl+Z")) {
        // Space plays the focused tile: the X goes from 25 to 18, onto the button that has the
        // focus.
        key(Qt::Key_Space);
        QCOMPARE(int(form->CurrentBoard().x()), 18);
        // A move by the keyboard keeps the ring.
        QVERIFY(tile->showsFocusRing());
        // Undo puts the X back on 25 while the focus remains on tile 18, so from here on the focus
        // and the X are on different squares.
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(form->CurrentBoard().x()), 25);
    } else if (action == QLatin1String("click")) {
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(int(form->CurrentBoard().x()), 18);
    } else {
        QTest::mouseClick(form->Panel0, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tile));
    // Each tile is asked, not just the focused one, as a new deal could leave a ring elsewhere.
    for (Position p = 1; p <= Unit1::Squares; ++p)
        QVERIFY2(!form->BitBtn(p)->showsFocusRing(), qPrintable(QString::number(p)));
    // Nor is it drawn: the tile looks as it does without the focus.
    const QImage kept = tile->grab().toImage();
    // The tile is compared without and with the focus by taking the focus away. It is given back
    // as if by the mouse, which brings no ring by itself, so the arrow key below must be what
    // does.
    form->CloseButton->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!tile->hasFocus());
    QCOMPARE(starkPixels(kept, tile->grab().toImage()), 0);
    tile->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(tile->hasFocus());

    // The next arrow brings it back where the focus is: towards a neighbour that no lock holds.
    const int x = form->CurrentBoard().x();
    const std::pair<Qt::Key, int> arrows[] { { Qt::Key_Down, 7 }, { Qt::Key_Up, -7 }, { Qt::Key_Right, 1 },
        { Qt::Key_Left, -1 } };
    // Finds the first direction with an enabled tile. The range check stops only at the top and
    // bottom; left and right need no check, since the X is on 18 or 25 here, both in the middle
    // column.
    const auto free = std::find_if(std::begin(arrows), std::end(arrows), [&](const auto& arrow) {
        const int to = x + arrow.second;
        return to >= 1 && to <= Unit1::Squares && form->BitBtn(static_cast<Position>(to))->isEnabled();
    });
    QVERIFY(free != std::end(arrows));
    // The arrow moves the X, not the focus, so the ring is expected on the tile that kept the
    // focus and not where the X went.
    key(free->first);
    QCOMPARE(int(form->CurrentBoard().x()), x + free->second);
    QVERIFY(tile->showsFocusRing());
}

void tst_keyboard::keyboardAlonePlaysAGameThrough()
{
    const auto solved = replaceWithSolvedWindow(form);
    QApplication::setActiveWindow(form.get());
    QTRY_VERIFY(QApplication::focusWidget());
    // Out from the solved board and back the same way: the last key solves it, Return answers the box.
    BoxAnswerer answerer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    // The X goes 25, 24, 17, 24, 25. Each move swaps it with a neighbour, so the last two undo the
    // first two and the board is solved again, with 4 moves counted.
    for (Qt::Key k : { Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right })
        key(k);
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(answerer.seen[0].text.startsWith(QStringLiteral("* Congratulations *")));
    QCOMPARE(form->Label1->text(), QStringLiteral("4"));
    // Solved means that each tile's code matches that of the square under it.
    QCOMPARE(tileCodes(*form), squareCodes(*form));
}

void tst_keyboard::linkOpensFromTheKeyboard()
{
    QList<QUrl> opened;
    // Stands in for the desktop's opener, so that no browser starts: it notes the address and
    // reports success.
    toolkit::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // The last tile, from which a single Tab reaches the link.
    form->BitBtn(49)->setFocus();
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Label4));
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    toolkit::setOpener({});
    // Two entries, one for Return and one for Space: each key opens the link once.
    QCOMPARE(opened, QList<QUrl>({ QUrl(design::ForumAddress()), QUrl(design::ForumAddress()) }));
}

void tst_keyboard::shortcutsClickTheirControls_data()
{
    // The last column tells whether the control may be clicked at all: Ctrl+N is dead while the
    // help shows and Ctrl+Z while Undo is greyed, but F1 works in both views.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("moveFirst");
    QTest::addColumn<bool>("helpFirst");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("Ctrl+N deals") << "BitBtn51" << int(Qt::Key_N) << false << false << true;
    QTest::newRow("Ctrl+N while the help shows") << "BitBtn51" << int(Qt::Key_N) << false << true << false;
    QTest::newRow("Ctrl+Z undoes the move") << "BitBtn50" << int(Qt::Key_Z) << true << false << true;
    QTest::newRow("Ctrl+Z with Undo greyed") << "BitBtn50" << int(Qt::Key_Z) << false << false << false;
    QTest::newRow("F1 shows the help") << "BitBtn52" << int(Qt::Key_F1) << false << false << true;
    QTest::newRow("F1 back to the board") << "BitBtn52" << int(Qt::Key_F1) << false << true << true;
    QTest::newRow("Ctrl+Q closes") << "CloseButton" << int(Qt::Key_Q) << false << false << true;
}

void tst_keyboard::shortcutsClickTheirControls()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, moveFirst);
    QFETCH(bool, helpFirst);
    QFETCH(bool, clicks);
    auto* button = form->findChild<QAbstractButton*>(control);
    QVERIFY(button);
    // Plays the tile to the left of the X, so that there is a move for Undo to take back.
    if (moveFirst)
        QTest::mouseClick(form->BitBtn(Position(form->CurrentBoard().x() - 1)), Qt::LeftButton);
    if (helpFirst)
        QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    // Set up after the preparing clicks. In the row "F1 back to the board" the help is opened with
    // the very button being watched, and an earlier spy would count 2 clicks.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_F1 ? Qt::NoModifier : Qt::ControlModifier;
    // Sent to the window and not to the control, so that only the shortcut can cause the click.
    QTest::keyClick(form.get(), Qt::Key(key), modifiers);
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
    // A screen reader hears the shortcut with the control.
    QVERIFY(button->accessibleDescription().endsWith(QStringLiteral("(%1)").arg(
        QKeySequence(modifiers | Qt::Key(key)).toString(QKeySequence::NativeText))));
    if (control == QLatin1String("CloseButton"))
        QVERIFY(!form->isVisible());
}

ZINDLETS_TEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
