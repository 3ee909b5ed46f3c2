#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>

#include "qvt/report/rldata.h"

namespace qvt {

/// TReportTableModel: a QAbstractTableModel over a report data object, so that Qt's own views
/// (QTableView, QTreeView) and QML can show and edit the same store as the list view.
///
/// Numbering: model row r is data row r + 1 and model column c is data column c + 1 (the data
/// object counts from 1); the data object's extra column 0 is not shown.
/// Texts: in the data object's encoding; the model hands out QStrings converted from them and
/// writes back through the same conversion: in Windows-1252 (the default) a character the code
/// page cannot hold becomes "?", in UTF-8 every character is kept. Cells keep at most 255
/// bytes.
/// Nothing is copied: every call reads the table, and the model keeps no memory per row.
///
/// The model follows changes made to the data object directly (rows added or removed, sorted,
/// unsorted, cells, marks and row flags written) through its table's change event, to which it
/// chains behind the handler already attached there (a list view's, for example), which keeps
/// working, and through the data object's row count notice. Those changes are gathered and
/// reported to the views once control returns to the event loop, or at once by Sync(): the data
/// object's own counts are final only after its setters return. Between a change and its report
/// the model leaves the change chain while it is first in line there (the report covers every
/// cell anyway), so a bulk fill's cell writes cost it nothing. Every change of the row count
/// is reported, rows that left as removed even when as many came back before the report.
/// A reorder (a sort, an unsort, a resize or clear that restores the stored order) is reported
/// as it happens: layoutAboutToBeChanged before the table moves a row, with everything gathered
/// so far reported first and the old order still readable, and layoutChanged once the new order
/// stands, every persistent index moved to where its record went (or made invalid with it).
/// The model's own writes (setData, sort) are reported before they return.
/// Changes the table does not report (column names, formats, check modes, and the data object's
/// Assign, which replaces the table) need Reload(). A data object destroyed before the model
/// (with the list view that owns it, say) leaves an empty model behind.
class TReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Extra role for QML and for views that want the row's flags.
    enum TRole {
        DisabledRole = Qt::UserRole + 1, ///< True for a disabled row ("disabled" in QML).
    };
    Q_ENUM(TRole)

    /// A model over \p Data, showing its rows and columns as they are now and following its
    /// table's changes from then on.
    explicit TReportTableModel(TRLData& Data, QObject* Parent = nullptr);
    /// Leaves the data object's handler chains, the handlers attached before it kept in place.
    ~TReportTableModel() override;
    TReportTableModel(const TReportTableModel&) = delete;
    TReportTableModel& operator=(const TReportTableModel&) = delete;

    /// The data object; nullptr once it has been destroyed.
    TRLData* Data() const { return FData; }

    /// The data object's rows as the views were last told; 0 under a valid parent.
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    /// The data object's columns (column 0 left out); 0 under a valid parent.
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    /// The index of a cell carries its physical row, so persistent indexes follow a sort.
    QModelIndex index(int Row, int Column,
                      const QModelIndex& Parent = QModelIndex()) const override;
    /// Display and edit: the visible text (a check column's mark left out). Check state: for
    /// check-box and radio columns. DisabledRole: the row's disabled flag.
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    /// Edit writes the text (a check column keeps its mark); check state sets the mark (in a
    /// radio column, clearing the others). Disabled rows take no edits.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    /// Enabled, selectable and editable, user-checkable in check columns; a disabled row's
    /// cells none of these.
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    /// Horizontal: the column names; vertical: the data row numbers (from 1).
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    /// Qt's role names, with "checkState" for the check state and "disabled" for DisabledRole.
    QHash<int, QByteArray> roleNames() const override;
    /// Sorts as the list view does: stores the column (from 1), the direction and no tie-break
    /// column in the data object, then sorts its table. Column -1 unsorts.
    void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

    /// The data object's text encoding.
    TTextEncoding TextEncoding() const { return FData ? FData->TextEncoding() : teWindows1252; }
    /// Sets the data object's text encoding, which converts the report's texts (see
    /// TRLData::SetTextEncoding), and resets the model.
    void SetTextEncoding(TTextEncoding Value);

    /// Reports the changes gathered since the last report: rows inserted or removed at the end,
    /// a new row order (persistent indexes follow their rows), and new cell contents.
    void Sync();
    /// Resets the model to the data object as it is now and attaches to its current table.
    void Reload();

private:
    struct TLink;
    template <auto Previous, void (TReportTableModel::*Handler)()>
    struct TChain;
    class TSentinel;

    void Attach();
    void Detach();
    void TableChanged();
    void Queue();
    void StepOutOfChanges();
    void StepIntoChanges();
    void RowCountChanged();
    void BeforeReorder();
    void EndReorder();
    void RemapPersistentRows();
    void DataDestroyed();
    bool IsCell(const QModelIndex& Index) const;

    TRLData* FData;
    TSentinel* FSentinel = nullptr; // owned by the data object, which frees it when destroyed
    TLink* FLink = nullptr;         // this model's place in the table's handler chain (held)
    // The shape the views were last told about, and the table's order stamp at that time.
    int FRows = 0;
    int FColumns = 0;
    std::uint64_t FOrderStamp = 0;
    bool FPending = false;
    bool FReordering = false;   // layoutAboutToBeChanged sent, layoutChanged not yet
    bool FOutOfChanges = false; // out of the table's change chain until the next report
    int FLowestRows = 0;        // the fewest rows the data object had since the last report
};

} // namespace qvt
