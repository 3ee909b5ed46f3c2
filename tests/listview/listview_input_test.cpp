// The list view driven by synthetic mouse, key and wheel events: header sorting, check boxes,
// the three row-selection modes, navigation keys and Enter, the wheel, column fitting and the
// in-place editor's text.
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <optional>
#include <set>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

using test::TListViewFixture;

// A shown list view of 400 x 300 pixels: one header row of 20 pixels, rows of 24 pixels and
// columns of 64 (each with its one-pixel line), so eleven data rows are fully visible and the
// five columns leave an empty area on the right.
class ListViewInput : public TListViewFixture {
protected:
    ListViewInput() : TListViewFixture(400, 300) {}

    // Rows named by their column-1 texts; column 0 keeps each row's first position.
    void Fill(const std::vector<std::string>& Names) {
        LV.SetNrOfRows(static_cast<int>(Names.size()));
        for (std::size_t i = 0; i < Names.size(); ++i) {
            const int Row = static_cast<int>(i) + 1;
            LV.SetCell(0, Row, std::to_string(Row));
            LV.SetCell(1, Row, Names[i]);
        }
    }
    void Start(const std::vector<std::string>& Names) {
        Fill(Names);
        Show();
        LV.setFocus();
    }

    // The column-1 texts from the top row down.
    std::string Column1() const {
        std::string Result;
        for (int r = 1; r <= LV.NrOfRows(); ++r)
            Result += (r > 1 ? " " : "") + LV.GetCell(1, r);
        return Result;
    }
    // The data rows whose selected bit is set, as "3 4 5".
    std::string Selected() const {
        std::string Result;
        for (int r = 1; r <= LV.NrOfRows(); ++r)
            if (Table().GetRowAttrib(r) & kRowSelected)
                Result += (Result.empty() ? "" : " ") + std::to_string(r);
        return Result;
    }
    TStringArray& Table() const { return *LV.Data().StringTable(); }

    // The viewport point DX pixels right of the left edge of the cell, half way down.
    QPoint InCell(int GridCol, int GridRow, int DX = 20) const {
        const TRect R = LV.CellRect(GridCol, GridRow);
        return {R.Left + DX, (R.Top + R.Bottom) / 2};
    }
    QPoint InRow(int DataRow, int DX = 30) const {
        return InCell(0, DataRow + LV.FixedRows() - 1, DX);
    }

    void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons,
              Qt::KeyboardModifiers Mods) {
        QMouseEvent E(Type, QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), Button, Buttons,
                      Mods);
        QApplication::sendEvent(LV.viewport(), &E);
    }
    void Click(QPoint P, Qt::KeyboardModifiers Mods = Qt::NoModifier,
               Qt::MouseButton Button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, P, Button, Button, Mods);
        Send(QEvent::MouseButtonRelease, P, Button, Qt::NoButton, Mods);
    }
    // A double click as the window system delivers it: press, release, double click, release.
    void DoubleClick(QPoint P) {
        Click(P);
        Send(QEvent::MouseButtonDblClick, P, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        Send(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    }
    void Wheel(int Delta, QPoint P = {50, 50}) {
        QWheelEvent E(QPointF(P), LV.viewport()->mapToGlobal(QPointF(P)), QPoint(),
                      QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(LV.viewport(), &E);
    }
    void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        QTest::keyClick(&LV, K, Mods);
    }
};

// ==== Header click sorting =======================================================================

TEST_F(ListViewInput, TheFirstHeaderClickSortsDescendingTheNextAscendingWithTheWaitCursor) {
    Start({"b", "a", "D", "c"});
    std::vector<int> Progress;
    std::optional<Qt::CursorShape> CursorDuringSort;
    LV.OnPercentDone = [&](TObject* Sender, int Percent) {
        EXPECT_EQ(Sender, &LV);
        Progress.push_back(Percent);
        if (QApplication::overrideCursor())
            CursorDuringSort = QApplication::overrideCursor()->shape();
    };
    const int PaintsBefore = LV.PaintCount();
    Click(InCell(0, 0));
    EXPECT_EQ(Column1(), "D c b a");
    EXPECT_EQ(LV.Data().SortColumn, 1);
    EXPECT_FALSE(LV.Data().SortAscending);
    EXPECT_FALSE(LV.Data().HeaderSortAscending);
    ASSERT_FALSE(Progress.empty());
    EXPECT_EQ(Progress.front(), 0);
    EXPECT_EQ(Progress.back(), 100);
    EXPECT_EQ(CursorDuringSort, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // restored
    EXPECT_GT(LV.PaintCount(), PaintsBefore);

    // The direction is shared by all columns: a click on another header sorts ascending.
    LV.SetCell(2, 1, "z");
    Click(InCell(1, 0));
    EXPECT_EQ(LV.Data().SortColumn, 2);
    EXPECT_TRUE(LV.Data().SortAscending);
    EXPECT_EQ(LV.GetCell(2, LV.NrOfRows()), "z");
}

TEST_F(ListViewInput, APressWithinFourPixelsOfAHeaderEdgeDoesNotSort) {
    Start({"b", "a", "c"});
    const TRect R = LV.CellRect(1, 0); // 65 .. 129
    struct TCase {
        int X;
        bool Sorts;
    };
    const TCase Cases[] = {
        {R.Left, false},      {R.Left + 4, false},  {R.Left + 5, true},   {R.Right - 5, true},
        {R.Right - 4, false}, {R.Right - 1, false}, {R.Right + 1, false}, // the next column's left
                                                                          // edge
    };
    for (const TCase& C : Cases) {
        LV.Unsort();
        const int Before = LV.Data().SortColumn;
        Click({C.X, 10});
        EXPECT_EQ(LV.Data().SortColumn != Before, C.Sorts) << "x = " << C.X;
    }
    // Nothing sorts while sorting is switched off.
    LV.Unsort();
    LV.SetSortEnabled(false);
    Click(InCell(1, 0));
    EXPECT_EQ(LV.Data().SortColumn, -1);
    EXPECT_EQ(Column1(), "b a c");
}

TEST_F(ListViewInput, TheSelectedRecordIsFollowedToItsNewRow) {
    for (const bool BothHeaders : {false, true}) {
        SCOPED_TRACE(BothHeaders ? "both header rows" : "column headers only");
        LV.SetCommonHeaderVisible(BothHeaders);
        Start({"b", "e", "a", "d", "c"});
        LV.Unsort();
        LV.Data().HeaderSortAscending = true;
        const int HeaderRow = BothHeaders ? 1 : 0;
        EXPECT_EQ(LV.ColumnHeaderRow(), HeaderRow);

        Click(InRow(4)); // "d"
        ASSERT_EQ(Selected(), "4");
        if (BothHeaders) { // the common header row does not sort
            Click(InCell(0, 0));
            EXPECT_EQ(LV.Data().SortColumn, -1);
        }
        Click(InCell(0, HeaderRow)); // descending: e d c b a
        EXPECT_EQ(Column1(), "e d c b a");
        EXPECT_EQ(LV.Selection().Top, 2 + LV.FixedRows() - 1);
        EXPECT_EQ(Selected(), "2");  // the bit travelled with its row
        Click(InCell(0, HeaderRow)); // ascending
        EXPECT_EQ(LV.Selection().Top, 4 + LV.FixedRows() - 1);
        EXPECT_EQ(LV.GetCell(1, LV.Selection().Top - LV.FixedRows() + 1), "d");
    }
}

TEST_F(ListViewInput, AHeaderClickAsksTheApplicationForSortKeys) {
    Start({"b", "a", "c"});
    LV.SetCell(2, 1, "3");
    LV.SetCell(2, 2, "1");
    LV.SetCell(2, 3, "2");
    int Asked = 0;
    LV.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
        EXPECT_EQ(Sender, &LV);
        EXPECT_EQ(Out, In);
        ++Asked;
        // Column 1's texts sort by column 2 of their row.
        for (int r = 1; r <= LV.NrOfRows(); ++r)
            if (LV.GetCell(1, r) == In) Out = LV.GetCell(2, r);
    };
    Click(InCell(0, 0)); // descending by the keys 3 1 2
    EXPECT_GT(Asked, 0);
    EXPECT_EQ(Column1(), "b c a");
    // Without a handler the texts themselves are the keys, and the relay stays attached for
    // sorts started on the table itself.
    LV.OnBeforeSortExchange = nullptr;
    Click(InCell(0, 0));
    EXPECT_EQ(Column1(), "a b c");
    Asked = 0;
    LV.OnBeforeSortExchange = [&](TObject*, const std::string&, std::string&) { ++Asked; };
    Table().SortByColumn(1, -1, false);
    EXPECT_GT(Asked, 0);
}

// Every row's key goes through the application's handler, also under a filter; without a
// handler the table sorts on its own texts and keeps the relay for the next handler.
TEST_F(ListViewInput, SortByColumnAsksTheHandlerForTheKeyOfEveryRow) {
    constexpr int kRows = 40;
    std::vector<std::string> Names;
    for (int i = 0; i < kRows; ++i)
        Names.push_back(std::to_string(100 + (i * 17) % kRows)); // 100 .. 139, shuffled
    Start(Names);
    for (const bool Filtered : {false, true}) {
        if (Filtered) LV.SetFilter("1", 1); // every row shows
        std::set<std::string> Asked;
        int Calls = 0;
        LV.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
            EXPECT_EQ(Sender, &LV);
            EXPECT_EQ(Out, In);
            Asked.insert(In);
            ++Calls;
            Out = std::to_string(1000 - std::stoi(In)); // sorts the numbers the other way
        };
        LV.SortByColumn(1, 0, true);
        EXPECT_EQ(Asked.size(), std::size_t(kRows)) << Filtered;
        EXPECT_EQ(Calls % 2, 0) << Filtered; // both keys of every comparison
        EXPECT_EQ(LV.GetCell(1, 1), "139") << Filtered;
        EXPECT_EQ(LV.GetCell(1, kRows), "100") << Filtered;
        EXPECT_EQ(LV.ShownRowCount(), kRows) << Filtered;

        LV.OnBeforeSortExchange = nullptr;
        LV.SortByColumn(1, 0, true);
        EXPECT_EQ(LV.GetCell(1, 1), "100") << Filtered;
        EXPECT_EQ(LV.GetCell(1, kRows), "139") << Filtered;
        ASSERT_TRUE(Table().OnBeforeSortExchange);
        ASSERT_TRUE(Table().SortKeyHookActive);
        EXPECT_FALSE(Table().SortKeyHookActive());
    }
}

TEST_F(ListViewInput, AHeaderClickSortsWithTheLastTieBreakingColumn) {
    Start({"a", "a", "b"});
    LV.SetCell(2, 1, "2");
    LV.SetCell(2, 2, "1");
    LV.SetCell(2, 3, "0");
    LV.SortByColumn(2, -1, true);
    EXPECT_EQ(Column1(), "b a a");
    LV.SortByColumn(3, 2, true); // column 3 is empty: column 2 decides
    EXPECT_EQ(LV.GetCell(2, 1), "0");
    EXPECT_EQ(LV.Data().SecondarySortColumn, 2);
    Click(InCell(0, 0)); // descending by column 1, ties broken by column 2 descending
    EXPECT_EQ(LV.GetCell(2, 1), "0");
    EXPECT_EQ(LV.GetCell(2, 2), "2");
    EXPECT_EQ(LV.GetCell(2, 3), "1");
    EXPECT_EQ(LV.Data().SecondarySortColumn, 2);
}

// ==== Check boxes
// ==================================================================================

TEST_F(ListViewInput, ClickingACheckBoxRaisesBothEventsAndAHandlerMayVeto) {
    Start({"one", "two", "three"});
    LV.SetCheckBoxColumn(1, true);
    std::vector<std::string> Log;
    std::optional<bool> Veto;
    LV.OnBeforeCheckedChange = [&](TObject* Sender, bool& State, int Col, int Row) {
        EXPECT_EQ(Sender, &LV);
        Log.push_back("before " + std::to_string(State) + " " + std::to_string(Col) + "/" +
                      std::to_string(Row));
        if (Veto) State = *Veto;
    };
    LV.OnCheckedChange = [&](TObject*, bool& State, int Col, int Row) {
        Log.push_back("after " + std::to_string(State) + " " + std::to_string(Col) + "/" +
                      std::to_string(Row));
        State = true; // ignored
    };
    auto Take = [&] {
        std::string R;
        for (const auto& L : Log)
            R += (R.empty() ? "" : ", ") + L;
        Log.clear();
        return R;
    };

    Click(InRow(2, 5));
    EXPECT_EQ(Take(), "before 1 1/2, after 0 1/2");
    EXPECT_EQ(Table().GetCell(1, 2), "Xtwo");
    Click(InRow(2, 5));
    EXPECT_EQ(Take(), "before 0 1/2, after 1 1/2");
    EXPECT_EQ(Table().GetCell(1, 2), " two");

    Veto = false;
    Click(InRow(3, 17)); // the last pixel of the box area
    EXPECT_EQ(Take(), "before 1 1/3, after 1 1/3");
    EXPECT_EQ(Table().GetCell(1, 3), " three");
    Veto.reset();

    Click(InRow(3, 18)); // beside the box: selects, does not toggle
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(Table().GetCell(1, 3), " three");
    EXPECT_EQ(Selected(), "3");

    Click(InCell(0, 0, 5)); // the header row never toggles (it sorts)
    EXPECT_EQ(Take(), "");
}

TEST_F(ListViewInput, CheckBoxesIgnoreDisabledRowsAndEmptyCellsWhenAskedTo) {
    Start({"one", "", "three", "four"});
    LV.SetCheckBoxColumn(1, true); // row 2 now holds only its mark
    Table().SetRowAttrib(3, kRowDisabled);
    int Events = 0;
    LV.OnBeforeCheckedChange = [&](TObject*, bool&, int, int) { ++Events; };

    Click(InRow(3, 5));
    EXPECT_EQ(Table().GetCell(1, 3), " three");
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(Selected(), "3"); // the disabled row is still selected by the click
    EXPECT_EQ(Table().GetRowAttrib(3), kRowDisabled | kRowSelected);

    Click(InRow(2, 5)); // an empty box reacts while ShowEmptyCheckBoxes is set
    EXPECT_EQ(Table().GetCell(1, 2), "X");
    LV.SetShowEmptyCheckBoxes(false);
    Click(InRow(2, 5));
    EXPECT_EQ(Table().GetCell(1, 2), "X");
    Click(InRow(1, 5)); // a cell with text still does
    EXPECT_EQ(Table().GetCell(1, 1), "Xone");
    EXPECT_EQ(Events, 2);
}

TEST_F(ListViewInput, ARadioColumnKeepsExactlyTheClickedCellChecked) {
    Start({"a", "b", "c"});
    LV.Data().SetCheckMode(1, cmRadio);
    bool After = false;
    LV.OnBeforeCheckedChange = [](TObject*, bool& State, int, int) { State = false; };
    LV.OnCheckedChange = [&](TObject*, bool& State, int, int) { After = State; };
    Click(InRow(2, 5)); // checked although the handler said false
    EXPECT_EQ(Table().GetCell(1, 1) + "|" + Table().GetCell(1, 2) + "|" + Table().GetCell(1, 3),
              " a|Xb| c");
    EXPECT_TRUE(After);
    LV.OnBeforeCheckedChange = nullptr;
    Click(InRow(2, 5)); // clicking the checked cell leaves it checked
    EXPECT_EQ(Table().GetCell(1, 2), "Xb");
    Click(InRow(3, 5));
    EXPECT_EQ(Table().GetCell(1, 2) + "|" + Table().GetCell(1, 3), " b|Xc");
}

// ==== Row selection
// ================================================================================

TEST_F(ListViewInput, ModeTwoSelectsWithCtrlAndShiftFromTheAnchor) {
    Start({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    LV.SetRowSelectMode(2);
    int Changes = 0;
    LV.OnSelectedChange = [&](TObject*) { ++Changes; };
    struct TStep {
        int Row;
        Qt::KeyboardModifiers Mods;
        const char* Selected;
        int Anchor;
    };
    const TStep Steps[] = {
        {3, Qt::NoModifier, "3", 3},
        {7, Qt::ShiftModifier, "3 4 5 6 7", 3},
        {5, Qt::ControlModifier, "3 4 6 7", 5},
        {9, Qt::ShiftModifier, "3 4", 5}, // rows 5 .. 9 take row 5's state: not selected
        {8, Qt::ControlModifier, "3 4 8", 8},
        {1, Qt::ShiftModifier | Qt::ControlModifier, "1 2 3 4 5 6 7 8", 8},
        {6, Qt::NoModifier, "6", 6},
    };
    for (const TStep& S : Steps) {
        Click(InRow(S.Row), S.Mods);
        EXPECT_EQ(Selected(), S.Selected) << "click on row " << S.Row;
        EXPECT_EQ(LV.SelectionAnchor(), S.Anchor) << "click on row " << S.Row;
    }
    EXPECT_EQ(Changes, static_cast<int>(std::size(Steps)));

    LV.SetUseCtrlForMultiSel(false); // every plain click toggles
    Click(InRow(2));
    Click(InRow(4));
    Click(InRow(6));
    EXPECT_EQ(Selected(), "2 4");
}

TEST_F(ListViewInput, ModeOneSelectsTheClickedRowAndModeZeroNothing) {
    Start({"a", "b", "c", "d"});
    Table().SetRowAttrib(1, kRowSelected);
    Table().SetRowAttrib(4, kRowSelected);
    int Changes = 0;
    LV.OnSelectedChange = [&](TObject*) { ++Changes; };
    Click(InRow(2), Qt::ControlModifier); // Ctrl plays no part in mode 1
    EXPECT_EQ(Selected(), "2");
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(LV.PaintLock());

    for (const int Mode : {0, 3}) { // other values behave like 0
        LV.SetRowSelectMode(Mode);
        Table().SetRowAttrib(1, kRowSelected);
        Changes = 0;
        Click(InRow(3));
        EXPECT_EQ(Selected(), "1") << "mode " << Mode;
        EXPECT_EQ(Changes, 0) << "mode " << Mode;
    }
}

TEST_F(ListViewInput, AReleaseInTheEmptyAreaClearsTheSelectionInModeTwo) {
    Start({"a", "b", "c"});
    LV.SetRowSelectMode(2);
    const int Right = LV.GridWidth() + 10, Below = LV.GridHeight() + 10;
    ASSERT_LT(Right, LV.ClientWidth());
    ASSERT_LT(Below, LV.ClientHeight());
    struct TCase {
        QPoint At;
        Qt::MouseButton Button;
        bool Clears;
    };
    const TCase Cases[] = {
        {{Right, 50}, Qt::LeftButton, true},     {{Right, 50}, Qt::RightButton, true},
        {{Right, Below}, Qt::RightButton, true}, {{50, Below}, Qt::LeftButton, true},
        {{50, Below}, Qt::RightButton, false},   {InRow(2), Qt::RightButton, false},
    };
    int Changes = 0;
    LV.OnSelectedChange = [&](TObject*) { ++Changes; };
    for (const TCase& C : Cases) {
        Table().SetRowAttrib(1, kRowSelected);
        Table().SetRowAttrib(3, kRowSelected | kRowDisabled);
        Changes = 0;
        Click(C.At, Qt::NoModifier, C.Button);
        EXPECT_EQ(Selected(), C.Clears ? "" : "1 3") << C.At.x() << "," << C.At.y();
        EXPECT_EQ(Changes, C.Clears ? 1 : 0) << C.At.x() << "," << C.At.y();
        EXPECT_EQ(Table().GetRowAttrib(3) & kRowDisabled, kRowDisabled);
    }
    LV.SetRowSelectMode(1); // only mode 2 clears on a release
    Table().SetRowAttrib(2, kRowSelected);
    Click({Right, 50});
    EXPECT_EQ(Selected(), "2");
}

TEST_F(ListViewInput, ModeZeroMovesTheCurrentCellOutsideAlsoWithBothHeaderRows) {
    LV.SetCommonHeaderVisible(true);
    Start({"a", "b", "c"});
    LV.SetRowSelectMode(0);
    EXPECT_GE(LV.Row(), LV.RowCount()); // no data row is current
    EXPECT_GE(LV.Col(), LV.ColCount());
}

// ==== Keys ====================================================================================

TEST_F(ListViewInput, NavigationKeysReduceTheSelectionToTheCurrentRowInEveryMode) {
    struct TCase {
        int Mode;
        Qt::Key Key;
        int ExpectedRow;
        std::uint16_t Code;
    };
    const TCase Cases[] = {
        {0, Qt::Key_Down, 4, VK_DOWN},      {0, Qt::Key_Up, 2, VK_UP},
        {1, Qt::Key_Left, 3, VK_LEFT},      {2, Qt::Key_Right, 3, VK_RIGHT},
        {2, Qt::Key_Home, 1, VK_HOME},      {2, Qt::Key_End, 12, VK_END},
        {1, Qt::Key_PageDown, 12, VK_NEXT}, {2, Qt::Key_PageUp, 1, VK_PRIOR},
    };
    Start({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    std::vector<std::string> Events;
    for (const TCase& C : Cases) {
        LV.SetRowSelectMode(C.Mode);
        LV.SetSelection({0, 3, 4, 3}); // current data row 3
        for (int r : {1, 3, 5})
            Table().SetRowAttrib(r, kRowSelected);
        Events.clear();
        LV.OnCursorKeyAction = [&](TObject* Sender, std::uint16_t Key) {
            EXPECT_EQ(Sender, &LV);
            Events.push_back("key " + std::to_string(Key));
        };
        LV.OnSelectedChange = [&](TObject*) { Events.push_back("selected"); };
        Key(C.Key);
        const std::vector<std::string> Expected{"key " + std::to_string(C.Code), "selected"};
        EXPECT_EQ(Events, Expected) << "key " << C.Code;
        EXPECT_EQ(LV.Row(), C.ExpectedRow) << "key " << C.Code;
        EXPECT_EQ(Selected(), std::to_string(C.ExpectedRow)) << "key " << C.Code;
    }
    // Other keys get the grid's handling only: the selection stays as it is.
    LV.SetSelection({0, 3, 4, 3});
    Table().SetRowAttrib(5, kRowSelected);
    ASSERT_EQ(Selected(), "1 5");
    int Changes = 0;
    LV.OnSelectedChange = [&](TObject*) { ++Changes; };
    Key(Qt::Key_F2);
    Key(Qt::Key_A);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Selected(), "1 5");
}

TEST_F(ListViewInput, EnterAdvancesARowWithAutoAdvanceAndStaysOnTheLastRow) {
    Start({"a", "b", "c"});
    std::vector<std::uint16_t> Keys;
    LV.OnCursorKeyAction = [&](TObject*, std::uint16_t Key) { Keys.push_back(Key); };
    LV.SetSelection({0, 1, 4, 1});
    Key(Qt::Key_Return);
    EXPECT_EQ(LV.Row(), 1); // AutoAdvance is off
    EXPECT_TRUE(Keys.empty());

    LV.SetAutoAdvance(true);
    Key(Qt::Key_Return);
    EXPECT_EQ(LV.Row(), 2);
    EXPECT_EQ(Selected(), "2");
    Key(Qt::Key_Enter);
    EXPECT_EQ(LV.Row(), 3);
    Key(Qt::Key_Return); // on the last row
    EXPECT_EQ(LV.Row(), 3);
    EXPECT_EQ(Selected(), "3");
    EXPECT_EQ(Keys, (std::vector<std::uint16_t>{VK_DOWN, VK_DOWN, VK_DOWN}));
}

// ==== Wheel ====================================================================================

TEST_F(ListViewInput, TheWheelIsHandedToTheApplicationAndMovesNothingByItself) {
    std::vector<std::string> Names;
    for (int i = 1; i <= 40; ++i)
        Names.push_back(std::to_string(i));
    Start(Names);
    Click(InRow(2));
    const int Row = LV.Row(), Top = LV.TopRow();
    Wheel(-240);
    Wheel(120);
    EXPECT_EQ(LV.Row(), Row);
    EXPECT_EQ(LV.TopRow(), Top);
    EXPECT_EQ(Selected(), "2");

    std::vector<std::string> Notches;
    int TopLeftChanges = 0;
    LV.OnTopLeftChanged = [&](TObject*) { ++TopLeftChanges; };
    LV.OnMouseWheelDown = [&](TObject* Sender, TShiftState Shift, TPoint Pos, bool& Handled) {
        EXPECT_EQ(Sender, &LV);
        Notches.push_back("down " + std::to_string(Pos.X) + "," + std::to_string(Pos.Y) +
                          ((Shift & ssCtrl) ? " ctrl" : ""));
        LV.SetTopRow(LV.TopRow() + 3); // the application scrolls
        Handled = true;
    };
    LV.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { Notches.push_back("up"); };
    Wheel(-240, {70, 90});
    Wheel(120);
    EXPECT_EQ(Notches, (std::vector<std::string>{"down 70,90", "down 70,90", "up"}));
    EXPECT_EQ(LV.TopRow(), Top + 6);
    EXPECT_EQ(TopLeftChanges, 2);
    EXPECT_EQ(LV.Row(), Row);
}

// ==== Double click and column fitting
// ===================================================================

class ListViewFit : public ListViewInput {
protected:
    void SetUp() override {
        Canvas.CharWidth = 7;
        LV.SetMeasureCanvas(&Canvas);
        Start({"abc", "abcdefghij", ""});
        LV.SetColumnName(1, "Name");
        LV.SetCell(2, 1, "x");
        LV.OnDblClick = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &LV);
            ++DblClicks;
        };
    }
    TRecordingCanvas Canvas;
    int DblClicks = 0;
};

TEST_F(ListViewFit, ADoubleClickAtAHeaderBorderFitsTheColumnLeftOfIt) {
    const int Fitted = 10 * 7 + 10; // the longest text plus 10
    ASSERT_EQ(LV.WidestTextInColumn(1, true), Fitted);
    struct TCase {
        int GridCol;
        int DX; // from the cell's left edge; negative from its right edge
        int FittedCol;
    };
    const TCase Cases[] = {
        {0, -1, 1}, {0, -4, 1}, {1, 0, 1}, {1, 4, 1}, {1, -2, 2}, {0, 2, 0}, // first column's
                                                                             // left border
    };
    for (const TCase& C : Cases) {
        for (int c = 0; c < LV.ColCount(); ++c)
            LV.SetColWidths(c, 64);
        LV.Unsort();
        const TRect R = LV.CellRect(C.GridCol, 0);
        DoubleClick({C.DX >= 0 ? R.Left + C.DX : R.Right + C.DX, 10});
        for (int Col = 1; Col <= 2; ++Col) {
            const int Expected = Col == C.FittedCol ? LV.WidestTextInColumn(Col, true) : 64;
            EXPECT_EQ(LV.ColumnWidthOf(Col), Expected) << C.GridCol << "/" << C.DX;
        }
        // The press that ends the double click does not sort where the border moved away from.
        EXPECT_EQ(LV.Data().SortColumn, -1) << C.GridCol << "/" << C.DX;
    }
    EXPECT_EQ(DblClicks, 0);
    EXPECT_EQ(LV.ColumnWidthOf(1), 64); // the last case fitted nothing
}

TEST_F(ListViewFit, HiddenColumnsLeftOfTheBorderAreSkipped) {
    LV.SetColWidths(1, 0);
    const TRect R = LV.CellRect(2, 0);
    DoubleClick({R.Left + 1, 10}); // the left border of grid column 2
    EXPECT_EQ(LV.ColumnWidthOf(1), LV.WidestTextInColumn(1, true));
    EXPECT_EQ(LV.ColumnWidthOf(2), 0);
}

TEST_F(ListViewFit, ADoubleClickInAHeaderIsConsumedAndOnARowRaisesOnDblClick) {
    DoubleClick(InCell(1, 0, 30)); // the middle of a header cell
    EXPECT_EQ(DblClicks, 0);
    EXPECT_EQ(LV.ColumnWidthOf(2), 64);
    DoubleClick(InRow(2));
    EXPECT_EQ(DblClicks, 1);
    LV.SetColumnHeadersVisible(false); // no header row: grid row 0 is a data row
    DoubleClick(InCell(0, 0, 30));
    EXPECT_EQ(DblClicks, 2);
}

TEST_F(ListViewFit, WidestTextCountsBoxesSortMarksAndItalicsAndFittingKeepsFourPixels) {
    EXPECT_EQ(LV.WidestTextInColumn(1, false), 80);
    EXPECT_EQ(LV.WidestTextInColumn(0, true), 10);
    EXPECT_EQ(LV.WidestTextInColumn(6, true), 10);
    LV.SetColumnName(3, "A long header");
    EXPECT_EQ(LV.WidestTextInColumn(3, false), 10); // empty cells
    EXPECT_EQ(LV.WidestTextInColumn(3, true), 13 * 7 + 10);

    LV.SetCheckBoxColumn(1, true); // the stored mark counts as a character, the box as 16
    EXPECT_EQ(LV.WidestTextInColumn(1, false), 11 * 7 + 16 + 10);
    LV.Data().SetCheckMode(1, cmRadio); // no box margin for radio marks
    EXPECT_EQ(LV.WidestTextInColumn(1, false), 11 * 7 + 10);
    LV.SortByColumn(3, -1, true);
    EXPECT_EQ(LV.WidestTextInColumn(3, true), 13 * 7 + 13 + 10);
    TFont Italic = LV.Font();
    Italic.Style = fsItalic;
    LV.SetFont(Italic);
    EXPECT_EQ(LV.WidestTextInColumn(3, true), 13 * 7 + 13 + 2 + 10);
    EXPECT_EQ(LV.WidestTextInColumn(2, false), 7 + 2 + 10);

    int Setups = 0;
    LV.OnChangeSetup = [&](TObject*) { ++Setups; };
    LV.AutoFitColumn(2, false, -1000);
    EXPECT_EQ(LV.ColumnWidthOf(2), 4);
    LV.AutoFitColumn(2, false, 5);
    EXPECT_EQ(LV.ColumnWidthOf(2), 7 + 2 + 10 + 5);
    LV.AutoFitColumn(2, false, INT_MAX); // no overflow: the grid's largest width
    EXPECT_EQ(LV.ColumnWidthOf(2), TCustomDrawGrid::kMaxCellSize);
    LV.AutoFitColumn(9, true, 0); // outside: no width, still the event
    EXPECT_EQ(Setups, 4);

    LV.SetNrOfRows(0);
    EXPECT_EQ(LV.WidestTextInColumn(1, false), 10);
    LV.AutoFitColumn(1, false, -20);
    EXPECT_EQ(LV.ColumnWidthOf(1), 4);
}

// ==== Cell selection and the in-place editor
// ============================================================

TEST_F(ListViewInput, EditableColumnsSwitchEditingOnAndTheEditorExchangesTextWithoutTheMark) {
    Start({"one", "two"});
    LV.SetCheckBoxColumn(1, true);
    LV.Data().SetCellChecked(1, 2, true);
    LV.SetOptions(LV.Options() & ~goRowSelect);
    LV.SetColumnEditable(1, true);
    std::vector<std::string> Log;
    LV.OnSelectCell = [&](TObject*, int ACol, int ARow, bool& CanSelect) {
        Log.push_back("select " + std::to_string(ACol) + "/" + std::to_string(ARow));
        CanSelect = ACol != 3;
    };
    LV.OnGetEditText = [&](TObject*, int ACol, int ARow, std::string& Value) {
        Log.push_back("get " + std::to_string(ACol) + "/" + std::to_string(ARow) + " " + Value);
    };
    LV.OnSetEditText = [&](TObject*, int ACol, int ARow, const std::string& Value) {
        Log.push_back("set " + std::to_string(ACol) + "/" + std::to_string(ARow) + " " + Value);
    };

    Click(InCell(1, 1)); // a column that is not editable
    EXPECT_FALSE(LV.Options() & goEditing);
    Click(InCell(3, 1)); // refused by the handler
    EXPECT_EQ(LV.Col(), 1);
    Click(InCell(0, 2, 30)); // editable, beside the box
    EXPECT_TRUE(LV.Options() & goEditing);
    EXPECT_EQ(Log, (std::vector<std::string>{"select 1/1", "select 3/1", "select 0/2"}));
    Log.clear();

    Key(Qt::Key_F2);
    ASSERT_TRUE(LV.EditorMode());
    EXPECT_EQ(LV.InplaceEditor()->text(), "two");
    LV.InplaceEditor()->selectAll();
    QTest::keyClicks(LV.InplaceEditor(), "2");
    EXPECT_EQ(Table().GetCell(1, 2), "X2"); // the mark is kept in front
    EXPECT_EQ(LV.GetCell(1, 2), "2");
    EXPECT_EQ(Log, (std::vector<std::string>{"get 0/2 two", "set 0/2 2"}));
    Key(Qt::Key_Return);
    EXPECT_FALSE(LV.EditorMode());

    // A press on a disabled row switches editing off.
    Table().SetRowAttrib(1, kRowDisabled);
    Click(InCell(0, 1, 30));
    EXPECT_FALSE(LV.Options() & goEditing);
}

TEST_F(ListViewInput, TheEditorWritesTheDataColumnTheGridColumnShows) {
    Start({"one", "two"});
    LV.SetCell(3, 1, "third");
    ASSERT_TRUE(LV.SetColumnOrder({2, 1, 0, 3, 4})); // grid column 0 shows data column 3
    LV.SetOptions(LV.Options() & ~goRowSelect);
    LV.SetColumnEditable(3, true);
    Click(InCell(0, 1));
    Key(Qt::Key_F2);
    ASSERT_TRUE(LV.EditorMode());
    EXPECT_EQ(LV.InplaceEditor()->text(), "third");
    QTest::keyClicks(LV.InplaceEditor(), "3");
    EXPECT_EQ(LV.GetCell(3, 1), "3");
    EXPECT_EQ(LV.GetCell(1, 1), "one");
}

// ==== A large report =============================================================================

TEST_F(ListViewInput, AHeaderClickOnAMillionRowsSortsReportsProgressRepaintsAndKeepsTheRecord) {
    constexpr int kRows = 1'000'000;
    LV.SetNrOfColumns(2);
    LV.SetNrOfRows(kRows);
    TStringArray& T = Table();
    LV.SetPaintLock(true);
    for (int r = 1; r <= kRows; ++r) // a shuffled order of the record numbers
        T.SetCell(1, r, std::to_string(static_cast<long long>(r) * 7919 % kRows + 1000000));
    LV.SetPaintLock(false);
    Show();
    Click(InRow(5));
    const std::string Record = LV.GetCell(1, 5);
    ASSERT_EQ(Selected(), "5");

    std::vector<int> Progress;
    LV.OnPercentDone = [&](TObject*, int Percent) { Progress.push_back(Percent); };
    const int Paints = LV.PaintCount();
    Click(InCell(0, 0));
    ASSERT_GE(Progress.size(), 3u);
    EXPECT_EQ(Progress.front(), 0);
    EXPECT_EQ(Progress.back(), 100);
    EXPECT_GT(LV.PaintCount(), Paints);
    for (int r = 1; r < kRows; ++r)
        ASSERT_GE(T.CellText(1, r), T.CellText(1, r + 1)) << "row " << r;
    const int Row = LV.Selection().Top - LV.FixedRows() + 1;
    EXPECT_EQ(LV.GetCell(1, Row), Record);
    EXPECT_EQ(T.GetRowAttrib(Row), kRowSelected);
    EXPECT_EQ(T.CheckConsistency(), "");
}

} // namespace
} // namespace qvt
