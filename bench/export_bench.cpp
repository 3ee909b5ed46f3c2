// Exporting a million customer rows to CSV and HTML, against writing the same bytes with one
// buffered write flushed to disk. The CSV export prints its ratio to that write of its bytes,
// timed in the same program (goal: within 1.5); the unflushed export shows its own share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "customers.h"
#include "qvt/platform/textfile.h"
#include "qvt/report/reportexport.h"
#include "qvt/report/rldata.h"
#include "ratio.h"
#include "report_fixture.h"

namespace qvt::bench {
namespace {

std::int64_t FileSize(const char* Name) {
    return std::int64_t(std::filesystem::file_size(BenchFile(Name)));
}

// The export's mean time against the best one-write save of the same bytes ("ratio").
void BM_ExportCSVFile(benchmark::State& State) {
    TRLData& Data = ExportReport();
    const std::string Name = BenchFile("report.csv");
    ExportCSVFile(Data, Name, ';');
    TimeAgainst(
        State, OneWriteSeconds(Name), [] {}, [&] { ExportCSVFile(Data, Name, ';'); });
    State.SetBytesProcessed(State.iterations() * FileSize("report.csv"));
}
BENCHMARK(BM_ExportCSVFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportHTMLFile(benchmark::State& State) {
    TRLData& Data = ExportReport();
    for (auto _ : State)
        ExportHTMLFile(Data, BenchFile("report.html"));
    State.SetBytesProcessed(State.iterations() * FileSize("report.html"));
}
BENCHMARK(BM_ExportHTMLFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same export into a plain file that is not flushed to disk: the export's own work and
// the copy into the file system's cache, without waiting for the device.
void BM_ExportCSVUnflushed(benchmark::State& State) {
    TRLData& Data = ExportReport();
    for (auto _ : State) {
        TTextFile F;
        F.Rewrite(BenchFile("unflushed.csv"));
        WriteReportCSV(Data, F, ';');
        F.Close();
    }
}
BENCHMARK(BM_ExportCSVUnflushed)->Unit(benchmark::kMillisecond)->Iterations(3);

// The formatting alone: the same export into a file that keeps nothing.
void BM_ExportCSVFormattingOnly(benchmark::State& State) {
    TRLData& Data = ExportReport();
    for (auto _ : State) {
        TTextFile F;
        F.Rewrite("/dev/null");
        WriteReportCSV(Data, F, ';');
        F.Close();
    }
}
BENCHMARK(BM_ExportCSVFormattingOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CSV export's bytes in one write, flushed to disk.
void BM_ReferenceOneBufferedWrite(benchmark::State& State) {
    ExportCSVFile(ExportReport(), BenchFile("report.csv"), ';');
    const std::string Bytes = ReadBytes(BenchFile("report.csv"));
    for (auto _ : State)
        WriteOnce(BenchFile("reference.csv"), Bytes);
    State.SetBytesProcessed(State.iterations() * std::int64_t(Bytes.size()));
}
BENCHMARK(BM_ReferenceOneBufferedWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes in one write through the replacing save an export uses (temporary file,
// flush to disk, rename): what is left of the export's time is its own work.
void BM_ReferenceOneWriteReplacing(benchmark::State& State) {
    ExportCSVFile(ExportReport(), BenchFile("report.csv"), ';');
    const std::string Bytes = ReadBytes(BenchFile("report.csv"));
    for (auto _ : State) {
        TTextFile F;
        F.RewriteReplacing(BenchFile("reference.csv"));
        F.Write(Bytes);
        F.Close();
    }
    State.SetBytesProcessed(State.iterations() * std::int64_t(Bytes.size()));
}
BENCHMARK(BM_ReferenceOneWriteReplacing)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading every exported cell once, the part of the export that the table's layout decides.
void BM_ReferenceReadEveryCell(benchmark::State& State) {
    const TStringArray& Table = *ExportReport().StringTable();
    for (auto _ : State) {
        std::size_t Bytes = 0;
        for (int r = 1; r <= kMillionRows; ++r)
            for (int c = 1; c <= kCustomerColumns; ++c)
                Bytes += Table.CellText(c, r).size();
        benchmark::DoNotOptimize(Bytes);
    }
}
BENCHMARK(BM_ReferenceReadEveryCell)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qvt::bench

BENCHMARK_MAIN();
