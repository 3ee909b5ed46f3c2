// What a header click costs beyond its sort. A list view of the demo's size holds 1,000,000
// customers; one run clicks the "Last Name" header (press and release through the widget's own
// events, until the view has painted), the other sorts the same rows by the same column through
// the string table alone. Goal: the click within 1.1 times the sort, since the click adds only
// the wait cursor, the search for the selected record and the paints of the visible rows.
// Before each of the two, outside the timing, the rows go back to their stored order.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <memory>
#include <utility>

#include "customers.h"
#include "qvt/listview/reportlistview.h"

namespace qvt::bench {

namespace {

constexpr int kWidth = 665;
constexpr int kHeight = 473;
constexpr int kRows = 1'000'000;
constexpr int kSortColumn = 3; // last name

// A shown list view with the rows.
std::unique_ptr<TReportListView> MakeView() {
    auto LV = std::make_unique<TReportListView>();
    LV->resize(kWidth, kHeight);
    LV->SetNrOfColumns(kCustomerColumns);
    LV->SetNrOfRows(kRows);
    LV->SetPaintLock(true);
    TStringArray& Table = *LV->Data().StringTable();
    for (int r = 1; r <= kRows; ++r) {
        const TCustomer Customer = MakeCustomer(r - 1);
        for (int c = 0; c <= kCustomerColumns; ++c)
            Table.SetCell(c, r, Customer[static_cast<std::size_t>(c)]);
    }
    LV->SetPaintLock(false);
    LV->show();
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

QPoint HeaderPoint(const TReportListView& LV) {
    const TRect Header = LV.CellRect(kSortColumn - 1, 0);
    return {(Header.Left + Header.Right) / 2, (Header.Top + Header.Bottom) / 2};
}

// The sort as the click runs it (no sort-key handler, so no keys are relayed), without paints.
void SortAlone(TReportListView& LV) {
    TStringArray& Table = *LV.Data().StringTable();
    const TBeforeSortExchgEvent Relay = std::exchange(Table.OnBeforeSortExchange, nullptr);
    LV.SetPaintLock(true); // the table's change report would paint
    Table.SortByColumn(kSortColumn, -1, false);
    LV.SetPaintLock(false);
    Table.OnBeforeSortExchange = Relay;
}

double Seconds(std::chrono::steady_clock::time_point Since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

// Both in turn in every iteration, so that the load of a shared machine falls on both alike.
// The time is the click's; the counters give the sort's and the ratio of the two.
void BM_HeaderClickVsSortAlone_1MRows(benchmark::State& State) {
    const auto View = MakeView();
    TReportListView& LV = *View;
    const QPoint P = HeaderPoint(LV);
    double ClickTotal = 0, SortTotal = 0;
    int Paints = 0;
    for (auto _ : State) {
        Reset(LV);
        auto Start = std::chrono::steady_clock::now();
        SortAlone(LV);
        SortTotal += Seconds(Start);

        Reset(LV);
        const int Before = LV.PaintCount();
        Start = std::chrono::steady_clock::now();
        Click(LV, P);
        const double Click = Seconds(Start);
        ClickTotal += Click;
        Paints = LV.PaintCount() - Before;
        State.SetIterationTime(Click);
    }
    if (LV.Data().SortColumn != kSortColumn || Paints < 1) State.SkipWithError("no sort or paint");
    const auto N = static_cast<double>(State.iterations());
    State.counters["sort_ms"] = SortTotal / N * 1000;
    State.counters["click_over_sort"] = ClickTotal / SortTotal; // goal: below 1.1
    State.counters["paints"] = Paints;
}
BENCHMARK(BM_HeaderClickVsSortAlone_1MRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

} // namespace
} // namespace qvt::bench
