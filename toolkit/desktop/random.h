#ifndef ZINDLETS_TOOLKIT_DESKTOP_RANDOM_H
#define ZINDLETS_TOOLKIT_DESKTOP_RANDOM_H

#include <functional>

namespace toolkit {

// The pseudo-random generator of reals 0 <= r < 1.
void randomize(); // seeds afresh from the clock
double random(); // the next draw

// Tests script the draws: while a source is set, random() takes its draws from it and
// randomize() leaves it alone. An empty source restores the generator.
using DrawSource = std::function<double()>;
void setDrawSource(DrawSource source);

} // namespace toolkit

#endif
