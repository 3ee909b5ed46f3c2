// Timing a benchmark beside its reference in the same program: each iteration of a benchmark
// is timed by hand (UseManualTime), and its mean is reported against the reference's best run
// as the counter "ratio" (goal figures are given beside each benchmark).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace qvt::bench {

// The seconds that Run takes.
template <class TRun>
double Seconds(TRun&& Run) {
    const auto Start = std::chrono::steady_clock::now();
    Run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The best of Runs runs of Run, in seconds: the reference's figure.
template <class TRun>
double BestSeconds(int Runs, TRun&& Run) {
    double Best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < Runs; ++i)
        Best = std::min(Best, Seconds(Run));
    return Best;
}

// Runs the benchmark's iterations: Prepare untimed, then Run timed. Reports the mean time of
// Run against Reference seconds as "ratio", and the reference itself as "reference_ms".
template <class TPrepare, class TRun>
void TimeAgainst(benchmark::State& State, double Reference, TPrepare&& Prepare, TRun&& Run) {
    double Total = 0;
    for (auto _ : State) {
        Prepare();
        const double S = Seconds(Run);
        State.SetIterationTime(S);
        Total += S;
    }
    const double Mean = Total / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["ratio"] = Mean / Reference;
    State.counters["reference_ms"] = Reference * 1000.0;
}

} // namespace qvt::bench
