#ifndef ZINDLETS_GAME_GAME_H
#define ZINDLETS_GAME_GAME_H

#include "game/board.h"
#include "game/positions.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// The state of one game and its rules, apart from any window: the board in play, the deal as
// dealt (for a restart), the order of tested positions, the one-level undo, the move count, and
// whether the deal was won and whether a hint was shown on it. A window shows it and answers its
// signals; the design's steps keep their names as its methods.
//
// The signals come in the order a move makes its changes: the count, the undo, a solved board's
// congratulation (which may hold the move there), then the board once the move is done, then
// the win's counting.
class Game : public QObject {
    Q_OBJECT
public:
    using Position = Unit1::Position;

    // Where a deal takes its random numbers, 0 <= r < 1: seed is called once at every deal,
    // before its draws. Without them the game uses a generator of its own.
    struct Draws {
        std::function<void()> seed;
        std::function<double()> next;
    };

    explicit Game(Draws draws = {}, QObject* parent = nullptr);

    // The board in play, with its locks and the positions the level tests.
    const Board& board() const { return m_board; }
    // The deal as it was dealt, its locks included: what a restart brings back.
    const Board& dealt() const { return m_dealt; }
    // The layouts the next deal shuffles on from, character p - 1 for position p.
    const std::string& squareLayout() const { return m_squareLayout; }
    const std::string& tileLayout() const { return m_tileLayout; }
    // The positions in shuffled order; a level tests its first entries. Entry 49 always holds 49.
    const Unit1::ByPosition<std::uint8_t>& order() const { return m_order; }
    // The level dealt, as the difficulty group numbers it.
    int level() const { return m_level; }
    int moves() const { return m_moves; }
    bool undoable() const { return m_undoState; }
    // The board before the last move, while it can be undone.
    const std::optional<Board>& undoRecord() const { return m_backup; }
    // The position clicked last, a refused click's too.
    Position lastClick() const { return m_tileNo; }
    bool hinted() const { return m_hinted; }
    // Whether the deal is won, in this play or one before.
    bool winCounted() const { return m_winCounted; }

    // A new deal at the level: the layouts shuffled on, the tested order drawn anew, the count at
    // 0, no undo, and the level's locks.
    void deal(int level);
    // Draws the next deal without dealing it: the board in play stays, but takes no undo. The
    // board as it will be dealt, locks included.
    Board draw(int level);
    // Deals the deal drawn last.
    void dealDrawn();
    // The same deal again, as it was dealt: nothing is drawn. A deal won stays won and a deal
    // hinted stays hinted, so that it counts once.
    void restart();
    // A click on a tile: a move when the tile touches the X and is free. False when refused.
    bool click(Position position);
    // Takes back the last move, once; nothing without one.
    void undo();
    // A hint was shown on this deal.
    void markHinted();
    // Puts squares and tiles, each 49 colour codes, in place of the board in play; the locks and
    // the tested positions stay. For setting up a board without a deal; says nothing.
    void putBoard(const std::string& squares, const std::string& tiles);
    // Puts a tested order in place of the deal's, and the level's tested positions with it; the
    // locks stay. Likewise for a board set up without a deal.
    void putOrder(const Unit1::ByPosition<std::uint8_t>& order);

    // The design's steps, in the order a move runs them.
    bool TestMove();
    void BackUpMove();
    void ChangeTiles();
    void CheckWin();
    // The level's locks: the level dealt picks Levels or DisableTiles.
    void ApplyLevel();
    void Levels(std::uint8_t level);
    void TestDisTile(Position position);
    void DisableTiles();
    void ClearDisabledTiles();
    // Ten passes of exchanges over each layout's 48 coloured codes, squares then tiles.
    void RandBoardTiles();

signals:
    // The board changed: once at the end of every move, undo, deal and restart.
    void boardChanged();
    // A click was no move; withBox when the player is told the rule.
    void refused(Position click, bool withBox);
    // The board is solved, before the move's locks; every time, a play's first or not.
    void solved(int level);
    // The deal's first win, counted once its move is done.
    void won(int level, int moves, bool hinted);
    // A later play of a won deal solved without a hint: it may better the fewest moves.
    void solvedAgain(int level, int moves);
    void countChanged(int moves);
    void undoChanged(bool undoable);
    // A play begins, a deal's or a restart's, before its board is put in place.
    void playStarted();

private:
    // A random index 1 ... 48: truncated, so that it never reaches 49.
    int randomIndex();
    void shuffleLayout(std::string& layout);
    void dropUndo();
    // Shuffles the next deal's layouts and order, for the level.
    void drawDeal(int level);
    // The deal drawn, in play: its level and its locks.
    void putDrawn();
    // What a new play clears: the count, the locks, the undo and this play's win.
    void clearForPlay();
    // After a move or an undo: the board is told, and a play's first win counted.
    void moveDone();

    Draws m_draws;
    Board m_board;
    Board m_dealt;
    Board m_drawn; // the deal drawn last, not yet dealt
    std::string m_squareLayout;
    std::string m_tileLayout;
    Unit1::ByPosition<std::uint8_t> m_order; // DisOrder
    int m_level = 0;
    int m_drawnLevel = 0;
    int m_moves = 0; // MoveCount
    Position m_tileNo = 0; // TileNo
    std::optional<Board> m_backup; // the undo record
    bool m_undoState = false; // UndoState: the last move can be undone
    bool m_hinted = false; // a hint was shown since the deal was dealt
    bool m_winCounted = false; // the deal is won, in this play or one before
    bool m_playWon = false; // this play's first congratulation has come
    bool m_winToCount = false; // and is counted once its move is done
};

} // namespace game

#endif
