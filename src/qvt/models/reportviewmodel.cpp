/*
 * Presents a list view's shown rows and columns, as filtered, sorted and arranged there, as a Qt
 * table model. Shape and order come from a snapshot of the last state reported, while texts,
 * marks, flags and colours are read live from the list view. The list view's signals queue one
 * Sync, which takes a new snapshot, compares it with the old one and sends the notification that
 * fits the difference. Writes, sorts and filter changes made through the model go to the list view
 * and then call Sync directly. The sort indicator and filter text are compared and announced last.
 */
#include "qvt/models/reportviewmodel.h"

#include <QBrush>
#include <algorithm>

#include "qvt/listview/reportlistview.h"
#include "qvt/table/stringarray.h"

namespace qvt {

TReportViewModel::TReportViewModel(TReportListView* View, QObject* Parent)
    : QAbstractTableModel(Parent), FView(View) {
    // Without a list view nothing is connected and the snapshot stays empty, and the methods below
    // test FView before they use it.
    if (!View) return;
    // A signal can come while the list view is still mid-change (a sort raises changed()
    // before the filter's index follows it), so the report waits for the event loop.
    connect(View, &TReportListView::changed, this, &TReportViewModel::Queue);
    connect(View, &TReportListView::setupChanged, this, &TReportViewModel::Queue);
    connect(View, &TReportListView::selectedChanged, this, &TReportViewModel::Queue);
    connect(View, &TReportListView::checkedChanged, this, &TReportViewModel::Queue);
    connect(View, &QObject::destroyed, this, [this] {
        FView = nullptr; // QWidget emits destroyed() in its destructor, before QPointer clears
        // FView is cleared first, so ReportState below sees no sort column, ascending order and no
        // filter, and announces whichever of these differs. A Sync still queued then returns at
        // its own FView test.
        beginResetModel();
        FRows.clear();
        FOrder.clear();
        FDataRows = 0;
        endResetModel();
        ReportState();
    });
    Snapshot(FRows, FOrder);
    FDataRows = View->NrOfRows();
    FSortColumn = sortColumn();
    FSortOrder = sortOrder();
    FFilterText = filterText();
}

// Needs a live FView. It fills the caller's vectors and leaves the model's own alone, so that Sync
// can compare old and new before the views are told anything.
void TReportViewModel::Snapshot(std::vector<TShownRow>& Rows, std::vector<int>& Order) const {
    const TStringArray& Table = *FView->Data().StringTable();
    const int Shown = FView->ShownRowCount();
    // The list view counts its header rows as display rows: with one header row, the first shown
    // row is display row 1, not 0.
    const int Top = FView->HeaderRowCount();
    Rows.clear();
    Rows.reserve(static_cast<std::size_t>(std::max(Shown, 0)));
    for (int r = 0; r < Shown; ++r) {
        const int DataRow = FView->DataRowOf(r + Top);
        // The record is the table's row index and identifies the row across a sort; the data row
        // is its present place and is what cells are read by.
        Rows.push_back({DataRow, Table.GetRowIndex(DataRow)});
    }
    const int Columns = FView->NrOfColumns();
    Order.resize(static_cast<std::size_t>(std::max(Columns, 0)));
    for (int c = 0; c < Columns; ++c)
        Order[static_cast<std::size_t>(c)] = FView->ColumnOrder(c);
}

// Several signals before control returns to the event loop lead to one report. A Sync called
// directly in between does not cancel the queued call, which then finds the same shape and reports
// the cells again.
void TReportViewModel::Queue() {
    if (FPending) return;
    FPending = true;
    QMetaObject::invokeMethod(this, &TReportViewModel::Sync, Qt::QueuedConnection);
}

void TReportViewModel::Sync() {
    // Cleared before any notification goes out, so a change signalled while the views react queues
    // a further report.
    FPending = false;
    if (!FView) return;
    std::vector<TShownRow> Rows;
    std::vector<int> Order;
    Snapshot(Rows, Order);
    const int DataRows = FView->NrOfRows();
    const auto SameRecord = [](const TShownRow& A, const TShownRow& B) {
        return A.Record == B.Record;
    };
    // Texts, marks, flags and colours may have changed anywhere: every cell of the first Rows
    // rows is reported, and every header.
    const auto CellsChanged = [this](std::size_t Rows) {
        // index() and columnCount() read the stored snapshot, so this may run only after FRows and
        // FOrder hold the new state. The tests for empty keep a last row or column of -1 from
        // being reported.
        if (Rows > 0 && !FOrder.empty())
            emit dataChanged(index(0, 0), index(int(Rows) - 1, columnCount() - 1));
        if (!FOrder.empty()) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    };
    // Records 4, 7, 9 becoming 4, 7, 9, 12 give Kept = 3 with an equal prefix, so model row 3
    // alone is inserted. Had record 7 gone instead, the prefix would differ at row 1 and the model
    // would be reset.
    const std::size_t Kept = std::min(Rows.size(), FRows.size());
    if (DataRows != FDataRows && Order == FOrder &&
        std::equal(Rows.begin(), Rows.begin() + std::ptrdiff_t(Kept), FRows.begin(), SameRecord)) {
        // Rows added after the last shown one or cut from the end, the others where they were
        // (an append or a cut in the stored order): told as such, so that the views keep their
        // selection and scroll position. The kept records are read from their new data rows
        // from the start (a removal before them moves them up), their texts reported after.
        FDataRows = DataRows;
        for (std::size_t r = 0; r < Kept; ++r)
            FRows[r].DataRow = Rows[r].DataRow;
        if (Rows.size() > FRows.size()) {
            beginInsertRows(QModelIndex(), int(FRows.size()), int(Rows.size()) - 1);
            // The new rows go in between begin and end, since rowCount() must give the old count
            // before the first call and the new one at the second.
            FRows = std::move(Rows);
            endInsertRows();
        } else if (Rows.size() < FRows.size()) {
            beginRemoveRows(QModelIndex(), int(Rows.size()), int(FRows.size()) - 1);
            FRows = std::move(Rows);
            endRemoveRows();
        } else {
            FRows = std::move(Rows);
        }
        CellsChanged(Kept);
    } else if (DataRows != FDataRows || Order.size() != FOrder.size()) {
        // The data row count changed with more than the end of the shown rows affected, or the
        // number of columns changed. Persistent indexes are not carried over here, so views lose
        // selection and current cell.
        beginResetModel();
        FRows = std::move(Rows);
        FOrder = std::move(Order);
        FDataRows = DataRows;
        endResetModel();
    } else if (Order != FOrder ||
               !std::equal(Rows.begin(), Rows.end(), FRows.begin(), FRows.end(), SameRecord)) {
        // The data has as many rows as before, but the shown rows or the columns differ: a sort, a
        // filter change or a moved column. Views save their places as persistent indexes on this
        // signal, so the list of them must be fetched after it.
        emit layoutAboutToBeChanged();
        // Record -> new model row, and data column -> new model column.
        std::vector<int> RowOf;
        // Shown records 3 and 1 give RowOf = {-1, 1, -1, 0}: record 3 is now in row 0, record 1 in
        // row 1, and -1 stands for a record not shown.
        for (std::size_t r = 0; r < Rows.size(); ++r) {
            const int Rec = Rows[r].Record;
            if (Rec < 0) continue;
            if (RowOf.size() <= std::size_t(Rec)) RowOf.resize(std::size_t(Rec) + 1, -1);
            RowOf[std::size_t(Rec)] = int(r);
        }
        // The inverse of Order: {2, 0, 1} gives ColumnOf = {1, 2, 0}, so data column 0 is found in
        // model column 1.
        std::vector<int> ColumnOf(Order.size(), -1);
        for (std::size_t c = 0; c < Order.size(); ++c)
            if (Order[c] >= 0 && std::size_t(Order[c]) < Order.size())
                ColumnOf[std::size_t(Order[c])] = int(c);
        const QModelIndexList Old = persistentIndexList();
        QModelIndexList New;
        New.reserve(Old.size());
        for (const QModelIndex& I : Old) {
            // The id is the record that index() stored. A negative record turns into a huge
            // unsigned number, fails the size test and leaves the index invalid.
            const quintptr Rec = I.internalId();
            const int Row = Rec < RowOf.size() ? RowOf[Rec] : -1;
            // The old FOrder turns the old model column into a data column, and ColumnOf turns
            // that into the new one. FOrder must therefore not be replaced before this loop ends.
            const int Column = ColumnOf[std::size_t(FOrder[std::size_t(I.column())])];
            // index() would check against the old FRows and take the record from it, so the new
            // index is created directly. A record the filter now hides gets an invalid index.
            New.append(Row >= 0 && Column >= 0
                           ? createIndex(Row, Column, quintptr(Rows[std::size_t(Row)].Record))
                           : QModelIndex());
        }
        FRows = std::move(Rows);
        FOrder = std::move(Order);
        changePersistentIndexList(Old, New);
        emit layoutChanged();
    } else {
        FRows = std::move(Rows); // the same records; their data rows may differ after a removal
        CellsChanged(FRows.size());
    }
    // Comes after the shape is reported, so a slot that asks the model about the sort column finds
    // the columns already in their new order.
    ReportState();
}

// The new values are stored before each signal, so a slot that leads back here does not set it off
// again. Moving the sorted column changes the indicator too, without any new sort.
void TReportViewModel::ReportState() {
    const int Column = sortColumn();
    const Qt::SortOrder Direction = sortOrder();
    if (Column != FSortColumn || Direction != FSortOrder) {
        FSortColumn = Column;
        FSortOrder = Direction;
        emit sortIndicatorChanged(Column, Direction);
    }
    const QString Filter = filterText();
    if (Filter != FFilterText) {
        FFilterText = Filter;
        emit filterTextChanged(Filter);
    }
}

int TReportViewModel::rowCount(const QModelIndex& Parent) const {
    // The count last reported, not the list view's present one: Qt's views require that it changes
    // only within a notification.
    return Parent.isValid() ? 0 : int(FRows.size());
}

int TReportViewModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(FOrder.size());
}

QModelIndex TReportViewModel::index(int Row, int Column, const QModelIndex& Parent) const {
    if (!hasIndex(Row, Column, Parent)) return QModelIndex();
    // Carrying the record rather than the row number is what lets Sync find where a persistent
    // index belongs after a reorder.
    return createIndex(Row, Column, quintptr(FRows[std::size_t(Row)].Record));
}

bool TReportViewModel::IsCell(const QModelIndex& Index) const {
    return FView && Index.isValid() && Index.model() == this && Index.row() < rowCount() &&
           Index.column() < columnCount();
}

QVariant TReportViewModel::data(const QModelIndex& Index, int Role) const {
    if (!IsCell(Index)) return QVariant();
    const int Col = DataColumn(Index.column());
    const int Row = FRows[std::size_t(Index.row())].DataRow;
    const TRLData& Data = FView->Data();
    if (Row < 1 || Row > Data.NrOfRows()) return QVariant(); // between a change and its report
    const std::uint8_t Attrib = Data.StringTable()->GetRowAttrib(Row);
    const bool Disabled = (Attrib & kRowDisabled) != 0;
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FView->cellText(Col, Row);
    case Qt::TextAlignmentRole: {
        const int A = FView->ColumnAlignment(Col);
        // Alignment 1 is right and 2 is centred; every other value falls to left.
        const Qt::Alignment H = A == 1 ? Qt::AlignRight : A == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(H | Qt::AlignVCenter);
    }
    case Qt::CheckStateRole:
        if (!Data.IsCheckColumn(Col)) return QVariant();
        return Data.IsCellChecked(Col, Row) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The precedence the list view paints with: disabled, then highlight, then selection.
        const bool Back = Role == Qt::BackgroundRole;
        using R = TReportListView;
        R::ColorRole Color;
        if (!FView->isEnabled()) return QVariant();
        if (Disabled)
            Color = Back ? R::DisabledBkgdColor : R::DisabledTextColor;
        else if (Row == FView->HighLightRow() || Col == FView->HighLightColumn())
            Color = Back ? R::HighColor : R::HighTextColor;
        else if (Attrib & kRowSelected)
            Color = Back ? R::SelectedRowColor : R::SelectedRowTextColor;
        else
            return QVariant();
        return QBrush(FView->EffectiveColor(Color));
    }
    default:
        return QVariant();
    }
}

bool TReportViewModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!IsCell(Index) || !(flags(Index) & Qt::ItemIsEnabled)) return false;
    const int Col = DataColumn(Index.column());
    // The flags() test above has also refused a data row out of range, so Row can be used for
    // writing here.
    const int Row = FRows[std::size_t(Index.row())].DataRow;
    if (Role == Qt::EditRole) {
        FView->setCellText(Col, Row, Value.toString());
    } else if (Role == Qt::CheckStateRole && FView->Data().IsCheckColumn(Col)) {
        // Only Qt::Checked (2) sets the mark; a partial state (1) clears it just as 0 does.
        FView->Data().SetCellChecked(Col, Row, Value.toInt() == Qt::Checked);
    } else {
        return false;
    }
    Sync(); // also when the list view's signals are held, so the caller sees the new value
    return true;
}

Qt::ItemFlags TReportViewModel::flags(const QModelIndex& Index) const {
    if (!IsCell(Index)) return Qt::NoItemFlags;
    const int Row = FRows[std::size_t(Index.row())].DataRow;
    const TRLData& Data = FView->Data();
    if (Row < 1 || Row > Data.NrOfRows()) return Qt::NoItemFlags;
    // A disabled row can't be edited or checked, but it keeps the selectable flag.
    if (Data.StringTable()->GetRowAttrib(Row) & kRowDisabled)
        return Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    Qt::ItemFlags F =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
    if (Data.IsCheckColumn(DataColumn(Index.column()))) F |= Qt::ItemIsUserCheckable;
    return F;
}

QVariant TReportViewModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (!FView || (Role != Qt::DisplayRole && Role != Qt::EditRole)) return QVariant();
    if (Orientation == Qt::Horizontal) {
        if (Section < 0 || Section >= columnCount()) return QVariant();
        return FView->columnName(DataColumn(Section));
    }
    if (Section < 0 || Section >= rowCount()) return QVariant();
    // The number is the data row, not the place in the view: a filter that shows data rows 4 and 9
    // gives the headers 4 and 9.
    return FRows[std::size_t(Section)].DataRow;
}

bool TReportViewModel::setHeaderData(int Section, Qt::Orientation Orientation,
                                     const QVariant& Value, int Role) {
    if (!FView || Orientation != Qt::Horizontal || Section < 0 || Section >= columnCount() ||
        (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return false;
    FView->setColumnName(DataColumn(Section), Value.toString());
    emit headerDataChanged(Qt::Horizontal, Section, Section);
    return true;
}

void TReportViewModel::sort(int Column, Qt::SortOrder Order) {
    if (!FView) return;
    // A column past the end sorts nothing. The typed sort keeps the stored secondary column as
    // tie-break, while the plain one passes 0 for it.
    if (Column < 0)
        FView->Unsort();
    else if (Column < columnCount() && FView->NativeLook())
        // As the list view's own header click sorts then: stable, numbers and dates by value.
        FView->SortByColumnTyped(DataColumn(Column), FView->Data().SecondarySortColumn,
                                 Order == Qt::AscendingOrder);
    else if (Column < columnCount())
        FView->SortByColumn(DataColumn(Column), 0, Order == Qt::AscendingOrder);
    // The reorder is reported before sort() returns, so the caller's persistent indexes have
    // already moved with their records.
    Sync();
}

// Turns the data object's sort column, counted from 1, into the model column that shows it: with
// the order {2, 0, 1}, sort column 3 is model column 0. The result is -1 when no column matches.
int TReportViewModel::sortColumn() const {
    if (!FView) return -1;
    const int Col = FView->Data().SortColumn;
    for (int c = 0; c < FView->NrOfColumns(); ++c)
        if (FView->ColumnOrder(c) + 1 == Col) return c;
    return -1;
}

Qt::SortOrder TReportViewModel::sortOrder() const {
    return FView && !FView->Data().SortAscending ? Qt::DescendingOrder : Qt::AscendingOrder;
}

QString TReportViewModel::filterText() const {
    return FView && FView->IsFiltered() ? FView->filterText() : QString();
}

void TReportViewModel::setFilterText(const QString& Text) {
    // The comparison is with the filter in force, so setting the same text again does not filter
    // anew, and an empty text does nothing when no filter is on.
    if (!FView || Text == filterText()) return;
    if (Text.isEmpty())
        FView->ClearFilter();
    else
        FView->setFilter(Text, FView->FilterColumn());
    // Reports the rows that came or went and, through ReportState, emits filterTextChanged before
    // the setter returns.
    Sync();
}

} // namespace qvt
