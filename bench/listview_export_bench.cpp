// The list view's CSV export of a million customer rows (the command a user gives), against
// writing the same bytes with one buffered write flushed to disk, timed in the same program
// (goal: within 1.5).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "ratio.h"
#include "report_fixture.h"

namespace qvt::bench {
namespace {

TReportListView& View() {
    static const std::unique_ptr<TReportListView> LV = [] {
        auto View = std::make_unique<TReportListView>();
        View->SetPaintLock(true);
        FillExportReport(View->Data(), kMillionRows);
        return View;
    }();
    return *LV;
}

void BM_ListViewExportCSVFile(benchmark::State& State) {
    TReportListView& LV = View();
    const std::string Name = BenchFile("view.csv");
    LV.ExportCSVFile(Name, ';');
    TimeAgainst(
        State, OneWriteSeconds(Name), [] {}, [&] { LV.ExportCSVFile(Name, ';'); });
    State.SetBytesProcessed(State.iterations() * std::int64_t(std::filesystem::file_size(Name)));
}
BENCHMARK(BM_ListViewExportCSVFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qvt::bench
