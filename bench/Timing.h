/*
 * Calls a piece of work repeatedly against the steady clock, which never jumps backwards, and
 * reduces the samples to one median.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// The median time of runs of work, in microseconds.
inline double medianMicroseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    // An even count gives the upper middle sample: 4 runs return times[2]. At least one run is
    // needed.
    return times[times.size() / 2];
}
