// Every number the list view and its grid take, driven with the extremes and followed by a
// paint: no count, index or pixel computation may overflow (the sanitizer build judges), and
// nothing is drawn for a place billions of pixels away.
#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

// Drives a table of named setter actions, one parameterized test per entry, with seven boundary
// integers, and paints after each value into a recording canvas and through Qt. Counts and default
// sizes are restored before each value, while other settings carry over from round to round. A
// second fixture uses rows so tall that a 32-bit pixel offset would wrap. The expectations cover
// counts, table consistency and line positions.
const int kExtremes[] = {0, -1, 1, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};

struct TSetter {
    const char* Name;
    std::function<void(TReportListView&, int)> Apply;
};

// GoogleTest finds this by argument-dependent lookup and prints the setter's name in failure
// messages instead of the object's raw bytes.
void PrintTo(const TSetter& Setter, std::ostream* Out) {
    *Out << Setter.Name;
}

const TSetter kSetters[] = {
    {"NrOfColumns", [](TReportListView& L, int V) { L.SetNrOfColumns(V); }},
    {"NrOfRows", [](TReportListView& L, int V) { L.SetNrOfRows(V); }},
    {"TopRow", [](TReportListView& L, int V) { L.SetTopRow(V); }},
    {"LeftCol", [](TReportListView& L, int V) { L.SetLeftCol(V); }},
    {"DefaultRowHeight", [](TReportListView& L, int V) { L.SetDefaultRowHeight(V); }},
    {"DefaultColWidth", [](TReportListView& L, int V) { L.SetDefaultColWidth(V); }},
    {"ColumnWidth",
     [](TReportListView& L, int V) {
         // The value serves first as a width and then as a column number, so both the stored size
         // and the index lookup meet it.
         L.SetColumnWidth(1, V);
         L.SetColumnWidth(2, V);
         L.SetColumnWidth(V, 10);
     }},
    {"RowHeights",
     [](TReportListView& L, int V) {
         L.SetRowHeights(2, V);
         L.SetRowHeights(3, V);
         L.SetRowHeights(V, 5);
     }},
    {"HeaderHeights",
     [](TReportListView& L, int V) {
         // The common header is hidden by default, so it must be shown for its height to reach the
         // paint.
         L.SetCommonHeaderVisible(true);
         L.SetCommonHeaderHeight(V);
         L.SetColumnHeadersHeight(V);
     }},
    {"InterRowIndicator",
     [](TReportListView& L, int V) {
         L.SetInterRowIndicatorRow(V);
         L.SetInterRowIndicatorWidth(V);
     }},
    {"InterRowIndicatorRow", [](TReportListView& L, int V) { L.SetInterRowIndicatorRow(V); }},
    {"HighLight",
     [](TReportListView& L, int V) {
         L.SetHighLightRow(V);
         L.SetHighLightColumn(V);
     }},
    {"RowColPattern", [](TReportListView& L, int V) { L.SetRowColPattern(V); }},
    {"RowSelectMode", [](TReportListView& L, int V) { L.SetRowSelectMode(V); }},
    {"ColumnAlignment",
     [](TReportListView& L, int V) {
         L.SetColumnAlignment(1, V);
         L.SetColumnAlignment(V, 1);
     }},
    {"Cells",
     [](TReportListView& L, int V) {
         L.SetCell(V, 1, "x");
         L.SetCell(1, V, "x");
         L.SetColumnName(V, "n");
         L.SetColumnFormat(V, "f");
         L.SetCheckBoxColumn(V, true);
         // Of the extremes only 1 lies inside the 3 x 6 report; the others must read back as an
         // empty string.
         EXPECT_EQ(L.GetCell(V, V), V == 1 ? L.GetCell(1, 1) : std::string());
         EXPECT_GE(L.ColumnWidthOf(V), 0);
     }},
    {"GridCounts",
     [](TReportListView& L, int V) {
         // These go to the grid's counts rather than the report's, so the paint may meet a grid
         // whose size differs from its data.
         L.SetRowCount(V);
         L.SetColCount(V);
     }},
};

class ListViewLimits : public test::TListViewFixture,
                       public testing::WithParamInterface<TSetter> {};

TEST_P(ListViewLimits, ExtremeValuesPaintWithoutOverflow) {
    Show();
    for (const int V : kExtremes) {
        // One control serves all the rounds. Without this reset a huge or minimal count from the
        // last value would shape the next one.
        LV.SetNrOfColumns(3);
        LV.SetNrOfRows(6);
        LV.SetDefaultRowHeight(24);
        LV.SetDefaultColWidth(64);
        LV.SetCell(1, 1, "first");
        GetParam().Apply(LV, V);
        TRecordingCanvas C;
        LV.PaintTo(C);
        LV.repaint(); // and once through Qt
        EXPECT_GE(LV.NrOfColumns(), 1) << V;
        EXPECT_GE(LV.NrOfRows(), 0) << V;
        EXPECT_EQ(LV.Data().StringTable()->CheckConsistency(), "") << V;
        for (const TCanvasCall& Call : C.Calls) {
            if (Call.Kind == TCanvasCall::ckLine) {
                // Half the int range leaves headroom for later additions to a coordinate; a line
                // beyond it was placed without regard to the visible area.
                ASSERT_TRUE(Call.From.Y >= -INT_MAX / 2 && Call.From.Y <= INT_MAX / 2) << V;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Setters, ListViewLimits, testing::ValuesIn(kSetters),
                         [](const testing::TestParamInfo<TSetter>& Info) {
                             // GoogleTest needs each name to be unique and limited to letters,
                             // digits and underscores, so table names must keep to that.
                             return std::string(Info.param.Name);
                         });

// With rows of 2^20 - 1 pixels (2^20 with the grid line), the indicator of row 4097 lies 2^32
// pixels below the first row, which 32 bits wrap round to the top of the window.
using ListViewFarRows = test::TListViewFixture;

TEST_F(ListViewFarRows, TheInterRowIndicatorOfARowFarBelowDrawsNothing) {
    Show();
    LV.SetNrOfRows(5000);
    LV.SetDefaultRowHeight((1 << 20) - 1);
    LV.SetInterRowIndicatorColor(clBlue);
    // Lines are recognised by pen colour, hence the distinct indicator colour set above.
    auto IndicatorLines = [&] {
        TRecordingCanvas C;
        LV.PaintTo(C);
        int Count = 0;
        for (const TCanvasCall& Call : C.Calls)
            if (Call.Kind == TCanvasCall::ckLine && Call.PenColor == clBlue) ++Count;
        return Count;
    };
    // The 4096 rows above it give 4096 x 1048576 = 4294967296 pixels, which is 0 in 32 bits.
    LV.SetInterRowIndicatorRow(4097);
    EXPECT_EQ(IndicatorLines(), 0);
    LV.SetInterRowIndicatorRow(5001);
    EXPECT_EQ(IndicatorLines(), 0);
    // One just below the top row still shows.
    LV.SetInterRowIndicatorRow(1);
    EXPECT_EQ(IndicatorLines(), 1);
}

} // namespace
} // namespace qvt
