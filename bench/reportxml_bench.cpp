// The report file on a million customer rows: writing and reading it, against writing the same
// bytes with one buffered write and reading them back line by line. Loading, into a new object
// and over an open report, prints its ratio to the line-by-line read of the same file, timed in
// the same program (goal: within 2).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "customers.h"
#include "qvt/report/rldata.h"
#include "ratio.h"
#include "report_fixture.h"

namespace qvt::bench {
namespace {

void BM_StoreXMLFile(benchmark::State& State) {
    TRLData& Data = CustomerReport();
    for (auto _ : State)
        Data.StoreXMLFile(BenchFile("report.xml"), "TestRepList");
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(BenchFile("report.xml"))));
}
BENCHMARK(BM_StoreXMLFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes in one write, flushed to disk as a save is.
void BM_ReferenceOneBufferedWrite(benchmark::State& State) {
    CustomerReport().StoreXMLFile(BenchFile("report.xml"), "TestRepList");
    const std::string Bytes = ReadBytes(BenchFile("report.xml"));
    for (auto _ : State)
        WriteOnce(BenchFile("reference.xml"), Bytes);
    State.SetBytesProcessed(State.iterations() * std::int64_t(Bytes.size()));
}
BENCHMARK(BM_ReferenceOneBufferedWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

std::size_t ReadLineByLine() {
    std::ifstream In(BenchFile("report.xml"), std::ios::binary);
    std::string Line;
    std::size_t Lines = 0;
    while (std::getline(In, Line))
        ++Lines;
    return Lines;
}

void BM_LoadXMLFile(benchmark::State& State) {
    CustomerReport().StoreXMLFile(BenchFile("report.xml"), "TestRepList");
    const double Reference = BestSeconds(3, [] { benchmark::DoNotOptimize(ReadLineByLine()); });
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            TRLData Data;
            if (!Data.LoadXMLFile(BenchFile("report.xml"), "")) State.SkipWithError("load failed");
            benchmark::DoNotOptimize(Data.NrOfRows());
        });
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(BenchFile("report.xml"))));
}
BENCHMARK(BM_LoadXMLFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file loaded over a report of a million customers already open, as a user loads one
// report over another: the open report stays until the new one is complete and then goes.
void BM_LoadXMLFileOverAnOpenReport(benchmark::State& State) {
    CustomerReport().StoreXMLFile(BenchFile("report.xml"), "TestRepList");
    const double Reference = BestSeconds(3, [] { benchmark::DoNotOptimize(ReadLineByLine()); });
    TRLData Open;
    TimeAgainst(
        State, Reference, [&] { Open.Assign(&CustomerReport()); },
        [&] {
            if (!Open.LoadXMLFile(BenchFile("report.xml"), "")) State.SkipWithError("load failed");
            benchmark::DoNotOptimize(Open.NrOfRows());
        });
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(BenchFile("report.xml"))));
}
BENCHMARK(BM_LoadXMLFileOverAnOpenReport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReferenceReadLineByLine(benchmark::State& State) {
    CustomerReport().StoreXMLFile(BenchFile("report.xml"), "TestRepList");
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadLineByLine());
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(BenchFile("report.xml"))));
}
BENCHMARK(BM_ReferenceReadLineByLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qvt::bench

BENCHMARK_MAIN();
