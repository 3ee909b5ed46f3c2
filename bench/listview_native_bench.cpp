// What NativeLook costs. A list view of the demo's size holds 1,000,000 customers (customer
// numbers with the integer format "[i][60]", the rest plain texts, every tenth row selected):
//   - a frame: the visible rows painted with the switch on, beside the same with it off;
//   - a header click (press and release through the widget's events, until painted) on the
//     customer number (a sort by value under NativeLook) and on the last name, on beside off;
//   - the stable sort of the string table, by value and as text, beside its default comb sort.
// The two sides run in turn in every iteration, so that the load of a shared machine falls on
// both alike. Goals: a frame and a click within 1.2 times the classic ones; the stable sort no
// slower than the default sort.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <memory>

#include "customers.h"
#include "qvt/editformat/editformat.h"
#include "qvt/listview/reportlistview.h"

namespace qvt::bench {

namespace {

constexpr int kWidth = 665;
constexpr int kHeight = 473;
constexpr int kRows = kMillionRows;
constexpr int kNumberColumn = 1;
constexpr int kNameColumn = 3;
constexpr char kNumberFormat[] = "[i][60]";

double Since(std::chrono::steady_clock::time_point Start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// A shown list view with the rows; it lives to the end of the program (before the
// application), as one view serves every benchmark.
TReportListView& View() {
    static TReportListView* LV = [] {
        auto* V = new TReportListView;
        V->resize(kWidth, kHeight);
        V->SetNrOfColumns(kCustomerColumns);
        V->SetNrOfRows(kRows);
        V->SetPaintLock(true);
        TStringArray& Table = *V->Data().StringTable();
        for (int r = 1; r <= kRows; ++r) {
            FillCustomerRow(Table, r);
            if (r % 10 == 0) Table.SetRowAttrib(r, kRowSelected);
        }
        V->SetColumnFormat(kNumberColumn, kNumberFormat);
        V->SetPaintLock(false);
        V->show();
        QApplication::processEvents();
        return V;
    }();
    return *LV;
}

void Click(TReportListView& LV, int GridCol) {
    const TRect Header = LV.CellRect(GridCol, 0);
    const QPointF P((Header.Left + Header.Right) / 2, (Header.Top + Header.Bottom) / 2);
    const QPointF Global = LV.viewport()->mapToGlobal(P);
    QMouseEvent Press(QEvent::MouseButtonPress, P, Global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(LV.viewport(), &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, P, Global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(LV.viewport(), &Release);
    QApplication::processEvents(); // the paints the click queued
}

// Stored order and a first click in the same direction for both looks: the classic flag set
// so that its next click sorts ascending, as NativeLook's first click does.
void Reset(TReportListView& LV, bool Native) {
    LV.SetNativeLook(Native);
    LV.Unsort();
    LV.Data().HeaderSortAscending = false;
    LV.SetSelection({0, 3, LV.ColCount() - 1, 3});
    QApplication::processEvents();
}

void BM_FrameNativeVsClassic_1MRows(benchmark::State& State) {
    TReportListView& LV = View();
    LV.setFocus();
    LV.SetTopRow(kRows / 2);
    constexpr int kFrames = 20;
    double Classic = 0, Native = 0;
    const int PaintsBefore = LV.PaintCount();
    for (auto _ : State) {
        LV.SetNativeLook(false);
        auto Start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            LV.viewport()->repaint();
        Classic += Since(Start);
        LV.SetNativeLook(true);
        Start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            LV.viewport()->repaint();
        const double S = Since(Start);
        Native += S;
        State.SetIterationTime(S / kFrames);
    }
    LV.SetNativeLook(false);
    // Every repaint drew (the switch's own repaints come on top).
    if (LV.PaintCount() - PaintsBefore < 2 * kFrames * int(State.iterations()))
        State.SkipWithError("frames not painted");
    const auto N = double(State.iterations()) * kFrames;
    State.counters["classic_ms"] = Classic / N * 1000;
    State.counters["ratio"] = Native / Classic; // goal: below 1.2
}
BENCHMARK(BM_FrameNativeVsClassic_1MRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void HeaderClick(benchmark::State& State, int Column) {
    TReportListView& LV = View();
    LV.SetTopRow(1);
    double Classic = 0, Native = 0;
    for (auto _ : State) {
        Reset(LV, false);
        auto Start = std::chrono::steady_clock::now();
        Click(LV, Column - 1);
        Classic += Since(Start);
        Reset(LV, true);
        Start = std::chrono::steady_clock::now();
        Click(LV, Column - 1);
        const double S = Since(Start);
        Native += S;
        State.SetIterationTime(S);
    }
    if (LV.Data().SortColumn != Column || !LV.Data().SortAscending)
        State.SkipWithError("no ascending sort");
    LV.SetNativeLook(false);
    const auto N = double(State.iterations());
    State.counters["classic_ms"] = Classic / N * 1000;
    State.counters["ratio"] = Native / Classic; // goal: below 1.2
}

void BM_HeaderClickNativeVsClassic_Number_1MRows(benchmark::State& State) {
    HeaderClick(State, kNumberColumn);
}
BENCHMARK(BM_HeaderClickNativeVsClassic_Number_1MRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_HeaderClickNativeVsClassic_Name_1MRows(benchmark::State& State) {
    HeaderClick(State, kNameColumn);
}
BENCHMARK(BM_HeaderClickNativeVsClassic_Name_1MRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// The table's stable sort of Column (by value with the number format) beside its comb sort of
// the same column, from the stored order each time.
void StableSort(benchmark::State& State, int Column, bool ByValue) {
    TStringArray Table;
    Table.Resize(kCustomerColumns, kRows);
    for (int r = 1; r <= kRows; ++r)
        FillCustomerRow(Table, r);
    const TEditFormat Format = ParseEditFormat(kNumberFormat);
    TStringArray::TSortValueReader ValueOf;
    if (ByValue)
        ValueOf = [&Format](std::string_view Text, double& Value) {
            return ReadSortValue(Format, Text, Value);
        };
    double Default = 0, Stable = 0;
    for (auto _ : State) {
        Table.Unsort();
        auto Start = std::chrono::steady_clock::now();
        Table.SortByColumn(Column, -1, true);
        Default += Since(Start);
        Table.Unsort();
        Start = std::chrono::steady_clock::now();
        Table.SortStable(Column, -1, true, ValueOf);
        const double S = Since(Start);
        Stable += S;
        State.SetIterationTime(S);
    }
    const auto N = double(State.iterations());
    State.counters["default_ms"] = Default / N * 1000;
    State.counters["ratio"] = Stable / Default; // goal: at most 1
}

void BM_StableSortByValueVsDefaultSort_1MRows(benchmark::State& State) {
    StableSort(State, kNumberColumn, true);
}
BENCHMARK(BM_StableSortByValueVsDefaultSort_1MRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_StableSortByTextVsDefaultSort_1MRows(benchmark::State& State) {
    StableSort(State, kNameColumn, false);
}
BENCHMARK(BM_StableSortByTextVsDefaultSort_1MRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
} // namespace qvt::bench
