// The sort state of the data object follows the table's order: whatever puts the rows back in
// their stored order (an append, a cut, a change of the column count, an unsort, a clear, a
// load) forgets the sort, and nothing else does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// Three rows "b", "c", "a" in column 1, sorted descending by it with column 2 breaking ties,
// as the list view sorts: the state first, then the table.
void FillAndSort(TRLData& Data) {
    Data.SetNrOfColumns(2);
    Data.SetNrOfRows(3);
    const char* Texts[] = {"b", "c", "a"};
    for (int r = 1; r <= 3; ++r)
        Data.SetCell(1, r, Texts[r - 1]);
    Data.SortColumn = 1;
    Data.SecondarySortColumn = 2;
    Data.SortAscending = false;
    Data.StringTable()->SortByColumn(1, 2, false);
    ASSERT_EQ(Data.GetCell(1, 1), "c");
}

TEST(RLDataSortState, IsForgottenExactlyWhenTheRowsGoBackToTheirStoredOrder) {
    test::TTempDir Dir;
    const std::string Saved = Dir.File("saved.xml");
    {
        TRLData Other;
        Other.SetNrOfRows(2);
        Other.StoreXMLFile(Saved, "R");
    }
    struct TCase {
        const char* Name;
        std::function<void(TRLData&)> Step;
        bool Forgotten;
    };
    const TCase Cases[] = {
        {"a row appended", [](TRLData& D) { D.SetNrOfRows(D.NrOfRows() + 1); }, true},
        {"a row cut", [](TRLData& D) { D.SetNrOfRows(2); }, true},
        {"all rows cut", [](TRLData& D) { D.SetNrOfRows(0); }, true},
        {"a column added", [](TRLData& D) { D.SetNrOfColumns(3); }, true},
        {"a column cut", [](TRLData& D) { D.SetNrOfColumns(1); }, true},
        {"the unsort", [](TRLData& D) { D.Unsort(); }, true},
        {"the table's unsort", [](TRLData& D) { D.StringTable()->Unsort(); }, true},
        {"the table resized", [](TRLData& D) { D.StringTable()->Resize(2, 5); }, true},
        {"the table cleared", [](TRLData& D) { D.StringTable()->Clear(); }, true},
        {"a report loaded", [&](TRLData& D) { ASSERT_TRUE(D.LoadXMLFile(Saved, "")); }, true},
        {"the same row count", [](TRLData& D) { D.SetNrOfRows(3); }, false},
        {"the same column count", [](TRLData& D) { D.SetNrOfColumns(2); }, false},
        {"a cell written", [](TRLData& D) { D.SetCell(2, 1, "x"); }, false},
        {"a row selected", [](TRLData& D) { D.StringTable()->SetRowAttrib(2, 0x80); }, false},
        {"a check column made", [](TRLData& D) { D.SetCheckBoxColumn(2, true); }, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRLData Data;
        FillAndSort(Data);
        Case.Step(Data);
        EXPECT_EQ(Data.SortColumn, Case.Forgotten ? -1 : 1);
        EXPECT_EQ(Data.SecondarySortColumn, Case.Forgotten ? -1 : 2);
        // The direction flags stay, as after an unsort.
        EXPECT_FALSE(Data.SortAscending);
        EXPECT_TRUE(Data.HeaderSortAscending);
    }
}

TEST(RLDataSortState, BetweenNoneAndOneRowTheSortIsForgottenToo) {
    // The table keeps its one row either way and reports no resize.
    TRLData Data;
    Data.SetNrOfRows(1);
    Data.SortColumn = 1;
    Data.StringTable()->SortByColumn(1, -1, true);
    Data.SetNrOfRows(0);
    EXPECT_EQ(Data.SortColumn, -1);
    Data.SortColumn = 1;
    Data.SetNrOfRows(1);
    EXPECT_EQ(Data.SortColumn, -1);
}

TEST(RLDataSortState, ACopyFollowsItsOwnTableOnly) {
    TRLData Source;
    FillAndSort(Source);
    TRLData Copy;
    Copy.Assign(&Source);
    EXPECT_EQ(Copy.SortColumn, 1);
    Copy.SetNrOfRows(4);
    EXPECT_EQ(Copy.SortColumn, -1);
    EXPECT_EQ(Source.SortColumn, 1) << "the copy's resize is not the source's";
    Source.SetNrOfRows(5);
    EXPECT_EQ(Source.SortColumn, -1);
    Copy.SortColumn = 2;
    Source.StringTable()->Clear();
    EXPECT_EQ(Copy.SortColumn, 2);
}

} // namespace
} // namespace qvt
