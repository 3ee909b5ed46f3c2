// Loading is all or nothing: a report file cut short anywhere, a file that is no report, one that
// cannot be opened, each leaves an open report exactly as it was, and the data object says why.
// What loads saves back, also a report whose identifier the writer would refuse.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "qvt/platform/textfile.h"
#include "qvt/report/rldata.h"
#include "support/reportcuts.h"
#include "support/reportsnapshot.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::CutsOf;
using test::ReadWholeFile;
using test::TestDataFile;
using test::TReportSnapshot;
using test::TTempDir;
using test::WriteWholeFile;

// The report the user has open: every part of it differs from the one in the file, sorted,
// with selected and disabled rows, a selected column and cells in column 0.
void FillOpenReport(TRLData& Data) {
    Data.SetNrOfColumns(3);
    Data.SetNrOfRows(7);
    Data.Comment = "open comment";
    Data.SetCommonHeader("Open header");
    Data.Id = "open";
    Data.SetColumnName(1, "Open 1");
    Data.SetColumnFormat(2, "[n0][99]");
    Data.SetCheckMode(3, cmRadio);
    for (int r = 1; r <= 7; ++r) {
        Data.SetCell(0, r, "key " + std::to_string(r));
        Data.SetCell(1, r, std::string(1, char('a' + (r * 3) % 7)));
        Data.SetCell(2, r, std::to_string(r * 11));
        Data.SetCell(3, r, "radio");
    }
    Data.SetCellChecked(3, 4, true);
    Data.StringTable()->SetRowAttrib(2, kRowSelected);
    Data.StringTable()->SetRowAttrib(5, kRowSelected | kRowDisabled);
    Data.StringTable()->SetColAttrib(2, kColSelected);
    Data.SortColumn = 1;
    Data.SortAscending = false;
    Data.HeaderSortAscending = false;
    Data.StringTable()->SortByColumn(1, -1, false);
}

TEST(ReportLoad, AFileCutAnywhereLeavesTheOpenReportAsItWasAndSaysWhere) {
    TTempDir Dir;
    TRLData Source;
    test::FillCutReport(Source);
    Source.StoreXMLFile(Dir.File("whole.xml"), "File");
    const std::string Whole = ReadWholeFile(Dir.File("whole.xml"));
    ASSERT_GT(Whole.size(), 10000u);

    TRLData Open;
    FillOpenReport(Open);
    const TReportSnapshot Before(Open);
    int Changes = 0, RowCounts = 0;
    Open.StringTable()->OnChange = [&](TObject*) { ++Changes; };
    Open.OnRowCountChange = [&](TObject*) {
        ++RowCounts;
        EXPECT_EQ(Open.StringTable()->NrOfRows(), Open.NrOfRows()); // reported when in place
    };
    const std::vector<test::TReportCut> Cuts = CutsOf(Whole);
    ASSERT_GE(Cuts.size(), 20u);
    for (const test::TReportCut& Cut : Cuts) {
        WriteWholeFile(Dir.File("cut.xml"), Whole.substr(0, Cut.Length));
        EXPECT_FALSE(Open.LoadXMLFile(Dir.File("cut.xml"), "")) << Cut.Name;
        EXPECT_EQ(Before.Difference(Open), "") << Cut.Name << " (" << Cut.Length << " bytes)";
        EXPECT_EQ(Open.ErrorString().rfind(Cut.Reason, 0), 0u)
            << Cut.Name << ": " << Open.ErrorString() << "\nexpected: " << Cut.Reason;
        // Through an open file as well, searching for the report by its identifier.
        TTextFile F;
        F.Reset(Dir.File("cut.xml"));
        EXPECT_FALSE(Open.ReadXML(F, "file")) << Cut.Name;
        EXPECT_EQ(Before.Difference(Open), "") << Cut.Name;
    }
    EXPECT_EQ(Changes, 0) << "a failed load reported a change";
    EXPECT_EQ(RowCounts, 0);

    // The whole file then loads over the same report: one change report (and one of the new
    // row count), no reason left.
    ASSERT_TRUE(Open.LoadXMLFile(Dir.File("whole.xml"), ""));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(RowCounts, 1);
    EXPECT_EQ(Open.ErrorString(), "");
    EXPECT_EQ(Open.SortColumn, -1);
    EXPECT_EQ(Open.Id, "file");
    TRLData Fresh;
    ASSERT_TRUE(Fresh.LoadXMLFile(Dir.File("whole.xml"), ""));
    Fresh.SortAscending = Open.SortAscending; // neither is part of the file
    Fresh.HeaderSortAscending = Open.HeaderSortAscending;
    Fresh.SetColumnFormat(2, "[n0][99]"); // a format the file does not give stays, as names do
    EXPECT_EQ(TReportSnapshot(Fresh).Difference(Open), "");
}

// The open report's row count stays when the file gives none; the rows come back empty, as
// after a clear, also over an open report with more rows.
TEST(ReportLoad, AFileWithoutARowCountKeepsTheOpenCountWithEmptyRows) {
    TTempDir Dir;
    WriteWholeFile(Dir.File("r.xml"), "<replist sig=\"QvtWidget\" id=\"r\">\r\n"
                                      "<cell ix=\"1\" iy=\"2\">two</cell>\r\n</replist>\r\n");
    TRLData Open;
    FillOpenReport(Open);
    ASSERT_TRUE(Open.LoadXMLFile(Dir.File("r.xml"), "r"));
    EXPECT_EQ(Open.NrOfRows(), 7);
    EXPECT_EQ(Open.NrOfColumns(), 3);
    EXPECT_EQ(Open.GetColumnName(1), "Open 1"); // names stay until the file replaces them
    EXPECT_EQ(Open.GetCheckMode(3), cmNone);
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(Open.StringTable()->GetRowAttrib(r), 0) << r;
        EXPECT_EQ(Open.GetCell(0, r), "") << r;
        EXPECT_EQ(Open.GetCell(1, r), r == 2 ? "two" : "") << r;
    }
    EXPECT_EQ(Open.StringTable()->GetColAttrib(2), 0);
    EXPECT_EQ(Open.StringTable()->CheckConsistency(), "");
}

std::string SystemText(int Code) {
    return std::strerror(Code);
}

TEST(ReportLoad, AFailedLoadSaysWhyForTheUser) {
    TTempDir Dir;
    const std::string Unreadable = Dir.File("locked.xml");
    TRLData{}.StoreXMLFile(Unreadable, "x");
    ASSERT_EQ(::chmod(Unreadable.c_str(), 0), 0);
    WriteWholeFile(Dir.File("text.xml"), "<?xml version=\"1.0\"?>\r\nnot a report\r\n");
    TRLData{}.StoreXMLFile(Dir.File("report.xml"), "Mine");
    struct TCase {
        std::string File, Id, Reason;
    };
    std::vector<TCase> Cases = {
        {Dir.File("missing.xml"), "", SystemText(ENOENT)},
        {Dir.File("no-folder/x.xml"), "", SystemText(ENOENT)},
        {Dir.Path(), "", SystemText(EISDIR)},
        {Dir.File("text.xml"), "", "the file holds no report list"},
        {Dir.File("report.xml"), "other",
         "the file holds no report list with the identifier \"other\""},
        {Dir.File("report.xml"), "\xE4\t", // a caller's text is quoted readably
         "the file holds no report list with the identifier \"??\""},
        {TestDataFile("hostile/unknown-element.xml"), "", "line 6: unknown element \"foo\""},
        {TestDataFile("hostile/numrows-beyond-32-bits.xml"), "",
         "line 6: the number of rows is out of range"},
        {TestDataFile("hostile/numcols-beyond-32-bits.xml"), "",
         "line 5: the number of columns is out of range"},
        {TestDataFile("hostile/huge-numrows.xml"), "",
         "line 6: not enough memory for 2000000000 rows"},
        {TestDataFile("hostile/huge-numcols.xml"), "",
         "line 5: not enough memory for 2000000000 columns"},
        {TestDataFile("hostile/unterminated-comment.xml"), "",
         "line 6: the file ends inside a tag"},
        {TestDataFile("hostile/unterminated-element.xml"), "",
         "line 7: the file ends inside a cell"},
    };
    // Reading needs the permission only where it is enforced: not for the superuser.
    if (::access(Unreadable.c_str(), R_OK) != 0)
        Cases.push_back({Unreadable, "", SystemText(EACCES)});
    TRLData Open;
    FillOpenReport(Open);
    const TReportSnapshot Before(Open);
    for (const TCase& C : Cases) {
        EXPECT_FALSE(Open.LoadXMLFile(C.File, C.Id)) << C.File;
        EXPECT_EQ(Open.ErrorString(), C.Reason) << C.File;
        EXPECT_EQ(Before.Difference(Open), "") << C.File;
    }
    ASSERT_TRUE(Open.LoadXMLFile(Dir.File("report.xml"), "mine"));
    EXPECT_EQ(Open.ErrorString(), "");
}

// The root line is read up to its line feed, so an identifier may hold what the writer refuses
// to write. Such an identifier is not taken: the report loads as one without identifier and
// saves back, under the identifier the object then has.
TEST(ReportLoad, AReportWhoseIdentifierCannotBeWrittenLoadsWithoutItAndSavesBack) {
    TTempDir Dir;
    for (const std::string Id : {"a\rb", "\r", "a<b", "b>", "lone\r carriage"}) {
        const std::string Name = Dir.File("id.xml");
        WriteWholeFile(Name, "<replist sig=\"QvtWidget\" id=\"" + Id +
                                 "\">\r\n<numrows>1</numrows>\r\n"
                                 "<cell ix=\"1\" iy=\"1\">kept</cell>\r\n</replist>\r\n");
        TRLData Data;
        EXPECT_FALSE(Data.LoadXMLFile(Name, Id));
        ASSERT_TRUE(Data.LoadXMLFile(Name, "")) << Data.ErrorString();
        EXPECT_EQ(Data.Id, "");
        EXPECT_EQ(Data.GetCell(1, 1), "kept");
        ASSERT_NO_THROW(Data.StoreXMLFile(Dir.File("again.xml"), ""));
        TRLData Again;
        ASSERT_TRUE(Again.LoadXMLFile(Dir.File("again.xml"), ""));
        EXPECT_EQ(TReportSnapshot(Again).Difference(Data), "");
    }
}

} // namespace
} // namespace qvt
