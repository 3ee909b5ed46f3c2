// Moving columns: MoveColumn's order and widths, and a header dragged with synthetic mouse
// events, with the drop mark while it moves and the column's settings following it.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

std::vector<int> Order(const TReportListView& LV) {
    std::vector<int> Result;
    for (int c = 0; c < LV.ColCount(); ++c)
        Result.push_back(LV.ColumnOrder(c));
    return Result;
}

std::vector<int> Widths(const TReportListView& LV) {
    std::vector<int> Result;
    for (int c = 0; c < LV.ColCount(); ++c)
        Result.push_back(LV.ColWidths(c));
    return Result;
}

// Four columns 40, 60, 80 and 100 pixels wide (grid lines at x = 40, 101, 182, 283) over
// three rows, in a 400 x 200 view: data column 1 holds names and is sorted ascending, 2 is
// right-aligned, 3 is a check box column.
class ListViewColumnMove : public test::TListViewFixture {
protected:
    void SetUp() override {
        LV.SetNrOfColumns(4);
        LV.SetNrOfRows(3);
        const int W[] = {40, 60, 80, 100};
        for (int c = 1; c <= 4; ++c) {
            LV.SetColumnWidth(c, W[c - 1]);
            LV.SetColumnName(c, "H" + std::to_string(c));
        }
        const char* Names[] = {"b", "c", "a"};
        for (int r = 1; r <= 3; ++r) {
            LV.SetCell(1, r, Names[r - 1]);
            LV.SetCell(2, r, std::to_string(r));
        }
        LV.SetColumnAlignment(2, 1);
        LV.Data().SetCheckMode(3, cmBox);
        LV.Data().SetCellChecked(3, 1, true);
        LV.SortByColumn(1, -1, true); // a b c
        LV.SetOptions(LV.Options() | goColMoving);
        Show();
    }

    void Mouse(QEvent::Type Type, int X, Qt::MouseButtons Buttons,
               Qt::MouseButton Button = Qt::LeftButton) {
        const QPointF P(X, 10); // on the column header row
        QMouseEvent E(Type, P, LV.viewport()->mapToGlobal(P), Button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(LV.viewport(), &E);
    }
    void Press(int X) { Mouse(QEvent::MouseButtonPress, X, Qt::LeftButton); }
    void MoveTo(int X) { Mouse(QEvent::MouseMove, X, Qt::LeftButton, Qt::NoButton); }
    void Release(int X) { Mouse(QEvent::MouseButtonRelease, X, Qt::NoButton); }
    void Drag(int From, int To) {
        Press(From);
        MoveTo((From + To) / 2);
        MoveTo(To);
        Release(To);
    }

    // The calls drawn for grid cell (Col, Row), found as the calls before its OnDrawCell.
    std::vector<TCanvasCall> CellCalls(int Col, int Row) {
        std::vector<TCanvasCall> Result;
        std::size_t Last = 0;
        LV.OnDrawCell = [&](TObject*, int ACol, int ARow, const TRect&, TGridDrawState) {
            if (ACol == Col && ARow == Row)
                Result.assign(C.Calls.begin() + std::ptrdiff_t(Last), C.Calls.end());
            Last = C.Calls.size();
        };
        C.Clear();
        LV.PaintTo(C);
        LV.OnDrawCell = nullptr;
        return Result;
    }
    // The vertical lines drawn after the last cell, as their x positions.
    std::vector<int> MarkLines() {
        std::size_t Last = 0;
        LV.OnDrawCell = [&](TObject*, int, int, const TRect&, TGridDrawState) {
            Last = C.Calls.size();
        };
        C.Clear();
        LV.PaintTo(C);
        LV.OnDrawCell = nullptr;
        std::vector<int> Xs;
        for (std::size_t i = Last; i < C.Calls.size(); ++i) {
            const TCanvasCall& L = C.Calls[i];
            if (L.Kind == TCanvasCall::ckLine && L.From.X == L.To.X &&
                L.PenColor == LV.InterRowIndicatorColor())
                Xs.push_back(L.From.X);
        }
        return Xs;
    }
    static bool HasSlantedLine(const std::vector<TCanvasCall>& Calls) {
        for (const TCanvasCall& L : Calls)
            if (L.Kind == TCanvasCall::ckLine && L.From.X != L.To.X && L.From.Y != L.To.Y)
                return true;
        return false;
    }
    std::string Column1() const { return LV.GetCell(1, 1) + LV.GetCell(1, 2) + LV.GetCell(1, 3); }

    TRecordingCanvas C;
};

TEST_F(ListViewColumnMove, MoveColumnTakesTheWidthAlong) {
    struct TCase {
        int From, To;
        bool Ok;
        std::vector<int> Order, Widths;
    };
    const TCase Cases[] = {
        {0, 2, true, {1, 2, 0, 3}, {60, 80, 40, 100}},
        {3, 0, true, {3, 0, 1, 2}, {100, 40, 60, 80}},
        {1, 1, true, {0, 1, 2, 3}, {40, 60, 80, 100}},
        {-1, 2, false, {0, 1, 2, 3}, {40, 60, 80, 100}},
        {0, 4, false, {0, 1, 2, 3}, {40, 60, 80, 100}},
    };
    for (const TCase& Case : Cases) {
        ASSERT_TRUE(LV.SetColumnOrder({0, 1, 2, 3}));
        LV.SetColumnWidth(1, 40);
        LV.SetColumnWidth(2, 60);
        LV.SetColumnWidth(3, 80);
        LV.SetColumnWidth(4, 100);
        int Setups = 0;
        LV.OnChangeSetup = [&](TObject*) { ++Setups; };
        EXPECT_EQ(LV.MoveColumn(Case.From, Case.To), Case.Ok) << Case.From << "->" << Case.To;
        EXPECT_EQ(Order(LV), Case.Order) << Case.From << "->" << Case.To;
        EXPECT_EQ(Widths(LV), Case.Widths) << Case.From << "->" << Case.To;
        EXPECT_EQ(Setups, Case.Ok && Case.From != Case.To ? 1 : 0);
        LV.OnChangeSetup = nullptr;
    }
    // The fixed first column stays where it is, and nothing goes in front of it.
    ASSERT_TRUE(LV.SetColumnOrder({0, 1, 2, 3}));
    LV.SetFixedFirstColumn(true);
    EXPECT_FALSE(LV.MoveColumn(0, 2));
    EXPECT_FALSE(LV.MoveColumn(2, 0));
    EXPECT_TRUE(LV.MoveColumn(3, 1));
    EXPECT_EQ(Order(LV), (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(ListViewColumnMove, ADraggedHeaderShowsTheDropMarkAndTheColumnsSettingsFollowIt) {
    Press(20);
    MoveTo(25); // less than the drag distance: still a press
    EXPECT_EQ(LV.DropMarkColumn(), -1);
    EXPECT_TRUE(MarkLines().empty());
    MoveTo(170); // the right half of grid column 2: the drop goes behind it
    EXPECT_EQ(LV.DropMarkColumn(), 3);
    EXPECT_EQ(MarkLines(), (std::vector<int>{181, 182, 183}));
    MoveTo(110); // the left half of grid column 2
    EXPECT_EQ(LV.DropMarkColumn(), 2);
    EXPECT_EQ(MarkLines(), (std::vector<int>{100, 101, 102}));
    MoveTo(170);
    Release(170);

    EXPECT_EQ(LV.DropMarkColumn(), -1);
    EXPECT_TRUE(MarkLines().empty());
    EXPECT_EQ(Order(LV), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(Widths(LV), (std::vector<int>{60, 80, 40, 100}));
    EXPECT_EQ(LV.ColumnWidthOf(1), 40);
    // The release of a drag is no header click: the sort stays as it was.
    EXPECT_EQ(LV.Data().SortColumn, 1);
    EXPECT_TRUE(LV.Data().SortAscending);
    EXPECT_EQ(Column1(), "abc");

    // Data column 2, now in grid column 0, keeps its right alignment: its text ends at the
    // right edge of the text rect.
    const TRect R0 = LV.CellRect(0, 1);
    bool RightAligned = false;
    for (const TCanvasCall& T : CellCalls(0, 1))
        if (T.Kind == TCanvasCall::ckTextRect)
            RightAligned = T.To.X + C.TextWidth(T.Text) == R0.Right - 6;
    EXPECT_TRUE(RightAligned);
    // The check boxes are drawn in grid column 1, which shows data column 3, and not in 3.
    auto HasBox = [](const std::vector<TCanvasCall>& Calls, const TRect& R) {
        for (const TCanvasCall& B : Calls)
            if (B.Kind == TCanvasCall::ckRectangle &&
                B.Rect == Rect(R.Left + 4, R.Top + 4, R.Left + 15, R.Top + 15))
                return true;
        return false;
    };
    EXPECT_TRUE(HasBox(CellCalls(1, 1), LV.CellRect(1, 1)));
    EXPECT_FALSE(HasBox(CellCalls(3, 1), LV.CellRect(3, 1)));
    // The sort mark is drawn in the header of grid column 2, which shows data column 1.
    EXPECT_TRUE(HasSlantedLine(CellCalls(2, 0)));
    EXPECT_FALSE(HasSlantedLine(CellCalls(0, 0)));
    // A click on that header sorts data column 1, now descending.
    Press(150);
    Release(150);
    EXPECT_EQ(LV.Data().SortColumn, 1);
    EXPECT_EQ(Column1(), "cba");
}

TEST_F(ListViewColumnMove, DropsThatLeaveTheColumnInPlaceOrCancel) {
    int Setups = 0;
    LV.OnChangeSetup = [&](TObject*) { ++Setups; };
    Drag(70, 50); // grid column 1 into the right half of column 0: in front of itself
    EXPECT_EQ(Order(LV), (std::vector<int>{0, 1, 2, 3}));
    Drag(70, 115); // into the left half of column 2: behind itself
    EXPECT_EQ(Order(LV), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Setups, 0);

    // Escape ends a drag without a move, and the release after it is no click.
    Press(20);
    MoveTo(250);
    EXPECT_EQ(LV.DropMarkColumn(), 4);
    QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&LV, &Escape);
    EXPECT_EQ(LV.DropMarkColumn(), -1);
    Release(250);
    EXPECT_EQ(Order(LV), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Column1(), "abc");

    // Beyond the last column the drop goes behind it.
    Drag(20, 390);
    EXPECT_EQ(Order(LV), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(Setups, 1);
}

TEST_F(ListViewColumnMove, WithColumnMovingAClickSortsOnTheReleaseAndWithoutItOnThePress) {
    Press(150); // data column 3
    EXPECT_EQ(LV.Data().SortColumn, 1);
    Release(150);
    EXPECT_EQ(LV.Data().SortColumn, 3);

    LV.SetOptions(LV.Options() & ~goColMoving);
    Press(20);
    EXPECT_EQ(LV.Data().SortColumn, 1);
    MoveTo(250);
    EXPECT_EQ(LV.DropMarkColumn(), -1);
    Release(250);
    EXPECT_EQ(Order(LV), (std::vector<int>{0, 1, 2, 3}));

    // With sorting off a click with column moving sorts nothing, and a drag still moves.
    LV.SetOptions(LV.Options() | goColMoving);
    LV.SetSortEnabled(false);
    Press(70);
    Release(70);
    EXPECT_EQ(LV.Data().SortColumn, 1);
    Drag(70, 10);
    EXPECT_EQ(Order(LV), (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(ListViewColumnMove, DraggingPastTheEdgeScrollsTheColumnsIn) {
    LV.SetNrOfColumns(8);
    for (int c = 1; c <= 8; ++c)
        LV.SetColumnWidth(c, 100);
    Press(20);
    MoveTo(200);
    MoveTo(420); // each move beyond the right edge scrolls one column in
    MoveTo(420);
    EXPECT_EQ(LV.LeftCol(), 3); // grid column 2 first
    // Columns 2 .. 5 are shown, the last cut by the edge: the drop goes behind it.
    EXPECT_EQ(LV.DropMarkColumn(), 6);
    Release(420);
    EXPECT_EQ(Order(LV), (std::vector<int>{1, 2, 3, 4, 5, 0, 6, 7}));
    // Back to the left edge, the columns scroll back.
    Press(150); // grid column 3
    MoveTo(80);
    MoveTo(-5);
    EXPECT_EQ(LV.LeftCol(), 2);
    Release(-5);
    EXPECT_EQ(Order(LV), (std::vector<int>{1, 4, 2, 3, 5, 0, 6, 7}));
}

} // namespace
} // namespace qvt
