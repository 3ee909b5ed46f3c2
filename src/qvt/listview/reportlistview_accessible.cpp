// TReportListView: its accessible interfaces (see reportlistview_accessible.h) and the focus
// notice that lets a screen reader follow the current cell.
#include "qvt/listview/reportlistview_accessible_p.h"

#include <QAccessible>
#include <QSet>
#include <algorithm>
#include <climits>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/report/reportexport.h"

namespace qvt {

namespace {

// Qt asks installed factories with each class name on the object's inheritance chain, so a
// subclass of the view still matches when its base name comes up. Returning null lets Qt go on to
// other factories. The cast rests on both tests before it.
QAccessibleInterface* ReportListFactory(const QString& ClassName, QObject* Object) {
    if (Object && Object->isWidgetType() &&
        ClassName == QLatin1String(TReportListView::staticMetaObject.className()))
        return new TReportListAccessible(static_cast<TReportListView*>(Object));
    return nullptr;
}

// Anything below 0 becomes 0 and anything above INT_MAX becomes INT_MAX: 50,000 rows of 50,000
// columns make 2,500,000,000 cells, reported as 2,147,483,647.
int ClampToInt(std::int64_t Value) {
    return int(std::clamp<std::int64_t>(Value, 0, INT_MAX));
}

// The views whose table interface exists: someone (a screen reader) reads them, so their
// focus moves are worth telling. Nobody else pays for the notices.
QSet<const QObject*>& WatchedViews() {
    static QSet<const QObject*> Views;
    return Views;
}

// Row goes in the upper 32 bits, shifted up by one so that header row -1 gives 0 there. Header
// column 2 has key 2, while row 0, column 2 has 4,294,967,298. Row is widened before the addition,
// and the unsigned cast keeps a column's sign bits out of the row half.
std::int64_t CellKey(int Row, int Column) {
    return (std::int64_t(Row) + 1) << 32 | std::uint32_t(Column);
}

} // namespace

void InstallReportListAccessibility() {
    // The static initializer runs once, so repeated calls do not install the factory again. The
    // comma supplies a value because installFactory returns none.
    static const bool Installed = (QAccessible::installFactory(&ReportListFactory), true);
    (void)Installed;
}

// ==== Cells ====================================================================================

TReportListCellAccessible::TReportListCellAccessible(TReportListView* View, int Row, int Column)
    : FView(View), FRow(Row), FColumn(Column) {}

// A cell stores only its position, so validity is worked out afresh on each call. A cell object
// that was kept becomes invalid when the rows shrink or the headers are hidden, and valid again if
// they return. Row -1 stands for the column header.
bool TReportListCellAccessible::isValid() const {
    if (!FView || FColumn < 0 || FColumn >= FView->NrOfColumns()) return false;
    return FRow == -1 ? FView->ColumnHeadersVisible() : FRow >= 0 && FRow < FView->ShownRowCount();
}

QAccessibleInterface* TReportListCellAccessible::parent() const {
    return FView ? QAccessible::queryAccessibleInterface(FView.data()) : nullptr;
}

QString TReportListCellAccessible::text(QAccessible::Text Type) const {
    if (Type != QAccessible::Name || !isValid()) return {};
    // FColumn is the displayed position. ColumnOrder turns it into a zero-based data column, and
    // the data calls count from 1, so an order value of 3 means data column 4.
    const int DataCol = FView->ColumnOrder(FColumn) + 1;
    const TTextEncoding Encoding = FView->TextEncoding();
    if (FRow == -1) return FromStoredText(FView->GetColumnName(DataCol), Encoding);
    // This must come before GetCell, so that the stored text of a password column is not handed
    // out. The column's header was answered above and stays readable.
    if (FView->ColumnPassword(DataCol)) return FromWin1252(kPasswordMask); // ASCII
    // DataRowOf takes a row offset by FixedRows, whereas the grid coordinates in rect() and
    // state() are offset by HeaderRowCount. The two offsets are not interchangeable.
    return FromStoredText(FView->GetCell(DataCol, FView->DataRowOf(FRow + FView->FixedRows())),
                          Encoding);
}

QRect TReportListCellAccessible::rect() const {
    if (!isValid()) return {};
    // The column header row is the last header row; data row r follows all header rows.
    const int GridRow = FRow == -1 ? FView->HeaderRowCount() - 1 : FRow + FView->HeaderRowCount();
    const TRect R = FView->CellRect(FColumn, GridRow);
    // state() relies on this null rectangle to report the cell as offscreen.
    if (R.IsEmpty()) return {};
    // CellRect works in viewport coordinates, but accessibility clients expect screen coordinates.
    const QPoint TopLeft = FView->viewport()->mapToGlobal(QPoint(R.Left, R.Top));
    return QRect(TopLeft, QSize(R.Width(), R.Height()));
}

QAccessible::Role TReportListCellAccessible::role() const {
    return FRow == -1 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State TReportListCellAccessible::state() const {
    QAccessible::State State;
    // Stop here for a stale position, since the lookups below would use a row or column that no
    // longer exists.
    if (!isValid()) {
        State.invalid = true;
        return State;
    }
    const int DataCol = FView->ColumnOrder(FColumn) + 1;
    State.offscreen = rect().isEmpty();
    State.disabled = !FView->Enabled();
    // A header has no data row, so it must leave before DataRowOf is called. It reports just the
    // offscreen and disabled flags.
    if (FRow == -1) return State;
    const TRLData& Data = FView->Data();
    const int DataRow = FView->DataRowOf(FRow + FView->FixedRows());
    State.selectable = true;
    State.focusable = true;
    State.selected = isSelected();
    // The current cell counts as focused only while the view itself has keyboard focus. Row()
    // includes header rows: with two of them, data row 3 matches Row() 5.
    State.focused = FView->hasFocus() && FView->Row() == FRow + FView->HeaderRowCount() &&
                    FView->Col() == FColumn;
    // The row flag can only add to the disabled state set above, so an enabled row does not
    // override a disabled view.
    if ((Data.StringTable()->GetRowAttrib(DataRow) & kRowDisabled) != 0) State.disabled = true;
    // A check column's cell holds a mark once it has any stored text.
    if (Data.IsCheckColumn(DataCol) && !Data.StringTable()->CellText(DataCol, DataRow).empty()) {
        State.checkable = true;
        State.checked = Data.IsCellChecked(DataCol, DataRow);
    }
    return State;
}

void* TReportListCellAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // The cast matters because the result travels as void*: with several base classes, the table
    // cell part may lie at another address than this.
    if (Type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool TReportListCellAccessible::isSelected() const {
    if (!isValid()) return false;
    const TStringArray& Table = *FView->Data().StringTable();
    const int DataCol = FView->ColumnOrder(FColumn) + 1;
    // A selected column selects all its cells, its header included. The row test below needs FRow
    // >= 0 to keep the header away from row lookups.
    if ((Table.GetColAttrib(DataCol) & kColSelected) != 0) return true;
    return FRow >= 0 &&
           (Table.GetRowAttrib(FView->DataRowOf(FRow + FView->FixedRows())) & kRowSelected) != 0;
}

QList<QAccessibleInterface*> TReportListCellAccessible::columnHeaderCells() const {
    if (FRow == -1 || !FView) return {};
    auto* Table = static_cast<TReportListAccessible*>(parent());
    // headerCell returns null when headers are hidden or the column is out of range, which gives
    // an empty list.
    QAccessibleInterface* Header = Table ? Table->headerCell(FColumn) : nullptr;
    return Header ? QList<QAccessibleInterface*>{Header} : QList<QAccessibleInterface*>{};
}

// ==== Table ====================================================================================

TReportListAccessible::TReportListAccessible(TReportListView* View)
    : QAccessibleWidget(View, QAccessible::Table) {
    WatchedViews().insert(View);
}

TReportListAccessible::~TReportListAccessible() {
    WatchedViews().remove(object());
    // The table owns its cells through their registered ids. Deleting by id also takes them out of
    // Qt's registry.
    for (const auto& Entry : FCells)
        QAccessible::deleteAccessibleInterface(Entry.second);
}

TReportListView* TReportListAccessible::View() const {
    return static_cast<TReportListView*>(widget());
}

int TReportListAccessible::HeaderCount() const {
    return View()->ColumnHeadersVisible() ? columnCount() : 0;
}

// Makes cells on demand and keeps them by position, so asking twice for the same position gives
// the same object. It does no range check; callers must pass a position that exists, with -1 for
// the header.
QAccessibleInterface* TReportListAccessible::Cell(int Row, int Column) const {
    const std::int64_t Key = CellKey(Row, Column);
    if (auto Found = FCells.find(Key); Found != FCells.end())
        return QAccessible::accessibleInterface(Found->second);
    auto* Cell = new TReportListCellAccessible(View(), Row, Column);
    // Registration gives the id that later lookups, events and the destructor need.
    FCells.emplace(Key, QAccessible::registerAccessibleInterface(Cell));
    return Cell;
}

QAccessibleInterface* TReportListAccessible::headerCell(int Column) const {
    if (!View()->ColumnHeadersVisible() || Column < 0 || Column >= columnCount()) return nullptr;
    return Cell(-1, Column);
}

// Row 0 is the first data row. The range test also serves childAt and focusChild, which may pass
// positions outside the data.
QAccessibleInterface* TReportListAccessible::cellAt(int Row, int Column) const {
    if (Row < 0 || Row >= rowCount() || Column < 0 || Column >= columnCount()) return nullptr;
    return Cell(Row, Column);
}

int TReportListAccessible::childCount() const {
    // Header cells come first, then data cells row by row. The product is formed in 64 bits so
    // that it cannot overflow before clamping.
    return ClampToInt(HeaderCount() + std::int64_t(rowCount()) * columnCount());
}

QAccessibleInterface* TReportListAccessible::child(int Index) const {
    if (Index < 0 || Index >= childCount()) return nullptr;
    if (Index < HeaderCount()) return headerCell(Index);
    const int i = Index - HeaderCount();
    // With four columns and visible headers, index 9 leaves i = 5, which is row 1, column 1.
    // Without columns childCount() is 0, so the division is not reached.
    return cellAt(i / columnCount(), i % columnCount());
}

int TReportListAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    const auto* Cell = dynamic_cast<const TReportListCellAccessible*>(Child);
    // The dynamic cast turns null and foreign interfaces into null, and a cell of another table is
    // refused as well.
    if (!Cell || !Cell->isValid() || Cell->table() != this) return -1;
    if (Cell->rowIndex() == -1) return Cell->columnIndex();
    // Reverses child(): row 1, column 1 of four columns with headers gives 4 + 4 + 1 = 9.
    const std::int64_t Index =
        HeaderCount() + std::int64_t(Cell->rowIndex()) * columnCount() + Cell->columnIndex();
    return Index <= INT_MAX ? int(Index) : -1;
}

QAccessibleInterface* TReportListAccessible::childAt(int X, int Y) const {
    const QPoint P = View()->viewport()->mapFromGlobal(QPoint(X, Y));
    const TGridCoord C = View()->MouseCoord(P.x(), P.y());
    if (C.X < 0 || C.Y < 0) return nullptr;
    // With two header rows, grid row 2 is data row 0, grid row 1 is the column header, and grid
    // row 0 has no cell to offer.
    if (C.Y >= View()->HeaderRowCount()) return cellAt(C.Y - View()->HeaderRowCount(), C.X);
    return C.Y == View()->HeaderRowCount() - 1 ? headerCell(C.X) : nullptr;
}

QAccessibleInterface* TReportListAccessible::focusChild() const {
    // A current row inside the headers gives a negative row here, and so null.
    return cellAt(View()->Row() - View()->HeaderRowCount(), View()->Col());
}

void* TReportListAccessible::interface_cast(QAccessible::InterfaceType Type) {
    if (Type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

QAccessibleInterface* TReportListAccessible::caption() const {
    return nullptr;
}

QString TReportListAccessible::text(QAccessible::Text Type) const {
    QString Text = QAccessibleWidget::text(Type);
    // A name from the base class wins; the common header is used only when there is none and it is
    // visible.
    if (Type == QAccessible::Name && Text.isEmpty() && View()->CommonHeaderVisible())
        Text = FromStoredText(View()->CommonHeader(), View()->TextEncoding());
    return Text;
}

// Gives the same name as the header cell, but also while the headers are hidden.
QString TReportListAccessible::columnDescription(int Column) const {
    if (Column < 0 || Column >= columnCount()) return {};
    return FromStoredText(View()->GetColumnName(View()->ColumnOrder(Column) + 1),
                          View()->TextEncoding());
}

int TReportListAccessible::columnCount() const {
    return View()->NrOfColumns();
}

int TReportListAccessible::rowCount() const {
    return View()->ShownRowCount();
}

bool TReportListAccessible::isColumnSelected(int Column) const {
    if (Column < 0 || Column >= columnCount()) return false;
    const int DataCol = View()->ColumnOrder(Column) + 1;
    return (View()->Data().StringTable()->GetColAttrib(DataCol) & kColSelected) != 0;
}

bool TReportListAccessible::isRowSelected(int Row) const {
    if (Row < 0 || Row >= rowCount()) return false;
    const int DataRow = View()->DataRowOf(Row + View()->FixedRows());
    return (View()->Data().StringTable()->GetRowAttrib(DataRow) & kRowSelected) != 0;
}

QList<int> TReportListAccessible::selectedColumns() const {
    QList<int> Columns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnSelected(c)) Columns.append(c);
    return Columns;
}

QList<int> TReportListAccessible::selectedRows() const {
    QList<int> Rows;
    // Walks all shown rows on each call, and selectedRowCount() pays the same. The ascending order
    // is needed by selectedCells().
    for (int r = 0; r < rowCount(); ++r)
        if (isRowSelected(r)) Rows.append(r);
    return Rows;
}

int TReportListAccessible::selectedColumnCount() const {
    return int(selectedColumns().size());
}

int TReportListAccessible::selectedRowCount() const {
    return int(selectedRows().size());
}

int TReportListAccessible::selectedCellCount() const {
    const std::int64_t Rows = selectedRowCount(), Columns = selectedColumnCount();
    // Cells where a selected row and column cross are counted twice, so they are taken off once.
    // In 10 rows of 4 columns, two rows and one column give 8 + 10 - 2 = 16.
    return ClampToInt(Rows * columnCount() + Columns * rowCount() - Rows * Columns);
}

QList<QAccessibleInterface*> TReportListAccessible::selectedCells() const {
    QList<QAccessibleInterface*> Cells;
    const QList<int> Columns = selectedColumns();
    const QList<int> Rows = selectedRows();
    int NextRow = 0; // index into Rows
    for (int r = 0; r < rowCount(); ++r) {
        // Rows is sorted, so one moving index is enough. Each selected cell is added once, in row
        // order, because a whole row skips the column list.
        const bool WholeRow = NextRow < Rows.size() && Rows[NextRow] == r;
        if (WholeRow) {
            ++NextRow;
            for (int c = 0; c < columnCount(); ++c)
                Cells.append(Cell(r, c));
        } else {
            for (int c : Columns)
                Cells.append(Cell(r, c));
        }
    }
    return Cells;
}

// ==== Following the current cell ===============================================================

void TReportListView::CurrentCellMoved() {
    TCustomDrawGrid::CurrentCellMoved();
    // Without keyboard focus no notice is sent, since it would draw the screen reader to a view
    // the user is not in.
    if (!WatchedViews().contains(this) || !hasFocus()) return;
    QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* Cell = Table ? Table->focusChild() : nullptr;
    // There is no cell to announce when the current position lies outside the data rows.
    if (!Cell) return;
    QAccessibleEvent Event(Cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&Event);
}

} // namespace qvt
