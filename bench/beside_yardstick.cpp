#include "bench/beside_yardstick.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

void Measure(benchmark::State& state, const BesideYardstick& work) {
    std::vector<double> ours;
    std::vector<double> yardstick;
    for (auto _ : state) {
        work.prepareYardstick();
        yardstick.push_back(SecondsOf(work.yardstick));
        work.prepareOurs();
        const double seconds = SecondsOf(work.ours);
        ours.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double base = Median(yardstick);
    state.counters["yardstick_ms"] = base * 1000;
    state.counters["ratio"] = base > 0 ? Median(ours) / base : 0;
}

void Timed(benchmark::internal::Benchmark* b) { b->UseManualTime()->Unit(benchmark::kMillisecond); }
