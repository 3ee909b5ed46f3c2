// TReportListView: the selected rows as a Qt program asks for them. The selection is the
// selected flag (kRowSelected) of each row, which travels with its record through sorts; what
// changed is found by comparing the records selected now with those last reported.
#include <algorithm>

#include "qvt/listview/reportlistview.h"

namespace qvt {

QList<int> TReportListView::selectedRows() const {
    QList<int> Rows;
    const TStringArray& Table = *FData->StringTable();
    for (int r = 1; r <= NrOfRows(); ++r)
        if (Table.GetRowAttrib(r) & kRowSelected) Rows.append(r);
    return Rows;
}

void TReportListView::setSelectedRows(const QList<int>& Rows) {
    const int Count = NrOfRows();
    std::vector<bool> Wanted(static_cast<std::size_t>(Count) + 1);
    for (const int r : Rows)
        if (r >= 1 && r <= Count) Wanted[static_cast<std::size_t>(r)] = true;
    TPaintLockScope Lock(*this);
    TStringArray& Table = *FData->StringTable();
    for (int r = 1; r <= Count; ++r) {
        const std::uint8_t Old = Table.GetRowAttrib(r);
        const bool Is = (Old & kRowSelected) != 0;
        if (Is != Wanted[static_cast<std::size_t>(r)])
            Table.SetRowAttrib(r, static_cast<std::uint8_t>(Old ^ kRowSelected));
    }
    Lock.Restore();
    SelectedChanged();
}

void TReportListView::ReportSelection() {
    // Records (stored rows) selected now, ascending, and where each is shown.
    const TStringArray& Table = *FData->StringTable();
    const int Count = NrOfRows();
    std::vector<std::pair<int, int>> Now; // (record, data row)
    for (int r = 1; r <= Count; ++r)
        if (Table.GetRowAttrib(r) & kRowSelected) Now.emplace_back(Table.GetRowIndex(r), r);
    std::sort(Now.begin(), Now.end());
    QList<int> Selected, Deselected;
    std::vector<int> Records;
    Records.reserve(Now.size());
    auto Old = FReportedSelection.cbegin();
    for (const auto& [Record, Row] : Now) {
        Records.push_back(Record);
        for (; Old != FReportedSelection.cend() && *Old < Record; ++Old)
            Deselected.append(*Old);
        if (Old != FReportedSelection.cend() && *Old == Record)
            ++Old;
        else
            Selected.append(Row);
    }
    Deselected.append(QList<int>(Old, FReportedSelection.cend()));
    FReportedSelection = std::move(Records);
    if (Selected.isEmpty() && Deselected.isEmpty()) return;
    // Deselected holds records so far: the rows that show them now (none once removed).
    std::vector<int> RowOfRecord;
    if (!Deselected.isEmpty()) {
        RowOfRecord.assign(static_cast<std::size_t>(Table.NrOfRows()) + 1, 0);
        for (int r = 1; r <= Count; ++r) {
            const int Record = Table.GetRowIndex(r);
            if (Record >= 1 && Record < int(RowOfRecord.size()))
                RowOfRecord[static_cast<std::size_t>(Record)] = r;
        }
    }
    QList<int> DeselectedRows;
    for (const int Record : Deselected)
        if (Record >= 1 && Record < int(RowOfRecord.size()) &&
            RowOfRecord[static_cast<std::size_t>(Record)] > 0)
            DeselectedRows.append(RowOfRecord[static_cast<std::size_t>(Record)]);
    std::sort(Selected.begin(), Selected.end());
    std::sort(DeselectedRows.begin(), DeselectedRows.end());
    emit selectionChanged(Selected, DeselectedRows);
}

} // namespace qvt
