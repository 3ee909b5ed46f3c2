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
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/shortstring.h"
#include "ratio.h"

namespace qvt::bench {
namespace {

constexpr int kRows = kMillionRows;
constexpr int kHookRows = 100000;
constexpr int kKey = 3;      // last name
constexpr int kTieBreak = 2; // first name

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
            FillCustomerRow(*LV, r);
    }
    return *LV;
}

// The list view's own sort, the one a header click runs.
void Sort(TReportListView& LV, int TieBreak) {
    LV.SortByColumn(kKey, TieBreak, true);
}

void BM_ListViewSort(benchmark::State& State) {
    TReportListView& LV = View(kRows);
    TimeAgainst(
        State, ReferenceSort(kRows, kKey, 0), [&] { LV.Unsort(); }, [&] { Sort(LV, 0); });
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_ListViewSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListViewSortTieBreak(benchmark::State& State) {
    TReportListView& LV = View(kRows);
    TimeAgainst(
        State, ReferenceSort(kRows, kKey, kTieBreak), [&] { LV.Unsort(); },
        [&] { Sort(LV, kTieBreak); });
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
    std::int64_t ReferenceCalls = 0;
    const double Reference = ReferenceSortWithHandler(*LV.Data().StringTable(), kHookRows, kKey,
                                                      &LV, Handler, ReferenceCalls);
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
            FillCustomerRow(*LV, r);
        benchmark::DoNotOptimize(LV->NrOfRows());
    });
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            auto LV = MakeView();
            LV->SetNrOfRows(0);
            for (int r = 1; r <= Rows; ++r)
                FillCustomerRow(*LV, LV->AppendRow());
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
