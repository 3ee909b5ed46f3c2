// Every number the string table takes, driven with the extremes: nothing may overflow (the
// sanitizer build judges), and the table stays consistent and keeps what it could not change.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

const int kExtremes[] = {0, -1, 1, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};

struct TSetter {
    const char* Name;
    std::function<void(TStringArray&, int)> Apply;
};

const TSetter kSetters[] = {
    {"NrOfColumns", [](TStringArray& T, int V) { T.SetNrOfColumns(V); }},
    {"NrOfRows", [](TStringArray& T, int V) { T.SetNrOfRows(V); }},
    {"ResizeColumns", [](TStringArray& T, int V) { T.Resize(V, T.NrOfRows()); }},
    {"ResizeBoth", [](TStringArray& T, int V) { T.Resize(V, V); }},
    {"AllocRowsByThenGrow",
     [](TStringArray& T, int V) {
         T.SetAllocRowsBy(V);
         T.SetNrOfRows(T.NrOfRows() + 25);
     }},
    {"SetCellCol", [](TStringArray& T, int V) { T.SetCell(V, 2, "x"); }},
    {"SetCellRow", [](TStringArray& T, int V) { T.SetCell(1, V, "x"); }},
    {"GetCell",
     [](TStringArray& T, int V) {
         EXPECT_EQ(T.GetCell(V, V), V == 1 ? T.GetCell(1, 1) : std::string());
         EXPECT_EQ(T.CellHandle(1, V), V == 1 ? T.CellHandle(1, 1) : 0u);
     }},
    {"RowAttrib", [](TStringArray& T, int V) { T.SetRowAttrib(V, 7); }},
    {"ColAttrib", [](TStringArray& T, int V) { T.SetColAttrib(V, 7); }},
    {"RowIndex",
     [](TStringArray& T, int V) {
         T.SetRowIndex(V, 1);
         T.SetRowIndex(1, V);
         EXPECT_GE(T.GetRowIndex(V), -1);
     }},
    {"SortColumn", [](TStringArray& T, int V) { T.SortByColumn(V, 1, true); }},
    {"SortSecondColumn", [](TStringArray& T, int V) { T.SortByColumn(1, V, false); }},
    {"SortWithHook",
     [](TStringArray& T, int V) {
         T.OnBeforeSortExchange = [](TObject*, const std::string& In, std::string& Out) {
             Out = In + "!";
         };
         T.SortByColumn(V, V, true);
     }},
    {"PageFillLevel", [](TStringArray& T, int V) { EXPECT_GE(T.PageFillLevel(V), 0); }},
};

void PrintTo(const TSetter& Setter, std::ostream* Out) {
    *Out << Setter.Name;
}

class StringArrayLimits : public testing::TestWithParam<TSetter> {};

TEST_P(StringArrayLimits, ExtremeValuesLeaveAConsistentTable) {
    for (const int V : kExtremes) {
        TStringArray T;
        T.Resize(3, 5);
        for (int r = 1; r <= 5; ++r)
            T.SetCell(1, r, std::string(1, char('e' - r)));
        GetParam().Apply(T, V);
        EXPECT_EQ(T.CheckConsistency(), "") << V;
        EXPECT_GE(T.NrOfColumns(), 1) << V;
        EXPECT_GE(T.NrOfRows(), 1) << V;
        // The table still works after whatever the value did.
        T.SetCell(1, 1, "after");
        EXPECT_EQ(T.GetCell(1, 1), "after") << V;
    }
}

INSTANTIATE_TEST_SUITE_P(Setters, StringArrayLimits, testing::ValuesIn(kSetters),
                         [](const testing::TestParamInfo<TSetter>& Info) {
                             return std::string(Info.param.Name);
                         });

// A column count at the top of the range, which once overflowed while sizing the storage: the
// resize is refused and the table keeps its size and cells.
TEST(StringArrayLimits, AColumnCountOfIntMaxIsRefusedWithoutOverflow) {
    TStringArray T;
    T.Resize(2, 3);
    T.SetCell(2, 3, "kept");
    EXPECT_FALSE(T.Resize(INT_MAX, 3));
    EXPECT_FALSE(T.Resize(INT_MAX, INT_MAX));
    EXPECT_FALSE(T.Resize(2, INT_MAX));
    EXPECT_EQ(T.NrOfColumns(), 2);
    EXPECT_EQ(T.NrOfRows(), 3);
    EXPECT_EQ(T.GetCell(2, 3), "kept");
    EXPECT_EQ(T.CheckConsistency(), "");
}

} // namespace
} // namespace qvt
