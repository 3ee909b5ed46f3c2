// The list view's accessible interfaces, for screen readers: the control as a table of its
// data rows and shown columns, with the column headers as header cells. Not part of the
// public interface; the list view installs the factory when it is first created.
//
// Accessible numbering: row r (from 0) is data row r + 1, column c (from 0) is grid column c,
// which shows data column ColumnOrder(c) + 1. Children are the column header cells first
// (while the headers are visible), then the cells row by row.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <cstdint>
#include <unordered_map>

namespace qvt {

class TReportListView;

// Installs the factory that answers TReportListView with a TReportListAccessible; once.
void InstallReportListAccessibility();

// One cell (Row >= 0) or column header cell (Row == -1), found again by its position.
class TReportListCellAccessible : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface {
public:
    TReportListCellAccessible(TReportListView* View, int Row, int Column);

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text Type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FColumn; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<TReportListView> FView;
    int FRow;
    int FColumn;
};

class TReportListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TReportListAccessible(TReportListView* View);
    ~TReportListAccessible() override;

    // QAccessibleInterface
    QAccessibleInterface* child(int Index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* Child) const override;
    QAccessibleInterface* childAt(int X, int Y) const override;
    QAccessibleInterface* focusChild() const override; // the current cell
    // The name: the widget's accessible name, else the visible common header.
    QString text(QAccessible::Text Type) const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override; // none: the name carries the header
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int Row, int Column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int Column) const override;
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int Column) const override;
    bool isRowSelected(int Row) const override;
    // Selecting goes through the control's own selection modes; these change nothing.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The header cell of Column (-1 row); null outside the columns or with hidden headers.
    QAccessibleInterface* headerCell(int Column) const;

private:
    TReportListView* View() const;
    int HeaderCount() const; // column header children: columnCount() or 0
    QAccessibleInterface* Cell(int Row, int Column) const;

    // Cell interfaces made so far, by position, so that each position keeps one identity.
    mutable std::unordered_map<std::int64_t, QAccessible::Id> FCells;
};

} // namespace qvt
