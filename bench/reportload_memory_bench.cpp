// The memory a load takes over an open report. The reader builds the new report aside and takes
// it only when it is complete, so for a while both are held: the peak of the bytes allocated
// during the load is printed against the open report's bytes plus the new report's (as a new
// object holds it), both measured in the same run (goal: a ratio within 1).
//
// This program counts every allocation, so its times are not the reader's speed: that is
// bench_reportxml's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>

#include "qvt/report/rldata.h"
#include "report_fixture.h"

namespace {

std::atomic<std::int64_t> Live{0}, Peak{0};

void* Counted(void* P) {
    if (!P) throw std::bad_alloc();
    const auto Size = std::int64_t(malloc_usable_size(P));
    const std::int64_t Now = Live.fetch_add(Size) + Size;
    std::int64_t Highest = Peak.load();
    while (Now > Highest && !Peak.compare_exchange_weak(Highest, Now)) {
    }
    return P;
}

void Released(void* P) noexcept {
    if (!P) return;
    Live.fetch_sub(std::int64_t(malloc_usable_size(P)));
    std::free(P);
}

void* Aligned(std::size_t N, std::align_val_t Alignment) {
    const auto A = static_cast<std::size_t>(Alignment);
    return Counted(std::aligned_alloc(A, (N + A - 1) / A * A));
}

} // namespace

void* operator new(std::size_t N) {
    return Counted(std::malloc(N ? N : 1));
}
void* operator new[](std::size_t N) {
    return Counted(std::malloc(N ? N : 1));
}
void* operator new(std::size_t N, std::align_val_t A) {
    return Aligned(N, A);
}
void* operator new[](std::size_t N, std::align_val_t A) {
    return Aligned(N, A);
}
void operator delete(void* P) noexcept {
    Released(P);
}
void operator delete[](void* P) noexcept {
    Released(P);
}
void operator delete(void* P, std::size_t) noexcept {
    Released(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    Released(P);
}
void operator delete(void* P, std::align_val_t) noexcept {
    Released(P);
}
void operator delete[](void* P, std::align_val_t) noexcept {
    Released(P);
}
void operator delete(void* P, std::size_t, std::align_val_t) noexcept {
    Released(P);
}
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept {
    Released(P);
}

namespace qvt::bench {
namespace {

constexpr int kOpenRows = 600000; // the report open before the load
constexpr int kFileRows = 400000; // the report in the file

void BM_LoadOverAnOpenReportPeakMemory(benchmark::State& State) {
    const std::string File = BenchFile("memory.xml");
    {
        TRLData Source;
        FillCustomers(Source, kFileRows);
        Source.StoreXMLFile(File, "File");
    }
    const std::int64_t Base = Live.load();
    std::int64_t NewBytes = 0;
    {
        TRLData Fresh;
        if (!Fresh.LoadXMLFile(File, "")) State.SkipWithError("load failed");
        NewBytes = Live.load() - Base;
    }
    std::int64_t OldBytes = 0, PeakBytes = 0;
    for (auto _ : State) {
        State.PauseTiming();
        auto Open = std::make_unique<TRLData>();
        FillCustomers(*Open, kOpenRows);
        OldBytes = Live.load() - Base;
        Peak.store(Live.load());
        State.ResumeTiming();
        if (!Open->LoadXMLFile(File, "")) State.SkipWithError("load failed");
        State.PauseTiming();
        PeakBytes = Peak.load() - Base;
        Open.reset();
        State.ResumeTiming();
    }
    const double Reference = double(OldBytes + NewBytes);
    State.counters["ratio"] = double(PeakBytes) / Reference;
    State.counters["reference_mb"] = Reference / 1e6;
    State.counters["peak_mb"] = double(PeakBytes) / 1e6;
}
BENCHMARK(BM_LoadOverAnOpenReportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace qvt::bench

BENCHMARK_MAIN();
