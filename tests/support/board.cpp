/*
 * Helpers for tests that put a chosen position on a TForm1 and compare what it shows with the
 * board it keeps. Boards are written as seven rows and joined, so that position p, counted from 1,
 * is character p - 1 of the joined text. Positions go in through PutBoard, while the readers look
 * at the panels and buttons themselves, so that boardFault can tell when screen and board
 * disagree. The draw classes replace the toolkit's draw source for as long as they live, which
 * makes the draws repeatable.
 */
#include "board.h"

#include "game/levels.h"
#include "toolkit/desktop/random.h"
#include "toolkit/widgets/bevelpanel.h"
#include "toolkit/widgets/captionbutton.h"
#include "ui/colours.h"
#include "ui/form1.h"

#include <QTest>

#include <algorithm>

using Unit1::Position;

const QStringList Solved { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGGXGGG", "BBBBBBB", "PPPPPPP", "FFFFFFF" };
// The X stands at 24 and a G on the centre, 25; swapping these two gives Solved.
const QStringList OneFromSolved { "RRRRRRR", "YYYYYYY", "AAAAAAA", "GGXGGGG", "BBBBBBB", "PPPPPPP",
    "FFFFFFF" };

// Differs from Solved in three places: Y at 1, the X at 9 and R at 25.
const QStringList CornerDeadEnd { "YRRRRRR", "YXYYYYY", "AAAAAAA", "GGGRGGG", "BBBBBBB", "PPPPPPP",
    "FFFFFFF" };
// Each position adjoins the one before, 7 apart up or down or 1 sideways, from just below the
// centre, 25, to the corner, 49.
const std::vector<Position> BottomWalk { 32, 39, 46, 47, 40, 33, 26, 27, 34, 41, 48, 49 };

namespace {

bool wellFormed(const QStringList& rows)
{
    if (rows.size() != Unit1::BoardSide)
        return false;
    for (const QString& row : rows)
        if (row.size() != Unit1::BoardSide || !std::all_of(row.begin(), row.end(), [](QChar c) {
                return Unit1::CodeOf(Unit1::CodeColor(c.toLatin1())) != '?';
            }))
            return false;
    return true;
}

} // namespace

void putBoard(TForm1& form, const QStringList& squares, const QStringList& tiles)
{
    if (!wellFormed(squares) || !wellFormed(tiles) || tiles.join(QString()).count(QLatin1Char('X')) != 1) {
        QTest::qFail("putBoard: a board is seven rows of seven colour codes, the tiles with one X", __FILE__,
            __LINE__);
        // qFail records the failure but need not leave the test function, so the return keeps a
        // bad board from the form.
        return;
    }
    form.PutBoard(squares.join(QString()).toStdString(), tiles.join(QString()).toStdString());
}

// Swaps the X with the tile at p, from 1 to 49, however far apart they are: with p 24, Solved
// becomes OneFromSolved. Nothing changes when x() is 0 or the X is already there.
void placeX(TForm1& form, Position p)
{
    const game::Board board = form.CurrentBoard();
    std::string tiles = board.tiles;
    const Position x = board.x();
    if (x == 0 || x == p)
        return;
    std::swap(tiles[x - 1u], tiles[p - 1u]);
    form.PutBoard(board.squares, tiles);
}

QString squareCodes(const TForm1& form)
{
    QString codes;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        codes += QLatin1Char(Unit1::CodeOf(form.Panel(p)->color()));
    return codes;
}

QString tileCodes(const TForm1& form)
{
    QString codes;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        codes += QLatin1Char(Unit1::CodeOf(form.BitBtn(p)->captionColor()));
    return codes;
}

QString boardFault(const TForm1& form)
{
    const game::Board board = form.CurrentBoard();
    // Checked first, because the loop below indexes both strings up to 48.
    if (board.squares.size() != std::size_t(Unit1::Squares)
        || board.tiles.size() != std::size_t(Unit1::Squares))
        return QStringLiteral("the board kept is not 49 squares and tiles");
    for (Position p = 1; p <= Unit1::Squares; ++p) {
        const char square = Unit1::CodeOf(form.Panel(p)->color());
        const toolkit::CaptionButton* button = form.BitBtn(p);
        const char tile = button->text() == QLatin1String("X") ? 'X' : Unit1::CodeOf(button->captionColor());
        if (square != board.squares[p - 1u])
            return QStringLiteral("square %1 shows %2, the board has %3")
                .arg(p)
                .arg(square)
                .arg(board.squares[p - 1u]);
        if (tile != board.tiles[p - 1u])
            return QStringLiteral("tile %1 shows %2, the board has %3")
                .arg(p)
                .arg(tile)
                .arg(board.tiles[p - 1u]);
        // Both sides are made bool, so a locked tile left enabled and a free one disabled are each
        // reported.
        if (!button->isEnabled() != ((board.locked & game::bit(p)) != 0))
            return QStringLiteral("tile %1 is %2 on screen, not on the board")
                .arg(p)
                .arg(button->isEnabled() ? QStringLiteral("free") : QStringLiteral("locked"));
    }
    if (board.x() == 0 || form.BitBtnX != form.BitBtn(board.x()))
        return QStringLiteral("the X is on %1 on the board, not so on screen").arg(board.x());
    return {};
}

// Positions come out in ascending order: an L in row 2, column 3 is index 9 of the joined text and
// gives 10.
std::vector<Position> locksOf(const QStringList& rows)
{
    std::vector<Position> locks;
    const QString all = rows.join(QString());
    for (int i = 0; i < all.size(); ++i)
        if (all[i] == QLatin1Char('L'))
            locks.push_back(Position(i + 1));
    return locks;
}

std::vector<Position> lockedTiles(const TForm1& form)
{
    std::vector<Position> locked;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        if (!form.BitBtn(p)->isEnabled())
            locked.push_back(p);
    return locked;
}

// Gives 0 when no tile is outlined.
Position outlinedTile(const TForm1& form)
{
    Position found = 0;
    for (Position p = 1; p <= Unit1::Squares; ++p)
        if (form.BitBtn(p)->isOutlined()) {
            if (found)
                QTest::qFail("two tiles outlined", __FILE__, __LINE__);
            found = p;
        }
    return found;
}

std::unique_ptr<TForm1> shownWindow()
{
    auto form = std::make_unique<TForm1>();
    if (!showAndWait(*form))
        qWarning("the window was not exposed");
    return form;
}

bool showAndWait(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// The new draw source is set before the window is made, so that draws during its construction come
// from it. The caller must keep the returned object for as long as those draws are wanted.
std::unique_ptr<UnshuffledDraws> replaceWithSolvedWindow(std::unique_ptr<TForm1>& form)
{
    form.reset();
    auto draws = std::make_unique<UnshuffledDraws>();
    form = shownWindow();
    return draws;
}

QString lockFault(const TForm1& form, const std::vector<Position>& locked, int level)
{
    if (locked.size() > Unit1::DifficultyLevels[static_cast<std::size_t>(level)].mostLocked)
        return QStringLiteral("%1 tiles locked at level %2").arg(locked.size()).arg(level);
    for (Position p : locked) {
        if (p == form.CurrentBoard().x() || p == Unit1::Centre)
            return QStringLiteral("the X or the centre, at %1, is locked").arg(p);
        if (form.BitBtn(p)->captionColor() != form.Panel(p)->color())
            return QStringLiteral("the tile at %1 is locked off its colour").arg(p);
    }
    return {};
}

// Hands out the listed draws in order, then the fallback's, or 0.0 without one. The source
// captures this, so the object must stay where it is while the source is set.
ScriptedDraws::ScriptedDraws(std::vector<double> draws, std::function<double()> fallback)
    : m_draws(std::move(draws))
    , m_fallback(std::move(fallback))
{
    toolkit::setDrawSource([this] {
        const auto i = static_cast<std::size_t>(m_taken++);
        if (i < m_draws.size())
            return m_draws[i];
        return m_fallback ? m_fallback() : 0.0;
    });
}

// Leaves an empty source, not the one that was set before, so these objects should not be nested.
ScriptedDraws::~ScriptedDraws()
{
    toolkit::setDrawSource({});
}

// Gives the midpoints of 48 equal parts of 0 to 1, from 0.5/48 to 47.5/48, and then starts over.
// Multiplied by 48 and cut to a whole number they are 0, 1, up to 47, and the half keeps rounding
// from reaching a neighbour.
UnshuffledDraws::UnshuffledDraws()
    : ScriptedDraws({}, [k = 0]() mutable { return ((k++ % 48) + 0.5) / 48.0; })
{
}
