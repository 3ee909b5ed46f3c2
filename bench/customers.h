// Generated customer records for the benchmarks: a record number in column 0 and six text
// columns (number, first name, last name, city, country, expiration date).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "qvt/platform/shortstring.h"
#include "ratio.h"

namespace qvt::bench {

inline constexpr int kCustomerColumns = 6;
using TCustomer = std::array<std::string, kCustomerColumns + 1>; // [0] is column 0

// The customer of record Index (0-based); the same Index always gives the same customer.
TCustomer MakeCustomer(int Index);

inline constexpr int kMillionRows = 1000000;
// MakeCustomer(0) .. MakeCustomer(kMillionRows - 1), made once per program run.
const std::vector<TCustomer>& Customers();

// Writes the customer of Row (1-based: MakeCustomer(Row - 1)) into columns 0 .. kCustomerColumns
// of Row of Target (a string table, a data object or a list view), one SetCell per column.
template <class TTarget>
void FillCustomerRow(TTarget& Target, int Row) {
    const TCustomer& Customer = Customers()[std::size_t(Row - 1)];
    for (int c = 0; c <= kCustomerColumns; ++c)
        Target.SetCell(c, Row, Customer[std::size_t(c)]);
}

// Column Col of the first Rows customers, folded as a sort folds its keys.
std::vector<std::string> FoldedColumn(int Col, int Rows);

// std::sort of an index permutation of the first Rows customers by pre-folded keys of column
// Key, ties broken by column TieBreak when it is > 0: the best of three runs, in seconds.
double ReferenceSort(int Rows, int Key, int TieBreak);

// std::sort of rows 1 .. Rows of Table by column Key, asking Handler (as a sort-key hook with
// Sender) for both keys of every comparison and counting them in Calls: one run, in seconds.
template <class TTable, class TSender, class THandler>
double ReferenceSortWithHandler(const TTable& Table, int Rows, int Key, TSender* Sender,
                                const THandler& Handler, std::int64_t& Calls) {
    std::vector<int> Order(static_cast<std::size_t>(Rows));
    return BestSeconds(1, [&] {
        std::iota(Order.begin(), Order.end(), 1);
        std::sort(Order.begin(), Order.end(), [&](int a, int b) {
            std::string A = Table.GetCell(Key, a), B = Table.GetCell(Key, b);
            std::string KeyA = A, KeyB = B;
            Handler(Sender, A, KeyA);
            Handler(Sender, B, KeyB);
            Calls += 2;
            return LowerCaseAZ(KeyA) < LowerCaseAZ(KeyB);
        });
        benchmark::DoNotOptimize(Order.data());
    });
}

} // namespace qvt::bench
