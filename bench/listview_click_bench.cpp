// What a header click costs beyond its sort. A list view of the demo's size holds 1,000,000
// customers; one run clicks the "Last Name" header (press and release through the widget's own
// events, until the view has painted), the other sorts the same rows by the same column through
// the string table alone. Goal: the click within 1.1 times the sort, since the click adds only
// the wait cursor, the search for the selected record and one paint of the visible rows.
// Before every iteration, outside the timing, the rows go back to their stored order.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "customers.h"
#include "replist/reportlistview.h"

namespace qvt::bench {

// The shown list view, made on first use and freed before the application object.
std::unique_ptr<TReportListView> GView;

namespace {

constexpr int kWidth = 665;
constexpr int kHeight = 473;
constexpr int kRows = 1'000'000;
constexpr int kSortColumn = 3; // last name

// The list view with its rows, shown.
TReportListView& View() {
    if (GView) return *GView;
    GView = std::make_unique<TReportListView>();
    TReportListView& LV = *GView;
    LV.resize(kWidth, kHeight);
    LV.SetNrOfColumns(kCustomerColumns);
    LV.SetNrOfRows(kRows);
    LV.SetPaintLock(true);
    TStringArray& Table = *LV.Data().StringTable();
    for (int r = 1; r <= kRows; ++r) {
        const TCustomer Customer = MakeCustomer(r - 1);
        for (int c = 0; c <= kCustomerColumns; ++c)
            Table.SetCell(c, r, Customer[static_cast<std::size_t>(c)]);
    }
    LV.SetPaintLock(false);
    LV.show();
    QApplication::processEvents();
    return LV;
}

// Stored order, descending next, row 3 selected: the same start for every iteration.
void Reset(TReportListView& LV) {
    LV.Unsort();
    LV.Data().HeaderSortAscending = true;
    LV.SetSelection({0, 3, LV.ColCount() - 1, 3});
    QApplication::processEvents();
}

void Click(TReportListView& LV, QPoint P) {
    const QPointF Global = LV.viewport()->mapToGlobal(QPointF(P));
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(P), Global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(LV.viewport(), &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(P), Global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(LV.viewport(), &Release);
    QApplication::processEvents(); // the paints the click queued
}

void BM_HeaderClickToPainted_1MRows(benchmark::State& State) {
    TReportListView& LV = View();
    const TRect Header = LV.CellRect(kSortColumn - 1, 0);
    const QPoint P((Header.Left + Header.Right) / 2, (Header.Top + Header.Bottom) / 2);
    int Paints = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Reset(LV);
        const int Before = LV.PaintCount();
        State.ResumeTiming();
        Click(LV, P);
        Paints = LV.PaintCount() - Before;
    }
    if (LV.Data().SortColumn != kSortColumn || Paints < 1) State.SkipWithError("no sort or paint");
    State.counters["paints"] = Paints;
}
BENCHMARK(BM_HeaderClickToPainted_1MRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reference: the same sort of the same rows, as the click runs it (no sort-key handler).
void BM_SortAlone_1MRows(benchmark::State& State) {
    TReportListView& LV = View();
    TStringArray& Table = *LV.Data().StringTable();
    for (auto _ : State) {
        State.PauseTiming();
        Reset(LV);
        const TBeforeSortExchgEvent Relay = Table.OnBeforeSortExchange;
        Table.OnBeforeSortExchange = nullptr;
        LV.SetPaintLock(true); // the table's change report would paint
        State.ResumeTiming();
        Table.SortByColumn(kSortColumn, -1, false);
        State.PauseTiming();
        Table.OnBeforeSortExchange = Relay;
        LV.SetPaintLock(false);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_SortAlone_1MRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace qvt::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qvt::bench::GView.reset();
    return 0;
}
