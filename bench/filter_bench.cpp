// The row filter at 1,000,000 customers. Filtering through the list view is timed beside a
// plain scan of the same texts with the same folded comparison (goal: within 2 times the scan),
// and a frame of a filtered view beside a frame of the unfiltered one (goal: within 1.2 times);
// appending rows to a filtered view beside appending them to the unfiltered one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/shortstring.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "report_fixture.h"

namespace qvt::bench {
namespace {

constexpr int kRows = 1'000'000;
constexpr int kWidth = 665;
constexpr int kHeight = 473;
// Found in about one row in seven (the city Bern, the first name Bernd); "zq" in none, so that
// every text of every row is read.
constexpr const char* kNeedles[] = {"bern", "zq"};

// One list view of the demo's size over the customers, built once for the whole program and
// never destroyed: a shown widget must not outlive the QApplication, which main's end destroys
// before any static.
TReportListView& View() {
    static TReportListView* const LV = [] {
        auto* V = new TReportListView;
        V->resize(kWidth, kHeight);
        FillCustomers(V->Data(), kRows);
        V->SetNrOfColumns(kCustomerColumns);
        V->SetNrOfRows(kRows); // the data object has them: the grid follows
        V->show();
        QApplication::processEvents();
        return V;
    }();
    return *LV;
}

// The reference: every text read in place and compared folded, stopping at a row's first find.
void BM_PlainScan_1MRows(benchmark::State& State) {
    TReportListView& LV = View();
    LV.ClearFilter();
    const TStringArray& Table = *LV.Data().StringTable();
    const std::string Needle = LowerCaseAZ(kNeedles[State.range(0)]);
    auto Folded = [](char A, char B) { return LowerAZ(A) == B; };
    int Found = 0;
    for (auto _ : State) {
        Found = 0;
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCustomerColumns; ++c) {
                const std::string_view Text = Table.CellText(c, r);
                if (std::search(Text.begin(), Text.end(), Needle.begin(), Needle.end(), Folded) !=
                    Text.end()) {
                    ++Found;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(Found);
    }
    State.counters["rows_found"] = Found;
    State.SetLabel(kNeedles[State.range(0)]);
}
BENCHMARK(BM_PlainScan_1MRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// SetFilter over all columns with OnBeforeFilter set, as an application that filters uses it:
// the search, the event for every row, the index of the rows shown and the grid's row count.
void BM_SetFilter_1MRows(benchmark::State& State) {
    TReportListView& LV = View();
    long long Asked = 0;
    LV.OnBeforeFilter = [&](TObject*, int, bool&, TLogicOp&) { ++Asked; };
    LV.SetPaintLock(true);
    for (auto _ : State)
        LV.SetFilter(kNeedles[State.range(0)], 0);
    LV.SetPaintLock(false);
    LV.OnBeforeFilter = nullptr;
    State.counters["rows_found"] = LV.ShownRowCount();
    State.counters["events"] = static_cast<double>(Asked) / static_cast<double>(State.iterations());
    State.SetLabel(kNeedles[State.range(0)]);
}
BENCHMARK(BM_SetFilter_1MRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One full frame, scrolled to the middle of the rows shown; with a filter every cell goes
// through the index of the rows shown.
void PaintFrames(benchmark::State& State, bool Filtered) {
    TReportListView& LV = View();
    if (Filtered)
        LV.SetFilter(kNeedles[0], 0);
    else
        LV.ClearFilter();
    LV.SetTopRow(LV.ShownRowCount() / 2);
    LV.Data().StringTable()->SetRowAttrib(LV.DataRowOf(LV.FixedRows() + LV.ShownRowCount() / 2 + 2),
                                          kRowSelected);
    QImage Image(LV.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter Painter(&Image);
        TQtCanvas Canvas(&Painter);
        Canvas.SetFont(LV.Font());
        LV.PaintTo(Canvas);
    }
    State.counters["rows_shown"] = LV.ShownRowCount();
    State.counters["visible_rows"] = LV.VisibleRowCount();
}

void BM_PaintFrame_Unfiltered_1MRows(benchmark::State& State) {
    PaintFrames(State, false);
}
BENCHMARK(BM_PaintFrame_Unfiltered_1MRows)->Unit(benchmark::kMicrosecond);

void BM_PaintFrame_Filtered_1MRows(benchmark::State& State) {
    PaintFrames(State, true);
}
BENCHMARK(BM_PaintFrame_Filtered_1MRows)->Unit(benchmark::kMicrosecond);

// A thousand rows appended one at a time under PaintLock and cut again, on the unfiltered
// view (0) and on a filtered one (1): rows added to a filtered view show without a new pass
// over the rows already there, so both cost about the same.
void BM_AppendRows_1MRows(benchmark::State& State) {
    TReportListView& LV = View();
    if (State.range(0))
        LV.SetFilter(kNeedles[0], 0);
    else
        LV.ClearFilter();
    LV.SetPaintLock(true);
    for (auto _ : State) {
        for (int i = 0; i < 1000; ++i)
            LV.AppendRow();
        LV.SetNrOfRows(kRows);
    }
    LV.SetPaintLock(false);
    State.counters["rows_shown"] = LV.ShownRowCount();
    State.SetLabel(State.range(0) ? "filtered" : "unfiltered");
}
BENCHMARK(BM_AppendRows_1MRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qvt::bench
