// What a screen reader finds: names of every control and tile, kept up to date through play.
#include "game/game.h"
#include "support/board.h"
#include "support/boxes.h"
#include "support/testmain.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/radiogroup.h"
#include "ui/form1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using Unit1::Position;

namespace {

// Accessibility events as Qt sends them: object, kind, and whether the object was a message box
// (boxes are gone by the time a test reads the list).
struct Sent {
    QObject* object;
    QAccessible::Event type;
    bool fromBox;
};
QList<Sent> events;

void recordEvent(QAccessibleEvent* event)
{
    events << Sent { event->object(), event->type(), qobject_cast<QMessageBox*>(event->object()) != nullptr };
}

int eventCount(QObject* object, QAccessible::Event type)
{
    return int(std::count_if(
        events.begin(), events.end(), [&](const Sent& e) { return e.object == object && e.type == type; }));
}

// Walks the accessible tree, one line per node: role, name, state.
void dump(QAccessibleInterface* node, int depth, QStringList& lines, QList<QAccessibleInterface*>& all)
{
    all << node;
    lines << QString(depth * 2, QLatin1Char(' '))
            + QStringLiteral("%1 \"%2\"%3")
                  .arg(int(node->role()))
                  .arg(node->text(QAccessible::Name))
                  .arg(node->state().disabled ? " disabled" : "");
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            dump(child, depth + 1, lines, all);
}

QString nameOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// The ways of choosing a difficulty item: a screen reader's two actions, an arrow key from the
// item above or below it, and a click on its text.
enum class Choice { Toggle, Press, DownFromAbove, UpFromBelow, ClickOnText };

// A screen reader's press on a control, through its accessible interface.
void press(QWidget* control)
{
    QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

// Lets a press run its course: what it queued runs, and a button that went down for a click
// that comes a moment later is up again, its click done.
[[nodiscard]] bool settle(QAbstractButton* pressed)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const bool up = QTest::qWaitFor([pressed] { return !pressed->isDown(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return up;
}

int xTiles(const TForm1& form)
{
    return int(tileCodes(form).count(QLatin1Char('X')));
}

// The boxes a move opens, and the controls a screen reader presses while one is open.
enum class Box { Refusal, Congratulation };
enum class Pressed { Tile, Undo, NewGame, Close };

// Three shuffles of ten passes, each of 48 exchanges that take one draw.
constexpr int DealDraws = 3 * 10 * 48;

} // namespace

Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Pressed)

class tst_access : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void treeNamesEveryControlAndTile();
    void tilesSayWhatTheyAre();
    void namesFollowMovesUndoAndDeals();
    void lockedTilesSaySo();
    void boxesAreReadOut();
    void rolesHoldForAScreenReaderThatStartsLate();
    void helpPageCoversTheBoard();
    void everyWayOfChoosingADifficultyDeals_data();
    void everyWayOfChoosingADifficultyDeals();
    void pressDuringABoxDoesNothing_data();
    void pressDuringABoxDoesNothing();
    void pressUnderTheHelpPageDoesNothing();
    void undoDuringTheCongratulationOnAnUndoLeavesOneX();
    void pressReturnsBeforeItsBoxOpens_data();
    void pressReturnsBeforeItsBoxOpens();
    void tilesNameTheWonBoardWhileCongratulated();

private:
    std::unique_ptr<TForm1> form;
};

void tst_access::initTestCase()
{
    // Switched on as a screen reader's bridge switches it on, so that Qt sends its events.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(recordEvent);
}

void tst_access::init()
{
    form = shownWindow();
    events.clear();
}

void tst_access::cleanup()
{
    form.reset();
}

void tst_access::treeNamesEveryControlAndTile()
{
    QStringList lines;
    QList<QAccessibleInterface*> all;
    dump(QAccessible::queryAccessibleInterface(form.get()), 0, lines, all);
    qDebug().noquote() << "The window as a screen reader sees it:\n" + lines.join(QLatin1Char('\n'));

    int tiles = 0;
    for (QAccessibleInterface* node : all) {
        QWidget* widget = qobject_cast<QWidget*>(node->object());
        // Every control of ours, the scroll bars' inner parts aside, has a name.
        if (widget && !widget->objectName().isEmpty()
            && !widget->objectName().startsWith(QLatin1String("qt_")))
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        tiles += qobject_cast<toolkit::CaptionButton*>(widget) && widget->objectName().startsWith("BitBtn")
            && widget->objectName().mid(6).toInt() <= 49;
    }
    QCOMPARE(tiles, 49);
    for (Position p = 1; p <= Unit1::Squares; ++p)
        QVERIFY(lines.join('\n').contains(
            QStringLiteral("row %1, column %2: ").arg(Unit1::RowOf(p)).arg(Unit1::ColumnOf(p))));
}

void tst_access::tilesSayWhatTheyAre()
{
    putBoard(*form, { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" },
        { "YRRRRRR", "RYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" });
    form->DescribeTiles();
    QCOMPARE(nameOf(form->BitBtn(1)), QStringLiteral("row 1, column 1: yellow tile on a red square"));
    QCOMPARE(nameOf(form->BitBtn(25)), QStringLiteral("row 4, column 4: X tile on a black square"));
    QCOMPARE(nameOf(form->BitBtn(15)), QStringLiteral("row 3, column 1: aqua tile on an aqua square"));
    QVERIFY(descriptionOf(form->BitBtn(8))
                .startsWith(QStringLiteral("The red tile at row 2, column 1 stands on a yellow square.")));
    QVERIFY(descriptionOf(form->BitBtn(25)).contains(QStringLiteral("arrow keys")));
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 0"));
    QCOMPARE(nameOf(form->RadioGroup1), QStringLiteral("Difficulty"));
    QCOMPARE(nameOf(form->CloseButton), QStringLiteral("Close"));
    // The window is a frame and the web link a link, one that can be pressed.
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form->Label4);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Web link: zin.example"));
    QVERIFY(link->actionInterface()
        && link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void tst_access::namesFollowMovesUndoAndDeals()
{
    const QString xBefore = nameOf(form->BitBtn(25));
    QTest::mouseClick(form->BitBtn(18), Qt::LeftButton);
    QVERIFY(nameOf(form->BitBtn(18)).contains(QStringLiteral("X tile")));
    QVERIFY(!nameOf(form->BitBtn(25)).contains(QStringLiteral("X tile")));
    QVERIFY(eventCount(form->BitBtn(18), QAccessible::NameChanged) >= 1);
    QVERIFY(eventCount(form->BitBtn(25), QAccessible::NameChanged) >= 1);
    QVERIFY(eventCount(form->BitBtn(25), QAccessible::DescriptionChanged) >= 1);
    // Tiles that did not change say nothing new.
    QCOMPARE(eventCount(form->BitBtn(1), QAccessible::NameChanged), 0);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 1"));
    QVERIFY(eventCount(form->Label1, QAccessible::NameChanged) >= 1);

    QTest::mouseClick(form->BitBtn50, Qt::LeftButton);
    QCOMPARE(nameOf(form->BitBtn(25)), xBefore);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 0"));

    events.clear();
    QTest::mouseClick(form->BitBtn51, Qt::LeftButton);
    int renamed = 0;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        renamed += eventCount(form->BitBtn(p), QAccessible::NameChanged) > 0;
    QVERIFY(renamed > 10);
}

void tst_access::lockedTilesSaySo()
{
    const auto solved = replaceWithSolvedWindow(form);
    events.clear();
    QTest::mouseClick(form->RadioGroup1->item(4), Qt::LeftButton);
    QVERIFY(nameOf(form->BitBtn(1)).endsWith(QStringLiteral(", locked")));
    QVERIFY(QAccessible::queryAccessibleInterface(form->BitBtn(1))->state().disabled);
    QVERIFY(descriptionOf(form->BitBtn(1)).contains(QStringLiteral("locked")));
    QVERIFY(!nameOf(form->BitBtn(25)).contains(QStringLiteral("locked")));
    QVERIFY(eventCount(form->BitBtn(1), QAccessible::StateChanged) >= 1);
}

void tst_access::boxesAreReadOut()
{
    QString role, read;
    BoxAnswerer answerer([&](QMessageBox* box) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        role = QString::number(int(iface->role()));
        read = iface->text(QAccessible::Description);
    });
    QTest::mouseClick(form->BitBtn(1), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(role, QString::number(int(QAccessible::AlertMessage)));
    QCOMPARE(read, Refusal);
    bool alerted = false;
    for (const Sent& e : events)
        alerted |= e.type == QAccessible::Alert && e.fromBox;
    QVERIFY(alerted);
}

void tst_access::rolesHoldForAScreenReaderThatStartsLate()
{
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    form.reset();
    bridge->setActive(false);
    form = shownWindow();
    bridge->setActive(true);
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form->Label4);
    QCOMPARE(link->role(), QAccessible::Link);
    QVERIFY(link->actionInterface()
        && link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A tile is a button that the screen reader can press: the X's neighbour above takes the X.
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(form->BitBtn(18));
    QCOMPARE(tile->role(), QAccessible::Button);
    tile->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form->CurrentBoard().x(), Position(18));
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 1"));
}

void tst_access::helpPageCoversTheBoard()
{
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(form->BitBtn(1));
    QAccessibleInterface* square = QAccessible::queryAccessibleInterface(form->Panel(49));
    QAccessibleInterface* help = QAccessible::queryAccessibleInterface(form->RichEdit1);
    QVERIFY(!tile->state().offscreen && !tile->state().invisible && !square->state().offscreen);
    QVERIFY(help->state().invisible);

    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(tile->state().offscreen && square->state().offscreen);
    QVERIFY(!help->state().invisible && !help->state().offscreen);
    QVERIFY(eventCount(form->BitBtn(1), QAccessible::StateChanged) >= 1);
    // Covered is not gone: the tiles keep their names, take clicks and keep their keyboard places.
    QVERIFY(!tile->state().disabled && !tile->text(QAccessible::Name).isEmpty());

    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(!tile->state().offscreen && !square->state().offscreen);
    QCOMPARE(eventCount(form->BitBtn(1), QAccessible::StateChanged), 2);

    // The help document's source is never shown, not for editing, and out of the focus's reach.
    QAccessibleInterface* source = QAccessible::queryAccessibleInterface(form->Memo1);
    QVERIFY(source->state().invisible && source->state().readOnly && !source->state().editable);
    QVERIFY(!source->state().focusable);
}

void tst_access::everyWayOfChoosingADifficultyDeals_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<int>("level");
    // The locks of the unshuffled deal at the level, whose tested positions are 1 ... N, and those
    // a move of the X to 24 sets on that board once every tile is free again.
    QTest::addColumn<QStringList>("dealLocks");
    QTest::addColumn<QStringList>("moveLocks");
    const QStringList level1 { "LLLLLLL", "LLL....", ".......", ".......", ".......", ".......", "......." };
    const QStringList level2 { "LLLLLLL", "LLLLLLL", "LLLLLL.", ".......", ".......", ".......", "......." };
    const QStringList hell { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LLL.LLL", "LLLLLLL", "LLLLLLL", "LLLLLLL" };
    const QStringList hellMoved { "LLLLLLL", "LLLLLLL", "LLLLLLL", "LL..LLL", "LLLLLLL", "LLLLLLL",
        "LLLLLLL" };
    QTest::newRow("toggle, Hell !!!") << Choice::Toggle << 4 << hell << hellMoved;
    QTest::newRow("toggle, Level 1") << Choice::Toggle << 1 << level1 << level1;
    QTest::newRow("press, Hell !!!") << Choice::Press << 4 << hell << hellMoved;
    QTest::newRow("down arrow, Level 1") << Choice::DownFromAbove << 1 << level1 << level1;
    QTest::newRow("down arrow, Hell !!!") << Choice::DownFromAbove << 4 << hell << hellMoved;
    QTest::newRow("up arrow, Level 2") << Choice::UpFromBelow << 2 << level2 << level2;
    QTest::newRow("click on the text, Hell !!!") << Choice::ClickOnText << 4 << hell << hellMoved;
}

void tst_access::everyWayOfChoosingADifficultyDeals()
{
    QFETCH(Choice, choice);
    QFETCH(int, level);
    QFETCH(QStringList, dealLocks);
    QFETCH(QStringList, moveLocks);
    const auto solved = replaceWithSolvedWindow(form);
    toolkit::RadioGroup* group = form->RadioGroup1;
    QRadioButton* item = group->item(level);

    // An arrow steps from the selected item, so the one beside the chosen is selected first.
    const bool byArrow = choice == Choice::DownFromAbove || choice == Choice::UpFromBelow;
    QRadioButton* from
        = byArrow ? group->item(choice == Choice::DownFromAbove ? level - 1 : level + 1) : nullptr;
    if (from && !from->isChecked())
        QTest::mouseClick(from, Qt::LeftButton);
    // A move, which a new deal takes back; 32 is free at every level below Hell.
    BoxAnswerer answerer;
    QTest::mouseClick(form->BitBtn(32), Qt::LeftButton);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 1"));
    // The click on the tile took the focus; the arrow goes to the item.
    if (from) {
        QApplication::setActiveWindow(form.get());
        from->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(from));
    }
    const int before = solved->taken();
    QSignalSpy clicks(group, &toolkit::RadioGroup::clicked);

    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(item)->actionInterface();
    QVERIFY(actions);
    switch (choice) {
    case Choice::Toggle:
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        break;
    case Choice::Press:
        actions->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Choice::DownFromAbove:
    case Choice::UpFromBelow:
        QTest::keyClick(from, choice == Choice::DownFromAbove ? Qt::Key_Down : Qt::Key_Up);
        break;
    case Choice::ClickOnText: {
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect text = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        QTest::mouseClick(item, Qt::LeftButton, {}, text.center());
        break;
    }
    }

    // A press lands a moment later; then the choice has dealt once, at the level chosen.
    QTRY_COMPARE(solved->taken(), before + DealDraws);
    QVERIFY(item->isChecked());
    QCOMPARE(group->itemIndex(), level);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 0"));
    QCOMPARE(form->CurrentBoard().x(), Unit1::Centre);
    QCOMPARE(lockedTiles(*form), locksOf(dealLocks));

    // A move reads the level afresh too.
    form->ClearDisabledTiles();
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QCOMPARE(form->CurrentBoard().x(), Position(24));
    QCOMPARE(lockedTiles(*form), locksOf(moveLocks));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(solved->taken(), before + DealDraws);
    QVERIFY(answerer.seen.isEmpty());
}

void tst_access::pressDuringABoxDoesNothing_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<Pressed>("pressed");
    QTest::newRow("refusal, tile") << Box::Refusal << Pressed::Tile;
    QTest::newRow("refusal, Undo") << Box::Refusal << Pressed::Undo;
    QTest::newRow("refusal, New Game") << Box::Refusal << Pressed::NewGame;
    QTest::newRow("congratulation, tile") << Box::Congratulation << Pressed::Tile;
    QTest::newRow("congratulation, Undo") << Box::Congratulation << Pressed::Undo;
    QTest::newRow("congratulation, New Game") << Box::Congratulation << Pressed::NewGame;
    QTest::newRow("refusal, Close") << Box::Refusal << Pressed::Close;
    QTest::newRow("congratulation, Close") << Box::Congratulation << Pressed::Close;
}

void tst_access::pressDuringABoxDoesNothing()
{
    QFETCH(Box, box);
    QFETCH(Pressed, pressed);
    const auto solved = replaceWithSolvedWindow(form);
    // The X steps to 24; a click far from it is refused, one on the centre wins.
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QVERIFY(form->BitBtn50->isEnabled());
    // Each press would act if taken: the tile is the X's neighbour, Undo has a move to take back.
    const Position neighbour = box == Box::Refusal ? 23 : 24;
    QAbstractButton* control = pressed == Pressed::Tile ? form->BitBtn(neighbour)
        : pressed == Pressed::Undo                      ? form->BitBtn50
        : pressed == Pressed::NewGame                   ? form->BitBtn51
                                                        : form->CloseButton;
    const QString expectedBoard
        = box == Box::Refusal ? "RRRRRRRYYYYYYYAAAAAAAGGXGGGGBBBBBBBPPPPPPPFFFFFFF" : Solved.join(QString());
    const QString expectedMoves
        = box == Box::Refusal ? QStringLiteral("Moves: 1") : QStringLiteral("Moves: 2");
    const int draws = solved->taken();

    QString boardInBox, movesInBox;
    BoxAnswerer answerer([&](QMessageBox*) {
        press(control);
        QVERIFY(settle(control));
        boardInBox = tileCodes(*form);
        movesInBox = nameOf(form->Label1);
    });
    QTest::mouseClick(form->BitBtn(box == Box::Refusal ? 1 : 25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().text == Refusal, box == Box::Refusal);
    QCOMPARE(boardInBox, expectedBoard);
    QCOMPARE(movesInBox, expectedMoves);

    // Nor does the press act once the box is gone.
    QVERIFY(settle(control));
    QCOMPARE(tileCodes(*form), expectedBoard);
    QCOMPARE(nameOf(form->Label1), expectedMoves);
    QCOMPARE(solved->taken(), draws);
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(form->isVisible());
}

void tst_access::pressUnderTheHelpPageDoesNothing()
{
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    QVERIFY(form->Panel51->isVisible());
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(form->BitBtn(18));
    press(form->BitBtn(18));
    // Nor can the reader give it the focus, from where Space would press it.
    tile->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(settle(form->BitBtn(18)));
    QCOMPARE(form->CurrentBoard().x(), Unit1::Centre);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 0"));
    QVERIFY(!form->BitBtn(18)->hasFocus());
    // A tile keeps its place in the keyboard order, but Space on it does not press it either.
    form->BitBtn(18)->setFocus();
    QTest::keyClick(form->BitBtn(18), Qt::Key_Space);
    QVERIFY(settle(form->BitBtn(18)));
    QCOMPARE(form->CurrentBoard().x(), Unit1::Centre);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 0"));

    // With the board in view again the same press moves.
    QTest::mouseClick(form->BitBtn52, Qt::LeftButton);
    press(form->BitBtn(18));
    QTRY_COMPARE(form->CurrentBoard().x(), Position(18));
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 1"));
}

void tst_access::undoDuringTheCongratulationOnAnUndoLeavesOneX()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QCOMPARE(xTiles(*form), 1);
    BoxAnswerer answerer([&](QMessageBox*) {
        press(form->BitBtn50);
        QVERIFY(settle(form->BitBtn50));
    });
    // The undo puts the green back on 24 and the X on the centre: the board is won.
    press(form->BitBtn50);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QVERIFY(settle(form->BitBtn50));
    QCOMPARE(tileCodes(*form), Solved.join(QString()));
    QCOMPARE(xTiles(*form), 1);
    QCOMPARE(form->CurrentBoard().x(), Unit1::Centre);
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 0"));
    QCOMPARE(answerer.seen.size(), 1);
}

void tst_access::pressReturnsBeforeItsBoxOpens_data()
{
    QTest::addColumn<Box>("box");
    QTest::newRow("refusal") << Box::Refusal;
    QTest::newRow("congratulation") << Box::Congratulation;
}

void tst_access::pressReturnsBeforeItsBoxOpens()
{
    QFETCH(Box, box);
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    BoxAnswerer answerer;
    press(form->BitBtn(box == Box::Refusal ? 1 : 25));
    // The reader has its answer while the box is still to come.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(nameOf(form->Label1), QStringLiteral("Moves: 1"));
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().text == Refusal, box == Box::Refusal);
}

void tst_access::tilesNameTheWonBoardWhileCongratulated()
{
    const auto solved = replaceWithSolvedWindow(form);
    QTest::mouseClick(form->BitBtn(24), Qt::LeftButton);
    QString centre, left;
    BoxAnswerer answerer([&](QMessageBox*) {
        centre = nameOf(form->BitBtn(25));
        left = nameOf(form->BitBtn(24));
    });
    QTest::mouseClick(form->BitBtn(25), Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(centre, QStringLiteral("row 4, column 4: X tile on a black square"));
    QCOMPARE(left, QStringLiteral("row 4, column 3: green tile on a green square"));
}

ZINDLETS_TEST_MAIN(tst_access)
#include "tst_access.moc"
