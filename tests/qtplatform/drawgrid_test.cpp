// The draw grid's geometry, scrolling, paint cycle and basic input.
#include "qvt/qtplatform/drawgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <malloc.h>
#include <tuple>

#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

// Records each cell drawn and then passes the call on, so that the default drawing still takes
// place. It also makes KeyDown callable from the tests.
class TTestGrid : public TCustomDrawGrid {
public:
    struct TDrawn {
        int Col, Row;
        TRect Rect;
        TGridDrawState State;
    };
    // Entries are in drawing order and pile up over all paints, including those of the window
    // system. A test clears the list before the paint it wants to examine.
    std::vector<TDrawn> Drawn;

    using TCustomDrawGrid::KeyDown;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override {
        Drawn.push_back({ACol, ARow, ARect, AState});
        TCustomDrawGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

// A shown grid whose viewport is exactly 300 x 200 pixels.
class DrawGridTest : public ::testing::Test {
protected:
    // Frame and scroll bars would take room from the viewport, so both are switched off before the
    // size is set. Pixel positions in the tests rely on this.
    DrawGridTest() {
        Grid.setFrameStyle(QFrame::NoFrame);
        Grid.SetScrollBars(ssNone);
        Grid.resize(300, 200);
        Grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    }

    // Goes to the viewport, where a scroll area receives its mouse input, in viewport coordinates.
    // Buttons is the state after the event, so a release passes NoButton. The event is handled
    // before the call returns, so results can be checked at once.
    void SendMouse(QEvent::Type Type, int X, int Y, Qt::MouseButtons Buttons) {
        QMouseEvent E(Type, QPointF(X, Y), Grid.viewport()->mapToGlobal(QPointF(X, Y)),
                      Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(Grid.viewport(), &E);
    }

    TTestGrid Grid;
};

TEST_F(DrawGridTest, StartsWithTheDesktopGridsDefaults) {
    EXPECT_EQ(Grid.ClientWidth(), 300);
    EXPECT_EQ(Grid.ClientHeight(), 200);
    EXPECT_EQ(Grid.ColCount(), 5);
    EXPECT_EQ(Grid.RowCount(), 5);
    EXPECT_EQ(Grid.FixedCols(), 1);
    EXPECT_EQ(Grid.FixedRows(), 1);
    EXPECT_EQ(Grid.DefaultColWidth(), 64);
    EXPECT_EQ(Grid.DefaultRowHeight(), 24);
    // Row and column 0 are fixed, so scrolling and the current cell start at 1.
    EXPECT_EQ(Grid.TopRow(), 1);
    EXPECT_EQ(Grid.LeftCol(), 1);
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_EQ(Grid.Row(), 1);
    EXPECT_TRUE(Grid.HandleAllocated());
}

TEST_F(DrawGridTest, CellRectsLeaveOnePixelForTheGridLineAndAreCutAtTheViewport) {
    EXPECT_EQ(Grid.CellRect(0, 0), Rect(0, 0, 64, 24));
    // A column takes its width plus one line pixel: column 0 covers 0 .. 63, its line is at 64 and
    // column 1 starts at 65. The right and bottom of a rectangle are exclusive.
    EXPECT_EQ(Grid.CellRect(1, 1), Rect(65, 25, 129, 49));
    EXPECT_EQ(Grid.CellRect(4, 4), Rect(260, 100, 300, 124)); // cut at x = 300
    EXPECT_EQ(Grid.CellRect(5, 0), TRect{});                  // no such column
    EXPECT_EQ(Grid.CellRect(-1, 0), TRect{});

    // Column 2 now takes the place of column 1 at x = 65, while the fixed column stays where it
    // was.
    Grid.SetLeftCol(2);
    EXPECT_EQ(Grid.CellRect(1, 1), TRect{}); // scrolled out
    EXPECT_EQ(Grid.CellRect(0, 1), Rect(0, 25, 64, 49));
    EXPECT_EQ(Grid.CellRect(2, 1), Rect(65, 25, 129, 49));

    Grid.SetLeftCol(1);
    Grid.SetColWidths(1, 10);
    // 65 + 10 + 1 = 76. Only widths that differ from the default are stored, so one entry exists
    // now and setting 64 again below removes it.
    EXPECT_EQ(Grid.CellRect(2, 0), Rect(76, 0, 140, 24));
    EXPECT_EQ(Grid.StoredColWidths(), 1);
    Grid.SetColWidths(2, -1); // hidden: no room, no line
    EXPECT_EQ(Grid.CellRect(2, 0), TRect{});
    EXPECT_EQ(Grid.CellRect(3, 0), Rect(76, 0, 140, 24));
    Grid.SetColWidths(1, 64);
    Grid.SetColWidths(2, 64);
    EXPECT_EQ(Grid.StoredColWidths(), 0);
}

TEST_F(DrawGridTest, MouseCoordCountsTheGridLineToTheCellBeforeIt) {
    // Each entry is x, y and the expected column and row. The axes are resolved separately, so a
    // point below the last row still has a column. Column 4 would run to 324, but x = 300 is
    // outside the viewport and gives -1.
    const std::tuple<int, int, int, int> Cases[] = {
        {0, 0, 0, 0},    {63, 23, 0, 0},   {64, 24, 0, 0},    // the line pixel
        {65, 25, 1, 1},  {299, 124, 4, 4}, {299, 125, 4, -1}, // below the last row
        {-1, 10, -1, 0}, {300, 10, -1, 0},
    };
    for (const auto& [X, Y, C, R] : Cases) {
        const TGridCoord Cell = Grid.MouseCoord(X, Y);
        EXPECT_EQ(Cell.X, C) << X << "," << Y;
        EXPECT_EQ(Cell.Y, R) << X << "," << Y;
    }
    // These are the visible extents: five columns need 5 x 65 = 325 pixels, cut to 300, while five
    // rows need 5 x 25 = 125 and fit.
    EXPECT_EQ(Grid.GridWidth(), 300);
    EXPECT_EQ(Grid.GridHeight(), 125);
}

TEST_F(DrawGridTest, CountsAndFixedCellsAreKeptConsistent) {
    // The top row is limited to the range from the first scrolling row to the last row, here 1 ..
    // 4, without an error.
    Grid.SetTopRow(0);
    EXPECT_EQ(Grid.TopRow(), 1);
    Grid.SetTopRow(1000);
    EXPECT_EQ(Grid.TopRow(), 4);
    Grid.SetLeftCol(-3);
    EXPECT_EQ(Grid.LeftCol(), 1);

    // At least one column must be left to scroll, so a fixed count equal to the column count
    // raises instead of being cut.
    try {
        Grid.SetFixedCols(5);
        FAIL();
    } catch (const EInvalidGridOperation& E) {
        EXPECT_STREQ(E.what(), "Fixed column count must be less than column count");
    }
    try {
        Grid.SetFixedRows(5);
        FAIL();
    } catch (const EInvalidGridOperation& E) {
        EXPECT_STREQ(E.what(), "Fixed row count must be less than row count");
    }
    EXPECT_THROW(Grid.SetFixedRows(-1), EInvalidGridOperation);

    // Lowering the counts, by contrast, adjusts: zero columns become one, and the fixed counts
    // drop to 0 to stay below the new counts. The current row follows into the only row left.
    Grid.SetColCount(0);
    EXPECT_EQ(Grid.ColCount(), 1);
    EXPECT_EQ(Grid.FixedCols(), 0);
    Grid.SetRowCount(1);
    EXPECT_EQ(Grid.FixedRows(), 0);
    EXPECT_EQ(Grid.Row(), 0);
}

TEST_F(DrawGridTest, ScrollsByWholeRows) {
    Grid.SetRowCount(100);
    int TopLeftChanges = 0;
    Grid.OnTopLeftChanged = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Grid);
        ++TopLeftChanges;
    };
    EXPECT_EQ(Grid.VisibleRowCount(), 7); // 25 + 7 x 25 = 200
    // The fixed column leaves 235 pixels, room for three whole columns of 65; the cut fourth one
    // does not count.
    EXPECT_EQ(Grid.VisibleColCount(), 3);
    EXPECT_EQ(Grid.verticalScrollBar()->maximum(), 93); // rows 93 .. 99 fill the view

    Grid.verticalScrollBar()->setValue(10);
    EXPECT_EQ(Grid.TopRow(), 10);
    EXPECT_EQ(TopLeftChanges, 1);
    EXPECT_EQ(Grid.CellRect(1, 10), Rect(65, 25, 129, 49));

    // A wheel notch is 120 units and scrolls one row here, so -240 moves the top row from 10 to
    // 12.
    QWheelEvent Wheel(QPointF(50, 50), Grid.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid.viewport(), &Wheel);
    EXPECT_EQ(Grid.TopRow(), 12); // two notches down

    // Moving the current cell below the view scrolls it into view at the bottom.
    Grid.SetRow(50);
    // Row 50 becomes the last of seven visible rows: 50 - 7 + 1 = 44. Moving up instead makes the
    // target itself the top row.
    EXPECT_EQ(Grid.TopRow(), 44);
    Grid.SetRow(3);
    EXPECT_EQ(Grid.TopRow(), 3);
}

TEST_F(DrawGridTest, NavigationKeys) {
    struct TCase {
        TGridOptions Extra;
        TGridCoord Start;
        std::uint16_t Key;
        TShiftState Shift;
        TGridCoord Expected;
        int ExpectedLeftCol;
    };
    // Page down moves by the seven visible rows, from 1 to 8. With row selection, End goes to the
    // last row and Right scrolls the columns, leaving the current cell alone.
    const TCase Cases[] = {
        {0, {1, 1}, VK_DOWN, 0, {1, 2}, 1},
        {0, {1, 1}, VK_UP, 0, {1, 1}, 1}, // the fixed row is not reached
        {0, {2, 3}, VK_HOME, 0, {1, 3}, 1},
        {0, {2, 3}, VK_HOME, ssCtrl, {2, 1}, 1},
        {0, {1, 3}, VK_RIGHT, 0, {2, 3}, 1},
        {0, {1, 1}, VK_NEXT, 0, {1, 8}, 1},
        {goRowSelect, {1, 3}, VK_END, 0, {1, 19}, 1},
        {goRowSelect, {1, 3}, VK_RIGHT, 0, {1, 3}, 2}, // scrolls instead
    };
    Grid.SetRowCount(20);
    Grid.SetColCount(8);
    const TGridOptions Base = Grid.Options();
    for (const TCase& C : Cases) {
        // Options, scroll position and selection are all set again for each case, since the case
        // before may have changed them. Starting from Base keeps its extra option from carrying
        // over.
        Grid.SetOptions(Base | C.Extra);
        Grid.SetLeftCol(1);
        Grid.SetTopRow(1);
        Grid.SetSelection({C.Start.X, C.Start.Y, C.Start.X, C.Start.Y});
        std::uint16_t Key = C.Key;
        Grid.KeyDown(Key, C.Shift);
        EXPECT_EQ(Grid.Col(), C.Expected.X) << "key " << C.Key;
        EXPECT_EQ(Grid.Row(), C.Expected.Y) << "key " << C.Key;
        EXPECT_EQ(Grid.LeftCol(), C.ExpectedLeftCol) << "key " << C.Key;
    }
}

TEST_F(DrawGridTest, ClicksMoveTheCurrentCellUnlessSelectCellRefuses) {
    // x = 140 lies in column 2 (130 .. 193) and y = 60 in row 2 (50 .. 73).
    SendMouse(QEvent::MouseButtonPress, 140, 60, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, 140, 60, Qt::NoButton);
    EXPECT_EQ(Grid.Col(), 2);
    EXPECT_EQ(Grid.Row(), 2);
    SendMouse(QEvent::MouseButtonPress, 10, 60, Qt::LeftButton); // a fixed cell
    SendMouse(QEvent::MouseButtonRelease, 10, 60, Qt::NoButton);
    EXPECT_EQ(Grid.Col(), 2);
    Grid.OnSelectCell = [](TObject*, int, int, bool& CanSelect) { CanSelect = false; };
    // The point is in cell (1, 1), which could be selected but for the handler's refusal.
    SendMouse(QEvent::MouseButtonPress, 70, 30, Qt::LeftButton);
    EXPECT_EQ(Grid.Row(), 2);
}

TEST_F(DrawGridTest, DraggingAHeaderBorderSizesTheColumn) {
    Grid.SetOptions(Grid.Options() | goColSizing);
    SendMouse(QEvent::MouseButtonPress, 130, 10, Qt::LeftButton); // border of column 1
    SendMouse(QEvent::MouseMove, 150, 10, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, 150, 10, Qt::NoButton);
    // The border, one pixel left of the press, follows the pointer's 20 pixels.
    EXPECT_EQ(Grid.ColWidths(1), 84);
    EXPECT_EQ(Grid.ColWidths(2), 64);
    // Without the option the same drag does nothing.
    Grid.SetOptions(Grid.Options() & ~goColSizing);
    // Column 1 now ends at 65 + 84 = 149, so this press is again one pixel right of its border.
    SendMouse(QEvent::MouseButtonPress, 150, 10, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, 180, 10, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, 180, 10, Qt::NoButton);
    EXPECT_EQ(Grid.ColWidths(1), 84);
}

TEST_F(DrawGridTest, PaintDrawsFixedCellsFirstThenFillsTheRest) {
    Grid.SetColCount(3);
    Grid.SetRowCount(3);
    Grid.SetDefaultColWidth(10);
    Grid.SetDefaultRowHeight(10);
    Grid.SetDefaultDrawing(false);
    // Replaces the default options. goHorzLine is left out, so the missing row lines can be
    // checked below.
    Grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine);
    Grid.SetSelection({2, 2, 2, 2});
    QApplication::processEvents(); // let the window system's own paint pass first
    // The window's own paints have recorded cells too; without this the count and the indexes
    // below would be off.
    Grid.Drawn.clear();
    TRecordingCanvas C;
    Grid.PaintTo(C);

    // The corner comes first, then the fixed row, the fixed column and finally the scrolling cells
    // row by row.
    const std::pair<int, int> Order[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2},
                                         {1, 1}, {2, 1}, {1, 2}, {2, 2}};
    ASSERT_EQ(Grid.Drawn.size(), std::size(Order));
    for (std::size_t i = 0; i < std::size(Order); ++i) {
        EXPECT_EQ(Grid.Drawn[i].Col, Order[i].first);
        EXPECT_EQ(Grid.Drawn[i].Row, Order[i].second);
        const bool Fixed = Order[i].first == 0 || Order[i].second == 0;
        EXPECT_EQ((Grid.Drawn[i].State & gdFixed) != 0, Fixed);
    }
    // Entry 4 is cell (0, 2). Ten pixels and a line per row put row 2 at 2 x 11 = 22, and the line
    // pixels at 10, 21 and 32.
    EXPECT_EQ(Grid.Drawn[4].Rect, Rect(0, 22, 10, 32));
    EXPECT_TRUE(Grid.Drawn[8].State & gdSelected);
    EXPECT_FALSE(Grid.Drawn[5].State & gdSelected);

    // The colour the fills left at a pixel (the grid paints its lines and the rest by fills).
    auto ColorAt = [&](int X, int Y) {
        // -1 means that no fill touched the pixel. The loop runs through all calls because a later
        // fill covers an earlier one.
        TColor Result = -1;
        for (const TCanvasCall& Call : C.Calls)
            if (Call.Kind == TCanvasCall::ckFillRect && Call.Rect.Contains(X, Y))
                Result = Call.BrushColor;
        return Result;
    };
    for (int Y : {0, 5, 10, 11, 32})
        EXPECT_EQ(ColorAt(10, Y), clBlack) << Y; // fixed column line
    EXPECT_EQ(ColorAt(21, 5), clBlack);          // vertical line in the fixed row
    EXPECT_EQ(ColorAt(21, 20), clSilver);        // the same line among the scrolling cells
    for (int X : {0, 10, 20, 32})
        EXPECT_EQ(ColorAt(X, 10), clBlack) << X; // below the fixed row
    EXPECT_EQ(ColorAt(5, 21), clBlack);          // a row line in the fixed column
    EXPECT_EQ(ColorAt(15, 21), -1);              // but not among scrolling cells: no goHorzLine
    EXPECT_EQ(ColorAt(15, 15), -1);              // no default drawing inside the cells
    EXPECT_EQ(ColorAt(33, 0), clWindow);         // right of the cells
    EXPECT_EQ(ColorAt(299, 199), clWindow);
    EXPECT_EQ(ColorAt(0, 33), clWindow); // below them
}

TEST_F(DrawGridTest, TenMillionRowsCostNoMemoryPerRow) {
#if !defined(__SANITIZE_ADDRESS__)
    // Counts the bytes in use by the C library's allocator. AddressSanitizer puts its own
    // allocator in place, so the measurement is left out there.
    const std::size_t Before = mallinfo2().uordblks;
#endif
    Grid.SetRowCount(10'000'001);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(mallinfo2().uordblks - Before, 64u * 1024);
#endif
    EXPECT_EQ(Grid.StoredRowHeights(), 0);
    EXPECT_EQ(Grid.RowHeights(9'999'999), 24);
    EXPECT_EQ(Grid.verticalScrollBar()->maximum(), 10'000'001 - 7);

    // One row beyond the scroll bar's maximum of 9,999,994, which is allowed: the top row may go
    // up to the last row. Row 10,000,000 is then the sixth scrolling row, at 25 + 5 x 25 = 150.
    Grid.SetTopRow(9'999'995);
    EXPECT_EQ(Grid.CellRect(1, 10'000'000), Rect(65, 150, 129, 174));
    EXPECT_EQ(Grid.MouseCoord(70, 160).Y, 10'000'000);
    Grid.Drawn.clear();
    TRecordingCanvas C;
    Grid.PaintTo(C);
    // Five columns, the last one cut, times the fixed row and the six rows from the top row to the
    // end.
    EXPECT_EQ(Grid.Drawn.size(), 5u * 7u); // only the visible cells

    // This row is above the last one and shrinks by 20 pixels, so the last row moves up from 150
    // to 130.
    Grid.SetRowHeights(9'999'996, 4);
    EXPECT_EQ(Grid.CellRect(1, 10'000'000), Rect(65, 130, 129, 154));
    EXPECT_EQ(Grid.StoredRowHeights(), 1);
    // Shrinking the grid drops the stored height of a row that no longer exists and pulls the top
    // row back to the new last row.
    Grid.SetRowCount(50);
    EXPECT_EQ(Grid.StoredRowHeights(), 0);
    EXPECT_EQ(Grid.TopRow(), 49);
}

// A cell a hundred million rows (or columns) below the view starts beyond the range of a pixel
// position; moving to it must still scroll it into view, at the end of the grid.
TEST_F(DrawGridTest, MovingToACellFarOutOfViewScrollsToTheEnd) {
    // At 25 pixels a row this makes 2.5 billion pixels, more than a 32-bit int can hold.
    constexpr int kCount = 100'000'000;
    Grid.SetRowCount(kCount);
    Grid.SetRow(kCount - 1);
    EXPECT_EQ(Grid.Row(), kCount - 1);
    EXPECT_EQ(Grid.TopRow(), Grid.verticalScrollBar()->maximum());
    // The last row is the seventh below the fixed row, so it starts at 25 + 6 x 25 = 175 and ends
    // at 199.
    EXPECT_EQ(Grid.CellRect(1, kCount - 1).Bottom, 174 + 25);

    Grid.SetColCount(kCount);
    Grid.SetCol(kCount - 1);
    EXPECT_EQ(Grid.Col(), kCount - 1);
    EXPECT_EQ(Grid.LeftCol(), Grid.horizontalScrollBar()->maximum());
    EXPECT_FALSE(Grid.CellRect(kCount - 1, kCount - 1).IsZero());
}

TEST_F(DrawGridTest, TheInPlaceEditorExchangesTextWithTheGrid) {
    std::vector<std::string> Stored;
    // The grid's text has one byte per character: \xE9 is an e with an acute accent, which the
    // editor must show as the same character in Unicode.
    Grid.OnGetEditText = [](TObject*, int ACol, int ARow, std::string& Value) {
        Value = "cell " + std::to_string(ACol) + "/" + std::to_string(ARow) + " \xE9";
    };
    Grid.OnSetEditText = [&](TObject*, int, int, const std::string& Value) {
        Stored.push_back(Value);
    };
    Grid.setFocus();
    QTest::keyClick(&Grid, Qt::Key_F2);
    EXPECT_FALSE(Grid.EditorMode()); // no goEditing

    Grid.SetOptions(Grid.Options() | goEditing);
    QTest::keyClick(&Grid, Qt::Key_F2);
    ASSERT_TRUE(Grid.EditorMode());
    QLineEdit* Editor = Grid.InplaceEditor();
    EXPECT_EQ(Editor->text(), QString::fromUtf8("cell 1/1 \xC3\xA9"));
    EXPECT_EQ(Editor->geometry(), QRect(65, 25, 64, 24));
    QTest::keyClicks(Editor, "ab");
    // Each key stroke stores the text at once. The first one replaced the whole old text, so "ab"
    // is stored and not the old text with "ab" added.
    ASSERT_EQ(Stored.size(), 2u);
    EXPECT_EQ(Stored.back(), "ab");
    QTest::keyClick(Editor, Qt::Key_Escape); // back to the text it started with
    EXPECT_FALSE(Grid.EditorMode());
    // Since typing has already overwritten the stored text, cancelling must store the starting
    // text once more, converted back to single bytes.
    EXPECT_EQ(Stored.back(), "cell 1/1 \xE9");

    // goEditing is still set here, so row selection takes precedence over it.
    Grid.SetOptions(Grid.Options() | goRowSelect); // no editing in row selection
    QTest::keyClick(&Grid, Qt::Key_F2);
    EXPECT_FALSE(Grid.EditorMode());
}

} // namespace
} // namespace qvt
