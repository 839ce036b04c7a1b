#pragma once
// Every benchmark of the suite runs its work beside a yardstick doing the same
// work the plainest way (raw sqlite3 calls, an empty window): one run of each
// per iteration, alternating, so both see the same machine. The benchmark's
// time is its own work's; the counters are
//   yardstick_ms  the median time of the yardstick,
//   ratio         the median of ours over the median of the yardstick
//                 (the figure the targets are written in).
#include <benchmark/benchmark.h>

#include <functional>

struct BesideYardstick {
    std::function<void()> ours;
    std::function<void()> yardstick;
    // Runs untimed before each of the two (a fresh copy, a reopened file).
    std::function<void()> prepareOurs = [] {};
    std::function<void()> prepareYardstick = [] {};
};

// Registered benchmarks using this must call UseManualTime().
void Measure(benchmark::State& state, const BesideYardstick& work);

// The arguments the suite's benchmarks share: milliseconds, manual time.
void Timed(benchmark::internal::Benchmark* b);
