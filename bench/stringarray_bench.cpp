// The string table on a million customer rows: filling it (time and memory against the bytes
// the texts need) and sorting by one column (against std::sort of a permutation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "customers.h"
#include "qvt/platform/shortstring.h"
#include "qvt/table/stringarray.h"

namespace qvt::bench {
namespace {

constexpr int kRows = kMillionRows;
constexpr int kSortColumn = 3; // last name: few distinct values, many ties

void FillTable(TStringArray& Table) {
    Table.Resize(kCustomerColumns, kRows);
    for (int r = 1; r <= kRows; ++r)
        FillCustomerRow(Table, r);
}

void BM_FillTable(benchmark::State& State) {
    Customers();
    std::size_t Memory = 0;
    for (auto _ : State) {
        TStringArray Table;
        FillTable(Table);
        Memory = Table.MemoryUsed();
        benchmark::DoNotOptimize(Memory);
    }
    std::size_t TextBytes = 0;
    for (const auto& Customer : Customers())
        for (const auto& Text : Customer)
            TextBytes += Text.size();
    const double Cells = double(kRows) * (kCustomerColumns + 1);
    const double Limit = double(TextBytes) + 4.0 * Cells;
    State.counters["bytes_per_row"] = double(Memory) / kRows;
    State.counters["text_plus_handle_bytes_per_row"] = Limit / kRows;
    State.counters["memory_ratio"] = double(Memory) / Limit; // goal: <= 1.3
    State.SetItemsProcessed(State.iterations() * std::int64_t(Cells));
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond)->Iterations(3);

TStringArray& FilledTable() {
    static TStringArray Table;
    static bool Filled = false;
    if (!Filled) {
        FillTable(Table);
        Filled = true;
    }
    return Table;
}

void BM_SortByColumn(benchmark::State& State) {
    TStringArray& Table = FilledTable();
    for (auto _ : State) {
        State.PauseTiming();
        Table.Unsort();
        State.ResumeTiming();
        Table.SortByColumn(kSortColumn, 0, true);
    }
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_SortByColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: std::sort of an index permutation over keys folded to lower case beforehand.
void BM_ReferenceStdSortOfPermutation(benchmark::State& State) {
    std::vector<std::string> Keys;
    Keys.reserve(kRows);
    for (const auto& Customer : Customers())
        Keys.push_back(LowerCaseAZ(Customer[kSortColumn]));
    std::vector<int> Order(kRows);
    for (auto _ : State) {
        std::iota(Order.begin(), Order.end(), 0);
        std::sort(Order.begin(), Order.end(),
                  [&](int a, int b) { return Keys[std::size_t(a)] < Keys[std::size_t(b)]; });
        benchmark::DoNotOptimize(Order.data());
    }
    State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_ReferenceStdSortOfPermutation)->Unit(benchmark::kMillisecond)->Iterations(3);

// With a sort-key hook every comparison asks for its keys anew; shown on a tenth of the rows.
void BM_SortByColumnWithHook(benchmark::State& State) {
    TStringArray Table;
    Table.Resize(kCustomerColumns, kRows / 10);
    for (int r = 1; r <= kRows / 10; ++r)
        FillCustomerRow(Table, r);
    std::int64_t Calls = 0;
    Table.OnBeforeSortExchange = [&](TObject*, const std::string&, std::string&) { ++Calls; };
    for (auto _ : State) {
        Table.Unsort();
        Table.SortByColumn(kSortColumn, 0, true);
    }
    State.counters["hook_calls"] = double(Calls) / double(State.iterations());
    State.SetItemsProcessed(State.iterations() * (kRows / 10));
}
BENCHMARK(BM_SortByColumnWithHook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace qvt::bench

BENCHMARK_MAIN();
