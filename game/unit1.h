#ifndef ZINDLETS_GAME_UNIT1_H
#define ZINDLETS_GAME_UNIT1_H

// The names the window's design gives its unit: the board's positions and geometry. The game's
// state is game::Game's.
#include "game/positions.h"

#endif
