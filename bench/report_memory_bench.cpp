// A large one-column report through the data object: the memory that filling and sorting it
// takes at its peak, beside the memory the report holds afterwards, and the time of the fill and
// the sort beside references in the same run.
//   peak_ratio      the peak of the heap in use while the report is filled and sorted, over
//                   the bytes the report holds at the end (its table's MemoryUsed, capacity
//                   included)                                               goal: within 1.3
//   rss_peak_ratio  the same with the growth of the process's peak resident memory (VmHWM);
//                   capacity that was never written is not resident, and a later benchmark
//                   of the program may reuse what an earlier one freed
//   fill            the cell writes, against writing the same texts into one flat buffer
//   sort            against std::sort of an index by the same keys folded beforehand
// The report is filled after one NrOfRows := N (FillAndSort, Fill) or grows a row at a time
// (AppendAndSort, AppendRows).
// The keys are decimal numbers of up to eight digits in a scattered order, most of them
// distinct. At 1,000,000 rows by default; --rows=N takes another size (run 100,000,000 alone:
// it needs about 3 GB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include "qvt/platform/shortstring.h"
#include "qvt/report/rldata.h"
#include "ratio.h"

// Every allocation of the program is counted, with the highest count reached, so that the peak
// of a step can be measured.
namespace {
std::size_t GInUse = 0, GPeak = 0; // the benchmarks run on one thread

// Out of line, so that the compiler does not take the free of a new's block for a mismatch.
[[gnu::noinline]] void Release(void* P) noexcept {
    if (!P) return;
    GInUse -= malloc_usable_size(P);
    std::free(P);
}
} // namespace

void* operator new(std::size_t Size) {
    void* P = std::malloc(Size ? Size : 1);
    if (!P) throw std::bad_alloc();
    GInUse += malloc_usable_size(P);
    GPeak = std::max(GPeak, GInUse);
    return P;
}
void* operator new[](std::size_t Size) {
    return operator new(Size);
}
void operator delete(void* P) noexcept {
    Release(P);
}
void operator delete[](void* P) noexcept {
    operator delete(P);
}
void operator delete(void* P, std::size_t) noexcept {
    operator delete(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    operator delete(P);
}

namespace qvt::bench {
namespace {

std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

// The key of row Row (1-based) into Text; its length.
int KeyText(int Row, char (&Text)[16]) {
    return std::snprintf(Text, sizeof Text, "%u", Mix(std::uint32_t(Row)) % 100000000u);
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
double StatusBytes(const char* Field) {
    std::FILE* File = std::fopen("/proc/self/status", "r");
    if (!File) return 0;
    char Line[256];
    double Result = 0;
    const std::size_t Length = std::strlen(Field);
    while (std::fgets(Line, sizeof Line, File))
        if (std::strncmp(Line, Field, Length) == 0 && Line[Length] == ':') {
            Result = std::atof(Line + Length + 1) * 1024.0;
            break;
        }
    std::fclose(File);
    return Result;
}

// Starts the peak resident memory afresh at what the process holds now.
void ResetPeak() {
    if (std::FILE* File = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", File);
        std::fclose(File);
    }
}

void Fill(TRLData& Data, int Rows, bool OneAtATime) {
    Data.SetNrOfColumns(1);
    if (!OneAtATime) Data.SetNrOfRows(Rows);
    char Text[16];
    for (int r = 1; r <= Rows; ++r) {
        if (OneAtATime) Data.SetNrOfRows(r);
        const int Length = KeyText(r, Text);
        Data.StringTable()->SetCellText(1, r, std::string_view(Text, std::size_t(Length)));
    }
}

// The process's peak memory while a new report of Rows rows is filled and sorted, against the
// bytes the report holds afterwards.
void PeakBench(benchmark::State& State, bool OneAtATime) {
    const int Rows = int(State.range(0));
    double Peak = 0, PeakRss = 0, Held = 0;
    for (auto _ : State) {
        const double Before = StatusBytes("VmRSS");
        ResetPeak();
        const std::size_t InUse = GInUse;
        GPeak = InUse;
        auto Data = std::make_unique<TRLData>();
        Fill(*Data, Rows, OneAtATime);
        Data->StringTable()->SortByColumn(1, 0, true);
        Peak = double(GPeak - InUse);
        PeakRss = StatusBytes("VmHWM") - Before;
        Held = double(Data->StringTable()->MemoryUsed());
    }
    State.counters["peak_bytes"] = Peak;
    State.counters["rss_peak_bytes"] = PeakRss;
    State.counters["held_bytes"] = Held;
    State.counters["held_bytes_per_row"] = Held / Rows;
    State.counters["peak_ratio"] = Peak / Held;
    State.counters["rss_peak_ratio"] = PeakRss / Held;
}

void BM_FillAndSortPeak(benchmark::State& State) {
    PeakBench(State, false);
}
void BM_AppendAndSortPeak(benchmark::State& State) {
    PeakBench(State, true);
}

// The texts of Rows rows written one after another into one buffer of the right size.
double FlatFillSeconds(int Rows) {
    std::vector<char> Buffer(std::size_t(Rows) * 16);
    return BestSeconds(3, [&] {
        char Text[16];
        char* Out = Buffer.data();
        for (int r = 1; r <= Rows; ++r) {
            const int Length = KeyText(r, Text);
            *Out++ = char(Length);
            std::memcpy(Out, Text, std::size_t(Length));
            Out += Length;
        }
        benchmark::DoNotOptimize(Buffer.data());
    });
}

void FillBench(benchmark::State& State, bool OneAtATime) {
    const int Rows = int(State.range(0));
    std::unique_ptr<TRLData> Data;
    TimeAgainst(
        State, FlatFillSeconds(Rows), [&] { Data = std::make_unique<TRLData>(); },
        [&] { Fill(*Data, Rows, OneAtATime); });
    State.SetItemsProcessed(State.iterations() * Rows);
}

void BM_Fill(benchmark::State& State) {
    FillBench(State, false);
}
void BM_AppendRows(benchmark::State& State) {
    FillBench(State, true);
}

void BM_Sort(benchmark::State& State) {
    const int Rows = int(State.range(0));
    TRLData Data;
    Fill(Data, Rows, false);
    std::vector<std::string> Keys(static_cast<std::size_t>(Rows));
    for (int r = 1; r <= Rows; ++r)
        Keys[std::size_t(r - 1)] = LowerCaseAZ(Data.GetCell(1, r));
    std::vector<int> Order(static_cast<std::size_t>(Rows));
    const double Reference = BestSeconds(3, [&] {
        std::iota(Order.begin(), Order.end(), 0);
        std::sort(Order.begin(), Order.end(),
                  [&](int a, int b) { return Keys[std::size_t(a)] < Keys[std::size_t(b)]; });
        benchmark::DoNotOptimize(Order.data());
    });
    TimeAgainst(
        State, Reference, [&] { Data.Unsort(); },
        [&] { Data.StringTable()->SortByColumn(1, 0, true); });
    State.SetItemsProcessed(State.iterations() * Rows);
}

} // namespace
} // namespace qvt::bench

int main(int argc, char** argv) {
    using namespace qvt::bench;
    int Rows = 1000000;
    int Kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            Rows = std::atoi(argv[i] + 7);
        else
            argv[Kept++] = argv[i];
    }
    argc = Kept;
    const bool Large = Rows > 10000000;
    // The peaks first, while the process holds nothing else.
    benchmark::RegisterBenchmark("BM_FillAndSortPeak", BM_FillAndSortPeak)
        ->Arg(Rows)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AppendAndSortPeak", BM_AppendAndSortPeak)
        ->Arg(Rows)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    if (!Large) {
        benchmark::RegisterBenchmark("BM_Fill", BM_Fill)
            ->Arg(Rows)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_AppendRows", BM_AppendRows)
            ->Arg(Rows)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Sort", BM_Sort)
            ->Arg(Rows)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
