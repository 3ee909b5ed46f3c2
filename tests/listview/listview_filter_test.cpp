// The row filter: the built-in search over one column or all, OnBeforeFilter combining with it,
// the mapping of grid rows to data rows, and selection, check boxes, sorting, painting, row
// counts and saving on a filtered view.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <random>
#include <set>

#include "listview/listview_filter_fixture.h"
#include "qvt/platform/shortstring.h"
#include "qvt/qtplatform/recordingcanvas.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using ListViewFilter = test::TFilterFixture;

// ==== The built-in search ========================================================================

TEST_F(ListViewFilter, TheSearchFindsTheTextAnywhereFoldingTheCodePagesLetters) {
    struct TCase {
        const char* Text;
        int Column;
        const char* Shown;
    };
    const TCase Cases[] = {
        {"ber", 0, "1 2 3 5"}, // a name and three cities, in any case
        {"BER", 2, "1 3 5"},   // the city column only
        {"ber", 1, "2"},       // the name column only
        {"rlin", 0, "1 5"},    // inside a text
        {"", 0, "1 2 3 4 5"},  // the empty text is in every row
        {"zzz", 0, ""},        // nothing found: no rows
        {"k\xF6", 2, "4"},     // the code page's letters match themselves
        {"K\xD6", 2, "4"},     // and fold as A to Z do
        {"x", 3, "4"},         // the check mark is not part of the text
        {"Xre", 3, ""},        // not even at the start
        {"red", 0, "1"},       // check columns take part in an all-column search
        {"a", 9, ""},          // a column outside the report holds only empty texts
        {"", 9, "1 2 3 4 5"},  {"Hamburger", 2, ""}, // longer than the text it starts
    };
    for (const TCase& C : Cases) {
        LV.SetFilter(C.Text, C.Column);
        EXPECT_TRUE(LV.IsFiltered());
        EXPECT_EQ(LV.FilterText(), C.Text);
        EXPECT_EQ(LV.FilterColumn(), C.Column);
        EXPECT_EQ(Shown(), C.Shown) << '"' << C.Text << "\" in " << C.Column;
        // The grid has one row per row shown, and one blank row when none shows.
        EXPECT_EQ(LV.RowCount(), LV.FixedRows() + std::max(LV.ShownRowCount(), 1)) << C.Text;
    }
    // Folding A to Z alone, as asked: the code page's other letters match only themselves.
    LV.SetCodePageLetters(false);
    LV.SetFilter("K\xD6", 2);
    EXPECT_EQ(Shown(), "");
    LV.SetFilter("k\xF6", 2);
    EXPECT_EQ(Shown(), "4");
    LV.SetFilter("BER", 2);
    EXPECT_EQ(Shown(), "1 3 5");
}

TEST_F(ListViewFilter, APasswordColumnIsNeverSearched) {
    LV.SetColumnPassword(2, true);
    LV.SetFilter("ber", 0);
    EXPECT_EQ(Shown(), "2"); // only the name "bert"; the hidden cities tell nothing
    LV.SetFilter("ber", 2);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ListViewFilter, GridRowsAndDataRowsConvertBothWays) {
    // Without a filter the numbering is the plain one, also outside the report.
    EXPECT_EQ(LV.ShownRowCount(), 5);
    for (int g = 0; g <= 7; ++g)
        EXPECT_EQ(LV.DataRowOf(g), g - LV.FixedRows() + 1);
    EXPECT_EQ(LV.GridRowOf(3), 3);
    EXPECT_EQ(LV.GridRowOf(0), -1);
    EXPECT_EQ(LV.GetRowIndex(4), Table().GetRowIndex(4));

    LV.SortByColumn(1, -1, false); // emil dora Carl bert Anna
    LV.SetFilter("e", 0);          // Emil, bert, Carl (Bern), Anna (Berlin): not dora (Köln)
    EXPECT_EQ(Shown(), "5 3 2 1");
    const int Hidden = 2; // dora, data row 2 after the sort
    EXPECT_EQ(LV.GetCell(1, Hidden), "dora");
    EXPECT_EQ(LV.GridRowOf(Hidden), -1);
    for (int s = 1; s <= 4; ++s) {
        const int DataRow = LV.DataRowOf(s);
        EXPECT_EQ(LV.GridRowOf(DataRow), s);
        EXPECT_EQ(LV.GetRowIndex(s), Table().GetRowIndex(DataRow));
    }
    EXPECT_EQ(LV.GetRowIndex(1), 5); // the stored record of Emil
    EXPECT_EQ(LV.GetRowIndex(5), -1);
    EXPECT_EQ(LV.GetRowIndex(0), -1);
    // Past the rows shown and above them: no data row.
    EXPECT_GT(LV.DataRowOf(5), LV.NrOfRows());
    EXPECT_LT(LV.DataRowOf(0), 1);
    EXPECT_EQ(LV.GridRowOf(6), -1);
}

TEST_F(ListViewFilter, ClearingShowsEveryRowInTheCurrentOrderAndRaisesTheSetupEvent) {
    Log();
    Mark();
    LV.SetFilter("ber");
    EXPECT_EQ(Take(), "setup@1"); // after one repaint, as display settings do
    Mark();
    LV.ClearFilter();
    EXPECT_EQ(Take(), "setup@1");
    EXPECT_FALSE(LV.IsFiltered());
    EXPECT_EQ(Shown(), "1 2 3 4 5");
    EXPECT_EQ(LV.RowCount(), 6);
    Mark();
    LV.ClearFilter(); // not filtered: nothing
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(Paints(), 0);
}

// ==== OnBeforeFilter =============================================================================

TEST_F(ListViewFilter, TheApplicationsVerdictCombinesWithTheSearchAsItAsks) {
    // "ber" over all columns finds 1 2 3 5. The handler's verdicts: even first positions.
    struct TCase {
        const char* Name;
        std::function<void(int Position, bool& Found, TLogicOp& Op)> Handler;
        const char* Shown;
    };
    const TCase Cases[] = {
        {"leaves both", [](int, bool&, TLogicOp&) {}, "1 2 3 5"},
        {"and even", [](int P, bool& F, TLogicOp&) { F = P % 2 == 0; }, "2"},
        {"or even", [](int P, bool& F, TLogicOp& Op) { F = P % 2 == 0, Op = loOr; }, "1 2 3 4 5"},
        {"or none", [](int, bool& F, TLogicOp& Op) { F = false, Op = loOr; }, "1 2 3 5"},
        {"and all", [](int, bool& F, TLogicOp&) { F = true; }, "1 2 3 5"},
        {"or row 4", [](int P, bool& F, TLogicOp& Op) { F = P == 4, Op = loOr; }, "1 2 3 4 5"},
        {"and not", [](int, bool& F, TLogicOp&) { F = !F; }, ""},
    };
    for (const TCase& C : Cases) {
        std::string Calls;
        LV.OnBeforeFilter = [&](TObject* Sender, int Row, bool& Found, TLogicOp& Op) {
            EXPECT_EQ(Sender, &LV);
            EXPECT_EQ(Op, loAnd) << "every row starts with loAnd";
            // Found arrives with the built-in verdict.
            const std::string City = LV.GetCell(2, Row);
            EXPECT_EQ(Found,
                      LV.GetCell(1, Row) == "bert" || (City != "Hamburg" && City != "K\xF6ln"));
            Calls += std::to_string(Row);
            C.Handler(std::stoi(LV.GetCell(0, Row)), Found, Op);
        };
        LV.SetFilter("ber");
        EXPECT_EQ(Calls, "12345") << C.Name << ": once for every row, hidden ones included";
        EXPECT_EQ(Shown(), C.Shown) << C.Name;
    }
}

TEST_F(ListViewFilter, SortsKeepTheRowsShownWithoutAskingAgain) {
    int Asked = 0;
    LV.OnBeforeFilter = [&](TObject*, int, bool&, TLogicOp&) { ++Asked; };
    LV.SetFilter("e", 0); // all but dora
    EXPECT_EQ(Asked, 5);
    Click(InCell(1, 0)); // by city, descending: Hamburg Bern Berlin BERLIN (Köln hidden)
    EXPECT_EQ(Shown(), "2 3 1 5");
    EXPECT_EQ(Asked, 5);
    LV.Unsort();
    EXPECT_EQ(Shown(), "1 2 3 5");
    EXPECT_EQ(Asked, 5);
}

TEST_F(ListViewFilter, ASortKeyHandlerThatThrowsLeavesTheListPaintingAndTheRowsShownInStep) {
    LV.SetFilter("e", 0); // all but dora
    ASSERT_EQ(Shown(), "1 2 3 5");
    int Keys = 0;
    LV.OnBeforeSortExchange = [&](TObject*, const std::string&, std::string&) {
        if (++Keys == 3) throw std::runtime_error("no key");
    };
    const int Painted = LV.PaintCount();
    EXPECT_THROW(LV.SortByColumn(2, -1, true), std::runtime_error);
    EXPECT_FALSE(LV.PaintLock());
    // The same records show, in whatever order the sort was left in, each once.
    std::vector<std::string> Records;
    for (int s = 1; s <= LV.ShownRowCount(); ++s)
        Records.push_back(LV.GetCell(0, LV.DataRowOf(s + LV.FixedRows() - 1)));
    std::sort(Records.begin(), Records.end());
    EXPECT_EQ(Records, (std::vector<std::string>{"1", "2", "3", "5"}));

    LV.OnBeforeSortExchange = nullptr;
    LV.Unsort();
    LV.SortByColumn(2, -1, true); // Berlin BERLIN Bern Hamburg (Köln hidden)
    EXPECT_EQ(Shown(), "1 5 3 2");
    EXPECT_GT(LV.PaintCount(), Painted);
}

// ==== Filter, sort, clear ========================================================================

TEST_F(ListViewFilter, FilterThenSortThenClearKeepsTheOrderAndTheCurrentRecord) {
    LV.SetFilter("ber", 0);
    EXPECT_EQ(Shown(), "1 2 3 5");
    Click(InShownRow(3)); // Carl
    EXPECT_EQ(Current(), "3");
    Click(InCell(0, 0)); // names descending: Emil Carl bert Anna
    EXPECT_EQ(Shown(), "5 3 2 1");
    EXPECT_EQ(Current(), "3") << "the record stays current on its new row";
    EXPECT_EQ(LV.Row(), 2);
    Click(InCell(0, 0)); // ascending
    EXPECT_EQ(Shown(), "1 2 3 5");
    Click(InCell(0, 0)); // descending again
    LV.ClearFilter();
    EXPECT_EQ(Shown(), "5 4 3 2 1") << "all rows, in the order of the last sort";
    EXPECT_EQ(Current(), "3");
    EXPECT_EQ(LV.Data().SortColumn, 1);
    EXPECT_EQ(Table().CheckConsistency(), "");
}

TEST_F(ListViewFilter, ACurrentRecordThatTheFilterHidesGivesWayToTheFirstRowShown) {
    Click(InShownRow(4)); // dora
    LV.SetFilter("ber");
    EXPECT_EQ(LV.Row(), LV.FixedRows());
    EXPECT_EQ(Current(), "1");
    LV.SetFilter("nothing");
    EXPECT_EQ(LV.ShownRowCount(), 0);
    LV.ClearFilter();
    EXPECT_EQ(LV.Row(), LV.FixedRows());
}

// ==== Selection and check boxes ==================================================================

TEST_F(ListViewFilter, ClicksAndKeysSelectTheRowsShown) {
    LV.SetFilter("ber"); // 1 2 3 5 shown, 4 hidden
    Click(InShownRow(2));
    EXPECT_EQ(Selected(), "2");
    QTest::keyClick(&LV, Qt::Key_Down);
    EXPECT_EQ(Selected(), "3");
    QTest::keyClick(&LV, Qt::Key_Down); // over the hidden row
    EXPECT_EQ(Selected(), "5");
    EXPECT_EQ(Current(), "5");

    // Mode 2: a Shift range runs over the rows shown only.
    LV.SetRowSelectMode(2);
    Click(InShownRow(2));
    Click(InShownRow(4), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "2 3 5");
    EXPECT_EQ(LV.SelectionAnchor(), 2);
    Click(InShownRow(1), Qt::ControlModifier); // adds Anna, anchor there
    EXPECT_EQ(Selected(), "1 2 3 5");
    EXPECT_EQ(LV.SelectionAnchor(), 1);
    // A hidden anchor stands where it would show: between Carl and Emil.
    LV.ClearFilter();
    Click(InShownRow(1));                      // only Anna, anchor Anna
    Click(InShownRow(4), Qt::ControlModifier); // dora too, the new anchor
    EXPECT_EQ(Selected(), "1 4");
    LV.SetFilter("ber");
    Click(InShownRow(2), Qt::ShiftModifier); // bert down to dora's place
    EXPECT_EQ(Selected(), "1 2 3 4");
    Click(InShownRow(4), Qt::ShiftModifier); // dora's place down to Emil
    EXPECT_EQ(Selected(), "1 2 3 4 5");
}

TEST_F(ListViewFilter, ACheckBoxClickTogglesTheRecordShownAndReportsItsDataRow) {
    LV.SortByColumn(2, -1, true); // Berlin BERLIN Bern Hamburg Köln
    LV.SetFilter("burg|bern", 0);
    EXPECT_EQ(Shown(), "");
    LV.SetFilter("b", 2); // all but Köln; the shown row 4 is Hamburg (bert)
    EXPECT_EQ(Shown(), "1 5 3 2");
    std::vector<int> Rows;
    LV.OnCheckedChange = [&](TObject*, bool&, int Col, int Row) {
        EXPECT_EQ(Col, 3);
        Rows.push_back(Row);
    };
    const int GridCol = LV.CellRect(2, 0).Left; // the check column's left edge
    const TRect R = LV.CellRect(2, 4 + LV.FixedRows() - 1);
    Click({GridCol + 5, (R.Top + R.Bottom) / 2});
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(LV.GetCell(0, Rows[0]), "2") << "the data row of bert";
    EXPECT_TRUE(LV.Data().IsCellChecked(3, Rows[0]));
    EXPECT_EQ(LV.GetCell(3, Rows[0]), "blue");
    // No other record changed.
    for (int r = 1; r <= 5; ++r)
        if (r != Rows[0]) {
            EXPECT_EQ(LV.Data().IsCellChecked(3, r), LV.GetCell(0, r) != "4") << r;
        }
}

TEST_F(ListViewFilter, TheInPlaceEditorReadsAndWritesTheRecordShown) {
    LV.SetOptions(LV.Options() & ~goRowSelect);
    LV.SetColumnEditable(2, true);
    std::vector<int> Rows;
    LV.OnSetEditText = [&](TObject*, int, int Row, const std::string&) { Rows.push_back(Row); };
    LV.SetFilter("e", 2); // Berlin Bern BERLIN: Anna Carl Emil
    Click(InCell(1, 3));  // the city of Emil
    QTest::keyClick(&LV, Qt::Key_F2);
    ASSERT_TRUE(LV.EditorMode());
    EXPECT_EQ(LV.InplaceEditor()->text(), "BERLIN");
    LV.InplaceEditor()->selectAll();
    QTest::keyClicks(LV.InplaceEditor(), "Oslo");
    EXPECT_EQ(LV.GetCell(2, 5), "Oslo");
    EXPECT_EQ(LV.GetCell(2, 3), "Bern");
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows.back(), 5) << "OnSetEditText names the data row";
}

// ==== Painting ===================================================================================

TEST_F(ListViewFilter, AFilteredViewDrawsTheRowsShownAndTheEmptyMessageWhenNoneShows) {
    std::vector<std::string> Drawn;
    LV.OnBeforeRenderCell = [&](TObject*, int Col, int Row, TColor&, TColor&, TColor&, TFontStyles&,
                                std::string& Text) {
        if (Col == 1) Drawn.push_back(std::to_string(Row) + ":" + Text);
    };
    LV.SetFilter("ber", 0);
    Drawn.clear();
    TRecordingCanvas C;
    LV.PaintTo(C);
    EXPECT_EQ(Drawn, (std::vector<std::string>{"1:Anna", "2:bert", "3:Carl", "5:Emil"}));

    LV.SetEmptyMessage("No match");
    LV.SetFilterEmptyMessage(""); // the control's own message then, not the filter's
    LV.SetFilter("nobody");
    C.Calls.clear();
    Drawn.clear();
    LV.PaintTo(C);
    bool Message = false;
    for (const TCanvasCall& Call : C.Calls)
        Message = Message || Call.Text == "No match";
    EXPECT_TRUE(Message);
    EXPECT_TRUE(Drawn.empty() || Drawn == std::vector<std::string>{"6:"}) << Drawn.size();
}

TEST_F(ListViewFilter, TheAccessibleTableReadsTheRowsShown) {
    QAccessibleInterface* Iface = QAccessible::queryAccessibleInterface(&LV);
    ASSERT_NE(Iface, nullptr);
    QAccessibleTableInterface* Grid = Iface->tableInterface();
    ASSERT_NE(Grid, nullptr);
    Click(InShownRow(5)); // Emil, selected
    LV.SetFilter("ber");  // Anna bert Carl Emil
    EXPECT_EQ(Grid->rowCount(), 4);
    const char* const Names[] = {"Anna", "bert", "Carl", "Emil"};
    for (int r = 0; r < 4; ++r) {
        QAccessibleInterface* Cell = Grid->cellAt(r, 0);
        ASSERT_NE(Cell, nullptr) << r;
        EXPECT_EQ(Cell->text(QAccessible::Name), Names[r]) << r;
        EXPECT_EQ(Grid->isRowSelected(r), r == 3) << r;
    }
    EXPECT_EQ(Grid->cellAt(4, 0), nullptr);
    EXPECT_EQ(Grid->selectedRows(), QList<int>{3});
}

TEST_F(ListViewFilter, TheInterRowLineStandsWhereItsHiddenRowWouldShow) {
    auto LineAt = [this] {
        TRecordingCanvas C;
        LV.PaintTo(C);
        int Y = -1;
        for (const TCanvasCall& Call : C.Calls)
            if (Call.Kind == TCanvasCall::ckLine && Call.PenWidth == 3) Y = Call.From.Y;
        return Y;
    };
    LV.SetInterRowIndicatorRow(4);
    const int Row4 = LineAt(); // above grid row 4
    ASSERT_GE(Row4, 0);
    LV.SetFilter("ber"); // dora (row 4) hidden: the line stays above the fourth row shown, Emil
    EXPECT_EQ(LineAt(), Row4);
    LV.SetInterRowIndicatorRow(5); // Emil: the same place
    EXPECT_EQ(LineAt(), Row4);
    LV.SetInterRowIndicatorRow(2);
    EXPECT_EQ(LineAt(), Row4 - 2 * (LV.DefaultRowHeight() + 1));
}

// ==== Row counts, loading and saving =============================================================

TEST_F(ListViewFilter, RowsAddedShowAndRowsRemovedGo) {
    LV.SortByColumn(1, -1, false); // Emil dora Carl bert Anna
    LV.SetFilter("a", 1);          // Anna Carl dora
    EXPECT_EQ(Shown(), "4 3 1");
    const int Added = LV.AppendRow(); // the stored order comes back with a new row count
    EXPECT_EQ(Added, 6);
    EXPECT_EQ(LV.ShownRowCount(), 4);
    EXPECT_EQ(LV.DataRowOf(4), 6) << "the empty new row shows until the next search";
    EXPECT_EQ(Shown(), "1 3 4 ");
    LV.SetNrOfRows(3);
    EXPECT_EQ(Shown(), "1 3");
    EXPECT_EQ(LV.RowCount(), 3);
    LV.SetNrOfColumns(3); // a column count change searches again
    EXPECT_EQ(Shown(), "1 3");
}

TEST_F(ListViewFilter, SavingAFilteredReportWritesEveryRowAndLoadingSearchesAgain) {
    test::TTempDir Dir;
    LV.SetFilter("ber", 2);
    ASSERT_EQ(Shown(), "1 3 5");
    LV.StoreXMLFile(Dir.File("people.xml"), "People");

    TRLData Saved;
    ASSERT_TRUE(Saved.LoadXMLFile(Dir.File("people.xml"), "People"));
    ASSERT_EQ(Saved.NrOfRows(), 5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(Saved.StringTable()->GetCell(c, r), Table().GetCell(c, r)) << c << "," << r;

    // Another report under the same filter: the search runs over the rows loaded.
    Saved.SetCell(2, 4, "Bergen");
    Saved.StoreXMLFile(Dir.File("other.xml"), "People");
    ASSERT_TRUE(LV.LoadXMLFile(Dir.File("other.xml"), "People"));
    EXPECT_TRUE(LV.IsFiltered());
    EXPECT_EQ(Shown(), "1 3 4 5");
}

TEST_F(ListViewFilter, AssignSearchesTheCopiedRowsWithTheCopysOwnFilter) {
    TReportListView Source;
    Source.SetNrOfColumns(2);
    Source.SetNrOfRows(3);
    Source.SetCell(1, 1, "bernd");
    Source.SetCell(1, 2, "otto");
    Source.SetCell(1, 3, "Bert");
    LV.SetFilter("ber", 1);
    LV.Assign(&Source);
    EXPECT_EQ(LV.ShownRowCount(), 2);
    EXPECT_EQ(LV.DataRowOf(LV.FixedRows() + 1), 3);
    EXPECT_FALSE(Source.IsFiltered());
}

// ==== Random use =================================================================================

// Random filters, sorts, clicks, keys and appended rows on 40 rows of short texts. After every
// step the index must be the rows shown, ascending, convertible both ways, and exactly the
// records that the last search found (worked out here by folding both texts), plus those
// appended since.
TEST_F(ListViewFilter, RandomUseKeepsTheShownRecordsAndTheMappingInStep) {
    std::mt19937 Random(20261222);
    auto Below = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    auto AnyText = [&](int Length) {
        std::string T;
        for (int i = 0; i < Length; ++i)
            T += "abAB e"[Below(6)];
        return T;
    };
    LV.SetNrOfRows(40);
    for (int r = 1; r <= 40; ++r) {
        LV.SetCell(0, r, std::to_string(r));
        for (int c = 1; c <= 3; ++c)
            LV.SetCell(c, r, AnyText(Below(5)));
    }
    std::set<int> Expected; // records shown; empty set and no filter mean all
    auto Search = [&](const std::string& Text, int Column) {
        Expected.clear();
        const std::string Needle = LowerCaseAZ(Text);
        for (int r = 1; r <= LV.NrOfRows(); ++r)
            for (int c = 1; c <= 3; ++c)
                if ((Column == 0 || Column == c) &&
                    LowerCaseAZ(LV.GetCell(c, r)).find(Needle) != std::string::npos) {
                    Expected.insert(Table().GetRowIndex(r));
                    break;
                }
    };
    for (int Step = 0; Step < 1500; ++Step) {
        SCOPED_TRACE("step " + std::to_string(Step));
        switch (Below(8)) {
        case 0: {
            const std::string Text = AnyText(Below(3));
            const int Column = Below(4);
            LV.SetFilter(Text, Column);
            Search(Text, Column);
            break;
        }
        case 1:
            if (Below(4) == 0) LV.ClearFilter();
            break;
        case 2:
            Click(InCell(Below(3), 0)); // a header click sorts
            break;
        case 3:
            if (Below(3) == 0) LV.Unsort();
            break;
        case 4:
            if (LV.NrOfRows() < 60) {
                LV.AppendRow();
                Expected.insert(LV.NrOfRows()); // a new physical row
            }
            break;
        case 5:
            QTest::keyClick(&LV, Below(2) ? Qt::Key_Down : Qt::Key_Up);
            break;
        default:
            Click(QPoint(Below(LV.width()), Below(LV.height())),
                  Below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        ASSERT_EQ(Table().CheckConsistency(), "");
        ASSERT_EQ(LV.RowCount(), LV.FixedRows() + std::max(LV.ShownRowCount(), 1));
        std::set<int> Records;
        int Previous = 0;
        for (int s = 1; s <= LV.ShownRowCount(); ++s) {
            const int GridRow = s + LV.FixedRows() - 1;
            const int DataRow = LV.DataRowOf(GridRow);
            ASSERT_GT(DataRow, Previous);
            ASSERT_LE(DataRow, LV.NrOfRows());
            ASSERT_EQ(LV.GridRowOf(DataRow), GridRow);
            ASSERT_EQ(LV.GetRowIndex(s), Table().GetRowIndex(DataRow));
            Records.insert(Table().GetRowIndex(DataRow));
            Previous = DataRow;
        }
        if (LV.IsFiltered()) {
            ASSERT_EQ(Records, Expected);
        } else {
            ASSERT_EQ(LV.ShownRowCount(), LV.NrOfRows());
        }
    }
}

} // namespace
} // namespace qvt
