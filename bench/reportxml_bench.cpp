// The report file on a million customer rows: writing and reading it, against writing the same
// bytes with one buffered write and reading them back line by line. Loading prints its ratio to
// the line-by-line read of the same file, timed in the same program (goal: within 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "customers.h"
#include "ratio.h"
#include "replist/rldata.h"

namespace qvt::bench {
namespace {

constexpr int kRows = 1000000;

std::string FileName(const char* Name) {
    static const std::string Dir = [] {
        std::string Template =
            (std::filesystem::temp_directory_path() / "qvt-bench-XXXXXX").string();
        if (!::mkdtemp(Template.data())) std::abort();
        return Template;
    }();
    return Dir + "/" + Name;
}

TRLData& Report() {
    static TRLData Data;
    static bool Filled = false;
    if (!Filled) {
        Data.SetNrOfColumns(kCustomerColumns);
        Data.SetNrOfRows(kRows);
        for (int r = 1; r <= kRows; ++r) {
            const TCustomer Customer = MakeCustomer(r - 1);
            for (int c = 0; c <= kCustomerColumns; ++c)
                Data.SetCell(c, r, Customer[std::size_t(c)]);
        }
        Filled = true;
    }
    return Data;
}

void BM_StoreXMLFile(benchmark::State& State) {
    TRLData& Data = Report();
    for (auto _ : State)
        Data.StoreXMLFile(FileName("report.xml"), "TestRepList");
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(FileName("report.xml"))));
}
BENCHMARK(BM_StoreXMLFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes in one write, flushed to disk as a save is.
void BM_ReferenceOneBufferedWrite(benchmark::State& State) {
    Report().StoreXMLFile(FileName("report.xml"), "TestRepList");
    std::string Bytes;
    {
        std::ifstream In(FileName("report.xml"), std::ios::binary);
        Bytes.assign(std::istreambuf_iterator<char>(In), {});
    }
    for (auto _ : State) {
        const int Fd =
            ::open(FileName("reference.xml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::write(Fd, Bytes.data(), Bytes.size()) != ssize_t(Bytes.size())) std::abort();
        ::fsync(Fd);
        ::close(Fd);
    }
    State.SetBytesProcessed(State.iterations() * std::int64_t(Bytes.size()));
}
BENCHMARK(BM_ReferenceOneBufferedWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

std::size_t ReadLineByLine() {
    std::ifstream In(FileName("report.xml"), std::ios::binary);
    std::string Line;
    std::size_t Lines = 0;
    while (std::getline(In, Line))
        ++Lines;
    return Lines;
}

void BM_LoadXMLFile(benchmark::State& State) {
    Report().StoreXMLFile(FileName("report.xml"), "TestRepList");
    const double Reference = BestSeconds(3, [] { benchmark::DoNotOptimize(ReadLineByLine()); });
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            TRLData Data;
            if (!Data.LoadXMLFile(FileName("report.xml"), "")) State.SkipWithError("load failed");
            benchmark::DoNotOptimize(Data.NrOfRows());
        });
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(FileName("report.xml"))));
}
BENCHMARK(BM_LoadXMLFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceReadLineByLine(benchmark::State& State) {
    Report().StoreXMLFile(FileName("report.xml"), "TestRepList");
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadLineByLine());
    State.SetBytesProcessed(State.iterations() *
                            std::int64_t(std::filesystem::file_size(FileName("report.xml"))));
}
BENCHMARK(BM_ReferenceReadLineByLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qvt::bench

BENCHMARK_MAIN();
