// TReportSelectionModel: the selection as the rows' selected flags, read after each change the
// model reports and written for each row a selection change touches.
#include "qvt/models/reportselectionmodel.h"

#include <algorithm>

#include "qvt/models/reporttablemodel.h"

namespace qvt {

TReportSelectionModel::TReportSelectionModel(TReportTableModel* Model, QObject* Parent)
    : QItemSelectionModel(Model, Parent), FModel(Model) {
    // The first SyncFromFlags below runs with this connection already made, and the FSyncing guard
    // keeps it from writing flags back.
    connect(this, &QItemSelectionModel::selectionChanged, this, &TReportSelectionModel::WriteFlags);
    const auto Sync = [this] { SyncFromFlags(); };
    connect(Model, &QAbstractItemModel::dataChanged, this, Sync);
    connect(Model, &QAbstractItemModel::layoutChanged, this, Sync);
    connect(Model, &QAbstractItemModel::rowsInserted, this, Sync);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, Sync);
    connect(Model, &QAbstractItemModel::modelReset, this, Sync);
    SyncFromFlags();
}

// Rebuilds the selection from the flags and applies it as a whole, so a row selected by a single
// cell is widened to all columns at the next sync.
void TReportSelectionModel::SyncFromFlags() {
    const TRLData* Data = FModel->Data();
    const int Rows = FModel->rowCount(), Columns = FModel->columnCount();
    QItemSelection Wanted;
    if (Data && Columns > 0) {
        const TStringArray& Table = *Data->StringTable();
        // One range per run of flagged rows, over every column.
        for (int r = 0; r < Rows;) {
            if (!(Table.GetRowAttrib(r + 1) & kRowSelected)) {
                ++r;
                continue;
            }
            const int First = r;
            while (r < Rows && (Table.GetRowAttrib(r + 1) & kRowSelected))
                ++r;
            // Flags off, on, on, off over 3 columns give one range from cell (1, 0) to cell (2,
            // 2).
            Wanted.select(FModel->index(First, 0), FModel->index(r - 1, Columns - 1));
        }
    }
    if (Wanted == selection()) return;
    // select() emits selectionChanged before it returns, so the guard has to enclose the call.
    FSyncing = true;
    select(Wanted, QItemSelectionModel::ClearAndSelect);
    FSyncing = false;
}

void TReportSelectionModel::WriteFlags(const QItemSelection& Selected,
                                       const QItemSelection& Deselected) {
    TRLData* Data = FModel->Data();
    if (FSyncing || !Data) return;
    TStringArray& Table = *Data->StringTable();
    const auto Write = [&](const QItemSelection& Ranges) {
        for (const QItemSelectionRange& Range : Ranges)
            for (int r = Range.top(); r <= Range.bottom(); ++r) {
                const std::uint8_t Old = Table.GetRowAttrib(r + 1);
                // The flag is flipped just where it disagrees with the selection, and the XOR
                // leaves the row's other flags as they were.
                const bool Is = (Old & kRowSelected) != 0;
                // A row stays selected while any cell of it is.
                if (Is != rowIntersectsSelection(r, QModelIndex()))
                    Table.SetRowAttrib(r + 1, static_cast<std::uint8_t>(Old ^ kRowSelected));
            }
    };
    // The signal comes after the selection has changed, so both lists are tested against the final
    // state. A row that loses cell 0 and gains cell 2 in one step keeps its flag.
    Write(Deselected);
    Write(Selected);
}

} // namespace qvt
