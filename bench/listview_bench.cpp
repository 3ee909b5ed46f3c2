// The list view's paint cost and the grid's memory. One full frame of a 665 x 473 view is
// painted over 25 rows and over 10,000,000 rows (goal: the large frame within 1.5 times the
// small one, since painting visits only the visible cells), and the memory the grid adds for
// 10,000,000 rows is counted (goal: nothing per row beyond the string table's own).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>

#include "customers.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"

// Every allocation of the program is counted, so that the memory a step adds can be measured.
namespace {
std::atomic<long long> GAllocated{0};
} // namespace

void* operator new(std::size_t Size) {
    void* P = std::malloc(Size ? Size : 1);
    if (!P) throw std::bad_alloc();
    GAllocated += static_cast<long long>(malloc_usable_size(P));
    return P;
}
void* operator new[](std::size_t Size) {
    return operator new(Size);
}
void operator delete(void* P) noexcept {
    if (!P) return;
    GAllocated -= static_cast<long long>(malloc_usable_size(P));
    std::free(P);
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

constexpr int kWidth = 665;
constexpr int kHeight = 473;
constexpr int kManyRows = 10'000'000;

// A list view of the demo's size showing Rows customers, scrolled to the middle; only the rows
// around the top row hold texts, which is all a frame reads.
std::unique_ptr<TReportListView> MakeView(int Rows) {
    auto LV = std::make_unique<TReportListView>();
    LV->resize(kWidth, kHeight);
    LV->SetNrOfColumns(kCustomerColumns);
    LV->SetNrOfRows(Rows);
    const int Top = Rows > 100 ? Rows / 2 : 1;
    LV->SetPaintLock(true);
    for (int r = Top; r < Top + 25 && r <= Rows; ++r) {
        const TCustomer Customer = MakeCustomer(r);
        for (int c = 1; c <= kCustomerColumns; ++c)
            LV->SetCell(c, r, Customer[static_cast<std::size_t>(c)]);
    }
    LV->Data().StringTable()->SetRowAttrib(Top + 2, kRowSelected);
    LV->show();
    QApplication::processEvents();
    LV->SetPaintLock(false);
    LV->SetTopRow(Top);
    return LV;
}

void PaintFrames(benchmark::State& State, int Rows) {
    auto LV = MakeView(Rows);
    QImage Image(LV->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter Painter(&Image);
        TQtCanvas Canvas(&Painter);
        Canvas.SetFont(LV->Font());
        LV->PaintTo(Canvas);
    }
    State.counters["visible_rows"] = LV->VisibleRowCount();
}

void BM_PaintFrame_25Rows(benchmark::State& State) {
    PaintFrames(State, 25);
}
BENCHMARK(BM_PaintFrame_25Rows)->Unit(benchmark::kMicrosecond);

void BM_PaintFrame_10MRows(benchmark::State& State) {
    PaintFrames(State, kManyRows);
}
BENCHMARK(BM_PaintFrame_10MRows)->Unit(benchmark::kMicrosecond);

// The bytes a bare grid holds after its row count goes from 5 to 10,000,001.
void BM_GridMemory_10MRows(benchmark::State& State) {
    long long Added = 0;
    for (auto _ : State) {
        TCustomDrawGrid Grid;
        const long long Before = GAllocated;
        Grid.SetRowCount(kManyRows + 1);
        Grid.SetTopRow(kManyRows / 2);
        Added = GAllocated - Before;
    }
    State.counters["grid_bytes_added"] = static_cast<double>(Added);
    State.counters["grid_bytes_per_row"] = static_cast<double>(Added) / kManyRows; // goal: 0
}
BENCHMARK(BM_GridMemory_10MRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A list view going from 4 to 10,000,000 rows: all it adds beyond its string table.
void BM_ListViewMemory_10MRows(benchmark::State& State) {
    long long Added = 0, Table = 0;
    for (auto _ : State) {
        TReportListView LV;
        const long long Before = GAllocated;
        const auto TableBefore = static_cast<long long>(LV.Data().StringTable()->MemoryUsed());
        LV.SetNrOfRows(kManyRows);
        Table = static_cast<long long>(LV.Data().StringTable()->MemoryUsed()) - TableBefore;
        Added = GAllocated - Before;
    }
    State.counters["table_bytes_added"] = static_cast<double>(Table);
    State.counters["other_bytes_added"] = static_cast<double>(Added - Table);
    State.counters["other_bytes_per_row"] =
        static_cast<double>(Added - Table) / kManyRows; // goal: 0
}
BENCHMARK(BM_ListViewMemory_10MRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace qvt::bench
