// The item model that shows what a list view shows: its filtered rows in their order, its
// columns in their order, its check marks and colours, kept sound under the model tester.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qvt/listview/reportlistview.h"
#include "qvt/models/reportviewmodel.h"
#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

// Rows "r1" .. "rN" in column 1, a number in column 2, column 3 a check-box column.
void Fill(TReportListView& LV, int Rows) {
    LV.SetNrOfColumns(3);
    LV.SetNrOfRows(Rows);
    LV.SetCheckBoxColumn(3, true);
    for (int r = 1; r <= Rows; ++r) {
        LV.SetCell(1, r, "r" + std::to_string(r));
        LV.SetCell(2, r, std::to_string((r * 7) % 10));
    }
}

// What the list view shows, row by row, in its grid order, and what the model answers.
std::vector<std::vector<QString>> Shown(const TReportListView& LV) {
    std::vector<std::vector<QString>> Rows;
    for (int r = 0; r < LV.ShownRowCount(); ++r) {
        std::vector<QString> Row;
        const int DataRow = LV.DataRowOf(r + LV.HeaderRowCount());
        for (int c = 0; c < LV.NrOfColumns(); ++c)
            Row.push_back(LV.cellText(LV.ColumnOrder(c) + 1, DataRow));
        Rows.push_back(Row);
    }
    return Rows;
}

std::vector<std::vector<QString>> Modelled(const QAbstractItemModel& M) {
    std::vector<std::vector<QString>> Rows;
    for (int r = 0; r < M.rowCount(); ++r) {
        std::vector<QString> Row;
        for (int c = 0; c < M.columnCount(); ++c)
            Row.push_back(M.index(r, c).data().toString());
        Rows.push_back(Row);
    }
    return Rows;
}

TEST(ReportViewModel, StaysSoundAndInStepThroughRandomChanges) {
    TReportListView LV;
    Fill(LV, 12);
    TReportViewModel Model(&LV);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView View;
    View.setModel(&Model);
    std::mt19937 Rng(19);
    const int Kinds = 9;
    for (int Step = 0; Step < 400; ++Step) {
        const int Kind = int(Rng() % Kinds);
        SCOPED_TRACE(testing::Message() << "step " << Step << " kind " << Kind);
        const int Rows = LV.NrOfRows();
        const int AnyRow = Rows > 0 ? int(Rng() % unsigned(Rows)) + 1 : 0;
        switch (Kind) {
        case 0:
            LV.SetFilter(std::to_string(Rng() % 10), 2);
            break;
        case 1:
            LV.ClearFilter();
            break;
        case 2:
            LV.SortByColumn(int(Rng() % 3) + 1, 0, Rng() % 2 == 0);
            break;
        case 3:
            LV.Unsort();
            break;
        case 4:
            LV.MoveColumn(int(Rng() % 3), int(Rng() % 3));
            break;
        case 5: {
            const int Row = LV.AppendRow();
            LV.SetCell(1, Row, "n" + std::to_string(Step));
            LV.SetCell(2, Row, std::to_string(Rng() % 10));
            break;
        }
        case 6:
            if (Rows > 0) LV.SetNrOfRows(Rows - 1);
            break;
        case 7:
            if (Model.rowCount() > 0) {
                const QModelIndex I = Model.index(int(Rng() % unsigned(Model.rowCount())),
                                                  int(Rng() % unsigned(Model.columnCount())));
                const bool Check = I.data(Qt::CheckStateRole).isValid();
                EXPECT_EQ(Model.setData(I, Check ? QVariant(int(Qt::Checked)) : QVariant("e"),
                                        Check ? Qt::CheckStateRole : Qt::EditRole),
                          bool(I.flags() & Qt::ItemIsEnabled));
            }
            break;
        case 8:
            if (AnyRow > 0) LV.Data().SetCellChecked(3, AnyRow, Rng() % 2 == 0);
            break;
        }
        // Half the steps reported by the event loop, half at once.
        if (Step % 2 == 0)
            QCoreApplication::processEvents();
        else
            Model.Sync();
        ASSERT_EQ(Modelled(Model), Shown(LV));
    }
}

// Rows appended after the shown ones or cut from the end are inserted and removed, not a reset,
// so a table view keeps its selection; rows the filter hides come and go unseen.
TEST(ReportViewModel, AppendsAndCutsAtTheEndKeepTheViewsSelection) {
    TReportListView LV;
    Fill(LV, 10);
    TReportViewModel Model(&LV);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView View;
    View.setModel(&Model);
    View.selectionModel()->select(Model.index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
    QSignalSpy Inserted(&Model, &QAbstractItemModel::rowsInserted);
    QSignalSpy Removed(&Model, &QAbstractItemModel::rowsRemoved);
    const auto Check = [&](int Rows, int Inserts, int Removals) {
        QCoreApplication::processEvents();
        EXPECT_EQ(Model.rowCount(), Rows);
        EXPECT_EQ(Inserted.count(), Inserts);
        EXPECT_EQ(Removed.count(), Removals);
        EXPECT_EQ(Reset.count(), 0);
        EXPECT_EQ(Modelled(Model), Shown(LV));
    };

    LV.SetCell(1, LV.AppendRow(), "r11");
    LV.SetCell(1, LV.AppendRow(), "r12");
    Check(12, 1, 0);
    LV.SetNrOfRows(9);
    Check(9, 1, 1);
    EXPECT_TRUE(View.selectionModel()->isRowSelected(2));
    LV.SetFilter("r", 1);                // every row matches: the same rows
    LV.SetCell(1, LV.AppendRow(), "zz"); // a new row shows under a filter
    Check(10, 2, 1);
    EXPECT_TRUE(View.selectionModel()->isRowSelected(2));

    LV.SetFilter("r2", 1); // r2 alone; "zz", the last data row, is hidden now
    QCoreApplication::processEvents();
    LV.SetNrOfRows(9);
    Check(1, 2, 1);
    EXPECT_EQ(Model.index(0, 0).data().toString(), "r2");
}

TEST(ReportViewModel, PersistentIndexesFollowTheirRecordsAcrossSortsFiltersAndMoves) {
    TReportListView LV;
    Fill(LV, 10);
    TReportViewModel Model(&LV);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QPersistentModelIndex R4(Model.index(3, 0)); // "r4", its number is 8
    const QPersistentModelIndex R5(Model.index(4, 1)); // "5", the number of "r5"
    LV.SortByColumn(2, 0, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(R4.data().toString(), "r4");
    EXPECT_EQ(R5.data().toString(), "5");
    LV.SetFilter("8", 2); // only r4 shows
    QCoreApplication::processEvents();
    ASSERT_EQ(Model.rowCount(), 1);
    EXPECT_EQ(R4.row(), 0);
    EXPECT_FALSE(R5.isValid());
    LV.ClearFilter();
    QCoreApplication::processEvents();
    LV.MoveColumn(0, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(R4.data().toString(), "r4");
    EXPECT_EQ(R4.column(), Model.columnCount() - 1);
}

TEST(ReportViewModel, AnswersTheRolesOfCheckColumnsAndOfDisabledAndSelectedRows) {
    TReportListView LV;
    Fill(LV, 4);
    LV.SetColumnAlignment(2, 1);
    TReportViewModel Model(&LV);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex Check = Model.index(0, 2);
    EXPECT_TRUE(Check.flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(Check.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(Model.setData(Check, int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(LV.Data().IsCellChecked(3, 1));
    LV.Data().SetCellChecked(3, 1, false); // through the list view's data, seen by the model
    QCoreApplication::processEvents();
    EXPECT_EQ(Check.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(Model.index(0, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(Model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    TStringArray& Table = *LV.Data().StringTable();
    Table.SetRowAttrib(2, kRowDisabled);
    LV.setSelectedRows({3});
    Model.Sync();
    for (const bool Native : {false, true}) {
        SCOPED_TRACE(Native);
        LV.SetNativeLook(Native);
        QCoreApplication::processEvents();
        const QModelIndex Disabled = Model.index(1, 2);
        EXPECT_FALSE(Disabled.flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(Model.setData(Disabled, int(Qt::Checked), Qt::CheckStateRole));
        EXPECT_EQ(Disabled.data(Qt::BackgroundRole).value<QBrush>().color(),
                  LV.EffectiveColor(TReportListView::DisabledBkgdColor));
        EXPECT_EQ(Disabled.data(Qt::ForegroundRole).value<QBrush>().color(),
                  LV.EffectiveColor(TReportListView::DisabledTextColor));
        const QModelIndex Selected = Model.index(2, 0);
        EXPECT_EQ(Selected.data(Qt::BackgroundRole).value<QBrush>().color(),
                  LV.EffectiveColor(TReportListView::SelectedRowColor));
        EXPECT_EQ(Selected.data(Qt::ForegroundRole).value<QBrush>().color(),
                  LV.EffectiveColor(TReportListView::SelectedRowTextColor));
        EXPECT_FALSE(Model.index(3, 0).data(Qt::BackgroundRole).isValid());
    }
    LV.SetHighLightRow(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(Model.index(3, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              LV.EffectiveColor(TReportListView::HighColor));
    EXPECT_NE(LV.EffectiveColor(TReportListView::HighColor),
              LV.EffectiveColor(TReportListView::SelectedRowColor));
}

TEST(ReportViewModel, ATableViewShowsTheFilteredRowsInOrderWithTheSortIndicator) {
    TReportListView LV;
    Fill(LV, 10);
    TReportViewModel Model(&LV);
    QTableView View;
    View.setModel(&Model);
    View.setSortingEnabled(false);
    QObject::connect(&Model, &TReportViewModel::sortIndicatorChanged, View.horizontalHeader(),
                     &QHeaderView::setSortIndicator);
    View.horizontalHeader()->setSortIndicatorShown(true);
    LV.SetFilter("r1", 1); // r1 and r10
    LV.SortByColumn(1, 0, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(View.model()->rowCount(), 2);
    EXPECT_EQ(View.model()->index(0, 0).data().toString(), "r10");
    EXPECT_EQ(View.model()->index(1, 0).data().toString(), "r1");
    EXPECT_EQ(View.model()->headerData(0, Qt::Vertical).toInt(), 9); // r9 .. r2, then r10
    EXPECT_EQ(View.horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(View.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    LV.MoveColumn(0, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(View.horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(View.model()->index(0, 1).data().toString(), "r10");
    EXPECT_TRUE(Model.setHeaderData(1, Qt::Horizontal, QString("Name")));
    EXPECT_EQ(LV.columnName(1), "Name");
    EXPECT_EQ(View.model()->headerData(1, Qt::Horizontal).toString(), "Name");
    Model.sort(-1);
    EXPECT_EQ(View.horizontalHeader()->sortIndicatorSection(), -1);
}

TEST(ReportViewModel, FiltersAndSortsThroughItsPropertiesAndNotifiesEveryChange) {
    auto LV = std::make_unique<TReportListView>();
    Fill(*LV, 10); // numbers 7 4 1 8 5 2 9 6 3 0
    TReportViewModel Model(LV.get());
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy Filters(&Model, &TReportViewModel::filterTextChanged);
    QSignalSpy Sorts(&Model, &TReportViewModel::sortIndicatorChanged);

    // Written as QML writes a property: the rows are reported when the write returns.
    EXPECT_TRUE(Model.setProperty("filterText", QString("r1")));
    EXPECT_EQ(LV->filterText(), "r1");
    EXPECT_EQ(LV->FilterColumn(), 0);
    ASSERT_EQ(Model.rowCount(), 2);
    EXPECT_EQ(Modelled(Model), Shown(*LV));
    ASSERT_EQ(Filters.count(), 1);
    EXPECT_EQ(Filters.last().at(0).toString(), "r1");
    Model.setFilterText("r1"); // the filter already
    EXPECT_EQ(Filters.count(), 1);
    // A filter the list view sets itself is reported with its rows; its column stays searched.
    LV->SetFilter("4", 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(Filters.count(), 2);
    EXPECT_EQ(Model.property("filterText").toString(), "4");
    Model.setFilterText("1");
    EXPECT_EQ(LV->FilterColumn(), 2);
    ASSERT_EQ(Model.rowCount(), 1); // r3, whose number is 1; not r1 or r10
    EXPECT_EQ(Modelled(Model), Shown(*LV));
    Model.setProperty("filterText", QString());
    EXPECT_FALSE(LV->IsFiltered());
    EXPECT_EQ(Model.rowCount(), 10);
    EXPECT_EQ(Model.filterText(), "");
    EXPECT_EQ(Filters.count(), 4);

    // sort() invoked by name, as QML calls it; the sort shows in sortColumn and sortOrder.
    EXPECT_EQ(Model.property("sortColumn").toInt(), -1);
    ASSERT_TRUE(QMetaObject::invokeMethod(&Model, "sort", Q_ARG(int, 1),
                                          Q_ARG(Qt::SortOrder, Qt::DescendingOrder)));
    EXPECT_EQ(LV->Data().SortColumn, 2);
    EXPECT_FALSE(LV->Data().SortAscending);
    EXPECT_EQ(Modelled(Model), Shown(*LV));
    EXPECT_EQ(Model.property("sortColumn").toInt(), 1);
    EXPECT_EQ(Model.property("sortOrder").value<Qt::SortOrder>(), Qt::DescendingOrder);
    ASSERT_EQ(Sorts.count(), 1);
    LV->MoveColumn(1, 0); // the sorted column to the front
    QCoreApplication::processEvents();
    EXPECT_EQ(Model.property("sortColumn").toInt(), 0);
    ASSERT_EQ(Sorts.count(), 2);
    LV->AppendRow(); // the rows go back to their stored order
    QCoreApplication::processEvents();
    EXPECT_EQ(Model.sortColumn(), -1);
    ASSERT_EQ(Sorts.count(), 3);

    // A list view gone leaves no filter and no sort behind.
    LV->setFilter("r");
    LV->SortByColumn(1, 0, true);
    Model.Sync();
    const int FilterChanges = Filters.count();
    const int SortChanges = Sorts.count();
    LV.reset();
    EXPECT_EQ(Model.rowCount(), 0);
    ASSERT_EQ(Filters.count(), FilterChanges + 1);
    EXPECT_EQ(Filters.last().at(0).toString(), "");
    ASSERT_EQ(Sorts.count(), SortChanges + 1);
    EXPECT_EQ(Sorts.last().at(0).toInt(), -1);
    Model.setFilterText("x");
    Model.sort(0);
    EXPECT_EQ(Model.filterText(), "");
}

// Under NativeLook a sort through the model is the list view's own header sort: stable, and by
// value in a number column; in the classic look it is SortByColumn's, by text.
TEST(ReportViewModel, SortsAsTheListViewsHeaderDoesInEitherLook) {
    for (const bool Native : {true, false}) {
        SCOPED_TRACE(Native ? "native" : "classic");
        TReportListView LV;
        LV.SetNrOfColumns(2);
        LV.SetColumnFormat(2, "[i][60]");
        const char* Numbers[] = {"10", "2", "9", "2", "1"};
        LV.SetNrOfRows(5);
        for (int r = 1; r <= 5; ++r) {
            LV.SetCell(1, r, "r" + std::to_string(r));
            LV.SetCell(2, r, Numbers[r - 1]);
        }
        LV.SetNativeLook(Native);
        TReportViewModel Model(&LV);
        QAbstractItemModelTester Tester(&Model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        Model.sort(1, Qt::AscendingOrder);
        QStringList Column1, Column2;
        for (int r = 0; r < Model.rowCount(); ++r) {
            Column1 << Model.index(r, 0).data().toString();
            Column2 << Model.index(r, 1).data().toString();
        }
        if (Native) {
            EXPECT_EQ(Column2.join(' '), "1 2 2 9 10");
            EXPECT_EQ(Column1.join(' '), "r5 r2 r4 r3 r1"); // the two 2s in their order
        } else {
            EXPECT_EQ(Column2.join(' '), "1 10 2 2 9");
        }
        EXPECT_EQ(Model.sortColumn(), 1);
        EXPECT_EQ(Model.sortOrder(), Qt::AscendingOrder);
    }
}

} // namespace
} // namespace qvt
