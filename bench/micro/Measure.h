#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

namespace orivreg::bench {

// How a benchmark is repeated: the figure reported is the median of the repetitions, each the
// mean of its iterations.
enum class Pace {
    Quick,  // micro- to milliseconds: as many iterations as fill the minimum time
    Slow,   // tenths of a second: one iteration per repetition
    Once,   // the first time in a process: one iteration, the process run again for the median
};

// Times only the work given, so that each iteration can prepare and undo around it untimed.
template <typename Work>
void TimeWork(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    std::forward<Work>(work)();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

template <typename Function>
void Register(const std::string& name, Pace pace, Function&& function) {
    constexpr int kQuickRepetitions = 9;
    constexpr double kQuickMinimumSeconds = 0.02;
    constexpr int kSlowRepetitions = 5;
    benchmark::internal::Benchmark* registered =
        benchmark::RegisterBenchmark(name.c_str(), std::forward<Function>(function));
    registered->UseManualTime()->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
    switch (pace) {
        case Pace::Quick:
            registered->Repetitions(kQuickRepetitions)->MinTime(kQuickMinimumSeconds);
            break;
        case Pace::Slow:
            registered->Repetitions(kSlowRepetitions)->Iterations(1);
            break;
        case Pace::Once:
            registered->Repetitions(1)->Iterations(1);
            break;
    }
}

void RegisterKeyBenchmarks();
void RegisterStepBenchmarks();
void RegisterTextBenchmarks();
void RegisterCompletionBenchmarks();

}  // namespace orivreg::bench
