// TReportListView: moving columns by dragging their headers.
//
// A press on a column header with goColMoving starts a possible drag; once the pointer has
// gone QApplication::startDragDistance() pixels sideways the press is a drag, and the drop mark
// shows where the column would land. The release moves the column there, or, when the pointer
// never went that far, is the header click that sorts. Escape cancels a drag.
//
// A move changes only ColumnOrder and the grid's column widths: alignment, password, editable,
// check modes and the sort state are kept by data column, so they follow the moved column by
// themselves.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qvt/listview/reportlistview.h"

namespace qvt {

bool TReportListView::MoveColumn(int From, int To) {
    const int Count = ColCount();
    const int First = FixedCols();
    if (From < First || From >= Count || To < First || To >= Count) return false;
    if (From == To) return true;

    std::vector<int> Order(FColumnOrder.begin(), FColumnOrder.end());
    if (static_cast<int>(Order.size()) != Count) return false;
    std::vector<int> Widths(static_cast<std::size_t>(Count));
    for (int c = 0; c < Count; ++c)
        Widths[static_cast<std::size_t>(c)] = ColWidths(c);
    // The same rotation of the columns From .. To for the order and for the widths.
    const int Low = std::min(From, To), High = std::max(From, To);
    const auto Rotate = [&](std::vector<int>& V) {
        const auto Begin = V.begin() + Low, End = V.begin() + High + 1;
        std::rotate(Begin, From < To ? Begin + 1 : End - 1, End);
    };
    Rotate(Order);
    Rotate(Widths);

    TPaintLockScope Lock(*this);
    for (int c = Low; c <= High; ++c)
        SetColWidths(c, Widths[static_cast<std::size_t>(c)]);
    Lock.Restore(false);
    return SetColumnOrder(Order); // repaints and raises OnChangeSetup
}

int TReportListView::DropColumnAt(int X) const {
    // The column under X takes the drop in front of it in its left half, behind it in its
    // right half; left of the scrolling columns the drop goes to the first one shown, right of
    // the last one shown behind that.
    const int HeaderRow = std::max(ColumnHeaderRow(), 0);
    const int First = TCustomDrawGrid::LeftCol();
    int LastShown = First;
    for (int c = First; c < ColCount(); ++c) {
        const TRect R = CellRect(c, HeaderRow);
        if (R.IsZero()) break;
        LastShown = c;
        if (X < R.Left) return c;
        if (X < R.Right) return X < R.Left + (R.Right - R.Left) / 2 ? c : c + 1;
    }
    return LastShown + 1;
}

bool TReportListView::ColumnDragPress(int GridCol, int X) {
    if (!(Options() & goColMoving) || GridCol < FixedCols()) return false;
    SetEditorMode(false);
    FDragCol = GridCol;
    FDragStartX = X;
    FDragging = false;
    FDropCol = -1;
    return true;
}

bool TReportListView::ColumnDragMove(TShiftState Shift, int X) {
    if (FDragCol < 0) return false;
    if (!(Shift & ssLeft)) { // the release went elsewhere
        CancelColumnDrag();
        return true;
    }
    if (!FDragging) {
        if (std::abs(X - FDragStartX) < QApplication::startDragDistance()) return true;
        FDragging = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    // Past either edge of the scrolling area the columns scroll towards the pointer.
    const int Left = TCustomDrawGrid::LeftCol();
    if (X >= ClientWidth() && Left < ColCount() - 1 && VisibleColCount() < ColCount() - Left)
        TCustomDrawGrid::SetLeftCol(Left + 1);
    else if (Left > FixedCols() && X < CellRect(Left, std::max(ColumnHeaderRow(), 0)).Left)
        TCustomDrawGrid::SetLeftCol(Left - 1);
    const int Drop = DropColumnAt(X);
    if (Drop != FDropCol) {
        FDropCol = Drop;
        RepaintView();
    }
    return true;
}

bool TReportListView::ColumnDragRelease(int X) {
    if (FDragCol < 0) return false;
    const int From = FDragCol;
    const bool Dragged = FDragging;
    const int Drop = Dragged ? DropColumnAt(X) : -1;
    CancelColumnDrag();
    if (!Dragged) {
        // A click: the sort the press would have made without goColMoving.
        if (FSortEnabled) HeaderClick(DataColumnOf(From));
        return true;
    }
    // Dropping in front of the column itself or of its right neighbour leaves it in place.
    const int To = Drop > From ? Drop - 1 : Drop;
    if (To != From) MoveColumn(From, To);
    return true;
}

void TReportListView::CancelColumnDrag() {
    const bool Shown = FDragging;
    FDragCol = -1;
    FDragging = false;
    FDropCol = -1;
    if (!Shown) return;
    viewport()->unsetCursor();
    RepaintView();
}

} // namespace qvt
