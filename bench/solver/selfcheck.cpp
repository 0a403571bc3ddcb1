#include "bench/solver/sets.h"

#include "bench/solver/checks.h"
#include "bench/solver/verdict.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace bench {

// The bench's own proofs on boards drawn by hand: each must hold where it should, and only there.
void selfCheck()
{
    const std::string squares(Unit1::BaseLayout);
    const Positions hell = Everywhere & ~game::bit(Unit1::Centre);
    auto fail = [](const char* what) {
        std::fprintf(stderr, "solver_bench: self-check: %s\n", what);
        std::exit(1);
    };
    auto proof = [](solver::Proof kind) {
        solver::Answer answer;
        answer.outcome = solver::Outcome::NoSolution;
        answer.proof = kind;
        return answer;
    };

    // The corner 1 and 2 is walled in by locks on 3, 9 and 10 but for 8; it keeps a yellow tile.
    const Positions walls = game::bit(3) | game::bit(9) | game::bit(10);
    const Board pocket { squares,
        "YRRRRRR"
        "RYYYYYY"
        "AAAAAAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        walls, walls };
    solver::Answer answer = proof(solver::Proof::Pocket);
    answer.cut = 8;
    answer.pocket = game::bit(1) | game::bit(2);
    if (!fault(pocket, answer).empty() || !deadHere(pocket) || stuckTiles(pocket) || anyColourMisfits(pocket))
        fail("a pocket that keeps a yellow tile");
    answer.pocket = game::bit(1);
    if (fault(pocket, answer).empty())
        fail("a pocket with a way out");
    answer.cut = 15;
    answer.pocket = game::bit(1) | game::bit(2);
    if (fault(pocket, answer).empty())
        fail("a pocket behind the wrong cut");
    // More locks put 15 behind 8 as well, but it does not touch the corner.
    Board pieces = pocket;
    pieces.locked |= game::bit(16) | game::bit(17) | game::bit(22) | game::bit(23);
    answer.cut = 8;
    answer.pocket |= game::bit(15);
    if (fault(pieces, answer) != "a pocket in pieces")
        fail("a pocket in pieces");
    answer.pocket = game::bit(1) | game::bit(2);
    // With the X inside, the tile on the cut is the pocket's: here a red one, so it fits.
    const Board inside { squares,
        "XRRRRRR"
        "RYYYYYY"
        "AAAAAAA"
        "GGGYGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        walls, walls };
    if (fault(inside, answer).empty() || deadHere(inside))
        fail("a pocket that fits, the X inside");
    Board yellowCut = inside;
    std::swap(yellowCut.tiles[7], yellowCut.tiles[24]);
    if (!fault(yellowCut, answer).empty())
        fail("a pocket that keeps the yellow tile on its cut");

    // Locks on 2 and 9 leave the yellow tile on 1 a dead end.
    Board deadEnd = pocket;
    deadEnd.locked = game::bit(2) | game::bit(9);
    solver::Answer stuck = proof(solver::Proof::StuckTile);
    stuck.stuck = 1;
    if (!fault(deadEnd, stuck).empty())
        fail("a yellow tile in a dead end");
    stuck.stuck = 8;
    if (fault(deadEnd, stuck).empty())
        fail("a red tile that can move");

    // At Hell, square 8 is reached only over 9 and 10, which lock a yellow tile that steps on them.
    const Board colour { squares,
        "RRRRRRR"
        "AAAYYYY"
        "AAYYYAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        game::bit(1) | game::bit(3) | game::bit(15) | game::bit(16), hell };
    answer = proof(solver::Proof::ColourCount);
    answer.colour = 'Y';
    if (!fault(colour, answer).empty() || stuckTiles(colour) || anyPocketMisfits(colour))
        fail("a yellow tile that cannot reach square 8");
    answer.colour = 'A';
    if (fault(colour, answer).empty())
        fail("aqua tiles that fit");
    answer.colour = 'X';
    if (fault(colour, answer).empty())
        fail("a colour count of the X");
    answer = proof(solver::Proof::EveryBoardTried);
    if (!fault(colour, answer).empty())
        fail("a dead board, every board tried");

    // At Hell, the corner 1 and 2 is walled in but for the yellow squares 8 and 9, on which red
    // tiles stand: its two yellow tiles must leave over them, locking on them, and the X with them.
    const Positions corner = game::bit(1) | game::bit(2) | game::bit(8) | game::bit(9) | game::bit(15)
        | game::bit(16) | game::bit(17) | game::bit(Unit1::Centre);
    const Board shutIn { squares,
        "YYRRRRR"
        "RRYYYYY"
        "AAAAAAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        Everywhere & ~corner, hell };
    answer = proof(solver::Proof::ShutIn);
    answer.pocket = game::bit(1) | game::bit(2);
    answer.colour = 'Y';
    if (!fault(shutIn, answer).empty() || !deadHere(shutIn) || stuckTiles(shutIn) || anyPocketMisfits(shutIn)
        || anyColourMisfits(shutIn))
        fail("two yellow tiles that would shut the X in");
    answer.colour = 'R';
    if (fault(shutIn, answer).empty())
        fail("red tiles that leave over the yellow squares");
    answer.colour = 'Y';
    answer.pocket = game::bit(1);
    if (fault(shutIn, answer).empty())
        fail("a corner with a way out over a red square");
    // With one yellow tile there, the X leaves over the other yellow square.
    Board oneYellow = shutIn;
    oneYellow.tiles[1] = 'A';
    oneYellow.tiles[14] = 'Y';
    answer.pocket = game::bit(1) | game::bit(2);
    if (fault(oneYellow, answer).empty() || anyShutIn(oneYellow))
        fail("a corner that one yellow tile leaves");
    // Where square 8 is not tested, a yellow tile leaves over it without locking.
    Board untested = shutIn;
    untested.tested &= ~game::bit(8);
    if (fault(untested, answer).empty() || anyShutIn(untested))
        fail("a corner with a way out that is not tested");
    answer.pocket |= game::bit(15) | game::bit(16) | game::bit(17) | game::bit(Unit1::Centre);
    if (fault(shutIn, answer).empty())
        fail("an X shut in with the centre");

    // At Hell, 8 and the corner 1 and 2 are walled in but for 3 and 15; the aqua on 8 and the
    // yellow on 15 have swapped, and no way puts the yellow on 8 and the X back out.
    Positions cornerLocks = 0;
    for (Position p : { 4, 5, 6, 7, 9, 10, 12, 13, 14, 16, 18, 19, 20, 21, 26, 27, 28 })
        cornerLocks |= game::bit(p);
    const Board region { squares,
        "RRRRRRR"
        "AYYYYYY"
        "YAAAAAA"
        "GGGXGGG"
        "BBBBBBB"
        "PPPPPPP"
        "FFFFFFF",
        cornerLocks, hell };
    answer = proof(solver::Proof::RegionTried);
    answer.pocket = game::bit(1) | game::bit(2) | game::bit(8);
    if (!fault(region, answer).empty() || deadHere(region))
        fail("a corner that no way finishes");
    answer.pocket = game::bit(1) | game::bit(2);
    if (fault(region, answer).empty())
        fail("a corner whose tiles are home");
    answer.pocket = game::bit(8) | game::bit(Unit1::Centre);
    if (fault(region, answer).empty())
        fail("a region tried with the centre");
    Board swappedBack = region;
    std::swap(swappedBack.tiles[7], swappedBack.tiles[14]);
    answer.pocket = game::bit(1) | game::bit(2) | game::bit(8);
    if (fault(swappedBack, answer).empty())
        fail("a corner already finished");
    // With the aqua on 1 and a red on 8 instead, a way finishes the corner: the aqua can leave
    // it for 3, and the yellow come to 8 from 15.
    Board cycle = region;
    cycle.tiles[0] = 'A';
    cycle.tiles[7] = 'R';
    if (fault(cycle, answer) != "a region tried that can be finished")
        fail("a corner that a way finishes");

    // One move from solved: no proof may hold.
    answer = proof(solver::Proof::EveryBoardTried);
    Board near { squares, std::string(Unit1::BaseLayout), 0, hell };
    std::swap(near.tiles[23], near.tiles[24]);
    if (deadHere(near) || fault(near, answer).empty())
        fail("a board one move from solved");
    answer = proof(solver::Proof::StuckTile);
    answer.stuck = 24;
    if (fault(near, answer).empty())
        fail("a stuck tile next to the X");
}

} // namespace bench
