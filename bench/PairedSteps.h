#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace isles::bench {

// Steps two worlds in turn every iteration and reports the microseconds a step of each took and
// the ratio of the first to the second, so both meet the same cache and machine load. The world
// that steps first in an iteration runs slower (by about 6 % for the crates scene on this machine,
// whichever world it is), so the two take turns at going first.
template <typename First, typename Second>
void MeasurePairedSteps(benchmark::State& state, First& first, Second& second) {
    using Clock = std::chrono::steady_clock;
    Clock::duration firstTime{};
    Clock::duration secondTime{};
    bool firstLeads = true;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        if (firstLeads) {
            first.Step();
        } else {
            second.Step();
        }
        Clock::time_point middle = Clock::now();
        if (firstLeads) {
            second.Step();
        } else {
            first.Step();
        }
        Clock::time_point end = Clock::now();
        firstTime += firstLeads ? middle - start : end - middle;
        secondTime += firstLeads ? end - middle : middle - start;
        firstLeads = !firstLeads;
    }
    double steps = static_cast<double>(state.iterations());
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(firstTime).count() / steps;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(secondTime).count() / steps;
    state.counters["ratio"] =
        std::chrono::duration<double>(firstTime).count() / std::chrono::duration<double>(secondTime).count();
}

}  // namespace isles::bench
