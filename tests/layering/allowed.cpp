// What a file of the game's library may include: its own headers, the toolkit's that it links, QtCore.
#include "game/board.h"
#include "game/colours.h"
#include "game/dealcheck.h"
#include "game/hint.h"
#include "game/levels.h"
#include "game/positions.h"
#include "game/results.h"
#include "game/solver/solver.h"
#include "toolkit/desktop/random.h"
#include "toolkit/desktop/settings.h"

#include <QObject>
#include <QTimer>
