// A piece of work split into runs over a few threads.
#pragma once

#include "ZvoAvailableCores.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// Calls run(from, to) for the runs [count × t / n, count × (t + 1) / n) of [0, count), t < n,
// on n threads at once (the calling one among them): n is at most max_threads, the cores this
// process may run on and count, at least 1. Returns when every run is done.
template <class Run> void ZvoRunOnThreads(size_t count, unsigned max_threads, Run&& run)
{
    const size_t threads =
        std::clamp<size_t>(std::min<size_t>(max_threads, ZvoAvailableCores()), 1, std::max<size_t>(count, 1));
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back([&run, count, threads, t] { run(count * t / threads, count * (t + 1) / threads); });
    run(0, count / threads);
    for (std::thread& helper : helpers)
        helper.join();
}
