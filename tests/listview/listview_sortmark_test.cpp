// The sort mark tells the truth: once the rows are no longer in the order of the last sort (rows
// added or cut, columns added, an unsort, a load), the mark goes, SortColumn says -1 and the next
// header click starts as after an unsort.
#include <functional>
#include <string>
#include <vector>

#include "listview/listview_filter_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

class ListViewSortMark : public test::TFilterFixture {
protected:
    // The lines drawn in the column-header row: cell edges, and the mark of the sorted column.
    std::vector<std::string> HeaderLines() {
        TRecordingCanvas Canvas;
        LV.PaintTo(Canvas);
        const int Bottom = LV.RowHeights(0);
        std::vector<std::string> Lines;
        for (const TCanvasCall& C : Canvas.Calls)
            if (C.Kind == TCanvasCall::ckLine && C.From.Y < Bottom && C.To.Y < Bottom)
                Lines.push_back(C.ToString());
        return Lines;
    }
    // Sorts ascending by the names (column 1), ties by the city, as an application does.
    void SortByName() {
        LV.SortByColumn(1, 2, true);
        ASSERT_EQ(Shown(), "1 2 3 4 5");
        LV.SortByColumn(1, 2, false);
        ASSERT_EQ(Shown(), "5 4 3 2 1");
    }
};

TEST_F(ListViewSortMark, GoesWhenTheRowsStopBeingInTheOrderOfTheSort) {
    test::TTempDir Dir;
    const std::string Saved = Dir.File("saved.xml");
    LV.StoreXMLFile(Saved, "R");
    struct TCase {
        const char* Name;
        std::function<void()> Step;
        bool Kept;
    };
    const TCase Cases[] = {
        {"a row appended", [&] { LV.AppendRow(); }, false},
        {"rows added", [&] { LV.SetNrOfRows(105); }, false},
        {"a row cut", [&] { LV.SetNrOfRows(4); }, false},
        {"every row cut", [&] { LV.SetNrOfRows(0); }, false},
        {"a column added", [&] { LV.SetNrOfColumns(4); }, false},
        {"the unsort", [&] { LV.Unsort(); }, false},
        {"a report loaded", [&] { ASSERT_TRUE(LV.LoadXMLFile(Saved, "R")); }, false},
        {"rows added under a filter",
         [&] {
             LV.SetFilter("b");
             LV.AppendRow();
         },
         false},
        {"the same row count", [&] { LV.SetNrOfRows(5); }, true},
        {"a cell written", [&] { LV.SetCell(2, 1, "Wien"); }, true},
        {"a filter set", [&] { LV.SetFilter("e"); }, true},
    };
    const std::vector<std::string> Unsorted = HeaderLines();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SortByName();
        const std::vector<std::string> Marked = HeaderLines();
        ASSERT_EQ(Marked.size(), Unsorted.size() + 3) << "the mark is three lines";
        Case.Step();
        EXPECT_EQ(LV.Data().SortColumn, Case.Kept ? 1 : -1);
        EXPECT_EQ(LV.Data().SecondarySortColumn, Case.Kept ? 2 : -1);
        // The header as it was painted last, after the step's own repaints.
        if (Case.Kept) {
            EXPECT_EQ(HeaderLines(), Marked);
        } else if (LV.NrOfColumns() == 3) {
            EXPECT_EQ(HeaderLines(), Unsorted);
        } else {
            EXPECT_EQ(HeaderLines().size(), Unsorted.size() + 4) << "one more column, no mark";
        }
        // Back to the fixture's report for the next case.
        LV.ClearFilter();
        ASSERT_TRUE(LV.LoadXMLFile(Saved, "R"));
        LV.Data().HeaderSortAscending = true;
    }
}

TEST_F(ListViewSortMark, AHeaderClickAfterRowsWereAddedStartsAsAfterAnUnsort) {
    // Two controls sorted alike; one is unsorted, the other has a row appended. The same header
    // click then sorts both alike: without the old tie-breaking column, in the next direction.
    TReportListView Other;
    Other.Assign(&LV);
    for (TReportListView* View : {&LV, &Other}) {
        View->SortByColumn(2, 1, true);
        View->Data().HeaderSortAscending = true;
    }
    Other.Unsort();
    Other.AppendRow();
    LV.AppendRow();
    ASSERT_EQ(LV.Data().SortColumn, -1);
    Click(InCell(1, 0)); // the city header of LV
    Other.SortByColumn(2, Other.Data().SecondarySortColumn, !Other.Data().HeaderSortAscending);
    EXPECT_EQ(LV.Data().SortColumn, 2);
    EXPECT_EQ(LV.Data().SecondarySortColumn, -1) << "no tie-break left over from before";
    EXPECT_FALSE(LV.Data().SortAscending);
    EXPECT_EQ(Other.Data().SecondarySortColumn, -1);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(LV.GetCell(0, r), Other.GetCell(0, r)) << r;
}

} // namespace
} // namespace qvt
