// Times a subject and the least work it could possibly do (its floor) in alternating batches of
// one benchmark, so both see the same machine state, and reports their ratio as a counter.
// Absolute times on a shared machine drift; the ratio is the figure that means something.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

namespace morvane::bench {

template <typename Floor, typename Subject>
void measureAgainstFloor(benchmark::State& state, double target, int batch, Floor&& floor,
                         Subject&& subject) {
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{};
    Clock::duration subjectTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) {
            floor();
        }
        const auto floorDone = Clock::now();
        for (int i = 0; i < batch; ++i) {
            subject();
        }
        const auto subjectDone = Clock::now();
        floorTime += floorDone - start;
        subjectTime += subjectDone - floorDone;
    }
    const double calls = static_cast<double>(state.iterations()) * batch;
    const double floorNs = std::chrono::duration<double, std::nano>(floorTime).count() / calls;
    const double subjectNs = std::chrono::duration<double, std::nano>(subjectTime).count() / calls;
    state.counters["floor_ns"] = floorNs;
    state.counters["subject_ns"] = subjectNs;
    state.counters["ratio"] = subjectNs / floorNs;
    state.counters["target"] = target;
}

} // namespace morvane::bench
