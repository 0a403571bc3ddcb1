#ifndef ZINDLETS_BENCH_SOLVER_CORES_H
#define ZINDLETS_BENCH_SOLVER_CORES_H

#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

// How many cores the bench was given (taskset's list): it runs one search on each at a time.
int cores();

// Calls work for 0 ... count - 1 on a thread for each core, pinned to it, one call at a time a
// core.
void runOnCores(std::size_t count, const std::function<void(std::size_t)>& work);

// As runOnCores; the results come back in order, whatever the order they were found in.
template <class Result>
std::vector<Result> onCores(std::size_t count, const std::function<Result(std::size_t)>& work)
{
    std::vector<Result> results(count);
    runOnCores(count, [&results, &work](std::size_t i) { results[i] = work(i); });
    return results;
}

} // namespace bench

#endif
