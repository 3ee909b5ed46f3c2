// TReportListView: mouse, keyboard and wheel input, selection, sorting on a header click, check
// toggling, column fitting and the in-place editor's text.
//
// Sections: Sorting and fitting, Selection, Mouse, Wheel, Keyboard, In-place editing.
//
// Call flow of a press: mousePressEvent (grid) -> MouseDown -> the grid's own handling (current
// cell, column sizing) -> on the column-header row HeaderClick, elsewhere ToggleCheckBox and
// SelectOnPress under PaintLock -> one paint when the lock is restored.
//
// Selection lives only in bit 0x80 of the row attribute bytes, which travel with their rows
// through sorting; the grid's current cell follows clicks and keys and is copied into them.
#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "qvt/listview/reportlistview.h"
#include "qvt/platform/shortstring.h"

namespace qvt {

namespace {

constexpr int kBorderZone = 4;      // pixels beside a header cell's edge that belong to sizing
constexpr int kCheckBoxWidth = 18;  // the box area at the left of a check cell
constexpr int kBoxMargin = 16;      // room a cmBox column's box takes beside its text
constexpr int kSortMarkMargin = 13; // room the sort mark takes in the sorted column's header
constexpr int kItalicMargin = 2;
constexpr int kTextPadding = 10;
constexpr int kMinFitWidth = 4;

int ClampToInt(long long Value) {
    return static_cast<int>(std::clamp<long long>(Value, INT_MIN, INT_MAX));
}

bool IsNavigationKey(std::uint16_t Key) {
    return Key >= VK_PRIOR && Key <= VK_DOWN;
}

// Shows the wait cursor for its lifetime.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

int TReportListView::ColumnHeaderRow() const {
    if (!FColumnHeadersVisible) return -1;
    return FCommonHeaderVisible ? 1 : 0;
}

// ==== Sorting and fitting ======================================================================

void TReportListView::SortByColumn(int Col, int SecondCol, bool Ascending) {
    FData->SortColumn = Col;
    FData->SecondarySortColumn = SecondCol;
    FData->SortAscending = Ascending;
    // The table asks the relay for sort keys only while OnBeforeSortExchange is set (its
    // SortKeyHookActive); otherwise it takes its faster path.
    KeepShownRecords([&] { FData->SortRows(Col, SecondCol, Ascending); });
    RepaintView();
}

void TReportListView::HeaderClick(int Col) {
    const TWaitCursor Wait;
    TStringArray* Table = FData->StringTable();
    TGridRect Sel = Selection();
    const int TopDataRow = DataRowOf(Sel.Top);
    const int Record =
        TopDataRow >= 1 && TopDataRow <= NrOfRows() ? Table->GetRowIndex(TopDataRow) : -1;

    if (NativeLook()) {
        NativeHeaderClick(Col);
    } else {
        // One direction flag for all columns: the first click of a new data object sorts
        // descending.
        FData->HeaderSortAscending = !FData->HeaderSortAscending;
        SortByColumn(Col, FData->SecondarySortColumn, FData->HeaderSortAscending);
    }

    if (Record > 0) {
        for (int r = 1; r <= NrOfRows(); ++r) {
            if (Table->GetRowIndex(r) != Record) continue;
            if (GridRowOf(r) >= 0) Sel.Top = Sel.Bottom = GridRowOf(r);
            break;
        }
    }
    SetSelection(Sel);
}

void TReportListView::AutoFitColumn(int Col, bool IncludeHeader, int Extra) {
    const long long Width = static_cast<long long>(WidestTextInColumn(Col, IncludeHeader)) + Extra;
    SetColumnWidth(Col, ClampToInt(std::max<long long>(Width, kMinFitWidth)));
}

int TReportListView::WidestTextInColumn(int Col, bool IncludeHeader) {
    if (Col < 1 || Col > NrOfColumns()) return kTextPadding;
    TCanvas& C = Canvas();
    const TFont Saved = C.Font();
    C.SetFont(Font());
    const int Italic = (Font().Style & fsItalic) ? kItalicMargin : 0;

    const int CellMargin = (FData->GetCheckMode(Col) == cmBox ? kBoxMargin : 0) + Italic;
    const TStringArray* Table = FData->StringTable();
    long long Widest = 0;
    for (int r = 1; r <= NrOfRows(); ++r) {
        // The stored text, mark included; a password column is measured by its real text.
        const std::string Text(Table->CellText(Col, r));
        Widest =
            std::max<long long>(Widest, static_cast<long long>(C.TextWidth(Text)) + CellMargin);
    }
    if (IncludeHeader) {
        const int HeaderMargin = (Col == FData->SortColumn ? kSortMarkMargin : 0) + Italic;
        Widest = std::max<long long>(
            Widest, static_cast<long long>(C.TextWidth(GetColumnName(Col))) + HeaderMargin);
    }
    C.SetFont(Saved);
    return ClampToInt(Widest + kTextPadding);
}

// ==== Selection ================================================================================

void TReportListView::ClearSelectedRows(bool ShownOnly) {
    TStringArray* Table = FData->StringTable();
    const int Count = ShownOnly ? ShownRowCount() : NrOfRows();
    for (int s = 1; s <= Count; ++s) {
        const int r = ShownOnly ? DataRowOf(s + FixedRows() - 1) : s;
        Table->SetRowAttrib(r, Table->GetRowAttrib(r) & ~kRowSelected);
    }
}

void TReportListView::SelectOnly(int Row) {
    ClearSelectedRows();
    TStringArray* Table = FData->StringTable();
    Table->SetRowAttrib(Row, Table->GetRowAttrib(Row) | kRowSelected);
}

void TReportListView::SelectOnPress(TShiftState Shift) {
    // The grid has moved its current row to the pressed data row (a press on a fixed row left it).
    const int Row = ShownDataRow(Selection().Top);
    TStringArray* Table = FData->StringTable();
    if (FRowSelectMode != 1 && FRowSelectMode != 2) return; // no row selection: no event either
    if (Row == 0) {
        // No data row is current (the blank row of an empty view): nothing to select, and the
        // rows a filter hides keep their selection.
        SelectedChanged();
        return;
    }
    if (FRowSelectMode == 1) {
        SelectOnly(Row);
    } else if (FRowSelectMode == 2 && (Shift & ssShift)) {
        const std::uint8_t AnchorBit = Table->GetRowAttrib(FSelectionAnchor) & kRowSelected;
        // The range runs over the rows shown, cut to them; a hidden anchor stands where it would
        // show.
        const int Here = Selection().Top - FixedRows() + 1;
        int Anchor = ShownPositionOf(FSelectionAnchor);
        if (FFiltered && GridRowOf(FSelectionAnchor) < 0 && Here < Anchor) --Anchor;
        const int From = std::max(1, std::min(Here, Anchor));
        const int To = std::min(ShownRowCount(), std::max(Here, Anchor));
        for (int s = From; s <= To; ++s) {
            const int r = DataRowOf(s + FixedRows() - 1);
            Table->SetRowAttrib(r, (Table->GetRowAttrib(r) & ~kRowSelected) | AnchorBit);
        }
    } else {
        FSelectionAnchor = Row;
        if ((Shift & ssCtrl) || !FUseCtrlForMultiSel)
            Table->SetRowAttrib(Row, Table->GetRowAttrib(Row) ^ kRowSelected);
        else
            SelectOnly(Row);
    }
    SelectedChanged();
}

// ==== Mouse ====================================================================================

void TReportListView::SetEditing(bool Allowed) {
    SetOptions(Allowed ? Options() | goEditing : Options() & ~goEditing);
}

void TReportListView::ToggleCheckBox(int Col, int Row) {
    const std::string Before = FData->StringTable()->GetCell(Col, Row);
    bool State = Before.empty() || Before[0] == ' ';
    if (OnBeforeCheckedChange) OnBeforeCheckedChange(this, State, Col, Row);

    // The mark goes in front of the text as the handler left it; in a radio column the clicked
    // cell ends up checked whatever State says, and every other cell unchecked.
    FData->SetCellChecked(Col, Row, FData->GetCheckMode(Col) == cmRadio || State);

    CheckedChanged(!State, Col, Row); // the handler gets a copy: its changes are ignored
}

void TReportListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The press that completes a double click which fitted a column: the border has moved away
    // from under the pointer, so the press must not count as a header click there.
    const bool AfterFit = FBorderFitted && (Shift & ssDouble);
    FBorderFitted = false;
    TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
    if (AfterFit || Button != mbLeft) return;
    if (X <= 0 || X >= GridWidth() || Y <= 0 || Y >= GridHeight()) return;
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.X < 0 || Cell.Y < 0) return;
    const int Col = DataColumnOf(Cell.X);
    const TRect R = CellRect(Cell.X, Cell.Y);

    if (Cell.Y == ColumnHeaderRow()) {
        // A press near either edge belongs to column sizing.
        const bool OnBorder =
            std::abs(X - R.Left) <= kBorderZone || std::abs(X - R.Right) <= kBorderZone;
        if (!OnBorder && ColumnDragPress(Cell.X, X)) return; // sorts on the release instead
        if (!FSortEnabled) return;
        if (!OnBorder) HeaderClick(Col);
        return;
    }

    TPaintLockScope Lock(*this);
    TStringArray* Table = FData->StringTable();
    const int Row = DataRowOf(Cell.Y);
    const bool DataRow = Cell.Y >= FixedRows() && Row >= 1 && Row <= NrOfRows();
    const bool Disabled = DataRow && (Table->GetRowAttrib(Row) & kRowDisabled) != 0;
    SetEditing(ColumnEditable(Col) && !Disabled);

    if (DataRow && !Disabled && FData->GetCheckMode(Col) != cmNone && X - R.Left < kCheckBoxWidth &&
        (Table->CellText(Col, Row).size() > 1 || FShowEmptyCheckBoxes))
        ToggleCheckBox(Col, Row);

    SelectOnPress(Shift);
    if (NativeLook() && DataRow) NativePress(Shift, Cell.Y);
    Lock.Restore();
}

void TReportListView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomDrawGrid::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && ColumnDragRelease(X)) return;
    // A release beside the cells (any button) or below them (the left one) clears the selection.
    if (FRowSelectMode != 2) return;
    if (!(X > GridWidth() || (Y > GridHeight() && Button == mbLeft))) return;
    TPaintLockScope Lock(*this);
    ClearSelectedRows(true); // the rows a filter hides are out of the user's reach
    SelectedChanged();
    Lock.Restore();
}

void TReportListView::MouseMove(TShiftState Shift, int X, int Y) {
    FLastMouseX = X;
    FLastMouseY = Y;
    TCustomDrawGrid::MouseMove(Shift, X, Y);
    ColumnDragMove(Shift, X);
    if (NativeLook()) NativeDrag(Shift, X, Y);
}

void TReportListView::DblClick() {
    const int X = FLastMouseX, Y = FLastMouseY;
    if (Y < GridHeight() && FColumnHeadersVisible) {
        const TGridCoord Cell = MouseCoord(X, Y);
        if (Cell.X >= 0 && Cell.Y == ColumnHeaderRow()) {
            // Consumed: OnDblClick is not raised for the column-header row.
            const TRect R = CellRect(Cell.X, Cell.Y);
            if (std::abs(X - R.Left) > kBorderZone && std::abs(X - R.Right) > kBorderZone) return;
            // The border belongs to the column on its left, the first one shown with a width.
            // i counts grid columns from 1.
            int i = X < (R.Left + R.Right) / 2 ? Cell.X : Cell.X + 1;
            while (i > 1 && ColWidths(i - 1) <= 0)
                --i;
            if (i >= 1) {
                AutoFitColumn(DataColumnOf(i - 1), true, 0);
                FBorderFitted = true;
            }
            return;
        }
    }
    TCustomDrawGrid::DblClick();
}

// ==== Wheel ====================================================================================

bool TReportListView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
    if (!Handled && NativeLook()) return NativeWheel(1);
    return Handled;
}

bool TReportListView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
    if (!Handled && NativeLook()) return NativeWheel(-1);
    return Handled;
}

// ==== Keyboard =================================================================================

void TReportListView::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    TCustomDrawGrid::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) CancelColumnDrag();
    if ((Key == 'C' || Key == VK_INSERT) && (Shift & (ssCtrl | ssAlt | ssShift)) == ssCtrl)
        CopyToClipboard();
    FKeyTaken = NativeLook() && NativeKeyDown(Key, Shift);
    if (FKeyTaken || !IsNavigationKey(Key)) return;
    // In every selection mode a navigation key reduces the selection to the current row; with no
    // data row current (an empty view) it changes nothing.
    TPaintLockScope Lock(*this);
    if (const int Row = ShownDataRow(Selection().Top)) SelectOnly(Row);
    Lock.Restore();
    if (OnCursorKeyAction) OnCursorKeyAction(this, Key);
    SelectedChanged();
}

void TReportListView::KeyPressText(const std::string& Text) {
    if (EditorMode()) return;
    if (!TypeAhead(Text)) TCustomDrawGrid::KeyPressText(Text);
}

void TReportListView::KeyPress(char& Key) {
    const char Pressed = Key;
    if (FKeyTaken && Key == ' ') return; // the Space that toggled a check box
    TCustomDrawGrid::KeyPress(Key);
    // A printable key that neither the application nor an opening editor took finds a row.
    if (Key == Pressed && static_cast<unsigned char>(Key) >= 32 && Key != 127 && !EditorMode()) {
        if (TypeAhead(std::string_view(&Key, 1))) Key = 0;
        return;
    }
    // The grid's own handling consumes Enter (leaves 0); other consumed keys do not advance.
    if (FAutoAdvance && (Key == '\r' || (Key == 0 && Pressed == '\r'))) {
        std::uint16_t Down = VK_DOWN;
        KeyDown(Down, 0);
    }
}

// ==== In-place editing =========================================================================

bool TReportListView::SelectCell(int ACol, int ARow) {
    SetEditing(ARow != 0 && ColumnEditable(DataColumnOf(ACol)));
    bool CanSelect = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, CanSelect);
    return CanSelect;
}

std::string TReportListView::GetEditText(int ACol, int ARow) {
    const int Col = DataColumnOf(ACol), Row = DataRowOf(ARow);
    std::string Value = FData->StringTable()->GetCell(Col, Row);
    if (FData->GetCheckMode(Col) != cmNone && !Value.empty()) Value.erase(0, 1); // the mark
    if (OnGetEditText) OnGetEditText(this, ACol, Row, Value);
    return Value;
}

bool TReportListView::CanEditShow() const {
    return TCustomDrawGrid::CanEditShow() && ShownDataRow(Row()) != 0;
}

void TReportListView::SetEditText(int ACol, int ARow, const std::string& Value) {
    // An editor left open on a row that no longer shows writes nowhere: not into a hidden row,
    // nor into the table's spare row under an empty report.
    const int Col = DataColumnOf(ACol), Row = ShownDataRow(ARow);
    if (Row == 0) return;
    TStringArray* Table = FData->StringTable();
    std::string Stored = Value;
    if (FData->GetCheckMode(Col) != cmNone) {
        // The edited text never holds the mark: the stored one goes back in front of it.
        const std::string_view Old = Table->CellText(Col, Row);
        Stored.insert(0, 1, Old.empty() || Old[0] == ' ' ? ' ' : 'X');
    }
    Table->SetCell(Col, Row, FData->Codec().Keep(Stored, kShortStringMax));
    if (OnSetEditText) OnSetEditText(this, ACol, Row, Value);
}

void TReportListView::TopLeftChanged() {
    InvalidateGrid();
    TCustomDrawGrid::TopLeftChanged();
}

} // namespace qvt
