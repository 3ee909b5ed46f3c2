// The item model over a UTF-8 report: every role lossless, edits that keep every character,
// and a change of encoding through the model, all under Qt's model tester.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

#include "qvt/models/reporttablemodel.h"

namespace qvt {
namespace {

TEST(ReportTableModelUtf8, EveryRoleAndEditKeepsEveryCharacter) {
    TRLData Data;
    Data.SetNrOfColumns(2);
    Data.SetNrOfRows(3);
    Data.SetCheckMode(2, cmBox);
    Data.SetCell(1, 1, "K\xD6LN"); // Windows-1252 before the change
    Data.SetColumnName(1, "Stra\xDF"
                          "e");
    TReportTableModel Model(Data);
    QAbstractItemModelTester Tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView View;
    View.setModel(&Model);

    // The classic mode loses what the code page lacks.
    EXPECT_TRUE(Model.setData(Model.index(1, 0), QString::fromUtf8("東京")));
    EXPECT_EQ(Model.data(Model.index(1, 0)).toString(), "??");

    QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
    Model.SetTextEncoding(teUtf8);
    EXPECT_EQ(Reset.count(), 1);
    EXPECT_EQ(Data.TextEncoding(), teUtf8);
    EXPECT_EQ(Model.TextEncoding(), teUtf8);
    EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), QString::fromUtf8("KÖLN"));
    EXPECT_EQ(Model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Straße"));

    const QString World = QString::fromUtf8("東京 Łódź Yılmaz القاهرة תל אביב 😀 e\xCC\x81");
    EXPECT_TRUE(Model.setData(Model.index(2, 0), World));
    EXPECT_TRUE(Model.setData(Model.index(2, 1), World));
    EXPECT_TRUE(Model.setData(Model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    QApplication::processEvents();
    for (const int Role : {int(Qt::DisplayRole), int(Qt::EditRole)}) {
        EXPECT_EQ(Model.data(Model.index(2, 0), Role).toString(), World);
        EXPECT_EQ(Model.data(Model.index(2, 1), Role).toString(), World);
    }
    EXPECT_EQ(Model.data(Model.index(2, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(Data.GetCell(1, 3), World.toStdString());

    // A cell keeps 255 bytes, cut between characters.
    EXPECT_TRUE(Model.setData(Model.index(0, 1), QString(100, QChar(0x6771))));
    EXPECT_EQ(Model.data(Model.index(0, 1)).toString(),
              QString(84, QChar(0x6771))); // after the mark
    Data.SetCell(1, 1, "Łódź");
    QApplication::processEvents();
    EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), QString::fromUtf8("Łódź"));
}

// A sort by Unicode folding or by a collation is announced as a reorder like the classic sort:
// the views keep their persistent indexes on the same records, and nothing is reset.
TEST(ReportTableModelUtf8, SortsByFoldingAndCollationMovePersistentIndexesWithTheirRecords) {
    struct TCase {
        TTextEncoding Encoding;
        const char* Collation;
    };
    for (const TCase& Case : {TCase{teUtf8, ""}, TCase{teUtf8, "de"}, TCase{teWindows1252, "fr"}}) {
        SCOPED_TRACE(Case.Collation);
        TRLData Data;
        Data.SetTextEncoding(Case.Encoding);
        Data.SetSortCollation(Case.Collation);
        Data.SetNrOfColumns(1);
        const char* Names[] = {"zed", "Bob", "anna", "Carl", "bea"};
        Data.SetNrOfRows(5);
        for (int r = 1; r <= 5; ++r)
            Data.SetCell(1, r, Names[r - 1]);
        TReportTableModel Model(Data);
        QAbstractItemModelTester Tester(&Model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        const QPersistentModelIndex Carl(Model.index(3, 0));
        QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
        QSignalSpy Layout(&Model, &QAbstractItemModel::layoutChanged);

        Data.SortRows(1, 0, true);
        QApplication::processEvents();
        EXPECT_EQ(Reset.count(), 0);
        EXPECT_EQ(Layout.count(), 1);
        EXPECT_EQ(Model.data(Model.index(0, 0)).toString(), "anna");
        ASSERT_TRUE(Carl.isValid());
        EXPECT_EQ(Carl.row(), 3); // anna, Bob, bea, Carl, zed
        EXPECT_EQ(Carl.data().toString(), "Carl");
    }
}

} // namespace
} // namespace qvt
