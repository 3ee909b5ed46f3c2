#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

#include "qvt/listview/reportlistview.h"

namespace qvt {

/// TReportViewModel: an item model that shows what a list view shows, so that a Qt view beside
/// it (or QML) agrees with it: only the rows its filter lets through, in its sort order, and the
/// columns in its column order. Model row r is the list view's r-th shown row and model column c
/// its grid column c; the texts are the list view's (OnReadCell included), in its encoding.
///
/// Roles: Display and Edit the visible text; TextAlignment the column's alignment; CheckState for
/// check-box and radio columns (settable; a radio column clears the others); Background and
/// Foreground for disabled, selected and highlighted rows, in the colour the list view draws them
/// (under NativeLook the palette's unless the application set the colour), none for other rows.
/// setHeaderData writes a column name.
///
/// The model follows the list view through its signals, reporting once control returns to the
/// event loop (or at once by Sync()), since a list view signal may come mid-change: rows
/// appended after the shown ones or cut from the end are inserted or removed, any other new row
/// count and a new column count reset it; a new filter, sort or column order is a layout change
/// that moves persistent indexes with their records and data columns; anything else (texts,
/// marks, flags, colours, names) is reported as every cell and header changed. While the list
/// view holds its signals (beginUpdate, PaintLock) the model reports once when they are
/// released. It keeps the shown rows' numbers, eight bytes a shown row. sortIndicatorChanged
/// tells a header when the list view's sort changes (connect it to
/// QHeaderView::setSortIndicator).
///
/// QML: a TableView takes the model as it is, and a HorizontalHeaderView over it shows the column
/// names. The properties filterText, sortColumn and sortOrder and the invokable sort() let QML
/// filter and sort through the list view and show its state: they follow whatever changes it,
/// the list view itself included.
class TReportViewModel : public QAbstractTableModel {
    Q_OBJECT
    /// The list view's filter text (filterText(), setFilterText()).
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    /// The model column the list view is sorted by, -1 when unsorted (sortColumn()).
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortIndicatorChanged)
    /// The direction of the list view's sort (sortOrder()).
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder NOTIFY sortIndicatorChanged)
public:
    /// A model over \p View, showing its rows and columns as they are shown now and following
    /// its signals from then on; a null \p View gives an empty model.
    explicit TReportViewModel(TReportListView* View, QObject* Parent = nullptr);

    /// The list view; nullptr once it has been destroyed (the model is empty then).
    TReportListView* View() const { return FView; }

    /// The rows the list view shows, as the views were last told; 0 under a valid parent.
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    /// The list view's columns; 0 under a valid parent.
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    /// The index of a cell carries its stored record, so persistent indexes follow a sort or a
    /// filter.
    QModelIndex index(int Row, int Column,
                      const QModelIndex& Parent = QModelIndex()) const override;
    /// The roles the class description lists, for the shown row and grid column of \p Index.
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    /// Edit writes the text, CheckState the mark; disabled rows take neither.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    /// Enabled, selectable and editable, user-checkable in check columns; a disabled row's
    /// cells selectable only.
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    /// Horizontal: the column names in column order; vertical: the data row numbers (from 1).
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    /// Horizontal Display or Edit: renames the column shown in Section.
    bool setHeaderData(int Section, Qt::Orientation Orientation, const QVariant& Value,
                       int Role = Qt::EditRole) override;
    /// Sorts through the list view as its own header click does: by TReportListView::SortByColumn,
    /// under NativeLook by TReportListView::SortByColumnTyped (stable, numbers and dates by value);
    /// Column -1 unsorts. The new order is reported before it returns. Invokable from QML with any
    /// Qt 6 (QAbstractItemModel::sort is from 6.4).
    Q_INVOKABLE void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

    /// The model column the list view is sorted by, -1 when unsorted.
    int sortColumn() const;
    /// The direction of the list view's sort.
    Qt::SortOrder sortOrder() const;

    /// The text the list view's filter searches for; empty while it does not filter.
    QString filterText() const;
    /// Filters the list view by Text (setFilter) in the column its filter searches, all columns
    /// unless SetFilter named one; an empty text clears the filter. Nothing when Text is the
    /// filter already. The rows left are reported before it returns.
    void setFilterText(const QString& Text);

    /// Reports what changed in the list view since the last report, now.
    void Sync();

signals:
    /// The list view's sort changed: the model column it is sorted by (-1 when unsorted) and
    /// the direction, reported with the rows.
    void sortIndicatorChanged(int Column, Qt::SortOrder Order);
    /// The list view's filter text changed, set here or on the list view (then reported with
    /// the rows, once control returns to the event loop or by Sync()).
    void filterTextChanged(const QString& Text);

private:
    struct TShownRow {
        int DataRow; // the data row (from 1) in the list view's sort order
        int Record;  // the stored record, which follows the row through sorts and filters
    };
    void Snapshot(std::vector<TShownRow>& Rows, std::vector<int>& Order) const;
    int DataColumn(int Column) const { return FOrder[static_cast<std::size_t>(Column)] + 1; }
    bool IsCell(const QModelIndex& Index) const;
    void Queue();
    void ReportState(); // emits sortIndicatorChanged and filterTextChanged for what changed

    QPointer<TReportListView> FView;
    std::vector<TShownRow> FRows; // as the views were last told
    std::vector<int> FOrder;      // model column -> data column - 1
    int FDataRows = 0;
    bool FPending = false;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    QString FFilterText;
};

} // namespace qvt
