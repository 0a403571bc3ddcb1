/*
 * Draws reals from one shared 64-bit Mersenne Twister, or from a replacement function for as long
 * as one is set.
 */
#include "toolkit/desktop/random.h"

#include <chrono>
#include <random>

namespace toolkit {

namespace {
    std::mt19937_64& engine()
    {
        // Default-seeded, so until randomize() is called each run of the program draws the same
        // sequence.
        static std::mt19937_64 e;
        return e;
    }

    DrawSource& source()
    {
        static DrawSource s;
        return s;
    }
}

void randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine().seed(static_cast<std::uint64_t>(now));
}

double random()
{
    if (source())
        return source()();
    // 53 random bits scaled into [0, 1): never 1.0, unlike some generate_canonical versions.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void setDrawSource(DrawSource s)
{
    source() = std::move(s);
}

} // namespace toolkit
