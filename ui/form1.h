#ifndef ZINDLETS_UI_FORM1_H
#define ZINDLETS_UI_FORM1_H

#include "game/board.h"
#include "game/positions.h"
#include "game/solver/solver.h"

#include <QCursor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {
class BevelFrame;
class BevelPanel;
class CaptionButton;
class CloseButton;
class Label;
class PictureBox;
class RadioGroup;
class Timer;
struct RtfError;
}
class DealCheck;
class Hint;
namespace game {
class Game;
}
class QAbstractButton;
class Results;
class QPlainTextEdit;
class QTextEdit;

// Lists the 49 tile positions, for the handlers that exist once per tile, seven to a row.
// clang-format off
#define ZINDLETS_TILES(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) \
    X(8) X(9) X(10) X(11) X(12) X(13) X(14) \
    X(15) X(16) X(17) X(18) X(19) X(20) X(21) \
    X(22) X(23) X(24) X(25) X(26) X(27) X(28) \
    X(29) X(30) X(31) X(32) X(33) X(34) X(35) \
    X(36) X(37) X(38) X(39) X(40) X(41) X(42) \
    X(43) X(44) X(45) X(46) X(47) X(48) X(49)
// clang-format on

// The main window: the board, the help panel over it and the side panel of controls.
// Its controls are named as in the window's design. It shows a game::Game, which holds the
// game's state and rules: its handlers call the game, and its boxes, counter and board answer
// the game's signals.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    using Position = Unit1::Position;
    using TileButton = toolkit::CaptionButton;

    // Builds the window from its design and runs its creation sequence.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The square and the tile at a position, 1 ... 49.
    // (cppcheck, reading without the standard headers, takes the arrays' elements for integers.)
    // cppcheck-suppress CastIntegerToAddressAtReturn
    toolkit::BevelPanel* Panel(Position p) const { return m_squares[p - 1]; }
    // cppcheck-suppress CastIntegerToAddressAtReturn
    TileButton* BitBtn(Position p) const { return m_tiles[p - 1]; }

    // Side panel. The controls keep the design's names, which are their object names too: the
    // tests and screen readers find them by these.
    toolkit::BevelPanel* Panel50 = nullptr; // the side panel itself
    TileButton* BitBtn52 = nullptr; // PLAY/HELP
    toolkit::RadioGroup* RadioGroup1 = nullptr; // the difficulty, Easy ... Hell
    TileButton* BitBtn51 = nullptr; // New Game
    TileButton* BitBtn50 = nullptr; // Undo
    toolkit::Label* Label2 = nullptr; // "Moves"
    toolkit::Label* Label1 = nullptr; // the move counter
    toolkit::Label* Label5 = nullptr; // " Visit us at:"
    toolkit::Label* Label4 = nullptr; // the web link
    toolkit::CloseButton* CloseButton = nullptr;

    // Board and help panel
    toolkit::BevelPanel* Panel0 = nullptr; // the board's frame
    toolkit::BevelPanel* Panel51 = nullptr; // the help panel over the board
    toolkit::BevelFrame* Bevel1 = nullptr; // the help panel's header frame
    toolkit::PictureBox* Image1 = nullptr; // the header's rings, left
    toolkit::Label* Label3 = nullptr; // the header's "Zindlets"
    toolkit::PictureBox* Image2 = nullptr; // the header's rings, right
    QTextEdit* RichEdit1 = nullptr; // the help viewer
    QPlainTextEdit* Memo1 = nullptr; // the help's RTF source, never shown

    toolkit::Timer* Timer1 = nullptr; // the celebration flash

    // The X tile's button, as ShowBoard last painted the board.
    TileButton* BitBtnX = nullptr;

    // Event handlers
    void FormCreate(QObject* Sender);
    void BitBtn52Click(QObject* Sender);
    void Label4Click(QObject* Sender);
    void BitBtn51Click(QObject* Sender);
    void RadioGroup1Click(QObject* Sender);
    void BitBtn50Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

#define ZINDLETS_DECLARE_TILE_CLICK(n) void BitBtn##n##Click(QObject* Sender);
    ZINDLETS_TILES(ZINDLETS_DECLARE_TILE_CLICK)
#undef ZINDLETS_DECLARE_TILE_CLICK

    // Deals the same deal again, as New Game left it: its squares, tiles and tested positions, the
    // counter at 0, Undo greyed, and its locks. Draws nothing.
    void RestartDeal();
    // Paints every square, tile and lock from the game's board.
    void ShowBoard();

    // The level's steps on the board in play, run alone and painted at once: for setting up a
    // board without a deal.
    void ClearDisabledTiles();
    void TestDisTile(Position position);
    void DisableTiles();

    // The game shown: its board, its deal, its count and its undo.
    const game::Game& CurrentGame() const
    {
        return *m_game;
    }
    // The celebration flash: steps painted in the current cycle, and cycles completed.
    int FlashStep() const
    {
        return m_flashStep;
    }
    int FlashCycle() const
    {
        return m_flashCycle;
    }

    // Gives each tile the name and description a screen reader speaks.
    void DescribeTiles();
    // After a move, an undo or a deal, once the game has made it: the board painted, the tiles
    // say anew what they are, and a hint asked of the board before is left behind.
    void BoardChanged();
    // The level's best results, on the move counter's hover hint and for screen readers.
    void ShowResults();

    // Symbols: a mark of each colour on its squares and tiles, for players who cannot tell the
    // colours apart. Off as built; Ctrl+M turns them on and off.
    void ShowSymbols(bool shown);
    bool SymbolsShown() const;

    // Deals that can be won: with the choice on, a deal at a level that locks is shown only once
    // the solver has solved it, and the plan found is the hint's. Off as built.
    void DealWinnableOnly(bool on);
    bool WinnableOnly() const;
    // Whether the next deal is being looked for; the board takes no move meanwhile.
    bool DealPending() const;

    // Hints: Ctrl+H outlines the tile to click next for a while and gives it the focus, once a
    // search off the window's thread has found a whole solution; the window shows the busy pointer
    // meanwhile. With no solution from the board, or none found, a box says so. Nothing else changes.
    void ShowHint();
    // The board in play, its locks and where the level locks next: the game's.
    game::Board CurrentBoard() const;
    // Paints squares and tiles, each 49 colour codes, in place of the board in play and puts the
    // X where the tiles have it; the locks stay. For setting up a board without a deal.
    void PutBoard(const std::string& squares, const std::string& tiles);
    // Puts a tested order in place of the deal's, the level's tested positions with it.
    void PutOrder(const Unit1::ByPosition<std::uint8_t>& order);
    // Whether a hint is still being worked out.
    bool HintPending() const;
    // The busy pointer over the whole window, the side panel and the link included, while the
    // game works something out for the player; the boxes are windows of their own and keep theirs.
    void ShowBusy(bool busy);

    // The tiles' focus ring shows while the player plays by the keyboard (Tab, the arrows, Space)
    // and where a hint gave the focus; it goes at a click, a new board and an undo, until the next
    // such key, so that no ring is left on a square to read as a hint.
    void HideFocusRing();

signals:
    // The player turned the symbols on or off.
    void SymbolsToggled(bool shown);
    // The player turned the choice of deals that can be won on or off.
    void WinnableToggled(bool on);
    // A deal checked and shown, with the plan that solves it.
    void WinnableDealt(const game::Board& board, const std::vector<Unit1::Position>& plan);

protected:
    // Arrow keys and the numeric keypad move the X tile to its neighbour in that direction, from
    // the window and from its push buttons; controls that use the arrows themselves keep them.
    // The help page over the board shows no hover hint of the board's; the move counter's, the
    // level's best results, shows on "Moves" as on its number.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A click anywhere on the window takes the focus ring away.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Symbols on and off, the hint, and the same deal again.
    static constexpr QKeyCombination SymbolsKeys = Qt::CTRL | Qt::Key_M;
    static constexpr QKeyCombination HintKeys = Qt::CTRL | Qt::Key_H;
    static constexpr QKeyCombination RestartKeys = QKeyCombination(Qt::Key_F5);
    // The desktop's keys of New Game, Undo, the help page and Close.
    static constexpr QKeyCombination NewGameKeys = Qt::CTRL | Qt::Key_N;
    static constexpr QKeyCombination UndoKeys = Qt::CTRL | Qt::Key_Z;
    static constexpr QKeyCombination HelpKeys = QKeyCombination(Qt::Key_F1);
    static constexpr QKeyCombination CloseKeys = Qt::CTRL | Qt::Key_Q;

    void CreateControls();
    void CreateSidePanel();
    void CreateBoard();
    void CreateHelpPanel();
    // Fills the help viewer from the RTF source lines that Memo1 holds, then adds the game's own
    // page after it.
    void FillHelpViewer();
    // The page on the keys, hints, results and lost deals, in the player's language, added after
    // the help document with the keys' names as the desktop shows them. False if it cannot be read.
    bool AppendGamesOwnHelp(toolkit::RtfError* error);
    void ConnectHandlers();
    // Ctrl+N, Ctrl+Z, F1 and Ctrl+Q, as the desktops have them.
    void CreateShortcuts();
    void CreateSymbolsShortcut();
    void CreateHintShortcut();
    void CreateDealCheck();
    // The game, its draws from the toolkit's generator, and the answers to its signals.
    void CreateGame();
    // A move refused; the box tells the rule.
    void ShowRefusal(bool withBox);
    // A solved board: the flash starts and the level's congratulation holds the move until closed.
    void Congratulate(int level);
    // Whether deals are to be checked before they are shown, at the level as selected.
    bool ChecksDeals() const;
    // The checker's answer for the draw: shown, or drawn again.
    void DealChecked(const game::Board& board, const solver::Answer& answer);
    // F5, as its key does it: only while New Game takes clicks.
    void RestartByKey();
    // Clicks the control as its key does: only while it takes clicks.
    static void ClickByKey(QAbstractButton* control);
    // The box for a board proven lost, with the buttons for what can be done from it.
    void ShowLostBox();
    // The board's hover hint and description: the arrows, the symbols' keys and the hint's.
    void TellTheBoardsKeys();
    // Outlines the tile on p alone, or none for 0.
    void OutlineHint(Position p);
    // A box from the hint, placed as the move rule's; message is the text to translate.
    void ShowHintBox(const char* message);
    // Shows the box once no other box is open and the board is still the one it is for.
    bool WaitForOpenBox(const std::function<void()>& show);
    // Accessible names for the controls whose captions do not say what they are.
    void NameControls();

    // The one body of the 49 tile click handlers.
    void TileClick(Position n);
    // Moves the X by a direction key; false when the key is no such key or the board is not in view.
    bool MoveByKey(const QKeyEvent* event);
    // Shows the move count in the move counter.
    void ShowMoveCount();
    // The ring again on the focused tile, at a key of play.
    void ShowFocusRing();

    bool m_symbolsShown = false;
    bool m_busy = false;
    // The controls with a pointer of their own, and that pointer, while the busy one covers them.
    QList<QPair<QPointer<QWidget>, QCursor>> m_ownCursors;
    bool m_winnableOnly = false;
    DealCheck* m_dealCheck = nullptr; // the check of the next deal, with the choice on
    game::Game* m_game = nullptr; // the game shown
    Hint* m_hint = nullptr; // Ctrl+H's search, its plan and its outline
    // The best results kept between games.
    std::unique_ptr<Results> m_results;
    int m_flashStep = 0; // FlashStep
    int m_flashCycle = 0; // FlashCycle
    std::array<toolkit::BevelPanel*, Unit1::Squares> m_squares {};
    std::array<TileButton*, Unit1::Squares> m_tiles {};
};

#endif
