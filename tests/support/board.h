#ifndef ZINDLETS_TESTS_SUPPORT_BOARD_H
#define ZINDLETS_TESTS_SUPPORT_BOARD_H

#include "game/unit1.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TForm1;

// Boards in tests are seven 7-character rows of colour codes, "X" for the black.

// The solved board, and one move from it: the X waits on 24, the last green on the centre.
extern const QStringList Solved;
extern const QStringList OneFromSolved;

// Paints squares and tiles onto the form's live board and puts the X tile where tiles has "X".
// A board that is not seven rows of seven known codes fails the test and paints nothing.
void putBoard(TForm1& form, const QStringList& squares, const QStringList& tiles);

// Moves the X tile to p by exchanging two tiles' colours and captions, without a move.
void placeX(TForm1& form, Unit1::Position p);

// The live board read back from the controls: square colours, tile colours.
QString squareCodes(const TForm1& form);
QString tileCodes(const TForm1& form);

// The colour code of a colour, '?' for none of the table.
char codeOf(const QColor& color);

// Positions whose tile buttons are disabled, in ascending order.
std::vector<Unit1::Position> lockedTiles(const TForm1& form);

// A new main window, shown and exposed.
std::unique_ptr<TForm1> shownWindow();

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
