// The draw grid's own input: pointer positions reported before button events, column sizing
// that keeps the border under the pointer, Tab with goTabs, and sizes at the edge of the range.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "qvt/qtplatform/drawgrid.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

// A shown grid of 5 x 5 cells whose viewport is 300 x 200 pixels; every mouse event it passes
// to the application is logged.
class DrawGridInput : public ::testing::Test {
protected:
    DrawGridInput() {
        Grid.setFrameStyle(QFrame::NoFrame);
        Grid.SetScrollBars(ssNone);
        Grid.resize(300, 200);
        Grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Grid));
        Grid.OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
            Log.push_back("move " + Where(X, Y) + ((Shift & ssLeft) ? " left" : ""));
        };
        Grid.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
            Log.push_back("down " + Where(X, Y));
        };
        Grid.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
            Log.push_back("up " + Where(X, Y));
        };
        Grid.OnDblClick = [this](TObject*) { Log.push_back("double"); };
    }
    static std::string Where(int X, int Y) { return std::to_string(X) + "," + std::to_string(Y); }

    void Send(QEvent::Type Type, int X, int Y, Qt::MouseButtons Buttons) {
        QMouseEvent E(Type, QPointF(X, Y), Grid.viewport()->mapToGlobal(QPointF(X, Y)),
                      Qt::LeftButton, Buttons, Qt::NoModifier);
        QApplication::sendEvent(Grid.viewport(), &E);
    }
    std::string Take() {
        std::string R;
        for (const std::string& L : Log)
            R += (R.empty() ? "" : " | ") + L;
        Log.clear();
        return R;
    }

    TCustomDrawGrid Grid;
    std::vector<std::string> Log;
};

TEST_F(DrawGridInput, EveryButtonEventAtANewPositionIsPrecededByAMoveThere) {
    Send(QEvent::MouseButtonPress, 100, 40, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, 100, 40, Qt::NoButton);
    EXPECT_EQ(Take(), "move 100,40 | down 100,40 | up 100,40");
    // The window system's double click: the second press arrives as a double-click event.
    Send(QEvent::MouseButtonPress, 150, 60, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, 150, 60, Qt::NoButton);
    Send(QEvent::MouseButtonDblClick, 150, 60, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, 150, 60, Qt::NoButton);
    EXPECT_EQ(Take(), "move 150,60 | down 150,60 | up 150,60 | double | down 150,60 | up 150,60");
    // A release somewhere else: the move there still holds the button.
    Send(QEvent::MouseButtonPress, 150, 60, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, 170, 80, Qt::NoButton);
    EXPECT_EQ(Take(), "down 150,60 | move 170,80 left | up 170,80");
}

TEST_F(DrawGridInput, SizingMovesTheBorderByThePointersTravelOnly) {
    Grid.SetOptions(Grid.Options() | goColSizing);
    // Column 1 spans 65 .. 128, its border line is x = 129.
    struct TCase {
        int PressX, ReleaseX, Width;
    };
    const TCase Cases[] = {
        {126, 126, 64}, // a press 3 pixels off the border does not snap the width to it
        {133, 133, 64}, {129, 150, 85}, {125, 100, 39}, {131, 20, 0}, // never below 0
    };
    for (const TCase& C : Cases) {
        Grid.SetColWidths(1, 64);
        Send(QEvent::MouseButtonPress, C.PressX, 10, Qt::LeftButton);
        Send(QEvent::MouseMove, C.ReleaseX, 10, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, C.ReleaseX, 10, Qt::NoButton);
        EXPECT_EQ(Grid.ColWidths(1), C.Width) << C.PressX << " -> " << C.ReleaseX;
        EXPECT_EQ(Grid.ColWidths(2), 64);
    }
    // A release elsewhere without a move before it sizes to the release position too.
    Grid.SetColWidths(1, 64);
    Send(QEvent::MouseButtonPress, 129, 10, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, 139, 10, Qt::NoButton);
    EXPECT_EQ(Grid.ColWidths(1), 74);
}

TEST_F(DrawGridInput, TabMovesTheCurrentCellOnlyWithGoTabs) {
    Grid.setFocus();
    Grid.SetSelection({3, 1, 3, 1});
    QTest::keyClick(&Grid, Qt::Key_Tab);
    EXPECT_EQ(Grid.Col(), 3); // the focus moves on instead
    Grid.SetOptions(Grid.Options() | goTabs);
    struct TStep {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Col, Row;
    };
    const TStep Steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, 4, 1},
        {Qt::Key_Tab, Qt::NoModifier, 1, 2}, // on to the next row, past the fixed column
        {Qt::Key_Backtab, Qt::ShiftModifier, 4, 1},
        {Qt::Key_Backtab, Qt::ShiftModifier, 3, 1},
    };
    for (const TStep& S : Steps) {
        QTest::keyClick(&Grid, S.Key, S.Mods);
        EXPECT_EQ(Grid.Col(), S.Col);
        EXPECT_EQ(Grid.Row(), S.Row);
    }
    Grid.SetSelection({4, 4, 4, 4}); // the last cell wraps to the first
    QTest::keyClick(&Grid, Qt::Key_Tab);
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_EQ(Grid.Row(), 1);
    QTest::keyClick(&Grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Grid.Col(), 4);
    EXPECT_EQ(Grid.Row(), 4);
    EXPECT_TRUE(Grid.hasFocus());
}

// Widths and heights from outside may be anything; pixel sums over them must stay in range.
TEST_F(DrawGridInput, HugeSizesAreCutSoThatPixelSumsStayInRange) {
    Grid.SetColWidths(1, INT_MAX);
    Grid.SetRowHeights(1, INT_MAX);
    EXPECT_EQ(Grid.ColWidths(1), TCustomDrawGrid::kMaxCellSize);
    EXPECT_EQ(Grid.RowHeights(1), TCustomDrawGrid::kMaxCellSize);
    Grid.SetDefaultColWidth(INT_MAX);
    EXPECT_EQ(Grid.DefaultColWidth(), TCustomDrawGrid::kMaxCellSize);
    Grid.SetColCount(3000);
    Grid.SetRowCount(3000);
    Grid.SetDefaultRowHeight(INT_MAX);
    EXPECT_EQ(Grid.CellRect(0, 0), Rect(0, 0, 300, 200)); // the fixed cell fills the view
    EXPECT_EQ(Grid.CellRect(1, 1), TRect{});
    Grid.SetCol(2999);
    Grid.SetRow(2999);
    EXPECT_EQ(Grid.LeftCol(), 2999);
    EXPECT_EQ(Grid.TopRow(), 2999);
    EXPECT_EQ(Grid.MouseCoord(299, 199), (TGridCoord{0, 0}));
    TRecordingCanvas C;
    Grid.PaintTo(C);
    EXPECT_EQ(Grid.GridWidth(), 300);
    EXPECT_EQ(Grid.GridHeight(), 200);
}

} // namespace
} // namespace qvt
