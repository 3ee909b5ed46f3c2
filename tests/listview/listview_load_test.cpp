// Loading through the list view: a failed load leaves the shown report as it was, still runs the
// control's own sequence (row count, column count, one paint when the lock comes off) and says
// why through errorString().
#include <QString>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "listview/listview_fixture.h"
#include "support/reportcuts.h"
#include "support/reportsnapshot.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

class ListViewLoad : public test::TListViewFixture {
protected:
    // A sorted report with a check box column, selected and disabled rows and column 0.
    void FillList() {
        LV.SetNrOfColumns(4);
        LV.SetNrOfRows(12);
        LV.SetColumnName(1, "Open");
        LV.SetCheckBoxColumn(3, true);
        for (int r = 1; r <= 12; ++r) {
            LV.Data().SetCell(0, r, "hidden " + std::to_string(r));
            LV.SetCell(1, r, std::string(1, char('a' + (r * 5) % 12)));
            LV.SetCell(2, r, std::to_string(r));
            LV.SetCell(3, r, "box");
        }
        LV.Data().SetCellChecked(3, 4, true);
        LV.Data().StringTable()->SetRowAttrib(3, kRowSelected);
        LV.Data().StringTable()->SetRowAttrib(8, kRowSelected | kRowDisabled);
        LV.SortByColumn(1, -1, false);
    }
};

TEST_F(ListViewLoad, AFileCutAnywhereLeavesTheListAsItWasAndSaysWhere) {
    test::TTempDir Dir;
    TRLData Source;
    test::FillCutReport(Source);
    Source.StoreXMLFile(Dir.File("whole.xml"), "File");
    const std::string Whole = test::ReadWholeFile(Dir.File("whole.xml"));
    Show();
    FillList();
    const test::TReportSnapshot Before(LV.Data());
    const int SortColumn = LV.Data().SortColumn, Rows = LV.RowCount(), Cols = LV.ColCount();
    ASSERT_EQ(SortColumn, 1);
    Log();
    for (const test::TReportCut& Cut : test::CutsOf(Whole)) {
        test::WriteWholeFile(Dir.File("cut.xml"), Whole.substr(0, Cut.Length));
        Mark();
        EXPECT_FALSE(LV.LoadXMLFile(Dir.File("cut.xml"), "")) << Cut.Name;
        EXPECT_EQ(Before.Difference(LV.Data()), "") << Cut.Name;
        EXPECT_TRUE(LV.errorString().startsWith(QString::fromStdString(Cut.Reason)))
            << Cut.Name << ": " << LV.errorString().toStdString();
        EXPECT_EQ(LV.RowCount(), Rows) << Cut.Name;
        EXPECT_EQ(LV.ColCount(), Cols) << Cut.Name;
        // The counts were applied again, raising no content change, with one paint after.
        EXPECT_EQ(Take(), "setup@0 setup@0") << Cut.Name;
        EXPECT_EQ(Paints(), 1) << Cut.Name;
        EXPECT_FALSE(LV.PaintLock());
    }
    EXPECT_EQ(LV.Data().SortColumn, SortColumn);

    Mark();
    ASSERT_TRUE(LV.LoadXMLFile(Dir.File("whole.xml"), ""));
    EXPECT_EQ(LV.errorString(), QString());
    EXPECT_EQ(LV.NrOfRows(), Source.NrOfRows());
    EXPECT_EQ(LV.ColCount(), Source.NrOfColumns());
    EXPECT_EQ(LV.GetCell(1, 1), Source.GetCell(1, 1));
    EXPECT_EQ(Take(), "change@0 setup@0 setup@0"); // one change for the whole report
    EXPECT_EQ(Paints(), 1);
}

TEST_F(ListViewLoad, ErrorStringGivesTheSystemsTextForAFileThatCannotBeOpened) {
    test::TTempDir Dir;
    FillList();
    const test::TReportSnapshot Before(LV.Data());
    const QString Missing =
        QString::fromStdString(Dir.Path()) + QStringLiteral("/Bericht \u00e4.xml");
    EXPECT_FALSE(LV.loadXmlFile(Missing));
    EXPECT_EQ(LV.errorString(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(Before.Difference(LV.Data()), "");
}

} // namespace
} // namespace qvt
