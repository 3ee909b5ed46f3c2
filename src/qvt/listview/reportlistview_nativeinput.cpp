// TReportListView: keys, drag and wheel under NativeLook, as Qt's item views take them.
//
// Sections: Selection ranges, Keyboard, Mouse, Wheel.
//
// Every handler here runs after the classic handler's shared part (the grid has moved its
// current cell) and replaces only the selection rules; rows are counted in grid rows, so that
// a range covers the rows shown, never a row a filter hides.
#include <QApplication>
#include <algorithm>

#include "qvt/listview/reportlistview.h"

namespace qvt {

namespace {

bool IsNavigation(std::uint16_t Key) {
    return Key >= VK_PRIOR && Key <= VK_DOWN;
}

} // namespace

// ==== Selection ranges =========================================================================

void TReportListView::SelectShownRange(int FromGrid, int ToGrid, bool Keep) {
    TStringArray* Table = FData->StringTable();
    if (Keep) {
        // The rows selected when the drag started, and the range on top of them.
        ClearSelectedRows();
        for (const std::int32_t Row : FDragBefore)
            Table->SetRowAttrib(Row, Table->GetRowAttrib(Row) | kRowSelected);
    } else {
        ClearSelectedRows();
    }
    const int Low = std::max(std::min(FromGrid, ToGrid), FixedRows());
    const int High = std::min(std::max(FromGrid, ToGrid), RowCount() - 1);
    for (int g = Low; g <= High; ++g)
        if (const int Row = ShownDataRow(g))
            Table->SetRowAttrib(Row, Table->GetRowAttrib(Row) | kRowSelected);
}

bool TReportListView::ToggleCurrentCheckBox() {
    const int Row = ShownDataRow(TCustomDrawGrid::Row());
    if (Row == 0) return false;
    TStringArray* Table = FData->StringTable();
    if (Table->GetRowAttrib(Row) & kRowDisabled) return false;
    // The current cell's column when it has boxes, else the first such column shown.
    int Col = -1;
    if (!(Options() & goRowSelect) &&
        FData->GetCheckMode(DataColumnOf(TCustomDrawGrid::Col())) != cmNone)
        Col = DataColumnOf(TCustomDrawGrid::Col());
    for (int c = 0; Col < 0 && c < ColCount(); ++c)
        if (ColWidths(c) > 0 && FData->GetCheckMode(DataColumnOf(c)) != cmNone)
            Col = DataColumnOf(c);
    if (Col < 0) return false;
    if (Table->CellText(Col, Row).size() <= 1 && !FShowEmptyCheckBoxes) return false;
    TPaintLockScope Lock(*this);
    ToggleCheckBox(Col, Row);
    Lock.Restore();
    return true;
}

// ==== Keyboard =================================================================================

bool TReportListView::NativeKeyDown(std::uint16_t Key, TShiftState Shift) {
    const TShiftState Mods = Shift & (ssShift | ssCtrl | ssAlt);
    if (Key == VK_SPACE && Mods == 0) return ToggleCurrentCheckBox();
    const int Here = Selection().Top;
    TStringArray* Table = FData->StringTable();
    // Without a row shown (a filter hides them all, or the report is empty) the keys still
    // move the grid, but select nothing and leave the hidden rows' selection as it is.
    if (ShownDataRow(Here) == 0 &&
        (IsNavigation(Key) || (Mods == ssCtrl && (Key == VK_SPACE || Key == 'A'))))
        return true;
    if (Key == VK_SPACE && Mods == ssCtrl) {
        // Ctrl+Space toggles the current row's selection, as Qt's views do.
        if (FRowSelectMode != 2 || Here < FixedRows()) return true;
        const int Row = DataRowOf(Here);
        FSelectionAnchor = Row;
        TPaintLockScope Lock(*this);
        Table->SetRowAttrib(Row, Table->GetRowAttrib(Row) ^ kRowSelected);
        Lock.Restore();
        SelectedChanged();
        return true;
    }
    if (Key == 'A' && Mods == ssCtrl) {
        if (FRowSelectMode != 2) return true;
        TPaintLockScope Lock(*this);
        FDragBefore.clear();
        SelectShownRange(FixedRows(), RowCount() - 1, false);
        Lock.Restore();
        SelectedChanged();
        return true;
    }
    if (!IsNavigation(Key)) return false;

    const bool Scroll = (Key == VK_LEFT || Key == VK_RIGHT) && (Options() & goRowSelect);
    const bool Extend = (Shift & ssShift) && FRowSelectMode == 2;
    if (Scroll || ((Shift & ssCtrl) && !Extend)) {
        // Left and right scroll a row-select list; Ctrl moves the current row alone.
        if (OnCursorKeyAction) OnCursorKeyAction(this, Key);
        return true;
    }
    TPaintLockScope Lock(*this);
    if (Extend) {
        const int Anchor = GridRowOf(FSelectionAnchor);
        SelectShownRange(Anchor >= 0 ? Anchor : Here, Here, false);
    } else if (FRowSelectMode == 0) {
        ClearSelectedRows();
    } else {
        SelectOnly(DataRowOf(Here));
        FSelectionAnchor = DataRowOf(Here);
    }
    Lock.Restore();
    if (OnCursorKeyAction) OnCursorKeyAction(this, Key);
    SelectedChanged();
    return true;
}

// ==== Mouse ====================================================================================

bool TReportListView::NativePress(TShiftState Shift, int Row) {
    FDragAnchor = 0;
    FDragBefore.clear();
    if (FRowSelectMode != 2 || (Shift & ssShift) || ShownDataRow(Row) == 0) return false;
    FDragAnchor = Row;
    FDragKeeps = (Shift & ssCtrl) || !FUseCtrlForMultiSel;
    if (FDragKeeps) {
        // The selection as the press left it, anchor row excluded: a drag adds its range to it.
        const int Anchor = DataRowOf(Row);
        const TStringArray* Table = FData->StringTable();
        for (int r = 1; r <= NrOfRows(); ++r)
            if (r != Anchor && (Table->GetRowAttrib(r) & kRowSelected)) FDragBefore.push_back(r);
    }
    return true;
}

void TReportListView::NativeDrag(TShiftState Shift, int X, int Y) {
    if (FDragAnchor == 0) return;
    if (!(Shift & ssLeft) || FDragging) {
        FDragAnchor = 0;
        return;
    }
    // The row under the pointer; beyond the top or bottom edge the next row there, so that a
    // drag past the edge scrolls on.
    int Target;
    const int HeaderBottom = FixedRows() > 0 ? CellRect(0, FixedRows() - 1).Bottom : 0;
    if (Y < HeaderBottom)
        Target = TCustomDrawGrid::TopRow() - 1;
    else if (Y >= GridHeight())
        Target = MouseCoord(std::max(0, X), std::max(0, GridHeight() - 1)).Y + 1;
    else
        Target = MouseCoord(std::clamp(X, 0, std::max(0, GridWidth() - 1)), Y).Y;
    Target = std::clamp(Target, FixedRows(), RowCount() - 1);
    if (Target == Selection().Top) return;
    FocusCell(TCustomDrawGrid::Col(), Target, false);
    const bool On =
        (FData->StringTable()->GetRowAttrib(DataRowOf(FDragAnchor)) & kRowSelected) != 0;
    TPaintLockScope Lock(*this);
    if (On || !FDragKeeps) {
        SelectShownRange(FDragAnchor, Target, FDragKeeps);
    } else {
        // A drag from a row the press deselected deselects its range.
        SelectShownRange(FDragAnchor, FDragAnchor, true);
        TStringArray* Table = FData->StringTable();
        const int Low = std::min(FDragAnchor, Target), High = std::max(FDragAnchor, Target);
        for (int g = Low; g <= High; ++g)
            if (const int Row = ShownDataRow(g))
                Table->SetRowAttrib(Row, Table->GetRowAttrib(Row) & ~kRowSelected);
    }
    Lock.Restore();
    SelectedChanged();
}

// ==== Wheel ====================================================================================

bool TReportListView::NativeWheel(int Rows) {
    ScrollRows(Rows * std::max(1, QApplication::wheelScrollLines()));
    return true;
}

} // namespace qvt
