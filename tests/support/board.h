#ifndef ZINDLETS_TESTS_SUPPORT_BOARD_H
#define ZINDLETS_TESTS_SUPPORT_BOARD_H

#include "game/unit1.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TForm1;
class UnshuffledDraws;

// Boards in tests are seven 7-character rows of colour codes, "X" for the black.

// The solved board, and one move from it: the X waits on 24, the last green on the centre.
extern const QStringList Solved;
extern const QStringList OneFromSolved;

// At Hell, with the solved squares: a yellow off its colour in the top-left corner, walled in by
// the locks on 2 and 8, and the X on 9 beside it; the corner's red stands on the centre. The board
// has no solution, and its one move, to 1, walls the X in as well.
extern const QStringList CornerDeadEnd;

// Twelve clicks that take the X from the centre of the solved deal round the bottom rows, where
// Level 1 of that deal tests nothing: the board they leave is won by playing them back.
extern const std::vector<Unit1::Position> BottomWalk;

// Puts squares and tiles in place of the form's board through the window (TForm1::PutBoard), the
// X tile where tiles has "X". A board that is not seven rows of seven known codes fails the test
// and paints nothing.
void putBoard(TForm1& form, const QStringList& squares, const QStringList& tiles);

// Moves the X tile to p by exchanging two tiles' colours and captions, without a move.
void placeX(TForm1& form, Unit1::Position p);

// The board read back from the controls: square colours, tile colours.
QString squareCodes(const TForm1& form);
QString tileCodes(const TForm1& form);

// Where the squares, tiles, X and locks on screen differ from the board the window keeps, or
// nothing: they must never drift apart.
QString boardFault(const TForm1& form);

// The positions a lock board marks "L" (a locked tile; "." is a free one), in ascending order.
std::vector<Unit1::Position> locksOf(const QStringList& rows);

// Positions whose tile buttons are disabled, in ascending order.
std::vector<Unit1::Position> lockedTiles(const TForm1& form);

// The tile a hint outlines, 0 for none; more than one fails the test.
Unit1::Position outlinedTile(const TForm1& form);

// A new main window, shown and exposed.
std::unique_ptr<TForm1> shownWindow();
// Shows a window and waits until it is exposed; false if it never is.
[[nodiscard]] bool showAndWait(QWidget& window);
// Ends the window, if any, then shows a new one dealt in the solved layout; so is every deal
// while the draws it returns live (see UnshuffledDraws).
[[nodiscard]] std::unique_ptr<UnshuffledDraws> replaceWithSolvedWindow(std::unique_ptr<TForm1>& form);

// What is wrong with the locks at a level, or nothing: each locked tile must stand on its own
// colour, never be the X nor stand on the centre, and there may be no more of them than the level's most.
QString lockFault(const TForm1& form, const std::vector<Unit1::Position>& locked, int level);

// Scripts the draws of the random generator while it lives: the given values in turn,
// then, when they run out, the fallback.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<double> draws, std::function<double()> fallback = {});
    ~ScriptedDraws();
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    int taken() const { return m_taken; }

private:
    std::vector<double> m_draws;
    std::function<double()> m_fallback;
    int m_taken = 0;
};

// Draws that leave every shuffle as it was: each exchange is of an index with itself. The first
// deal of a window made while these live is the solved board.
class UnshuffledDraws : public ScriptedDraws {
public:
    UnshuffledDraws();
};

#endif
