// The item-model adapter: Qt's model tester over appends, removals, sorts, unsorts and writes;
// roles and header data; change notifications for changes made to the data object directly;
// persistent indexes that follow a sort; and living beside a list view on the same data.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "qvt/listview/reportlistview.h"
#include "qvt/models/reporttablemodel.h"

namespace qvt {
namespace {

// A report of three columns: "Name", a check-box column "Done" and "City".
void FillReport(TRLData& Data, int Rows) {
    Data.SetNrOfColumns(3);
    Data.SetColumnName(1, "Name");
    Data.SetColumnName(2, "Done");
    Data.SetColumnName(3, "City");
    Data.SetCheckMode(2, cmBox);
    Data.SetNrOfRows(Rows);
    for (int r = 1; r <= Rows; ++r) {
        Data.SetCell(1, r, "n" + std::to_string((r * 7) % Rows));
        Data.SetCell(2, r, "t" + std::to_string(r));
        Data.SetCell(3, r, "c" + std::to_string(r % 3));
    }
}

std::string Text(const QAbstractItemModel& M, int Row, int Col, int Role = Qt::DisplayRole) {
    return M.data(M.index(Row, Col), Role).toString().toStdString();
}

class ReportTableModelTest : public ::testing::Test {
protected:
    ReportTableModelTest() {
        FillReport(Data, 20);
        Model = std::make_unique<TReportTableModel>(Data);
        Tester = std::make_unique<QAbstractItemModelTester>(
            Model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void Flush() { QApplication::processEvents(); }

    TRLData Data;
    std::unique_ptr<TReportTableModel> Model;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

TEST_F(ReportTableModelTest, PassesTheModelTesterThroughEveryKindOfChange) {
    QTableView View; // a view keeps persistent indexes (current cell, selection) in the model
    View.setModel(Model.get());
    View.selectionModel()->setCurrentIndex(Model->index(4, 0), QItemSelectionModel::Select);

    Data.SetNrOfRows(30); // appended
    for (int r = 21; r <= 30; ++r)
        Data.SetCell(1, r, "x" + std::to_string(r));
    Flush();
    EXPECT_EQ(Model->rowCount(), 30);
    Model->sort(0, Qt::DescendingOrder);
    Data.StringTable()->SortByColumn(3, 1, true); // sorted under the model
    Flush();
    Data.Unsort();
    Flush();
    Data.SetCell(3, 7, "written");
    Data.SetCellChecked(2, 3, true);
    Flush();
    EXPECT_EQ(Text(*Model, 6, 2), "written");
    Data.SetNrOfRows(5); // removed
    Flush();
    EXPECT_EQ(Model->rowCount(), 5);
    Data.SetNrOfRows(0);
    Flush();
    EXPECT_EQ(Model->rowCount(), 0);
    Data.SetNrOfColumns(5);
    Data.SetNrOfRows(2);
    Flush();
    EXPECT_EQ(Model->columnCount(), 5);
    EXPECT_EQ(Model->rowCount(), 2);
}

TEST_F(ReportTableModelTest, ReportsRowsAndCellsChangedOnTheDataObject) {
    QSignalSpy Inserted(Model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy Removed(Model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy Layout(Model.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy Changed(Model.get(), &QAbstractItemModel::dataChanged);

    Data.SetNrOfRows(23);
    EXPECT_EQ(Model->rowCount(), 20) << "reported when control returns to the event loop";
    Flush();
    ASSERT_EQ(Inserted.count(), 1);
    EXPECT_EQ(Inserted[0][1].toInt(), 20);
    EXPECT_EQ(Inserted[0][2].toInt(), 22);
    EXPECT_EQ(Layout.count(), 0) << "an append keeps the order";

    Data.SetNrOfRows(21);
    Model->Sync(); // at once, without the event loop
    ASSERT_EQ(Removed.count(), 1);
    EXPECT_EQ(Removed[0][1].toInt(), 21);
    EXPECT_EQ(Removed[0][2].toInt(), 22);

    Changed.clear();
    Data.SetCell(1, 2, "new");
    Data.SetCell(1, 3, "newer"); // two writes, one report
    Flush();
    ASSERT_EQ(Changed.count(), 1);
    const auto TopLeft = Changed[0][0].value<QModelIndex>();
    const auto BottomRight = Changed[0][1].value<QModelIndex>();
    EXPECT_LE(TopLeft.row(), 1);
    EXPECT_GE(BottomRight.row(), 2);
    EXPECT_EQ(Text(*Model, 2, 0), "newer");
    EXPECT_EQ(Layout.count(), 0) << "a cell write keeps the order";

    Data.StringTable()->SortByColumn(1, -1, true);
    Flush();
    EXPECT_EQ(Layout.count(), 1);
}

TEST_F(ReportTableModelTest, PersistentIndexesFollowTheirRowsThroughSortAndUnsort) {
    QPersistentModelIndex Kept(Model->index(4, 2)); // data row 5
    const std::string Name = Text(*Model, 4, 0);
    Model->sort(0, Qt::AscendingOrder);
    ASSERT_TRUE(Kept.isValid());
    EXPECT_NE(Kept.row(), 4) << "the fixture puts row 5 elsewhere in name order";
    EXPECT_EQ(Text(*Model, Kept.row(), 0), Name);
    EXPECT_EQ(Kept.column(), 2);
    EXPECT_EQ(Data.SortColumn, 1);
    EXPECT_TRUE(Data.SortAscending);

    Model->sort(-1);
    EXPECT_EQ(Kept.row(), 4);
    EXPECT_EQ(Data.SortColumn, -1);

    Model->sort(0, Qt::DescendingOrder);
    Data.SetNrOfRows(3); // a resize restores the stored order and drops row 5
    Flush();
    EXPECT_FALSE(Kept.isValid());
}

TEST_F(ReportTableModelTest, ServesTextsChecksAndHeadersFromTheTable) {
    Data.SetCell(1, 1,
                 "Stra\xDF"
                 "e \x80"); // Windows-1252 sharp s and euro sign
    Data.SetCellChecked(2, 1, true);
    EXPECT_EQ(Model->data(Model->index(0, 0)).toString(), QString::fromUtf8("Straße €"));
    EXPECT_EQ(Text(*Model, 0, 0, Qt::EditRole), Text(*Model, 0, 0));
    EXPECT_EQ(Text(*Model, 0, 1), "t1") << "the mark is not part of the text";
    EXPECT_EQ(Model->data(Model->index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Model->data(Model->index(1, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(Model->data(Model->index(0, 0), Qt::CheckStateRole).isValid());
    EXPECT_TRUE(Model->flags(Model->index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(Model->flags(Model->index(0, 0)) & Qt::ItemIsUserCheckable);

    EXPECT_EQ(Model->headerData(2, Qt::Horizontal).toString(), "City");
    EXPECT_EQ(Model->headerData(0, Qt::Vertical).toInt(), 1);
    EXPECT_FALSE(Model->headerData(3, Qt::Horizontal).isValid());
    EXPECT_TRUE(Model->roleNames().values().contains("checkState"));
}

TEST_F(ReportTableModelTest, WritesTextsAndMarksBackThroughTheDataObject) {
    QSignalSpy Changed(Model.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(Model->setData(Model->index(0, 1), QString::fromUtf8("€ and Ω")));
    EXPECT_EQ(Changed.count(), 1) << "reported before setData returns";
    EXPECT_EQ(Data.GetCell(2, 1), "\x80 and ?") << "what Windows-1252 lacks becomes ?";
    ASSERT_TRUE(Model->setData(Model->index(0, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(Data.IsCellChecked(2, 1));
    EXPECT_EQ(Data.GetCell(2, 1), "\x80 and ?") << "the mark leaves the text alone";
    EXPECT_FALSE(Model->setData(Model->index(0, 0), Qt::Checked, Qt::CheckStateRole));

    Data.SetCheckMode(3, cmRadio);
    Model->Reload();
    ASSERT_TRUE(Model->setData(Model->index(2, 2), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(Model->setData(Model->index(5, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(Data.IsCellChecked(3, 3)) << "a radio column keeps one mark";
    EXPECT_TRUE(Data.IsCellChecked(3, 6));

    Data.StringTable()->SetRowAttrib(4, kRowDisabled);
    EXPECT_FALSE(Model->flags(Model->index(3, 0)) & Qt::ItemIsEnabled);
    EXPECT_TRUE(Model->data(Model->index(3, 0), TReportTableModel::DisabledRole).toBool());
    EXPECT_FALSE(Model->setData(Model->index(3, 0), "no"));
    EXPECT_NE(Data.GetCell(1, 4), "no");
}

TEST_F(ReportTableModelTest, FollowsTheNewTableAfterAssignAndReload) {
    TRLData Other;
    FillReport(Other, 4);
    Other.SetCell(1, 1, "from the copy");
    Data.Assign(&Other); // replaces the table the model listened to
    Model->Reload();
    EXPECT_EQ(Model->rowCount(), 4);
    EXPECT_EQ(Text(*Model, 0, 0), "from the copy");
    Data.SetNrOfRows(6);
    Flush();
    EXPECT_EQ(Model->rowCount(), 6) << "changes of the new table are followed";
}

TEST(ReportTableModelBesideListView, KeepsTheListViewsEventsAndStepsOutCleanly) {
    TReportListView LV;
    int ListChanges = 0;
    LV.OnChange = [&](TObject*) { ++ListChanges; };
    LV.SetNrOfColumns(2);
    LV.SetNrOfRows(3);
    {
        TReportTableModel Model(LV.Data());
        QAbstractItemModelTester Tester(&Model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        QTreeView Tree;
        Tree.setModel(&Model);
        ListChanges = 0;
        LV.SetCell(1, 2, "seen by both");
        EXPECT_EQ(ListChanges, 1);
        Model.Sync();
        EXPECT_EQ(Text(Model, 1, 0), "seen by both");
        {
            TReportTableModel Second(LV.Data()); // a second model chains behind the first
            LV.SetCell(2, 2, "again");
            EXPECT_EQ(ListChanges, 2);
            Second.Sync();
            EXPECT_EQ(Text(Second, 1, 1), "again");
        }
        LV.SetCell(2, 3, "after the second left");
        EXPECT_EQ(ListChanges, 3);
        Model.Sync();
        EXPECT_EQ(Text(Model, 2, 1), "after the second left");
    }
    LV.SetCell(1, 1, "model gone");
    QApplication::processEvents();
    EXPECT_EQ(ListChanges, 4);
}

TEST(ReportTableModelBesideListView, OutlivesTheListViewThatOwnsItsData) {
    auto LV = std::make_unique<TReportListView>();
    LV->SetNrOfRows(3);
    TReportTableModel Model(LV->Data());
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView View;
    View.setModel(&Model);
    QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
    LV->SetCell(1, 1, "pending"); // a report still queued when the data goes
    LV.reset();
    EXPECT_EQ(Reset.count(), 1);
    EXPECT_EQ(Model.Data(), nullptr);
    EXPECT_EQ(Model.rowCount(), 0);
    EXPECT_EQ(Model.columnCount(), 0);
    QApplication::processEvents();
    Model.sort(0);
    Model.Reload();
    EXPECT_FALSE(Model.setData(Model.index(0, 0), "x"));
}

} // namespace
} // namespace qvt
