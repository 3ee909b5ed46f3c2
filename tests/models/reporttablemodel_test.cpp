// The item-model adapter: Qt's model tester over appends, removals, sorts, unsorts and writes;
// roles and header data; change notifications for changes made to the data object directly;
// persistent indexes that follow a sort, taken by listeners in the announcement of a reorder
// or held by an application through proxies and selections; every row count change reported;
// and living beside a list view on the same data.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/tempdir.h"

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

// Random appends, cuts, writes, marks and sorts of every kind, through the data object, its
// table and the model, reported by the event loop or at once: the tester stays quiet, the model
// reads as the data object does, and every persistent index taken on the way either still
// points at its record (its id, kept in the hidden column 0) or is invalid because the record
// left.
TEST_F(ReportTableModelTest, StaysSoundThroughRandomChangesAndPersistentIndexesKeepTheirRecords) {
    QSortFilterProxyModel Proxy; // a second holder of persistent indexes, sorting on its own
    Proxy.setSourceModel(Model.get());
    Proxy.sort(2);
    QTableView View;
    View.setModel(&Proxy);
    int NextId = 0;
    const auto NewIds = [&](int From) {
        for (int r = From; r <= Data.NrOfRows(); ++r)
            Data.SetCell(0, r, "id" + std::to_string(NextId++));
    };
    NewIds(1);
    Flush();
    struct THeld {
        QPersistentModelIndex Index;
        std::string Id;
    };
    std::vector<THeld> Held;
    std::mt19937 Rng(7);
    const auto Pick = [&Rng](int Count) { return Count > 0 ? int(Rng() % unsigned(Count)) : 0; };
    for (int Step = 0; Step < 600; ++Step) {
        const int Kind = Pick(10);
        SCOPED_TRACE(testing::Message() << "step " << Step << " kind " << Kind);
        const int Rows = Data.NrOfRows();
        const int AnyRow = Pick(Rows) + 1;
        switch (Kind) {
        case 0:
            Data.SetNrOfRows(Rows + Pick(4) + 1);
            NewIds(Rows + 1);
            break;
        case 1:
            Data.SetNrOfRows(std::max(0, Rows - Pick(3) - 1));
            break;
        case 2:
            if (Rows > 0) Data.SetCell(Pick(3) + 1, AnyRow, "w" + std::to_string(Pick(50)));
            break;
        case 3:
            if (Rows > 0) Data.SetCellChecked(2, AnyRow, Pick(2) == 0);
            break;
        case 4:
            Model->sort(Pick(3), Pick(2) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
            break;
        case 5:
            Data.SortRows(Pick(3) + 1, Pick(4), Pick(2) == 0);
            break;
        case 6:
            Data.Unsort();
            break;
        case 7:
            if (Model->rowCount() > 0) {
                const QModelIndex I = Model->index(Pick(Model->rowCount()), Pick(3));
                EXPECT_TRUE(I.column() == 1
                                ? Model->setData(I, Pick(2) ? Qt::Checked : Qt::Unchecked,
                                                 Qt::CheckStateRole)
                                : Model->setData(I, QString("e%1").arg(Step)));
            }
            break;
        case 8:
            Data.SetSortCollation(Pick(2) == 0 ? "de" : "");
            break;
        case 9:
            Data.StringTable()->SortStable(Pick(3) + 1, 0, Pick(2) == 0);
            break;
        }
        if (Step % 2 == 0)
            Flush();
        else
            Model->Sync();
        if (Step % 3 == 0 && Data.NrOfRows() > 0) {
            const int Row = Pick(Data.NrOfRows());
            Held.push_back(
                {QPersistentModelIndex(Model->index(Row, Pick(3))), Data.GetCell(0, Row + 1)});
        }

        ASSERT_EQ(Model->rowCount(), Data.NrOfRows());
        if (Data.NrOfRows() > 0) {
            const int Row = Pick(Data.NrOfRows());
            EXPECT_EQ(Text(*Model, Row, 2), Data.GetCell(3, Row + 1));
        }
        std::vector<std::string> Ids;
        for (int r = 1; r <= Data.NrOfRows(); ++r)
            Ids.push_back(Data.GetCell(0, r));
        for (const THeld& H : Held) {
            if (H.Index.isValid())
                ASSERT_EQ(Data.GetCell(0, H.Index.row() + 1), H.Id);
            else
                ASSERT_EQ(std::find(Ids.begin(), Ids.end(), H.Id), Ids.end()) << H.Id;
        }
    }
}

// Between a change and its report the model is out of the table's change chain; a reorder in
// that time is still announced and completed as it happens, and changes after the report are
// seen again.
TEST_F(ReportTableModelTest, AReorderAfterAQueuedChangeIsReportedAsItHappens) {
    QSignalSpy About(Model.get(), &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy Layout(Model.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy Cells(Model.get(), &QAbstractItemModel::dataChanged);
    Data.SetCell(3, 1, "queued");
    Data.SetCell(3, 2, "queued too");
    Data.StringTable()->SortByColumn(1, 0, true);
    EXPECT_EQ(About.count(), 1);
    EXPECT_EQ(Layout.count(), 1); // before the event loop ran
    EXPECT_EQ(Cells.count(), 1);  // what came before the announcement, reported first
    Flush();
    Cells.clear();
    Data.SetCell(3, 3, "after the report");
    Flush();
    EXPECT_EQ(Cells.count(), 1);
    Data.Unsort();
    EXPECT_EQ(Layout.count(), 2);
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

// A listener as Qt's proxies and selection models are: in layoutAboutToBeChanged it takes a
// persistent index of every row and notes its record (the unique "Done" text); in layoutChanged
// every index it holds must show that record still, or be invalid when its record left.
class TOrderListener {
public:
    explicit TOrderListener(QAbstractItemModel& Model) : FModel(Model) {
        QObject::connect(&Model, &QAbstractItemModel::layoutAboutToBeChanged, [this] {
            ++Announced;
            FHeld.clear();
            for (int r = 0; r < FModel.rowCount(); ++r)
                FHeld.emplace_back(FModel.index(r, 1), Text(FModel, r, 1));
        });
        QObject::connect(&Model, &QAbstractItemModel::layoutChanged, [this] {
            for (const auto& [Index, Record] : FHeld) {
                if (!Index.isValid()) continue;
                ++Followed;
                EXPECT_EQ(Index.data().toString().toStdString(), Emptied ? "" : Record)
                    << "row " << Index.row();
            }
        });
    }
    int Announced = 0;
    int Followed = 0;
    bool Emptied = false; // the reorder also empties every cell (a clear)

private:
    QAbstractItemModel& FModel;
    std::vector<std::pair<QPersistentModelIndex, std::string>> FHeld;
};

// Every way the order changes, one after the other on one report: each is announced once,
// with the old order still readable, and every index taken then follows its record.
TEST_F(ReportTableModelTest, ListenersInTheAnnouncementOfAReorderReadTheOldOrder) {
    QTableView View; // the view's selection model holds indexes as well
    View.setModel(Model.get());
    View.selectionModel()->select(Model->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    TOrderListener Listener(*Model);
    struct TStep {
        const char* What;
        std::function<void()> Run;
        int Reorders; // announcements expected
    };
    const std::vector<TStep> Steps = {
        {"the model's sort", [&] { Model->sort(0, Qt::AscendingOrder); }, 1},
        {"a sort of the table", [&] { Data.StringTable()->SortByColumn(3, 1, false); }, 1},
        {"a stable sort of the table", [&] { Data.StringTable()->SortStable(3, 0, true); }, 1},
        {"an unsort", [&] { Data.Unsort(); }, 1},
        {"a sort that asks for every key",
         [&] {
             Data.OnBeforeSortExchange = [](TObject*, const std::string& In, std::string& Out) {
                 Out = In.empty() ? In : In.substr(1); // by the text after the first letter
             };
             Model->sort(2, Qt::DescendingOrder);
             Data.OnBeforeSortExchange = nullptr;
         },
         1},
        {"an append to a sorted report", [&] { Data.SetNrOfRows(24); }, 1},
        {"an append in the stored order", [&] { Data.SetNrOfRows(26); }, 0},
        {"a write and an append waiting when the sort comes",
         [&] {
             Data.SetCell(2, 26, "t26");
             Data.SetNrOfRows(27);
             Data.SetCell(2, 27, "t27");
             Model->sort(1, Qt::DescendingOrder);
         },
         1},
        {"a cut of a sorted report", [&] { Data.SetNrOfRows(12); }, 1},
        {"a sort and a cut to one row",
         [&] {
             Model->sort(0);
             Data.SetNrOfRows(1);
         },
         2},
        {"a sort of one row", [&] { Model->sort(0); }, 0},
        {"a sort of a grown report and a clear",
         [&] {
             Data.SetNrOfRows(5);
             Model->sort(0, Qt::DescendingOrder);
             Listener.Emptied = true;
             Data.StringTable()->Clear();
         },
         2},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.What);
        const int Before = Listener.Announced;
        Step.Run();
        Flush();
        EXPECT_EQ(Listener.Announced - Before, Step.Reorders);
        EXPECT_EQ(Model->rowCount(), Data.NrOfRows()) << Step.What;
        for (int r = 0; r < Model->rowCount(); ++r)
            ASSERT_EQ(Text(*Model, r, 1), Data.GetCell(2, r + 1)) << Step.What << ", row " << r;
    }
    EXPECT_GT(Listener.Followed, 100);
}

// The records an application holds through proxies and a selection stay its records through
// sorts, unsorts, appends and removals; a record removed leaves an invalid index.
TEST_F(ReportTableModelTest, AnApplicationsPersistentIndexesKeepTheirRecords) {
    QSortFilterProxyModel Sorted; // unsorted, unfiltered: every row in the model's order
    Sorted.setSourceModel(Model.get());
    QIdentityProxyModel Identity;
    Identity.setSourceModel(Model.get());
    QItemSelectionModel Selection(&Sorted);
    Selection.select(QItemSelection(Sorted.index(4, 0), Sorted.index(6, 2)),
                     QItemSelectionModel::Select);
    const std::vector<int> Rows = {1, 7, 15};
    std::vector<QPersistentModelIndex> ThroughSorted, ThroughIdentity;
    std::vector<std::string> Records;
    for (const int r : Rows) {
        ThroughSorted.emplace_back(Sorted.index(r, 1));
        ThroughIdentity.emplace_back(Identity.index(r, 1));
        Records.push_back(Text(*Model, r, 1));
    }
    const std::vector<std::string> Selected = {"t5", "t6", "t7"};
    const auto Check = [&](const char* What, int Gone) {
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            if (int(i) == Gone) {
                EXPECT_FALSE(ThroughSorted[i].isValid()) << What;
                EXPECT_FALSE(ThroughIdentity[i].isValid()) << What;
                continue;
            }
            EXPECT_EQ(ThroughSorted[i].data().toString().toStdString(), Records[i]) << What;
            EXPECT_EQ(ThroughIdentity[i].data().toString().toStdString(), Records[i]) << What;
        }
        std::vector<std::string> Now;
        for (const QModelIndex& I : Selection.selectedRows(1))
            Now.push_back(I.data().toString().toStdString());
        std::sort(Now.begin(), Now.end());
        EXPECT_EQ(Now, Selected) << What;
    };
    Model->sort(0, Qt::DescendingOrder);
    Flush();
    Check("sorted", -1);
    Data.Unsort();
    Flush();
    Check("unsorted", -1);
    Data.StringTable()->SortByColumn(3, 2, true);
    Flush();
    Check("sorted again", -1);
    Data.SetNrOfRows(30);
    Flush();
    Check("appended", -1);
    Model->sort(2, Qt::AscendingOrder);
    Data.SetNrOfRows(12); // row 16 leaves
    Flush();
    Check("cut", 2);
    Data.Unsort();
    Flush();
    Check("unsorted at last", 2);
}

// One row to none and none to one, where the table keeps its size, and rows that leave and
// come back between two reports: each change of the count reaches the views.
TEST_F(ReportTableModelTest, EveryRowCountChangeIsReported) {
    QSignalSpy Inserted(Model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy Removed(Model.get(), &QAbstractItemModel::rowsRemoved);
    struct TCase {
        std::vector<int> Counts; // set one after the other, then reported
        std::vector<std::pair<int, int>> Removed, Inserted;
    };
    const std::vector<TCase> Cases = {
        {{1}, {{1, 19}}, {}},
        {{0}, {{0, 0}}, {}},
        {{1}, {}, {{0, 0}}},
        {{0, 1}, {{0, 0}}, {{0, 0}}},
        {{5, 3, 5}, {}, {{1, 4}}},
        {{3, 5}, {{3, 4}}, {{3, 4}}},
        {{2, 0, 2}, {{0, 4}}, {{0, 1}}},
    };
    for (const TCase& Case : Cases) {
        Inserted.clear();
        Removed.clear();
        for (const int N : Case.Counts)
            Data.SetNrOfRows(N);
        Flush();
        std::vector<std::pair<int, int>> SeenRemoved, SeenInserted;
        for (const auto& Signal : Removed)
            SeenRemoved.emplace_back(Signal[1].toInt(), Signal[2].toInt());
        for (const auto& Signal : Inserted)
            SeenInserted.emplace_back(Signal[1].toInt(), Signal[2].toInt());
        EXPECT_EQ(SeenRemoved, Case.Removed) << Case.Counts.back();
        EXPECT_EQ(SeenInserted, Case.Inserted) << Case.Counts.back();
        EXPECT_EQ(Model->rowCount(), Case.Counts.back());
    }
}

// A load replaces the report: the views are reset to the loaded one, and no index held across
// it stays (its record is gone), whether the report was sorted or not; a load that fails
// changes nothing and tells nothing.
TEST_F(ReportTableModelTest, ALoadResetsTheModelToTheLoadedReport) {
    test::TTempDir Dir;
    TRLData Saved;
    FillReport(Saved, 7);
    Saved.SetCell(2, 3, "from the file");
    Saved.StoreXMLFile(Dir.File("r.xml"), "R");
    test::WriteWholeFile(Dir.File("cut.xml"),
                         test::ReadWholeFile(Dir.File("r.xml")).substr(0, 300));
    QTableView View;
    View.setModel(Model.get());
    QSignalSpy Reset(Model.get(), &QAbstractItemModel::modelReset);
    for (const bool Sorted : {false, true}) {
        FillReport(Data, 20);
        Flush();
        if (Sorted) Model->sort(0, Qt::DescendingOrder);
        std::vector<QPersistentModelIndex> Held;
        for (int r = 0; r < Model->rowCount(); ++r)
            Held.emplace_back(Model->index(r, 1));
        QSignalSpy Any(Model.get(), &QAbstractItemModel::dataChanged);
        EXPECT_FALSE(Data.LoadXMLFile(Dir.File("cut.xml"), "R"));
        Flush();
        EXPECT_EQ(Any.count(), 0) << "a failed load";
        ASSERT_EQ(Model->rowCount(), 20);
        EXPECT_TRUE(Held[3].isValid());

        Reset.clear();
        ASSERT_TRUE(Data.LoadXMLFile(Dir.File("r.xml"), "R"));
        Flush();
        EXPECT_EQ(Reset.count(), 1) << Sorted;
        ASSERT_EQ(Model->rowCount(), 7);
        EXPECT_EQ(Text(*Model, 2, 1), "from the file");
        for (const QPersistentModelIndex& P : Held)
            EXPECT_FALSE(P.isValid()) << Sorted;
    }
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

// A handler ahead of the model in the table's chain may destroy the model while the chain runs:
// the model steps out of the chain, which frees the running chain object, and nothing of the
// model is touched after. Models chained both ways round leave the table's handler whole.
TEST(ReportTableModelBesideListView, AHandlerMayDestroyTheModelWhileItsChainRuns) {
    TRLData Data;
    FillReport(Data, 3);
    std::unique_ptr<TReportTableModel> Model;
    int Calls = 0;
    Data.StringTable()->OnChange = [&Calls, &Model](TObject*) {
        ++Calls;
        Model.reset(); // nothing of this handler is read after: it was moved out of the chain
    };
    Model = std::make_unique<TReportTableModel>(Data);
    Data.SetCell(1, 1, "first");
    EXPECT_EQ(Model, nullptr);
    Data.SetCell(1, 2, "second"); // the handler is first in line again
    EXPECT_EQ(Calls, 2);

    // Two models, the first one leaving while the second is chained behind it: its link stays
    // in the chain, forwarding only, until the second leaves too.
    Data.StringTable()->OnChange = [&Calls](TObject*) { ++Calls; };
    auto First = std::make_unique<TReportTableModel>(Data);
    auto Second = std::make_unique<TReportTableModel>(Data);
    First.reset();
    Data.SetCell(1, 3, "third");
    EXPECT_EQ(Calls, 3);
    Second->Sync();
    EXPECT_EQ(Text(*Second, 2, 0), "third");
    Second.reset();
    Data.SetCell(1, 1, "fourth");
    EXPECT_EQ(Calls, 4);
}

// The list view's own sorts and unsorts, also under a filter, and its appends reach a model on
// its data as reorders announced in the old order.
TEST(ReportTableModelBesideListView, FollowsTheListViewsSortsInTheOldOrder) {
    TReportListView LV;
    FillReport(LV.Data(), 12);
    TReportTableModel Model(LV.Data());
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TOrderListener Listener(Model);
    QPersistentModelIndex Kept(Model.index(8, 1));
    LV.SortByColumn(1, -1, false);
    LV.SetFilter("1", 1);
    LV.SortByColumn(3, 1, true);
    LV.SetFilter("", 0);
    LV.Unsort();
    LV.SortByColumn(1, -1, true);
    LV.AppendRow();
    QApplication::processEvents();
    EXPECT_EQ(Listener.Announced, 5);
    EXPECT_GT(Listener.Followed, 50);
    EXPECT_EQ(Model.rowCount(), 13);
    EXPECT_EQ(Kept.data().toString().toStdString(), "t9");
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

// A data object that goes in the middle of a reorder (a clear of a sorted report, which ends
// only with the next report) ends the reorder and then the model.
TEST(ReportTableModelBesideListView, OutlivesItsDataInTheMiddleOfAReorder) {
    auto LV = std::make_unique<TReportListView>();
    FillReport(LV->Data(), 6);
    TReportTableModel Model(LV->Data());
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView View;
    View.setModel(&Model);
    QPersistentModelIndex Kept(Model.index(2, 0));
    QSignalSpy Announced(&Model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy Done(&Model, &QAbstractItemModel::layoutChanged);
    LV->SortByColumn(1, -1, false);
    LV->Data().StringTable()->Clear();
    EXPECT_EQ(Announced.count(), 2);
    EXPECT_EQ(Done.count(), 1);
    LV.reset();
    EXPECT_EQ(Done.count(), 2);
    EXPECT_FALSE(Kept.isValid());
    EXPECT_EQ(Model.rowCount(), 0);
    QApplication::processEvents();
}

} // namespace
} // namespace qvt
