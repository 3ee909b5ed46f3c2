// The list view's model and configuration: construction, setters with their events and
// repaints, geometry, counts, cells and columns, copying and the report file.
#include <QMetaProperty>
#include <QVariant>
#include <functional>

#include "listview/listview_fixture.h"
#include "qvt/platform/exceptions.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::TListViewFixture;

// Checks the list view without user input: its defaults, what each setter stores, how report
// numbering maps to the underlying grid, and which events and repaints follow. A setter reaches
// the report data and its string table, whose change notification comes back through the control
// as OnChange and a repaint. A new control holds a paint lock until its native window exists, so
// tests that count paints need a window or must clear the lock themselves. Mark() sets the
// baseline for Paints() and for the numbers in Take(), which reads the events that Log() records.
class ListViewModel : public TListViewFixture {};

TEST_F(ListViewModel, ANewControlHasFiveColumnsFourRowsAndPaintsNothingBeforeItsWindow) {
    EXPECT_EQ(LV.NrOfColumns(), 5);
    EXPECT_EQ(LV.NrOfRows(), 4);
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(LV.GetColumnName(c), "C-" + std::to_string(c));
    EXPECT_EQ(LV.GetColumnName(6), "");
    EXPECT_EQ(LV.CommonHeader(), "Qvt Report Listview");
    // Five grid columns times four report rows.
    EXPECT_EQ(LV.Data().ProgressTotal(), 20); // ColCount x (RowCount - 1), not the data's own 24
    EXPECT_EQ(LV.Data().ProgressStep(), 1);
    EXPECT_EQ(LV.ColCount(), 5);
    // Four report rows plus the one visible header row.
    EXPECT_EQ(LV.RowCount(), 5);
    EXPECT_EQ(LV.FixedCols(), 0);
    EXPECT_EQ(LV.FixedRows(), 1);
    EXPECT_EQ(LV.RowHeights(0), 24); // the header row gets its height only later
    EXPECT_EQ(LV.TopRow(), 1);
    EXPECT_EQ(LV.HeaderRowCount(), 1);
    EXPECT_FALSE(LV.DefaultDrawing());
    EXPECT_EQ(LV.Options(),
              goFixedVertLine | goFixedHorzLine | goColSizing | goRowSelect | goThumbTracking);
    EXPECT_TRUE(LV.DoubleBuffered());
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(LV.ColumnAlignment(c), 0);
        EXPECT_FALSE(LV.ColumnPassword(c));
        EXPECT_FALSE(LV.ColumnEditable(c));
        // Report columns count from 1 but order positions and entries count from 0, so the
        // identity order reads c - 1 on both sides.
        EXPECT_EQ(LV.ColumnOrder(c - 1), c - 1);
    }
    EXPECT_EQ(LV.ColorText(), 0x002000);
    EXPECT_EQ(LV.ColorSelectedRow(), 0x94BAED);
    EXPECT_EQ(LV.ColorDisabledBkgd(), 0xF0F0F0);
    EXPECT_EQ(LV.CommonHeaderAlignment(), taCenter);

    // No native window exists yet, so the lock is still on and the colour change below must leave
    // the paint count at 0. Show() creates the window, which lifts the lock.
    EXPECT_TRUE(LV.PaintLock());
    LV.SetColorText(clRed); // would repaint, but the lock holds
    EXPECT_EQ(LV.PaintCount(), 0);
    Show();
    EXPECT_FALSE(LV.PaintLock());
    EXPECT_GT(LV.PaintCount(), 0);
}

TEST_F(ListViewModel, EverySettingStartsWithItsDefault) {
    // long long holds colours, counts and flags alike, so one table and one comparison serve every
    // setting.
    struct TCase {
        const char* Name;
        long long Actual, Expected;
    };
    const TCase Cases[] = {
        {"ColorBkgdNormal", LV.ColorBkgdNormal(), 0xFFFFFF},
        {"ColorBkgdShaded", LV.ColorBkgdShaded(), 0xF0EFE8},
        {"ColorHigh", LV.ColorHigh(), 0xCC9966},
        {"ColorHighText", LV.ColorHighText(), clWhite},
        {"ColorSelectedRowText", LV.ColorSelectedRowText(), 0x800000},
        {"ColorSelectedCol", LV.ColorSelectedCol(), 0},
        {"ColorSelectedColText", LV.ColorSelectedColText(), 0},
        {"ColorSelectedBoth", LV.ColorSelectedBoth(), 0},
        {"ColorSelectedBothText", LV.ColorSelectedBothText(), 0},
        {"ColorCommonHd", LV.ColorCommonHd(), clBtnFace},
        {"ColorCommonHdText", LV.ColorCommonHdText(), clBlack},
        {"ColorColumnHd", LV.ColorColumnHd(), clBtnFace},
        {"ColorColumnHdText", LV.ColorColumnHdText(), clBlack},
        {"ColorEmptyMsg", LV.ColorEmptyMsg(), 0},
        {"ColorDisabledText", LV.ColorDisabledText(), 0xC0C0C0},
        {"InterRowIndicatorColor", LV.InterRowIndicatorColor(), 0x0000FF},
        {"InterRowIndicatorWidth", LV.InterRowIndicatorWidth(), 3},
        {"InterRowIndicatorRow", LV.InterRowIndicatorRow(), 0},
        {"CommonHeaderHeight", LV.CommonHeaderHeight(), 20},
        {"ColumnHeadersHeight", LV.ColumnHeadersHeight(), 20},
        {"SelectionAnchor", LV.SelectionAnchor(), 1},
        {"RowSelectMode", LV.RowSelectMode(), 1},
        {"HighLightRow", LV.HighLightRow(), 0},
        {"HighLightColumn", LV.HighLightColumn(), 0},
        {"RowColPattern", LV.RowColPattern(), 1},
        {"LastMouseX", LV.LastMouseX(), 0},
        {"LastMouseY", LV.LastMouseY(), 0},
        {"AutoAdvance", LV.AutoAdvance(), false},
        {"SortEnabled", LV.SortEnabled(), true},
        {"UseCtrlForMultiSel", LV.UseCtrlForMultiSel(), true},
        {"CommonHeaderVisible", LV.CommonHeaderVisible(), false},
        {"ColumnHeadersVisible", LV.ColumnHeadersVisible(), true},
        {"Enabled", LV.Enabled(), true},
        {"ShowEmptyCheckBoxes", LV.ShowEmptyCheckBoxes(), true},
        {"HighLightBold", LV.HighLightBold(), false},
        {"FixedFirstColumn", LV.FixedFirstColumn(), false},
        {"DefaultColWidth", LV.DefaultColWidth(), 64},
        {"DefaultRowHeight", LV.DefaultRowHeight(), 24},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Actual, C.Expected) << C.Name;
    EXPECT_EQ(LV.EmptyMessage(), "");
    // An empty handler converts to false, so the expression is true as soon as one of the eight is
    // set on a new control.
    EXPECT_FALSE(LV.OnChange || LV.OnChangeSetup || LV.OnPercentDone || LV.OnBeforeSortExchange ||
                 LV.OnBeforeHTMLExport || LV.OnBeforeFilter || LV.OnReadCell ||
                 LV.OnBeforeRenderCell);
}

TEST_F(ListViewModel, ANativeWindowCreatedWithoutShowingAlsoEndsTheLock) {
    TReportListView Hidden;
    EXPECT_TRUE(Hidden.PaintLock());
    (void)Hidden.winId();
    // winId() makes Qt create the native window while the widget stays hidden; the lock ends with
    // that creation and does not wait for a show.
    EXPECT_FALSE(Hidden.PaintLock());
    EXPECT_TRUE(Hidden.HandleAllocated());
}

// Each setter by what it raises and whether it paints; "change@0" is an OnChange before the
// repaint, "setup@1" an OnChangeSetup after it.
TEST_F(ListViewModel, SettersRaiseTheirEventsAroundTheRepaint) {
    // Events lists what the action raises, each with the number of paints already done at that
    // moment, and Paints is the total afterwards. In "change@0 setup@2" the change comes before
    // any paint, then two repaints follow, then the setup event.
    struct TCase {
        const char* Name;
        std::function<void(TReportListView&)> Action;
        const char* Events;
        int Paints;
    };
    // Entries marked "same" show which setters compare first. SetEmptyMessage ignores an equal
    // text, while SetColorText, and likewise SetRowColPattern(1) and SetHighLightBold(false) with
    // their default values, repaint and raise the event regardless.
    const TCase Cases[] = {
        {"colour, same value", [](auto& L) { L.SetColorText(L.ColorText()); }, "setup@1", 1},
        {"colour", [](auto& L) { L.SetColorBkgdShaded(clAqua); }, "setup@1", 1},
        {"FixedColor", [](auto& L) { L.SetFixedColor(clRed); }, "setup@1", 1},
        {"ColorEmptyMsg, same", [](auto& L) { L.SetColorEmptyMsg(0); }, "", 0},
        {"ColorEmptyMsg", [](auto& L) { L.SetColorEmptyMsg(clRed); }, "setup@1", 1},
        {"RowColPattern", [](auto& L) { L.SetRowColPattern(1); }, "setup@1", 1},
        {"HighLightBold", [](auto& L) { L.SetHighLightBold(false); }, "setup@1", 1},
        {"EmptyMessage, same", [](auto& L) { L.SetEmptyMessage(""); }, "", 0},
        {"EmptyMessage", [](auto& L) { L.SetEmptyMessage("none"); }, "setup@1", 1},
        {"CommonHeader, same", [](auto& L) { L.SetCommonHeader("Qvt Report Listview"); }, "", 0},
        {"CommonHeader", [](auto& L) { L.SetCommonHeader("Sales"); }, "change@0", 1},
        {"CommonHeaderAlignment, same", [](auto& L) { L.SetCommonHeaderAlignment(taCenter); }, "",
         0},
        {"CommonHeaderAlignment", [](auto& L) { L.SetCommonHeaderAlignment(taLeftJustify); },
         "change@0", 1},
        {"CommonHeaderVisible, same", [](auto& L) { L.SetCommonHeaderVisible(false); }, "", 0},
        {"CommonHeaderVisible", [](auto& L) { L.SetCommonHeaderVisible(true); }, "change@0", 1},
        {"ColumnHeadersHeight, same", [](auto& L) { L.SetColumnHeadersHeight(20); }, "change@0", 1},
        {"DefaultColWidth", [](auto& L) { L.SetDefaultColWidth(70); }, "setup@1", 1},
        {"DefaultRowHeight", [](auto& L) { L.SetDefaultRowHeight(18); }, "setup@1", 1},
        {"ShowEmptyCheckBoxes, same", [](auto& L) { L.SetShowEmptyCheckBoxes(true); }, "", 0},
        {"ShowEmptyCheckBoxes", [](auto& L) { L.SetShowEmptyCheckBoxes(false); }, "", 1},
        {"FixedFirstColumn", [](auto& L) { L.SetFixedFirstColumn(true); }, "change@0", 1},
        // The string table reports its resize as a change of its own.
        {"NrOfRows", [](auto& L) { L.SetNrOfRows(7); }, "change@0 setup@2", 2},
        {"NrOfColumns", [](auto& L) { L.SetNrOfColumns(3); }, "change@0 setup@2", 2},
        {"SetCell", [](auto& L) { L.SetCell(1, 1, "x"); }, "change@0", 1},
        {"SetCell outside", [](auto& L) { L.SetCell(1, 99, "x"); }, "", 0},
        {"SetColumnName", [](auto& L) { L.SetColumnName(2, "Name"); }, "change@0", 1},
        {"SetColumnName 0", [](auto& L) { L.SetColumnName(0, "Name"); }, "", 0},
        {"SetColumnName 6", [](auto& L) { L.SetColumnName(6, "Name"); }, "", 0},
        {"SetColumnFormat", [](auto& L) { L.SetColumnFormat(1, "N"); }, "change@0", 1},
        {"SetColumnFormat 0", [](auto& L) { L.SetColumnFormat(0, "N"); }, "", 0},
        {"SetCheckBoxColumn", [](auto& L) { L.SetCheckBoxColumn(1, true); }, "change@0", 1},
        {"SetColumnWidth", [](auto& L) { L.SetColumnWidth(1, 80); }, "setup@0", 0},
        {"SetColumnWidth outside", [](auto& L) { L.SetColumnWidth(9, 80); }, "setup@0", 0},
        {"Unsort", [](auto& L) { L.Unsort(); }, "change@0", 2},
        {"AppendRow", [](auto& L) { L.AppendRow(); }, "change@0 setup@2", 2},
    };
    for (const TCase& C : Cases) {
        // Each case gets its own control, because a setting left by an earlier case could turn a
        // change into a "same value" call or alter the paint count.
        TReportListView Fresh;
        Fresh.setFrameStyle(QFrame::NoFrame);
        Fresh.resize(300, 150);
        Fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fresh));
        // Paints still pending from the first show must be done before Base is taken, or they
        // would be counted for the action.
        QApplication::processEvents();
        std::vector<std::string> Log;
        // The handler notes the absolute paint count at the time of the event, which fixes whether
        // it came before or after a repaint. The sender must be the list view, also when the
        // change started in its string table.
        Fresh.OnChange = [&](TObject* S) {
            EXPECT_EQ(S, &Fresh);
            Log.push_back("change@" + std::to_string(Fresh.PaintCount()));
        };
        Fresh.OnChangeSetup = [&](TObject* S) {
            EXPECT_EQ(S, &Fresh);
            Log.push_back("setup@" + std::to_string(Fresh.PaintCount()));
        };
        const int Base = Fresh.PaintCount();
        C.Action(Fresh);
        std::string Seen;
        for (const std::string& E : Log) {
            const auto At = E.find('@');
            // Turns the absolute count into one relative to Base: with Base 3, "setup@4" becomes
            // "setup@1".
            const int N = std::stoi(E.substr(At + 1)) - Base;
            if (!Seen.empty()) Seen += ' ';
            Seen.append(E, 0, At + 1).append(std::to_string(N));
        }
        EXPECT_EQ(Seen, C.Events) << C.Name;
        EXPECT_EQ(Fresh.PaintCount() - Base, C.Paints) << C.Name;
    }
}

TEST_F(ListViewModel, HeaderHeightsAreClampedAndAppliedToTheHeaderRows) {
    Show();
    Mark();
    Log();
    // Both header heights are limited to 8..127: 5 becomes 8, 300 becomes 127 and -1 becomes 8.
    LV.SetCommonHeaderHeight(5);
    EXPECT_EQ(LV.CommonHeaderHeight(), 8);
    LV.SetCommonHeaderHeight(300);
    EXPECT_EQ(LV.CommonHeaderHeight(), 127);
    LV.SetColumnHeadersHeight(-1);
    EXPECT_EQ(LV.ColumnHeadersHeight(), 8);
    EXPECT_EQ(Take(), "change@0 change@1 change@2"); // each call, each time
    // The common header is hidden here, so grid row 0 is the column header row and takes its
    // height of 8.
    EXPECT_EQ(LV.RowHeights(0), 8);

    // Row0 and Row1 are the expected heights of grid rows 0 and 1. With both headers shown these
    // are the common header at 40 and the column headers at 22. With one header, row 1 is a report
    // row and goes back to the default 24 when the report has at least two rows.
    struct TCase {
        bool Common, Columns;
        int Rows;
        int Row0, Row1;
    };
    // Row 1 keeps the height it had (here 30) while the report has fewer than two rows.
    const TCase Cases[] = {
        {true, true, 5, 40, 22},  {true, true, 1, 40, 30},  {true, false, 5, 40, 24},
        {false, true, 5, 22, 24}, {false, true, 1, 22, 30}, {false, false, 5, 24, 24},
    };
    for (const TCase& C : Cases) {
        LV.SetCommonHeaderVisible(C.Common);
        LV.SetColumnHeadersVisible(C.Columns);
        LV.SetCommonHeaderHeight(40);
        LV.SetColumnHeadersHeight(22);
        LV.SetNrOfRows(C.Rows);
        // The 30 matches no header or default height, so it shows afterwards whether the
        // adjustment touched row 1.
        LV.SetRowHeights(1, 30);
        LV.SetColumnHeadersHeight(22); // runs the adjustment again
        EXPECT_EQ(LV.HeaderRowCount(), int(C.Common) + int(C.Columns));
        EXPECT_EQ(LV.FixedRows(), LV.HeaderRowCount());
        // Header rows plus report rows, with at least one row kept below the headers; the first
        // case gives 2 + 5 = 7.
        EXPECT_EQ(LV.RowCount(), std::max(LV.HeaderRowCount() + C.Rows, LV.HeaderRowCount() + 1));
        EXPECT_EQ(LV.RowHeights(0), C.Row0) << C.Common << C.Columns << C.Rows;
        EXPECT_EQ(LV.RowHeights(1), C.Row1) << C.Common << C.Columns << C.Rows;
    }
}

TEST_F(ListViewModel, TopRowAndLeftColAreInReportNumberingAndLimited) {
    LV.SetNrOfRows(25);
    Show();
    // The limit is the last report row, 25. With a single header in grid row 0, report and grid
    // numbers happen to agree.
    LV.SetTopRow(1000);
    EXPECT_EQ(LV.TopRow(), 25);
    EXPECT_EQ(LV.TCustomDrawGrid::TopRow(), 25);
    LV.SetTopRow(0);
    EXPECT_EQ(LV.TopRow(), 1);
    LV.SetCommonHeaderVisible(true);
    LV.SetTopRow(10);
    // The qualified call reads the grid's own number, which counts header rows. Two headers take
    // grid rows 0 and 1, so report row 10 is grid row 11.
    EXPECT_EQ(LV.TCustomDrawGrid::TopRow(), 11);
    EXPECT_EQ(LV.TopRow(), 10);
    LV.SetNrOfRows(0);
    LV.SetTopRow(5);
    EXPECT_EQ(LV.TCustomDrawGrid::TopRow(), 2); // the first row below the headers

    LV.SetNrOfColumns(8);
    LV.SetLeftCol(0);
    EXPECT_EQ(LV.TCustomDrawGrid::LeftCol(), 0);
    // Limited to the last of the eight report columns.
    LV.SetLeftCol(100);
    EXPECT_EQ(LV.LeftCol(), 8);
    LV.SetFixedFirstColumn(true);
    LV.SetLeftCol(1);
    EXPECT_EQ(LV.LeftCol(), 2); // the first column that scrolls
}

TEST_F(ListViewModel, SettingTheRowCount) {
    Show();
    LV.SetNrOfRows(10);
    // Puts the selection in row 5 first, so that the fall back to column 0 and row 0 is a visible
    // change.
    LV.SetSelection({1, 5, 1, 5});
    // The order matters: 0 empties the ten rows, and -5 then meets a report that is already empty,
    // is limited to 0 and resizes nothing.
    for (int Rows : {0, -5}) {
        Mark();
        Log();
        LV.SetNrOfRows(Rows);
        EXPECT_EQ(LV.NrOfRows(), 0);
        EXPECT_EQ(LV.RowCount(), 2); // one blank row below the header
        EXPECT_EQ(LV.Col(), 0);
        EXPECT_EQ(LV.Row(), 0);
        EXPECT_EQ(Take(), Rows == 0 ? "change@0 setup@2" : "setup@1"); // -5: no resize
    }
    LV.SetNrOfRows(25);
    // Returns the number of the new row; the grid then has 26 report rows and one header row.
    EXPECT_EQ(LV.AppendRow(), 26);
    EXPECT_EQ(LV.RowCount(), 27);
    EXPECT_EQ(LV.GetCell(1, 26), "");
}

TEST_F(ListViewModel, SettingTheColumnCount) {
    Show();
    // A report keeps at least one column, so 0 becomes 1.
    LV.SetNrOfColumns(0);
    EXPECT_EQ(LV.NrOfColumns(), 1);
    EXPECT_EQ(LV.ColCount(), 1);

    // Gives the three old columns settings that differ from the defaults, so that growing to six
    // shows what is kept (widths, alignment, password flag) and what is reset (column order, top
    // row).
    LV.SetNrOfColumns(3);
    LV.SetColumnWidth(3, 90);
    LV.SetColumnWidth(1, 30);
    LV.SetColumnAlignment(2, 1);
    LV.SetColumnPassword(3, true);
    ASSERT_TRUE(LV.SetColumnOrder({2, 0, 1}));
    LV.SetTopRow(3);
    LV.SetNrOfColumns(6);
    EXPECT_EQ(LV.ColCount(), 6);
    for (int c = 4; c <= 6; ++c) {
        EXPECT_EQ(LV.GetColumnName(c), "C-" + std::to_string(c));
        EXPECT_EQ(LV.ColumnWidthOf(c), 90) << c; // the width of the old last column
        EXPECT_EQ(LV.ColumnAlignment(c), 0);
        EXPECT_FALSE(LV.ColumnPassword(c));
    }
    EXPECT_EQ(LV.ColumnWidthOf(1), 30);
    EXPECT_EQ(LV.ColumnAlignment(2), 1);
    EXPECT_TRUE(LV.ColumnPassword(3));
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(LV.ColumnOrder(c), c); // reset to the identity
    EXPECT_EQ(LV.TopRow(), 1);

    // Shrinking keeps the settings of the remaining columns. A number beyond the last column is
    // not an error: it answers alignment 0 and width 0.
    LV.SetNrOfColumns(2);
    EXPECT_EQ(LV.ColumnAlignment(2), 1);
    EXPECT_EQ(LV.ColumnAlignment(3), 0); // outside
    EXPECT_EQ(LV.ColumnWidthOf(3), 0);
}

TEST_F(ListViewModel, ColumnOrderTakesOnlyPermutations) {
    // Entries are data columns counted from 0, so five columns need each of 0 to 4 exactly once. A
    // refused order is reported by the return value false.
    EXPECT_FALSE(LV.SetColumnOrder({0, 1, 2}));       // too short
    EXPECT_FALSE(LV.SetColumnOrder({0, 1, 2, 3, 3})); // not a permutation
    EXPECT_FALSE(LV.SetColumnOrder({0, 1, 2, 3, 5})); // outside
    EXPECT_TRUE(LV.SetColumnOrder({4, 3, 2, 1, 0}));
    LV.SetColWidths(0, 33); // grid column 0 shows data column 5
    // In the reversed order data column 1 stands last, in grid column 4.
    EXPECT_EQ(LV.ColumnWidthOf(1), LV.ColWidths(4));
    EXPECT_EQ(LV.ColumnWidthOf(5), 33);

    // An order that is not its own inverse: a width belongs to the grid column showing the data
    // column, not to the grid column numbered after it.
    ASSERT_TRUE(LV.SetColumnOrder({1, 2, 0, 3, 4})); // grid columns 0, 1, 2 show 2, 3, 1
    LV.SetColWidths(0, 30);
    LV.SetColWidths(1, 50);
    LV.SetColWidths(2, 90);
    // Data column 1 is entry 0, found at position 2, so its width is that of grid column 2. Taking
    // entry 0 of the order, which is 1, as the position would give 50 instead.
    EXPECT_EQ(LV.ColumnWidthOf(1), 90);
    EXPECT_EQ(LV.ColumnWidthOf(2), 30);
    EXPECT_EQ(LV.ColumnWidthOf(3), 50);
    // The setter must use the same search as the getter: it writes grid column 2 and leaves grid
    // column 1 at 50.
    LV.SetColumnWidth(1, 100);
    EXPECT_EQ(LV.ColWidths(2), 100);
    EXPECT_EQ(LV.ColWidths(1), 50);
}

TEST_F(ListViewModel, CellsAndColumnNames) {
    LV.SetCell(1, 1, "alpha");
    EXPECT_EQ(LV.GetCell(1, 1), "alpha");
    EXPECT_EQ(LV.GetCell(1, 5), "");
    // The handler may replace the text on its way out of GetCell.
    LV.OnReadCell = [](TObject*, int Col, int Row, std::string& Text) {
        if (Col == 1 && Row == 1) Text = "<" + Text + ">" + std::string(300, 'x');
    };
    EXPECT_EQ(LV.GetCell(1, 1).substr(0, 7), "<alpha>");
    // The handler makes 7 + 300 = 307 characters, and the result is cut to 255.
    EXPECT_EQ(LV.GetCell(1, 1).size(), 255u);

    // Names are cut to 50 characters and formats, below, to 80; longer input is shortened, not
    // refused.
    LV.SetColumnName(2, std::string(60, 'n'));
    EXPECT_EQ(LV.GetColumnName(2), std::string(50, 'n'));
    LV.SetColumnFormat(2, std::string(90, 'f'));
    EXPECT_EQ(LV.GetColumnFormat(2), std::string(80, 'f'));

    LV.SetCell(3, 2, "abc");
    LV.SetCheckBoxColumn(3, true);
    EXPECT_TRUE(LV.IsCheckBoxColumn(3));
    // Making column 3 a check box column puts one character in front of the stored text. GetCell
    // takes it off again, so code reading the string table directly sees one character more than
    // callers of the list view.
    EXPECT_EQ(LV.Data().StringTable()->GetCell(3, 2), " abc");
    EXPECT_EQ(LV.GetCell(3, 2), "abc");
    // Numbers outside 1..5 answer false.
    EXPECT_FALSE(LV.IsCheckBoxColumn(0));
    EXPECT_FALSE(LV.IsCheckBoxColumn(6));
}

TEST_F(ListViewModel, UnsortForgetsTheSortColumnsButNotTheDirection) {
    LV.SetNrOfRows(3);
    LV.SetCell(1, 1, "b");
    LV.SetCell(1, 2, "c");
    LV.SetCell(1, 3, "a");
    // The sort fields are set by hand and the table is sorted directly, so Unsort has both an
    // order and a record of it to undo. SortAscending is false to show that the direction
    // survives.
    LV.Data().SortColumn = 1;
    LV.Data().SecondarySortColumn = 2;
    LV.Data().SortAscending = false;
    LV.Data().StringTable()->SortByColumn(1, 0, true);
    EXPECT_EQ(LV.GetCell(1, 1), "a");
    LV.Unsort();
    // The rows are back in the order they were entered: b, c, a.
    EXPECT_EQ(LV.GetCell(1, 1), "b");
    EXPECT_EQ(LV.Data().SortColumn, -1);
    EXPECT_EQ(LV.Data().SecondarySortColumn, -1);
    EXPECT_FALSE(LV.Data().SortAscending);
}

TEST_F(ListViewModel, PaintLockPaintsOnceWhenCleared) {
    Show();
    Mark();
    LV.SetPaintLock(true);
    // The lock is a flag, not a counter: after two calls with true a single false releases it.
    // Clearing a lock that is already off, as at the end, paints nothing.
    LV.SetPaintLock(true);
    LV.SetCell(1, 1, "x"); // no paint under the lock
    EXPECT_EQ(Paints(), 0);
    LV.SetPaintLock(false);
    EXPECT_EQ(Paints(), 1);
    LV.SetPaintLock(false);
    EXPECT_EQ(Paints(), 1);
}

TEST_F(ListViewModel, RelaysRaiseTheListViewsEventsWithItAsSender) {
    LV.SetNrOfRows(3);
    // The rows get c, b, a, so the ascending sort has to reorder them and must ask for keys.
    for (int r = 1; r <= 3; ++r)
        LV.SetCell(1, r, std::string(1, char('d' - r)));
    std::vector<int> Percents;
    LV.OnPercentDone = [&](TObject* Sender, int Percent) {
        EXPECT_EQ(Sender, &LV);
        Percents.push_back(Percent);
    };
    int Keys = 0;
    // Out arrives already filled with the cell text, so a handler that leaves it alone sorts by
    // that text.
    LV.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
        EXPECT_EQ(Sender, &LV);
        EXPECT_EQ(Out, In);
        ++Keys;
    };
    // Sorting is started on the string table itself; its progress and key events must still arrive
    // with the list view as sender, from 0 up to 100 percent.
    LV.Data().StringTable()->SortByColumn(1, 0, true);
    EXPECT_GT(Keys, 0);
    ASSERT_FALSE(Percents.empty());
    EXPECT_EQ(Percents.front(), 0);
    EXPECT_EQ(Percents.back(), 100);

    Percents.clear();
    test::TTempDir Dir;
    LV.StoreXMLFile(Dir.File("r.xml"), "Id"); // the data object's progress
    ASSERT_FALSE(Percents.empty());
    EXPECT_EQ(Percents.back(), 100);

    std::string Seen;
    LV.OnBeforeHTMLExport = [&](TObject* Sender, std::string& Text, int Col, int Row) {
        EXPECT_EQ(Sender, &LV);
        Seen = Text + std::to_string(Col) + std::to_string(Row);
        Text = "changed";
    };
    std::string Text = "cell";
    // Raises the data object's event directly, as an export would, with column 2 and row 3. The
    // relay has to work both ways: the handler sees the text, and its change comes back to the
    // caller.
    LV.Data().OnBeforeHTMLExport(&LV.Data(), Text, 2, 3);
    EXPECT_EQ(Seen, "cell23");
    EXPECT_EQ(Text, "changed");
}

TEST_F(ListViewModel, AssignCopiesTheReportAndHooksTheCopysOwnTable) {
    TReportListView Source;
    Source.SetNrOfColumns(3);
    Source.SetNrOfRows(2);
    Source.SetCell(2, 2, "copied");
    Source.SetColorText(clRed);
    Source.SetHighLightRow(2);
    // The empty message and the common header height are set here because Assign leaves them out;
    // the copy must keep "" and 20.
    Source.SetEmptyMessage("not copied");
    Source.SetCommonHeaderHeight(40);
    Source.SetCommonHeaderVisible(true);
    Source.SetColumnAlignment(3, 2);
    Source.SetFixedFirstColumn(true);
    Source.Data().StringTable()->SetRowAttrib(1, kRowSelected);
    std::vector<TObject*> Senders;
    Source.OnChange = [&](TObject* Sender) { Senders.push_back(Sender); };

    // Starts with more columns than the source, so the copy also has to shrink its grid.
    LV.SetNrOfColumns(7);
    Show();
    LV.Assign(&Source);
    EXPECT_EQ(LV.NrOfColumns(), 3);
    EXPECT_EQ(LV.ColCount(), 3);
    EXPECT_EQ(LV.NrOfRows(), 2);
    // Two header rows plus two report rows.
    EXPECT_EQ(LV.RowCount(), 4); // two header rows
    EXPECT_EQ(LV.FixedRows(), 2);
    EXPECT_EQ(LV.FixedCols(), 1);
    EXPECT_EQ(LV.GetCell(2, 2), "copied");
    EXPECT_EQ(LV.Data().StringTable()->GetRowAttrib(1), kRowSelected);
    EXPECT_EQ(LV.ColorText(), clRed);
    EXPECT_EQ(LV.HighLightRow(), 2);
    EXPECT_EQ(LV.ColumnAlignment(3), 2);
    EXPECT_EQ(LV.EmptyMessage(), "");
    EXPECT_EQ(LV.CommonHeaderHeight(), 20);
    EXPECT_TRUE(LV.PaintLock()); // copied from the source, which has no window

    // The copy's table reports to the copy, through the handler it copied.
    LV.SetPaintLock(false);
    Mark();
    Senders.clear();
    LV.SetCell(1, 1, "mine");
    ASSERT_EQ(Senders.size(), 1u);
    // Only the handler was copied, so the source's list receives this event. A table still hooked
    // to the source would report the source as sender.
    EXPECT_EQ(Senders[0], &LV);
    EXPECT_EQ(Paints(), 1);
    // The report is a copy of its own: writing to it leaves the source's cell empty.
    EXPECT_EQ(Source.GetCell(1, 1), "");

    TReportListView Other;
    Source.AssignTo(&Other);
    EXPECT_EQ(Other.GetCell(2, 2), "copied");
    // A copy that had a single column takes the source's fixed column after its columns.
    TReportListView Narrow;
    // The grid demands fewer fixed columns than columns. Applying the fixed column while the copy
    // still had one column would raise EInvalidGridOperation, so the column count must be taken
    // over first.
    Narrow.SetNrOfColumns(1);
    EXPECT_NO_THROW(Narrow.Assign(&Source));
    EXPECT_EQ(Narrow.ColCount(), 3);
    EXPECT_EQ(Narrow.FixedCols(), 1);
    EXPECT_TRUE(Narrow.FixedFirstColumn());

    // A plain data object is neither a valid source nor a valid target, and both directions raise
    // the conversion error.
    TRLData Data;
    EXPECT_THROW(LV.Assign(&Data), EConvertError);
    EXPECT_THROW(LV.AssignTo(&Data), EConvertError);
}

TEST_F(ListViewModel, LoadXMLFileReappliesTheCountsAlsoWhenReadingFails) {
    test::TTempDir Dir;
    {
        TReportListView Writer;
        Writer.SetNrOfColumns(3);
        Writer.SetNrOfRows(2);
        Writer.SetCell(3, 2, "saved");
        Writer.StoreXMLFile(Dir.File("report.xml"), "TestRepList");
    }
    Show();
    // This order has five entries and the file has three columns, so it cannot outlive the load;
    // the order must come back as the identity.
    ASSERT_TRUE(LV.SetColumnOrder({4, 3, 2, 1, 0}));
    Mark();
    EXPECT_TRUE(LV.LoadXMLFile(Dir.File("report.xml"), "TestRepList"));
    EXPECT_EQ(LV.NrOfColumns(), 3);
    EXPECT_EQ(LV.ColCount(), 3);
    EXPECT_EQ(LV.RowCount(), 3);
    EXPECT_EQ(LV.GetCell(3, 2), "saved");
    EXPECT_EQ(LV.ColumnOrder(0), 0);
    EXPECT_FALSE(LV.PaintLock());
    EXPECT_EQ(Paints(), 1); // once, when the lock is restored

    ASSERT_TRUE(LV.SetColumnOrder({2, 1, 0}));
    // A lock set by the caller must still be on after the load, which puts back the state it found
    // instead of simply clearing it.
    LV.SetPaintLock(true);
    EXPECT_FALSE(LV.LoadXMLFile(Dir.File("missing.xml"), ""));
    EXPECT_TRUE(LV.PaintLock());
    // Reapplying the counts resets the column order even though nothing was read, while grid and
    // report still agree in size.
    EXPECT_EQ(LV.ColumnOrder(0), 0);
    EXPECT_EQ(LV.ColCount(), LV.NrOfColumns());
    EXPECT_EQ(LV.RowCount(), LV.NrOfRows() + 1);
}

TEST_F(ListViewModel, FixedFirstColumnOnASingleColumnRaisesTheGridsError) {
    LV.SetNrOfColumns(1);
    try {
        LV.SetFixedFirstColumn(true);
        FAIL();
    } catch (const EInvalidGridOperation& E) {
        EXPECT_STREQ(E.what(), "Fixed column count must be less than column count");
    }
    // The setting is stored before the grid refuses it, so after the exception the flag is true
    // while the grid still has no fixed column. A caller that catches the error has to expect this
    // state.
    EXPECT_TRUE(LV.FixedFirstColumn());
    EXPECT_EQ(LV.FixedCols(), 0);
}

TEST_F(ListViewModel, RowSelectModeKeepsOrClearsTheSelectedRows) {
    LV.SetNrOfRows(4);
    TStringArray& Table = *LV.Data().StringTable();
    Table.SetRowAttrib(1, kRowSelected);
    // Carries two attributes, to show that clearing the selection removes only its own bit.
    Table.SetRowAttrib(3, kRowSelected | kRowDisabled);
    int Changes = 0;
    LV.OnSelectedChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &LV);
        ++Changes;
    };
    // Switching to mode 2 keeps the selection and raises no event.
    LV.SetRowSelectMode(2);
    EXPECT_EQ(Table.GetRowAttrib(1), kRowSelected);
    EXPECT_EQ(Changes, 0);
    LV.SetRowSelectMode(0);
    EXPECT_EQ(Table.GetRowAttrib(1), 0);
    EXPECT_EQ(Table.GetRowAttrib(3), kRowDisabled);
    // Two rows lost their selection, but the event comes once for the whole change.
    EXPECT_EQ(Changes, 1);
    // With one header and four report rows the grid rows are 0 to 4, and its columns are 0 to 4 as
    // well, so row 5 and column 6 lie past the last cell.
    EXPECT_EQ(LV.Row(), 5); // outside the cells
    EXPECT_EQ(LV.Col(), 6);
    EXPECT_TRUE(LV.PaintLock()); // restored as it was
}

TEST_F(ListViewModel, EnabledIsTheControlsOwnRecordAndTheWidgets) {
    LV.SetEnabled(false);
    EXPECT_FALSE(LV.Enabled());
    // The Qt widget's own state, which has to follow the control's flag in both directions.
    EXPECT_FALSE(LV.isEnabled());
    LV.SetEnabled(true);
    EXPECT_TRUE(LV.isEnabled());
}

TEST_F(ListViewModel, PublishedPropertiesAreDeclaredInTheOrderAFormStoresThem) {
    // The position of each name counts as well as the name: adding, moving or renaming a property
    // in the class requires the same change here.
    const char* const Stored[] = {
        "NrOfColumns",
        "NrOfRows",
        "AutoAdvance",
        "SortEnabled",
        "UseCtrlForMultiSel",
        "ColorText",
        "ColorBkgdNormal",
        "ColorBkgdShaded",
        "ColorHigh",
        "ColorHighText",
        "ColorSelectedRow",
        "ColorSelectedRowText",
        "ColorSelectedCol",
        "ColorSelectedColText",
        "ColorSelectedBoth",
        "ColorSelectedBothText",
        "ColorCommonHd",
        "ColorCommonHdText",
        "ColorColumnHd",
        "ColorColumnHdText",
        "ColorDisabledBkgd",
        "ColorDisabledText",
        "InterRowIndicatorColor",
        "FixedColor",
        "ColorEmptyMsg",
        "InterRowIndicatorWidth",
        "HighLightRow",
        "HighLightColumn",
        "RowColPattern",
        "HighLightBold",
        "EmptyMessage",
        "CommonHeader",
        "CommonHeaderAlignment",
        "CommonHeaderVisible",
        "ColumnHeadersVisible",
        "CommonHeaderHeight",
        "ColumnHeadersHeight",
        "DefaultColWidth",
        "DefaultRowHeight",
        "ShowEmptyCheckBoxes",
        "FixedFirstColumn",
        "Enabled",
        "TopRow",
        "LeftCol",
        "RowSelectMode",
    };
    const QMetaObject* Meta = &TReportListView::staticMetaObject;
    std::vector<std::string> Declared;
    // propertyOffset() is the index of the first property declared by this class, so those
    // inherited from the Qt base classes are left out.
    for (int i = Meta->propertyOffset(); i < Meta->propertyCount(); ++i)
        Declared.push_back(Meta->property(i).name());
    EXPECT_EQ(Declared, std::vector<std::string>(std::begin(Stored), std::end(Stored)));
    // A property without a write function could not be set by name when a form is loaded.
    for (const std::string& Name : Declared)
        EXPECT_TRUE(Meta->property(Meta->indexOfProperty(Name.c_str())).isWritable()) << Name;
}

TEST_F(ListViewModel, PublishedPropertiesCanBeSetByName) {
    // A form sets the counts first, then the rest in its stored order.
    const QMetaObject* Meta = LV.metaObject();
    const int First = Meta->indexOfProperty("NrOfColumns");
    ASSERT_GE(First, 0);
    EXPECT_EQ(Meta->indexOfProperty("NrOfRows"), First + 1);

    // setProperty() returns true only for a declared property that accepts the value; an unknown
    // name would become a dynamic property and return false.
    EXPECT_TRUE(LV.setProperty("NrOfColumns", 6));
    EXPECT_TRUE(LV.setProperty("NrOfRows", 25));
    EXPECT_TRUE(LV.setProperty("ColorBkgdShaded", 0xEAECE3));
    EXPECT_TRUE(LV.setProperty("CommonHeader", QString::fromUtf8("Caf\xC3\xA9")));
    EXPECT_TRUE(LV.setProperty("CommonHeaderAlignment", int(taRightJustify)));
    EXPECT_TRUE(LV.setProperty("RowColPattern", 3));
    EXPECT_TRUE(LV.setProperty("FixedColor", int(clBtnFace)));
    EXPECT_EQ(LV.NrOfColumns(), 6);
    EXPECT_EQ(LV.NrOfRows(), 25);
    EXPECT_EQ(LV.ColorBkgdShaded(), 0xEAECE3);
    // The property takes Unicode text, but the control keeps one byte per character here: the e
    // with acute accent, C3 A9 in UTF-8, is stored as E9.
    EXPECT_EQ(LV.CommonHeader(), "Caf\xE9");
    EXPECT_EQ(LV.CommonHeaderAlignment(), taRightJustify);
    EXPECT_EQ(LV.RowColPattern(), 3);
    // Reading by name goes through the same properties, and values that were not set still show
    // their defaults.
    EXPECT_EQ(LV.property("ColorColumnHd").toInt(), clBtnFace);
    EXPECT_EQ(LV.property("TopRow").toInt(), 1);
}

} // namespace
} // namespace qvt
