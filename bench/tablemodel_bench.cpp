// Qt's QTableView over a report of 1,000,000 rows through TReportTableModel: the heap the model
// adds (goal: nothing per row beyond the string table's own), the heap Qt's view and headers add
// for the same rows (its vertical header keeps an entry per section, whatever the model), and
// the time of one frame scrolled to the middle of the report.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <malloc.h>
#include <memory>

#include "customers.h"
#include "qvt/models/reporttablemodel.h"
#include "qvt/report/rldata.h"

namespace qvt::bench {
namespace {

constexpr int kRows = 1'000'000;
constexpr int kColumns = 3;

// Every byte malloc has handed out and not taken back, Qt's allocations included.
long long HeapInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return static_cast<long long>(Info.uordblks + Info.hblkhd);
}

std::unique_ptr<TRLData> MakeReport() {
    auto Data = std::make_unique<TRLData>();
    Data->SetNrOfColumns(kColumns);
    Data->SetNrOfRows(kRows);
    for (int r = 1; r <= kRows; ++r) {
        const TCustomer Customer = MakeCustomer(r);
        for (int c = 1; c <= kColumns; ++c)
            Data->SetCell(c, r, Customer[static_cast<std::size_t>(c)]);
    }
    return Data;
}

void BM_TableViewOverModel_1MRows(benchmark::State& State) {
    const auto Data = MakeReport();
    const long long BeforeModel = HeapInUse();
    TReportTableModel Model(*Data);
    const long long BeforeView = HeapInUse();
    QTableView View;
    View.resize(665, 473);
    View.setModel(&Model);
    View.show();
    QApplication::processEvents();
    View.verticalScrollBar()->setValue(View.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    const long long AfterView = HeapInUse();
    for (auto _ : State)
        View.viewport()->repaint();

    const double ModelBytes = static_cast<double>(BeforeView - BeforeModel);
    const double ViewBytes = static_cast<double>(AfterView - BeforeView);
    State.counters["table_bytes"] = static_cast<double>(Data->StringTable()->MemoryUsed());
    State.counters["model_bytes_added"] = ModelBytes;
    State.counters["model_bytes_per_row"] = ModelBytes / kRows; // goal: 0
    State.counters["qt_view_bytes_added"] = ViewBytes;
    State.counters["qt_view_bytes_per_row"] = ViewBytes / kRows;
    State.counters["rows"] = Model.rowCount();
}
BENCHMARK(BM_TableViewOverModel_1MRows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qvt::bench
