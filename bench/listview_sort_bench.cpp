// The list view on customer rows, through the paths a user takes: sorting its report (no
// handler, with an application handler on the list view, with a tie-break column) and adding
// rows with AppendRow under PaintLock. Each benchmark prints its ratio to a reference in the same
// program:
//   sort without handler   std::sort of an index by the pre-folded key         goal: about 1
//   sort with a tie-break  the same with the same tie-break                    goal: within 3
//   sort with handler      std::sort of an index asking the handler per key
//   AppendRow at N rows    one NrOfRows := N plus the same cell writes         goal: within 2
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "customers.h"
#include "platform/shortstring.h"
#include "ratio.h"
#include "replist/reportlistview.h"

namespace qvt::bench {
namespace {

constexpr int kRows = 1000000;
constexpr int kHookRows = 100000;
constexpr int kKey = 3;      // last name
constexpr int kTieBreak = 2; // first name

const std::vector<TCustomer>& Customers() {
    static const std::vector<TCustomer> All = [] {
        std::vector<TCustomer> Result;
        Result.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            Result.push_back(MakeCustomer(i));
        return Result;
    }();
    return All;
}

void FillRow(TReportListView& LV, int Row) {
    const TCustomer& Customer = Customers()[std::size_t(Row - 1)];
    for (int c = 0; c <= kCustomerColumns; ++c)
        LV.SetCell(c, Row, Customer[std::size_t(c)]);
}

std::unique_ptr<TReportListView> MakeView() {
    auto LV = std::make_unique<TReportListView>();
    LV->resize(665, 473);
    LV->SetPaintLock(true);
    LV->SetNrOfColumns(kCustomerColumns);
    return LV;
}

TReportListView& View(int Rows) {
    static std::unique_ptr<TReportListView> Large, Small;
    std::unique_ptr<TReportListView>& LV = Rows == kRows ? Large : Small;
    if (!LV) {
        LV = MakeView();
        LV->SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            FillRow(*LV, r);
    }
    return *LV;
}

std::vector<std::string> FoldedColumn(int Col, int Rows) {
    std::vector<std::string> Keys;
    Keys.reserve(std::size_t(Rows));
    for (int r = 0; r < Rows; ++r)
        Keys.push_back(LowerCaseAZ(Customers()[std::size_t(r)][std::size_t(Col)]));
    return Keys;
}

double ReferenceSort(int Rows, bool WithTieBreak) {
    const auto Keys = FoldedColumn(kKey, Rows);
    const auto Seconds = FoldedColumn(kTieBreak, Rows);
    std::vector<int> Order(static_cast<std::size_t>(Rows));
    return BestSeconds(3, [&] {
        std::iota(Order.begin(), Order.end(), 0);
        std::sort(Order.begin(), Order.end(), [&](int a, int b) {
            const int Order = Keys[std::size_t(a)].compare(Keys[std::size_t(b)]);
            if (Order != 0 || !WithTieBreak) return Order < 0;
            return Seconds[std::size_t(a)] < Seconds[std::size_t(b)];
        });
        benchmark::DoNotOptimize(Order.data());
    });
}

// The list view's own sort, the one a header click runs.
void Sort(TReportListView& LV, int TieBreak) {
    LV.SortByColumn(kKey, TieBreak, true);
}

void BM_ListViewSort(benchmark::State& State) {
    TReportListView& LV = View(kRows);
    TimeAgainst(
        State, ReferenceSort(kRows, false), [&] { LV.Unsort(); }, [&] { Sort(LV, 0); });
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_ListViewSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListViewSortTieBreak(benchmark::State& State) {
    TReportListView& LV = View(kRows);
    TimeAgainst(
        State, ReferenceSort(kRows, true), [&] { LV.Unsort(); }, [&] { Sort(LV, kTieBreak); });
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_ListViewSortTieBreak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListViewSortWithHandler(benchmark::State& State) {
    TReportListView& LV = View(kHookRows);
    std::int64_t Calls = 0;
    const auto Handler = [&](TObject*, const std::string& In, std::string& Out) {
        ++Calls;
        benchmark::DoNotOptimize(Out.data());
        benchmark::DoNotOptimize(In.data());
    };
    const TStringArray& Table = *LV.Data().StringTable();
    std::vector<int> Order(static_cast<std::size_t>(kHookRows));
    const double Reference = BestSeconds(1, [&] {
        std::iota(Order.begin(), Order.end(), 1);
        std::sort(Order.begin(), Order.end(), [&](int a, int b) {
            std::string A = Table.GetCell(kKey, a), B = Table.GetCell(kKey, b);
            std::string KeyA = A, KeyB = B;
            Handler(&LV, A, KeyA);
            Handler(&LV, B, KeyB);
            return LowerCaseAZ(KeyA) < LowerCaseAZ(KeyB);
        });
        benchmark::DoNotOptimize(Order.data());
    });
    Calls = 0;
    LV.OnBeforeSortExchange = Handler;
    TimeAgainst(
        State, Reference, [&] { LV.Unsort(); }, [&] { Sort(LV, 0); });
    LV.OnBeforeSortExchange = nullptr;
    State.counters["handler_calls"] = double(Calls) / double(State.iterations());
    State.SetItemsProcessed(State.iterations() * kHookRows);
}
BENCHMARK(BM_ListViewSortWithHandler)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ListViewAppendRow(benchmark::State& State) {
    const int Rows = int(State.range(0));
    Customers();
    const double Reference = BestSeconds(2, [&] {
        auto LV = MakeView();
        LV->SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            FillRow(*LV, r);
        benchmark::DoNotOptimize(LV->NrOfRows());
    });
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            auto LV = MakeView();
            LV->SetNrOfRows(0);
            for (int r = 1; r <= Rows; ++r)
                FillRow(*LV, LV->AppendRow());
            benchmark::DoNotOptimize(LV->NrOfRows());
        });
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(BM_ListViewAppendRow)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace qvt::bench
