#include "ui/form1.h"

#include "game/game.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "toolkit/widgets/label.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>
#include <optional>

using namespace Unit1;

namespace {

// The X's neighbour in the direction of a key: arrows, or the keypad's digits laid out as a compass
// (with Num Lock off the keypad sends Home, Page Up, End and Page Down at the corners).
std::optional<std::pair<int, int>> KeyDirection(const QKeyEvent* event)
{
    struct Direction {
        int key;
        bool keypadOnly;
        int rows;
        int columns;
    };
    static constexpr Direction directions[] = {
        { Qt::Key_Up, false, -1, 0 },
        { Qt::Key_Down, false, 1, 0 },
        { Qt::Key_Left, false, 0, -1 },
        { Qt::Key_Right, false, 0, 1 },
        { Qt::Key_7, true, -1, -1 },
        { Qt::Key_Home, true, -1, -1 },
        { Qt::Key_8, true, -1, 0 },
        { Qt::Key_9, true, -1, 1 },
        { Qt::Key_PageUp, true, -1, 1 },
        { Qt::Key_4, true, 0, -1 },
        { Qt::Key_6, true, 0, 1 },
        { Qt::Key_1, true, 1, -1 },
        { Qt::Key_End, true, 1, -1 },
        { Qt::Key_2, true, 1, 0 },
        { Qt::Key_3, true, 1, 1 },
        { Qt::Key_PageDown, true, 1, 1 },
    };
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    for (const Direction& d : directions)
        if (d.key == event->key() && (keypad || !d.keypadOnly))
            return std::pair { d.rows, d.columns };
    return std::nullopt;
}

} // namespace

bool TForm1::MoveByKey(const QKeyEvent* event)
{
    const auto direction = KeyDirection(event);
    if (!direction || !Panel51->isHidden())
        return false;
    const Position x = m_game->board().x();
    const int row = RowOf(x) + direction->first;
    const int column = ColumnOf(x) + direction->second;
    // A direction off the board does nothing; a locked neighbour takes no click.
    if (row >= 1 && row <= BoardSide && column >= 1 && column <= BoardSide)
        BitBtn(static_cast<Position>((row - 1) * BoardSide + column))->click();
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (MoveByKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TForm1::HideFocusRing()
{
    for (TileButton* tile : m_tiles)
        tile->hideFocusRing();
}

void TForm1::ShowFocusRing()
{
    if (auto* tile = qobject_cast<TileButton*>(QApplication::focusWidget());
        tile && std::find(m_tiles.begin(), m_tiles.end(), tile) != m_tiles.end())
        tile->showFocusRing();
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    HideFocusRing();
    QWidget::mousePressEvent(event);
}

// Push buttons would use the arrows to pass the focus on; on this board they move the X instead.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        HideFocusRing();
    // The keys of play bring the ring back where the focus is; Tab brings it by the focus it gives.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space || KeyDirection(key))
            ShowFocusRing();
    }
    if (event->type() == QEvent::KeyPress && MoveByKey(static_cast<QKeyEvent*>(event)))
        return true;
    // Space presses the focused button; a tile under the help page takes no press.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && !Panel51->isHidden() && std::find(m_tiles.begin(), m_tiles.end(), watched) != m_tiles.end())
        return true;
    // The board's hint is not the help page's.
    if (event->type() == QEvent::ToolTip && watched == Panel51)
        return true;
    // "Moves" and its number are one counter, with one hover hint; a screen reader hears it once,
    // from the number.
    if (event->type() == QEvent::ToolTip && watched == Label2) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Label1->toolTip(), Label2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The desktop's shortcuts, each a click on its control while that control takes clicks: Undo
// while it is greyed and New Game while the help shows do nothing. A box that is open has the
// keyboard, so no shortcut reaches the window then.
void TForm1::TellTheBoardsKeys()
{
    const QString symbols = QKeySequence(SymbolsKeys).toString(QKeySequence::NativeText);
    const QString hint = QKeySequence(HintKeys).toString(QKeySequence::NativeText);
    // The board's hover hint is where a player who never reads the manual finds the keys; the
    // help page over the board keeps it to itself (see eventFilter).
    Panel0->setToolTip(tr("Move the X with the arrow keys or the numeric keypad.\n"
                          "%1 marks each colour with its own symbol.")
                           .arg(symbols)
        + QLatin1Char('\n') + tr("%1 shows the next move.").arg(hint));
    Panel51->installEventFilter(this);
    Label2->installEventFilter(this);
    // What a screen reader says of the board.
    const QString restart = QKeySequence(RestartKeys).toString(QKeySequence::NativeText);
    Panel0->setAccessibleDescription(tr("%1 outlines the tile to play next and gives it the focus.").arg(hint)
        + QLatin1Char(' ') + tr("%1 deals the same deal again.").arg(restart));
}

namespace {
// A key acts only while its control takes clicks, as a click would.
bool TakesKeys(const QAbstractButton* control)
{
    return control->isEnabled() && control->isVisible();
}
}

void TForm1::ClickByKey(QAbstractButton* control)
{
    if (TakesKeys(control))
        control->click();
}

void TForm1::RestartByKey()
{
    if (TakesKeys(BitBtn51))
        RestartDeal();
}

void TForm1::CreateShortcuts()
{
    struct Shortcut {
        QKeySequence keys;
        QAbstractButton* control;
        // What the control's hover hint says, the keys in its place.
        const char* tip;
    };
    const Shortcut shortcuts[] = {
        { QKeySequence(NewGameKeys), BitBtn51, QT_TR_NOOP("New Game (%1)") },
        { QKeySequence(UndoKeys), BitBtn50, QT_TR_NOOP("Undo (%1)") },
        { QKeySequence(HelpKeys), BitBtn52, QT_TR_NOOP("Help page or board (%1)") },
        { QKeySequence(CloseKeys), CloseButton, QT_TR_NOOP("Close (%1)") },
    };
    for (const Shortcut& entry : shortcuts) {
        const QKeySequence& keys = entry.keys;
        QAbstractButton* control = entry.control;
        control->setToolTip(tr(entry.tip).arg(keys.toString(QKeySequence::NativeText)));
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, control, [control] { ClickByKey(control); });
        // Screen readers hear the shortcut with what the control does.
        control->setAccessibleDescription(control->accessibleDescription()
            + QStringLiteral(" (%1)").arg(keys.toString(QKeySequence::NativeText)));
    }

    // F5, KDE's key to play a game again: the same deal, while New Game takes clicks.
    const QKeySequence restart(RestartKeys);
    BitBtn51->setToolTip(tr("New Game (%1); the same deal again: %2")
                             .arg(QKeySequence(NewGameKeys).toString(QKeySequence::NativeText),
                                 restart.toString(QKeySequence::NativeText)));
    auto* shortcut = new QShortcut(restart, this);
    connect(shortcut, &QShortcut::activated, this, &TForm1::RestartByKey);
}
