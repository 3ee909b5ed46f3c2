// The selection model kept in step with the rows' selected flags: a Qt view's selection reaches
// a list view over the same data, and the list view's reaches the Qt view, through sorts too.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QList>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "qvt/listview/reportlistview.h"
#include "qvt/models/reportselectionmodel.h"
#include "qvt/models/reporttablemodel.h"

namespace qvt {
namespace {

// The model rows the selection model holds whole, ascending, as data rows (from 1).
QList<int> SelectedDataRows(const QItemSelectionModel& S) {
    QList<int> Rows;
    for (const QModelIndex& I : S.selectedRows())
        Rows.append(I.row() + 1);
    std::sort(Rows.begin(), Rows.end());
    return Rows;
}

TEST(ReportSelectionModel, KeepsTheQtViewAndTheListViewInStepBothWays) {
    TReportListView LV;
    LV.SetNrOfColumns(2);
    LV.SetNrOfRows(6);
    for (int r = 1; r <= 6; ++r)
        LV.SetCell(1, r, std::string(1, char('a' + r - 1)));
    LV.SetRowSelectMode(2);
    TReportTableModel Model(LV.Data());
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView View;
    View.setModel(&Model);
    auto* Selection = new TReportSelectionModel(&Model, &View);
    View.setSelectionModel(Selection);
    View.setSelectionBehavior(QAbstractItemView::SelectRows);

    // The Qt view selects: the list view's rows follow at once.
    Selection->select(Model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Selection->select(QItemSelection(Model.index(3, 0), Model.index(4, 1)),
                      QItemSelectionModel::Select);
    EXPECT_EQ(LV.selectedRows(), QList<int>({2, 4, 5}));
    // A row stays selected while one of its cells is.
    Selection->select(Model.index(3, 0), QItemSelectionModel::Deselect);
    EXPECT_EQ(LV.selectedRows(), QList<int>({2, 4, 5}));
    Selection->select(Model.index(3, 1), QItemSelectionModel::Deselect);
    EXPECT_EQ(LV.selectedRows(), QList<int>({2, 5}));

    // The list view selects: the Qt view follows once the model reports the change.
    LV.setSelectedRows({1, 6});
    QApplication::processEvents();
    EXPECT_EQ(SelectedDataRows(*Selection), QList<int>({1, 6}));
    // A sort moves the flags with their rows; the Qt view's selection goes along.
    LV.SortByColumn(1, -1, false);
    QApplication::processEvents();
    EXPECT_EQ(LV.selectedRows(), QList<int>({1, 6}));
    EXPECT_EQ(SelectedDataRows(*Selection), QList<int>({1, 6}));
    EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), QStringLiteral("f"));
    // Rows removed take their selection with them.
    LV.SetNrOfRows(3);
    QApplication::processEvents();
    EXPECT_EQ(SelectedDataRows(*Selection), QList<int>({1}));
    Selection->clearSelection();
    EXPECT_TRUE(LV.selectedRows().isEmpty());
}

} // namespace
} // namespace qvt
