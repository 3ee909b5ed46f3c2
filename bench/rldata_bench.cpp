// The data object on customer rows, through the paths a user takes: sorting through TRLData
// (no handler, with an application handler, with a tie-break column) and adding rows one at a
// time. Each benchmark prints its ratio to a reference run in the same program:
//   sort without handler   std::sort of an index by the pre-folded key         goal: about 1
//   sort with a tie-break  the same with the same tie-break                    goal: within 3
//   sort with handler      std::sort of an index asking the handler per key    goal: within 3
//                          (the comb sort asks for about 2.5 times as many keys)
//   appends at N rows      one resize to N rows plus the same cell writes      goal: within 2
// The appends run at 100,000 and 1,000,000 rows: equal time per row shows linear growth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "customers.h"
#include "qvt/platform/shortstring.h"
#include "qvt/report/rldata.h"
#include "ratio.h"

namespace qvt::bench {
namespace {

constexpr int kRows = kMillionRows;
constexpr int kHookRows = kMillionRows; // the handler path, at a million rows as well
constexpr int kKey = 3;                 // last name: few distinct values, many ties
constexpr int kTieBreak = 2;            // first name

TRLData& Report(int Rows) {
    static TRLData* Large = nullptr;
    static TRLData* Small = nullptr;
    TRLData*& Data = Rows == kRows ? Large : Small;
    if (!Data) {
        Data = new TRLData;
        Data->SetNrOfColumns(kCustomerColumns);
        Data->SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            FillCustomerRow(*Data, r);
    }
    return *Data;
}

void SortBench(benchmark::State& State, int Rows, int TieBreak, double Reference) {
    TRLData& Data = Report(Rows);
    TimeAgainst(
        State, Reference, [&] { Data.Unsort(); },
        [&] { Data.StringTable()->SortByColumn(kKey, TieBreak, true); });
    State.SetItemsProcessed(State.iterations() * Rows);
}

void BM_RLDataSort(benchmark::State& State) {
    SortBench(State, kRows, 0, ReferenceSort(kRows, kKey, 0));
}
BENCHMARK(BM_RLDataSort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RLDataSortTieBreak(benchmark::State& State) {
    SortBench(State, kRows, kTieBreak, ReferenceSort(kRows, kKey, kTieBreak));
}
BENCHMARK(BM_RLDataSortTieBreak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RLDataSortWithHandler(benchmark::State& State) {
    TRLData& Data = Report(kHookRows);
    std::int64_t Calls = 0;
    const auto Handler = [&](TObject*, const std::string& In, std::string& Out) {
        ++Calls;
        benchmark::DoNotOptimize(Out.data());
        benchmark::DoNotOptimize(In.data());
    };
    // The reference asks the same handler for both keys of every comparison std::sort makes.
    TStringArray& Table = *Data.StringTable();
    std::int64_t ReferenceCalls = 0;
    const double Reference =
        ReferenceSortWithHandler(Table, kHookRows, kKey, &Data, Handler, ReferenceCalls);
    Calls = 0;
    Data.OnBeforeSortExchange = Handler;
    TimeAgainst(
        State, Reference, [&] { Data.Unsort(); }, [&] { Table.SortByColumn(kKey, 0, true); });
    Data.OnBeforeSortExchange = nullptr;
    State.counters["handler_calls"] = double(Calls) / double(State.iterations());
    State.counters["reference_handler_calls"] = double(ReferenceCalls);
    State.SetItemsProcessed(State.iterations() * kHookRows);
}
BENCHMARK(BM_RLDataSortWithHandler)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Rows added one at a time (NrOfRows + 1, then the row's cells), against one resize to the
// final count and the same cell writes.
void BM_RLDataAppendRows(benchmark::State& State) {
    const int Rows = int(State.range(0));
    Customers();
    const double Reference = BestSeconds(2, [&] {
        TRLData Data;
        Data.SetNrOfColumns(kCustomerColumns);
        Data.SetNrOfRows(Rows);
        for (int r = 1; r <= Rows; ++r)
            FillCustomerRow(Data, r);
        benchmark::DoNotOptimize(Data.NrOfRows());
    });
    TimeAgainst(
        State, Reference, [] {},
        [&] {
            TRLData Data;
            Data.SetNrOfColumns(kCustomerColumns);
            for (int r = 1; r <= Rows; ++r) {
                Data.SetNrOfRows(Data.NrOfRows() + 1);
                FillCustomerRow(Data, r);
            }
            benchmark::DoNotOptimize(Data.NrOfRows());
        });
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(BM_RLDataAppendRows)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace qvt::bench

BENCHMARK_MAIN();
