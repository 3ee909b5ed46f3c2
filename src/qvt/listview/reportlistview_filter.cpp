// TReportListView: the row filter and the mapping between grid rows and data rows.
//
// Sections: Shown rows, Filter, Keeping the shown records.
//
// Without a filter grid row r shows data row r - FixedRows + 1 and nothing is kept. With one,
// FShownRows lists the data rows shown in their current order (ascending), and grid row r shows
// FShownRows[r - FixedRows]. The index holds row numbers only; texts stay in the string table.
#include <algorithm>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/report/rowfilter.h"

namespace qvt {

// ==== Shown rows ===============================================================================

int TReportListView::ShownRowCount() const {
    return FFiltered ? static_cast<int>(FShownRows.size()) : NrOfRows();
}

int TReportListView::DataRowOf(int ARow) const {
    const long long Shown = static_cast<long long>(ARow) - FixedRows() + 1;
    if (!FFiltered) return static_cast<int>(Shown);
    if (Shown < 1) return static_cast<int>(Shown);
    if (Shown > static_cast<long long>(FShownRows.size()))
        return NrOfRows() + 1; // below the rows shown: outside the report as well
    return FShownRows[static_cast<std::size_t>(Shown - 1)];
}

int TReportListView::ShownPositionOf(int Row) const {
    if (!FFiltered) return Row;
    const auto It = std::lower_bound(FShownRows.begin(), FShownRows.end(), Row);
    return static_cast<int>(It - FShownRows.begin()) + 1;
}

int TReportListView::GridRowOf(int Row) const {
    if (Row < 1 || Row > NrOfRows()) return -1;
    const int Position = ShownPositionOf(Row);
    if (FFiltered && (Position > static_cast<int>(FShownRows.size()) ||
                      FShownRows[static_cast<std::size_t>(Position - 1)] != Row))
        return -1;
    return Position + FixedRows() - 1;
}

int TReportListView::ShownDataRow(int ARow) const {
    if (ARow < FixedRows()) return 0;
    const int Row = DataRowOf(ARow);
    return Row >= 1 && Row <= NrOfRows() ? Row : 0;
}

int TReportListView::GetRowIndex(int Row) const {
    if (Row < 1 || Row > ShownRowCount()) return -1;
    const int DataRow = FFiltered ? FShownRows[static_cast<std::size_t>(Row - 1)] : Row;
    return FData->StringTable()->GetRowIndex(DataRow);
}

// ==== Filter ===================================================================================

const std::string& TReportListView::ShownEmptyMessage() const {
    if (NrOfRows() == 0 || FFilterEmptyMessage.empty()) return FEmptyMessage;
    return FFilterEmptyMessage;
}

void TReportListView::SetFilterEmptyMessage(const std::string& Value) {
    if (Value == FFilterEmptyMessage) return;
    FFilterEmptyMessage = Value;
    RepaintView();
    ChangedSetup();
}

QString TReportListView::filterEmptyMessage() const {
    return FromStoredText(FFilterEmptyMessage, TextEncoding());
}

void TReportListView::setFilterEmptyMessage(const QString& Text) {
    SetFilterEmptyMessage(ToStoredText(Text, TextEncoding()));
}

void TReportListView::SetFilter(const std::string& Text, int Column) {
    FFilterText = Text;
    FFilterColumn = Column;
    ApplyFilter();
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetIgnoreAccents(bool Value) {
    if (Value == FIgnoreAccents) return;
    FIgnoreAccents = Value;
    if (!FFiltered) return;
    ApplyFilter();
    RepaintView();
}

void TReportListView::SetCodePageLetters(bool Value) {
    if (Value == FCodePageLetters) return;
    FCodePageLetters = Value;
    if (!FFiltered) return;
    ApplyFilter();
    RepaintView();
}

void TReportListView::ClearFilter() {
    if (!FFiltered) return;
    const int Record = GetRowIndex(Row() - FixedRows() + 1);
    FFiltered = false;
    std::vector<std::int32_t>().swap(FShownRows);
    ApplyHeaderRows();
    FollowRecord(Record);
    RepaintView();
    ChangedSetup();
}

void TReportListView::ApplyFilter() {
    const int Record = GetRowIndex(Row() - FixedRows() + 1);
    // A password column is never searched: what a search finds would tell its hidden text.
    std::vector<int> Columns;
    if (FFilterColumn == 0) {
        for (int c = 1; c <= NrOfColumns(); ++c)
            if (!ColumnPassword(c)) Columns.push_back(c);
    } else if (!ColumnPassword(FFilterColumn)) {
        Columns.push_back(FFilterColumn);
    }
    TRowVerdict Verdict;
    if (OnBeforeFilter) {
        Verdict = [this](int DataRow, bool Found) {
            bool Application = Found;
            TLogicOp Combine = loAnd;
            OnBeforeFilter(this, DataRow, Application, Combine);
            return Combine == loOr ? Found || Application : Found && Application;
        };
    }
    std::vector<std::int32_t> Shown =
        FilterRows(*FData, FFilterText, Columns, Verdict, SearchFolding());
    FShownRows.swap(Shown);
    FFiltered = true;
    ApplyHeaderRows();
    FollowRecord(Record);
}

void TReportListView::FollowRecord(int Record) {
    // The current row stays on its record when that still shows, else the first row is current.
    int GridRow = FixedRows();
    if (Record > 0) {
        for (int s = 1; s <= ShownRowCount(); ++s) {
            if (GetRowIndex(s) != Record) continue;
            GridRow = s + FixedRows() - 1;
            break;
        }
    }
    TGridRect Sel = Selection();
    Sel.Top = Sel.Bottom = GridRow;
    SetSelection(Sel);
    if (GridRow < TCustomDrawGrid::TopRow() ||
        GridRow >= TCustomDrawGrid::TopRow() + std::max(1, VisibleRowCount()))
        TCustomDrawGrid::SetTopRow(GridRow);
}

// ==== Keeping the shown records ================================================================

void TReportListView::KeepShownRecords(const std::function<void()>& Reorder) {
    if (!FFiltered) {
        Reorder();
        return;
    }
    const TStringArray& Table = *FData->StringTable();
    const int OldRows = NrOfRows();
    const std::uint64_t OldOrder = Table.OrderStamp();
    // The shown records by physical row, which a reorder leaves where they are. In the stored
    // order the index already holds them (a logical row is its physical row), so they are noted
    // only when needed; otherwise before the reorder moves them.
    const bool WasStored = Table.InStoredOrder();
    std::vector<bool> Shown;
    const auto NoteShown = [&] {
        Shown.assign(static_cast<std::size_t>(OldRows) + 1, false);
        for (const std::int32_t r : FShownRows) {
            const int Physical = WasStored ? r : Table.GetRowIndex(r);
            if (Physical >= 1 && Physical <= OldRows)
                Shown[static_cast<std::size_t>(Physical)] = true;
        }
    };
    if (!WasStored) NoteShown();
    // Every reorder (a sort, an unsort, a resize) works on this same table.
    const auto Rebuild = [&] {
        const int Rows = NrOfRows();
        if (Table.OrderStamp() == OldOrder) {
            // The rows kept their places (an append, a cut): only the ends change, and rows
            // added show.
            while (!FShownRows.empty() && FShownRows.back() > Rows)
                FShownRows.pop_back();
            for (int r = OldRows + 1; r <= Rows; ++r)
                FShownRows.push_back(r);
            return;
        }
        if (WasStored) NoteShown();
        FShownRows.clear();
        for (int r = 1; r <= Rows; ++r) {
            const int Physical = Table.GetRowIndex(r);
            // A physical row beyond the old count is a row added since: it shows.
            if (Physical > OldRows || (Physical >= 1 && Shown[static_cast<std::size_t>(Physical)]))
                FShownRows.push_back(r);
        }
    };
    // The table repaints on its change report; the index is stale until rebuilt below. A
    // handler that throws in the middle (a sort key's) leaves the table in some order: the
    // index follows whatever order that is.
    TPaintLockScope Lock(*this);
    try {
        Reorder();
    } catch (...) {
        Rebuild();
        throw;
    }
    Rebuild();
    Lock.Restore(false);
}

} // namespace qvt
