/*
 * Runs numbered jobs on one thread for each CPU in the caller's affinity mask, which is read once
 * and kept.
 */
#include "bench/solver/cores.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>

namespace bench {

namespace {

    std::vector<int> givenCores()
    {
        std::vector<int> list;
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &set))
                    list.push_back(cpu);
        // A mask that cannot be read leaves -1, an unpinned worker, so cores() is at least 1 and
        // the jobs still run.
        if (list.empty())
            list.push_back(-1);
        return list;
    }

    const std::vector<int>& coreList()
    {
        static const std::vector<int> list = givenCores();
        return list;
    }

} // namespace

int cores()
{
    return int(coreList().size());
}

void runOnCores(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next { 0 };
    std::vector<std::thread> threads;
    for (int cpu : coreList())
        threads.emplace_back([cpu, count, &next, &work] {
            if (cpu >= 0) {
                // Each search alone on its core, as the hint's worker would be on one.
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            }
            // The atomic counter hands each index to one thread; with count 2 and three threads,
            // the last draws 2 and stops.
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        });
    // The threads refer to next, a local, so they must end first.
    for (std::thread& t : threads)
        t.join();
}

} // namespace bench
