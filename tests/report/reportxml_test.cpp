// The report file: exact bytes written, reading back, identifiers, several reports in a file,
// progress, truncated and hostile files, and saving that never loses the previous file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "qvt/platform/exceptions.h"
#include "qvt/platform/textfile.h"
#include "qvt/report/rldata.h"
#include "support/filesizelimit.h"
#include "support/reportsnapshot.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadWholeFile;
using test::TestDataFile;
using test::TTempDir;
using test::WriteWholeFile;

// The exact bytes a new TRLData writes under the identifier TestRepList: one column, no rows,
// every line ended by CR LF. The same text serves as expected output for saving and as input for
// loading, so a change to the written format has to be made here too.
const char* const kEmptyReport = "<?xml version=\"1.0\"?>\r\n"
                                 "\r\n"
                                 "<!-- TRLData / QvtWidget -->\r\n"
                                 "<replist sig=\"QvtWidget\" vers=\"1060\" id=\"TestRepList\">\r\n"
                                 "<comment></comment>\r\n"
                                 "<numcols>1</numcols>\r\n"
                                 "<numrows>0</numrows>\r\n"
                                 "<commonheader>Qvt Report Listview</commonheader>\r\n"
                                 "<colname ix=\"1\">C-1</colname>\r\n"
                                 "</replist>\r\n";

// A report of three columns (2 a check box column, 3 a radio column) and three rows.
void MakeSample(TRLData& Data) {
    // The sizes come first, since the cells, names and modes set below address columns 1 to 3 and
    // rows 1 to 3. Column 0 lies outside the count but holds text as well.
    Data.SetNrOfColumns(3);
    Data.SetNrOfRows(3);
    Data.Comment = "a <comment> & more";
    Data.SetCommonHeader("Common \xE4");
    Data.SetColumnName(1, "Name<1>");
    Data.SetColumnFormat(1, "e<|>");
    Data.SetCheckMode(2, cmBox);
    Data.SetCheckMode(3, cmRadio);
    Data.SetCell(0, 1, "zero");
    Data.SetCell(1, 1, "a<b>c");
    Data.SetCell(2, 1, "abc");
    Data.SetCellChecked(2, 1, true);
    Data.SetCell(2, 2, "abc");
    Data.SetCellChecked(2, 3, true); // checked without visible text
    Data.SetCell(3, 2, "r");
    Data.SetCellChecked(3, 2, true);
    // Unchecking row 2 again leaves no radio cell checked, yet rows 1 and 3, which never got text,
    // now hold a blank as their mark. That is why they are written as cells of one space instead
    // of being left out.
    Data.SetCellChecked(3, 2, false); // every radio cell now holds a mark
}

// An empty Id makes StoreXMLFile write Data.Id instead. The file name is fixed, so a second call
// with the same directory replaces the first file, and a test has to use the returned bytes before
// storing again if it needs both.
std::string Store(const TRLData& Data, const TTempDir& Dir, const std::string& Id = "") {
    const std::string Name = Dir.File("report.xml");
    Data.StoreXMLFile(Name, Id);
    return ReadWholeFile(Name);
}

TEST(ReportXML, EmptyReportIsWrittenByteForByte) {
    TTempDir Dir;
    TRLData Data;
    EXPECT_EQ(Store(Data, Dir, "TestRepList"), kEmptyReport);
    // Without an identifier the object's Id is written.
    Data.Id = "TestRepList";
    EXPECT_EQ(Store(Data, Dir), kEmptyReport);
}

TEST(ReportXML, CellsMarksAndEscapesAreWrittenAsTheFormatSays) {
    TTempDir Dir;
    TRLData Data;
    MakeSample(Data);
    // Cells come row by row, column 0 first, and empty ones such as (1, 2) are left out. In texts
    // < and > are escaped but & is not, and byte E4 becomes &#228;. The column format is written
    // raw. A check box cell carries its mark as the checked attribute, so the unchecked (2, 2) is
    // plain "abc". The radio column has no checkedcolumn line, so its marks stay in the text: (3,
    // 2) is " r" with a leading blank.
    const std::string Expected = "<?xml version=\"1.0\"?>\r\n"
                                 "\r\n"
                                 "<!-- TRLData / QvtWidget -->\r\n"
                                 "<replist sig=\"QvtWidget\" vers=\"1060\" id=\"x\">\r\n"
                                 "<comment>a &lt;comment&gt; & more</comment>\r\n"
                                 "<numcols>3</numcols>\r\n"
                                 "<numrows>3</numrows>\r\n"
                                 "<commonheader>Common &#228;</commonheader>\r\n"
                                 "<colname ix=\"1\">Name&lt;1&gt;</colname>\r\n"
                                 "<colname ix=\"2\">C-2</colname>\r\n"
                                 "<colname ix=\"3\">C-3</colname>\r\n"
                                 "<columnformat ix=\"1\">e<|></columnformat>\r\n"
                                 "<checkedcolumn ix=\"2\" />\r\n"
                                 "<cell ix=\"0\" iy=\"1\">zero</cell>\r\n"
                                 "<cell ix=\"1\" iy=\"1\">a&lt;b&gt;c</cell>\r\n"
                                 "<cell ix=\"2\" iy=\"1\" checked=\"\">abc</cell>\r\n"
                                 "<cell ix=\"3\" iy=\"1\"> </cell>\r\n"
                                 "<cell ix=\"2\" iy=\"2\">abc</cell>\r\n"
                                 "<cell ix=\"3\" iy=\"2\"> r</cell>\r\n"
                                 "<cell ix=\"2\" iy=\"3\" checked=\"\"></cell>\r\n"
                                 "<cell ix=\"3\" iy=\"3\"> </cell>\r\n"
                                 "</replist>\r\n";
    EXPECT_EQ(Store(Data, Dir, "x"), Expected);
}

TEST(ReportXML, AnUnusualMarkCharacterIsNotCutOutOfItsReference) {
    TTempDir Dir;
    TRLData Data;
    Data.SetNrOfRows(1);
    Data.SetCheckMode(1, cmBox);
    // Writing through the table bypasses the data object's handling of marks, so the first E4 is
    // the mark and the second the visible text. The mark has to be taken off before the text is
    // encoded: cutting one character from "&#228;&#228;" would leave a broken reference.
    Data.StringTable()->SetCell(1, 1, "\xE4\xE4"); // a mark of code 228 counts as checked
    const std::string Bytes = Store(Data, Dir, "x");
    EXPECT_NE(Bytes.find("<cell ix=\"1\" iy=\"1\" checked=\"\">&#228;</cell>"), std::string::npos);
}

TEST(ReportXML, SavedReportLoadsBackWhole) {
    TTempDir Dir;
    TRLData Source;
    MakeSample(Source);
    Source.StoreXMLFile(Dir.File("r.xml"), "Mixed Case");

    TRLData Data;
    // An empty identifier accepts the first report in the file, whatever its own identifier is.
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("r.xml"), ""));
    // Loading folds the identifier to lower case, so "Mixed Case" does not come back as it was
    // written.
    EXPECT_EQ(Data.Id, "mixed case");
    EXPECT_EQ(Data.Comment, Source.Comment);
    EXPECT_EQ(Data.CommonHeader(), Source.CommonHeader());
    EXPECT_EQ(Data.NrOfColumns(), 3);
    EXPECT_EQ(Data.NrOfRows(), 3);
    EXPECT_EQ(Data.GetColumnName(1), "Name<1>");
    EXPECT_EQ(Data.GetColumnFormat(1), "e<|>");
    EXPECT_EQ(Data.GetCheckMode(2), cmBox);
    EXPECT_EQ(Data.GetCheckMode(3), cmNone); // radio columns come back as plain ones
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(Data.GetCell(c, r), Source.GetCell(c, r)) << c << r;
        EXPECT_EQ(Data.IsCellChecked(2, r), Source.IsCellChecked(2, r)) << r;
        // Column 3 is a plain column in Data, so GetCell returns its text with the mark. The
        // source still treats it as a radio column and has to be asked through its table for the
        // same text: row 2 gives " r" on both sides.
        EXPECT_EQ(Data.GetCell(3, r), Source.StringTable()->GetCell(3, r)) << r; // with mark
    }
    // The file held only "abc" and no checked attribute. The reader puts the blank mark back in
    // front, because column 2 was declared a check box column.
    EXPECT_EQ(Data.StringTable()->GetCell(2, 2), " abc");
}

TEST(ReportXML, LoadingResetsMarksModesAndOrderButKeepsWhatNoElementReplaces) {
    TTempDir Dir;
    WriteWholeFile(Dir.File("empty.xml"), kEmptyReport);
    // The object starts out larger than the file and with every kind of state set: texts, check
    // modes, a selected row, a sorted order. Whatever survives the load was therefore kept on
    // purpose and is not just the default of a new object.
    TRLData Data;
    Data.SetNrOfColumns(2);
    Data.SetNrOfRows(5);
    for (int r = 1; r <= 5; ++r)
        Data.SetCell(1, r, "old");
    Data.SetCheckMode(1, cmBox);
    Data.SetCheckMode(2, cmBox);
    Data.StringTable()->SetRowAttrib(3, kRowSelected);
    Data.StringTable()->SortByColumn(1, 0, false);
    Data.SortColumn = 1;
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("empty.xml"), ""));
    EXPECT_EQ(Data.NrOfRows(), 5); // "numrows" of 0 is ignored
    EXPECT_EQ(Data.NrOfColumns(), 1);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(Data.GetCell(1, r), "");
        EXPECT_EQ(Data.StringTable()->GetRowAttrib(r), 0);
        // A row index equal to the row number means the table is back in its natural order, so the
        // earlier sort has left no trace.
        EXPECT_EQ(Data.StringTable()->GetRowIndex(r), r);
    }
    EXPECT_EQ(Data.GetCheckMode(1), cmNone);
    EXPECT_EQ(Data.GetColumnName(1), "C-1");
    // SortColumn goes back to -1, the value for no sort column, in step with the row order reset
    // above.
    EXPECT_EQ(Data.SortColumn, -1);
}

TEST(ReportXML, IdentifiersMatchWithoutRegardToCase) {
    TTempDir Dir;
    TRLData Source;
    Source.SetNrOfRows(1);
    Source.SetCell(1, 1, "found");
    Source.StoreXMLFile(Dir.File("r.xml"), "TestRepList");
    // Each spelling gets a new object, so a match cannot be a leftover of the round before. The
    // empty string matches as well.
    for (const char* Id : {"testreplist", "TESTREPLIST", "TestRepList", ""}) {
        TRLData Data;
        EXPECT_TRUE(Data.LoadXMLFile(Dir.File("r.xml"), Id)) << Id;
        EXPECT_EQ(Data.Id, "testreplist");
        EXPECT_EQ(Data.GetCell(1, 1), "found");
    }
    // With an identifier the file does not hold, the load returns false and leaves cells, row
    // count and Id alone. Progress still runs from 0 to 100, so a listener that opens a display at
    // 0 can close it at 100 after a failure too.
    TRLData Data;
    Data.SetNrOfRows(2);
    Data.SetCell(1, 2, "mine");
    Data.Id = "before";
    std::vector<int> Progress;
    Data.OnPercentDone = [&](TObject*, int P) { Progress.push_back(P); };
    EXPECT_FALSE(Data.LoadXMLFile(Dir.File("r.xml"), "other"));
    EXPECT_EQ(Data.GetCell(1, 2), "mine");
    EXPECT_EQ(Data.NrOfRows(), 2);
    EXPECT_EQ(Data.Id, "before");
    EXPECT_EQ(Progress, (std::vector<int>{0, 100}));
}

TEST(ReportXML, SeveralReportsShareAFile) {
    TTempDir Dir;
    TRLData A, B;
    A.SetNrOfRows(1);
    A.SetCell(1, 1, "first");
    B.SetNrOfRows(2);
    B.SetCell(1, 2, "second");
    {
        TTextFile F;
        F.Rewrite(Dir.File("two.xml"));
        // The flag is true for the first report and false for the one that follows it in the same
        // open file. Both calls write to F, one after the other.
        A.WriteXML(F, true, "a");
        B.WriteXML(F, false, "b");
        F.Close();
    }
    TRLData Data;
    // To find "b" the reader has to pass over the whole of report "a" without taking anything from
    // it.
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("two.xml"), "b"));
    EXPECT_EQ(Data.GetCell(1, 2), "second");
    EXPECT_EQ(Data.Id, "b");
    // The same object is loaded a second time, now with the first report, which has one row where
    // the second had two.
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("two.xml"), ""));
    EXPECT_EQ(Data.Id, "a");
    EXPECT_EQ(Data.GetCell(1, 1), "first");

    // ReadXML goes on from where the file stands: after the first report, the second.
    TTextFile F;
    F.Reset(Dir.File("two.xml"));
    TRLData Sequential;
    EXPECT_TRUE(Sequential.ReadXML(F, ""));
    EXPECT_EQ(Sequential.Id, "a");
    EXPECT_TRUE(Sequential.ReadXML(F, ""));
    EXPECT_EQ(Sequential.Id, "b");
    // Both reports have been consumed, so a third read finds no root element and returns false.
    EXPECT_FALSE(Sequential.ReadXML(F, ""));
}

TEST(ReportXML, SortedReportLoadsInItsSavedOrderUnsorted) {
    TTempDir Dir;
    TRLData Source;
    Source.SetNrOfRows(3);
    Source.SetCell(1, 1, "b");
    Source.SetCell(1, 2, "c");
    Source.SetCell(1, 3, "a");
    // Sorting reorders the source to a, b, c, and the file is written in that order.
    Source.StringTable()->SortByColumn(1, 0, true);
    Source.StoreXMLFile(Dir.File("s.xml"), "s");
    TRLData Data;
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("s.xml"), "s"));
    // The loaded order is the natural one, so Unsort changes nothing. Had the row indexes of the
    // source come along, it would give b, c, a.
    Data.Unsort();
    EXPECT_EQ(Data.GetCell(1, 1), "a");
    EXPECT_EQ(Data.GetCell(1, 2), "b");
    EXPECT_EQ(Data.GetCell(1, 3), "c");
}

TEST(ReportXML, ReaderAcceptsWhatTheFormatAllows) {
    TTempDir Dir;
    // What the reader lets pass: text before the root, element names and the sig value in other
    // case, blanks around the id, a root without vers, several elements on a line, a comment
    // between elements, and content with line breaks or a bare ">".
    WriteWholeFile(
        Dir.File("f.xml"),
        "junk before\n<REPLIST sig=\"qvtwidget\" id=\"  Spaced  \" rest of line "
        "<numcols>9</numcols>\n"
        "<NUMCOLS>3</NUMCOLS><NumRows>2</numrows>\n"
        "<!-- a comment -->  <cell ix=\"1\" iy=\"1\">line one\r\nline two > still</CELL>\n"
        "<cell IX=\"2\" iy=\"1\">no ix</cell>\n"
        "<cell ix=\"2\" iy=\"2\" checked=\"\">unchecked column</cell>\n"
        "<colname ix=\"3\">" +
            std::string(300, 'n') +
            "</colname>\n"
            "<comment>&lt;c&gt;</comment>\n"
            "</replist>");
    TRLData Data;
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("f.xml"), "spaced"));
    EXPECT_EQ(Data.Id, "spaced");
    EXPECT_EQ(Data.NrOfColumns(), 3); // the rest of the root line is not read
    EXPECT_EQ(Data.NrOfRows(), 2);
    EXPECT_EQ(Data.GetCell(1, 1), "line one\r\nline two > still");
    // Attribute names, unlike element names, are matched exactly. IX is not ix, so the cell has no
    // column index and its text is dropped without failing the load.
    EXPECT_EQ(Data.GetCell(2, 1), "");
    EXPECT_EQ(Data.GetCell(2, 2), "unchecked column");
    // The checked attribute counts only in a check box column. Column 2 is plain here, so the text
    // is taken and the mark is not.
    EXPECT_FALSE(Data.IsCellChecked(2, 2));
    // Column names are cut to 50 characters: 300 go in and the first 50 come back.
    EXPECT_EQ(Data.GetColumnName(3), std::string(50, 'n'));
    EXPECT_EQ(Data.Comment, "<c>");
}

// Cell lines as the writer makes them are read on a shortcut; lines that differ from that
// shape in one detail must still read by the general rules: the first end tag with its name
// folded ends the content, names fold, blanks around attributes do not count, attributes
// in any order, text before the element is skipped.
TEST(ReportXML, CellLinesNearTheWrittenShapeReadByTheGeneralRules) {
    // One line to be placed in a report of three columns and one row, with the texts expected in
    // columns 2 and 3. Check defaults to empty because few lines address column 3.
    struct TCase {
        const char* Line;
        const char* Text;       // of cell (2, 1); column 3 is a check box column
        const char* Check = ""; // of cell (3, 1)
    };
    // In "a</cellx>b" the longer name does not end the cell, so the whole text is content. Leading
    // zeros in "02" and "0001" do not change the indexes. A column of 9 lies beyond the three, and
    // its cell is dropped while the load still succeeds.
    const TCase Cases[] = {
        {"<cell ix=\"2\" iy=\"1\">plain</cell>", "plain"},
        {"<cell ix=\"2\" iy=\"1\">folded end</CELL>", "folded end"},
        {"<CELL ix=\"2\" iy=\"1\">folded name</cell>", "folded name"},
        {"<cell ix=\"2\" iy=\"1\">a<b>c</cell>", "a<b>c"},
        {"<cell ix=\"2\" iy=\"1\">a</cellx>b</cell>", "a</cellx>b"},
        {"<cell ix=\"2\" iy=\"1\">a &amp; b &lt;</cell>", "a & b <"},
        {"<cell  ix=\"2\" iy=\"1\" >blanks</cell>", "blanks"},
        {"<cell iy=\"1\" ix=\"2\">reversed</cell>", "reversed"},
        {"<cell ix=\"02\" iy=\"0001\">zeros</cell>", "zeros"},
        {"text before <cell ix=\"2\" iy=\"1\">skipped</cell>", "skipped"},
        {"<cell ix=\"2\" iy=\"1\"></cell>", ""},
        {"<cell ix=\"2\" iy=\"1\">line\r\nbreak</cell>", "line\r\nbreak"},
        // No end tag of its own: the rest of the file is the content, the report is cut, and
        // the load takes nothing of it.
        {"<cell ix=\"2\" iy=\"1\">cut", ""},
        {"<cell ix=\"3\" iy=\"1\" checked=\"\">marked</cell>", "", "marked"},
        {"<cell ix=\"3\" iy=\"1\">unmarked</cell>", "", "unmarked"},
        {"<cell ix=\"2\" iy=\"1\" checked=\"\">not a check column</cell>", "not a check column"},
        {"<cell ix=\"9\" iy=\"1\">no such column</cell>", ""},
        {"<cell ix=\"2\" iy=\"1\"/>", ""},
    };
    TTempDir Dir;
    for (const TCase& C : Cases) {
        // The checkedcolumn element stands before the line under test, so column 3 is already a
        // check box column when its cell is read.
        WriteWholeFile(Dir.File("f.xml"), "<replist sig=\"QvtWidget\" vers=\"1060\" id=\"r\">\r\n"
                                          "<numcols>3</numcols>\r\n<numrows>1</numrows>\r\n"
                                          "<checkedcolumn ix=\"3\" />\r\n" +
                                              std::string(C.Line) + "\r\n</replist>\r\n");
        TRLData Data;
        const bool Loaded = Data.LoadXMLFile(Dir.File("f.xml"), "r");
        // Only the line without an end tag contains "cut", and only that load may fail. Data then
        // keeps the single column of a new object, and the reads of columns 2 and 3 below give
        // empty text and no mark.
        EXPECT_EQ(Loaded, std::string_view(C.Line).find("cut") == std::string_view::npos) << C.Line;
        EXPECT_EQ(Data.GetCell(2, 1), C.Text) << C.Line;
        EXPECT_EQ(Data.GetCell(3, 1), C.Check) << C.Line;
        // The expected mark is derived from the line itself: it needs both the checked attribute
        // and column 3. A line with checked in column 2 therefore expects false.
        EXPECT_EQ(Data.IsCellChecked(3, 1),
                  std::string_view(C.Line).find("checked") != std::string_view::npos &&
                      std::string_view(C.Line).find("ix=\"3\"") != std::string_view::npos)
            << C.Line;
    }
}

TEST(ReportXML, UnknownElementStopsLoadingAndTakesNothingOfWhatCameBefore) {
    TRLData Data;
    EXPECT_FALSE(Data.LoadXMLFile(TestDataFile("hostile/unknown-element.xml"), ""));
    EXPECT_EQ(Data.NrOfColumns(), 1); // not the 2 of the element before
    EXPECT_EQ(Data.NrOfRows(), 0);
    // The message gives the line of the offending element and its name, which is what a user needs
    // to find the place in the file.
    EXPECT_EQ(Data.ErrorString(), "line 6: unknown element \"foo\"");
}

TEST(ReportXML, ProgressOfWritingAndReading) {
    TTempDir Dir;
    TRLData Data;
    Data.SetNrOfRows(3);
    for (int r = 1; r <= 3; ++r)
        Data.SetCell(1, r, "x");
    std::vector<int> Progress;
    Data.OnPercentDone = [&](TObject* Sender, int P) {
        EXPECT_EQ(Sender, &Data);
        Progress.push_back(P);
    };
    // One column plus column 0 over three rows makes six cells, and each reports once between the
    // opening 0 and the closing 100. Cells (1, 1) and (2, 0) both come to 2 x 100 / 6, so 33
    // appears twice.
    Data.StoreXMLFile(Dir.File("p.xml"), "p");
    // T = 6, every cell: (r x 1 + c) x 100 / 6 for (r, c) = (1,0) (1,1) (2,0) (2,1) (3,0) (3,1).
    EXPECT_EQ(Progress, (std::vector<int>{0, 17, 33, 33, 50, 50, 67, 100}));

    Progress.clear();
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("p.xml"), ""));
    // Nine elements (comment, numcols, numrows, commonheader, colname, 3 cells, end), each
    // against the total (1 + 1) x 3 = 6 of the current size, with step 1; past 100 on purpose.
    ASSERT_EQ(Progress.size(), 11u);
    EXPECT_EQ(Progress.front(), 0);
    EXPECT_EQ(Progress.back(), 100);
    // The first and last entries are the fixed 0 and 100, so only the nine element reports are
    // computed. The seventh gives 117 and the ninth 150: a listener must cope with values above
    // 100 before the final 100.
    for (std::size_t k = 1; k + 1 < Progress.size(); ++k)
        EXPECT_EQ(Progress[k], int(std::nearbyint(double(k) * 100.0 / 6.0))) << k;
}

TEST(ReportXML, MissingFileFailsQuietly) {
    TRLData Data;
    Data.SetNrOfRows(1);
    Data.SetCell(1, 1, "mine");
    // Loading reports a file it cannot open by returning false, whereas StoreXMLFile raises
    // EInOutError.
    EXPECT_FALSE(Data.LoadXMLFile("/nonexistent/dir/none.xml", ""));
    TTempDir Dir;
    EXPECT_FALSE(Data.LoadXMLFile(Dir.Path(), "")); // a directory
    EXPECT_EQ(Data.GetCell(1, 1), "mine");
}

// Every prefix of a valid file is a clean failure, up to the one that holds the end element.
TEST(ReportXML, EveryTruncatedPrefixFailsCleanly) {
    TTempDir Dir;
    TRLData Source;
    MakeSample(Source);
    const std::string Whole = Store(Source, Dir, "t");
    // End is the offset just past the end element. The CR LF after it is not needed, so the
    // prefixes of End, End + 1 and End + 2 bytes load and all shorter ones fail.
    const std::size_t End = Whole.rfind("</replist>") + std::string("</replist>").size();
    for (std::size_t Length = 0; Length <= Whole.size(); ++Length) {
        WriteWholeFile(Dir.File("cut.xml"), Whole.substr(0, Length));
        TRLData Data;
        const bool Loaded = Data.LoadXMLFile(Dir.File("cut.xml"), "");
        ASSERT_EQ(Loaded, Length >= End) << "prefix of " << Length << " bytes";
        // The table keeps at least one row even when the report has none, so the two counts agree
        // only after the report's count is raised to 1.
        ASSERT_EQ(std::max(Data.NrOfRows(), 1), Data.StringTable()->NrOfRows());
        ASSERT_EQ(Data.NrOfColumns(), Data.StringTable()->NrOfColumns());
    }
}

struct THostileCase {
    const char* File;
    bool Loads;
    int Columns, Rows; // the sizes afterwards, from a new data object (1 and 0 when it fails)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// THostileCase. With it a failing case is shown by its file name instead of a dump of its bytes.
void PrintTo(const THostileCase& Case, std::ostream* Out) {
    *Out << Case.File;
}

class HostileFile : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileFile, GivesACleanResult) {
    const THostileCase& Case = GetParam();
    TRLData Data;
    EXPECT_EQ(Data.LoadXMLFile(TestDataFile("hostile/") + Case.File, ""), Case.Loads);
    EXPECT_EQ(Data.NrOfColumns(), Case.Columns);
    EXPECT_EQ(Data.NrOfRows(), Case.Rows);
    EXPECT_EQ(Data.StringTable()->NrOfColumns(), Data.NrOfColumns());
    EXPECT_EQ(Data.StringTable()->NrOfRows(), std::max(Data.NrOfRows(), 1));
    // CheckConsistency returns a description of the first problem or an empty string. Comparing
    // with "" puts that description into the failure message.
    EXPECT_EQ(Data.StringTable()->CheckConsistency(), "");
    // This selects the three files with bad indexes, which load with two rows. Their bad cells
    // must be dropped without ending up in cell (1, 1), and reading must go on to the sound cell
    // in row 2.
    if (Case.Loads && Case.Rows >= 2) {
        EXPECT_EQ(Data.GetCell(1, 2), "ok"); // the sound element after the bad ones
        EXPECT_EQ(Data.GetCell(1, 1), "");
    }
    // A failure says why; a report open before it stays as it was.
    EXPECT_EQ(Data.ErrorString().empty(), Case.Loads) << Data.ErrorString();
    if (!Case.Loads) {
        // A second object stands for a report the user already has open. Its size, text and
        // selected row differ from those of a new object, so a load that clears or resizes before
        // it fails shows up as a difference.
        TRLData Open;
        Open.SetNrOfColumns(2);
        Open.SetNrOfRows(3);
        Open.SetCell(2, 3, "open");
        Open.StringTable()->SetRowAttrib(3, kRowSelected);
        // The snapshot has to be taken before the load, as it is the only record of the earlier
        // state.
        const test::TReportSnapshot Before(Open);
        EXPECT_FALSE(Open.LoadXMLFile(TestDataFile("hostile/") + Case.File, ""));
        EXPECT_EQ(Before.Difference(Open), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile,
                         ::testing::Values(THostileCase{"huge-numrows.xml", false, 1, 0},
                                           THostileCase{"huge-numcols.xml", false, 1, 0},
                                           THostileCase{"numrows-beyond-32-bits.xml", false, 1, 0},
                                           THostileCase{"numcols-beyond-32-bits.xml", false, 1, 0},
                                           THostileCase{"huge-grid.xml", false, 1, 0},
                                           THostileCase{"negative-indices.xml", true, 2, 2},
                                           THostileCase{"enormous-indices.xml", true, 2, 2},
                                           THostileCase{"missing-indices.xml", true, 2, 2},
                                           THostileCase{"unterminated-element.xml", false, 1, 0},
                                           THostileCase{"unterminated-tag.xml", false, 1, 0},
                                           THostileCase{"unterminated-comment.xml", false, 1, 0},
                                           THostileCase{"no-end-element.xml", false, 1, 0},
                                           THostileCase{"unknown-element.xml", false, 1, 0},
                                           THostileCase{"zero-and-negative-sizes.xml", true, 1, 0},
                                           THostileCase{"empty.xml", false, 1, 0},
                                           THostileCase{"root-only.xml", false, 1, 0},
                                           THostileCase{"binary-garbage.xml", false, 1, 0},
                                           THostileCase{"binary-after-root.xml", false, 1, 0}),
                         [](const auto& Info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and requires them to be unique. The extension is dropped and
                             // hyphens are replaced, so "huge-grid.xml" becomes "huge_grid". Two
                             // files that differ only in the extension would collide.
                             std::string Name = Info.param.File;
                             Name = Name.substr(0, Name.find('.'));
                             for (char& C : Name)
                                 if (C == '-') C = '_';
                             return Name;
                         });

TEST(ReportXML, MutatedReportsNeverBreakTheReader) {
    // Random byte changes of a valid report: every outcome must leave a consistent object.
    TTempDir Dir;
    TRLData Source;
    MakeSample(Source);
    const std::string Whole = Store(Source, Dir, "m");
    // The fixed seed makes every run produce the same 400 files, so a failing round can be
    // repeated. The arithmetic is unsigned and wraps at 32 bits by definition.
    std::uint32_t Seed = 99;
    auto Next = [&] { return Seed = Seed * 1664525u + 1013904223u; };
    // These are characters with a meaning in the format. Drawing from them hits tags, references
    // and numbers far more often than random bytes would.
    const char Interesting[] = "<>/\"=&;#x0123456789- \r\n!";
    for (int Round = 0; Round < 400; ++Round) {
        std::string Bytes = Whole;
        const int Changes = int(Next() % 6) + 1;
        for (int i = 0; i < Changes; ++i) {
            // The remainder is always defined: six changes remove at most 42 bytes, far fewer than
            // the sample report has, so Bytes never becomes empty.
            const std::size_t At = Next() % Bytes.size();
            switch (Next() % 3) {
            case 0:
                // The size less one leaves out the terminating zero of the string literal.
                Bytes[At] = Interesting[Next() % (sizeof Interesting - 1)];
                break;
            case 1:
                // The count is 0 to 7, so some changes remove nothing. Near the end of the text
                // erase stops at the last character.
                Bytes.erase(At, Next() % 8);
                break;
            default:
                Bytes.insert(At, std::string(1, char(Next())), 0, 1);
                break;
            }
        }
        WriteWholeFile(Dir.File("m.xml"), Bytes);
        TRLData Data;
        // The result is ignored on purpose, as a changed report may still be valid. Only the state
        // of the object afterwards is checked.
        Data.LoadXMLFile(Dir.File("m.xml"), "");
        ASSERT_EQ(Data.StringTable()->CheckConsistency(), "") << Round;
        ASSERT_EQ(Data.NrOfColumns(), Data.StringTable()->NrOfColumns()) << Round;
        ASSERT_EQ(std::max(Data.NrOfRows(), 1), Data.StringTable()->NrOfRows()) << Round;
    }
}

// ----------------------------------------------------------------------------------------------
// Saving never loses the previous file
// ----------------------------------------------------------------------------------------------

TEST(StoreXMLFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
    TTempDir Dir;
    const std::string Name = Dir.File("r.xml");
    WriteWholeFile(Name, "old contents");
    ::chmod(Name.c_str(), 0640);
    TRLData Data;
    Data.StoreXMLFile(Name, "TestRepList");
    EXPECT_EQ(ReadWholeFile(Name), kEmptyReport);
    // The word struct is needed because stat is also the name of the function called below.
    struct stat Info {};
    ASSERT_EQ(::stat(Name.c_str(), &Info), 0);
    // The mask removes the file type bits. Under the common umask of 022 a new file would get
    // 0644, so 0640 shows that the mode was carried over from the old file.
    EXPECT_EQ(Info.st_mode & 0777, 0640u);
    EXPECT_EQ(Dir.Listing(), "r.xml"); // no temporary file left
}

TEST(StoreXMLFile, WritesThroughASymbolicLink) {
    TTempDir Dir;
    WriteWholeFile(Dir.File("target.xml"), "old");
    // The link's target is relative and is resolved from the directory of the link, so the current
    // directory of the test run does not matter.
    std::filesystem::create_symlink("target.xml", Dir.File("link.xml"));
    TRLData Data;
    Data.StoreXMLFile(Dir.File("link.xml"), "TestRepList");
    // Renaming a new file onto the link's own path would turn it into a regular file and leave the
    // target with its old text. Both checks together rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.File("link.xml")));
    EXPECT_EQ(ReadWholeFile(Dir.File("target.xml")), kEmptyReport);
}

TEST(StoreXMLFile, FailuresRaiseAndLeaveEverythingAsItWas) {
    TTempDir Dir;
    TRLData Data;
    // A directory that does not exist.
    EXPECT_THROW(Data.StoreXMLFile(Dir.File("missing/r.xml"), ""), EInOutError);
    // A path that is a directory.
    std::filesystem::create_directory(Dir.File("sub"));
    // A try block is used here because the message is examined too: it has to name the path that
    // could not be written.
    try {
        Data.StoreXMLFile(Dir.File("sub"), "");
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& E) {
        EXPECT_NE(std::string(E.what()).find("sub"), std::string::npos) << E.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(Dir.File("sub")));
    // The listing shows that the first failure did not create the missing directory and that the
    // second left no temporary file behind.
    EXPECT_EQ(Dir.Listing(), "sub");
}

TEST(StoreXMLFile, AFullDiskKeepsThePreviousFile) {
    TTempDir Dir;
    const std::string Name = Dir.File("r.xml");
    WriteWholeFile(Name, "previous report");
    TRLData Data;
    // The texts alone come to 5000 x 40 = 200000 bytes, well over the limit of 65536 set below, so
    // the write is bound to fail partway.
    Data.SetNrOfColumns(4);
    Data.SetNrOfRows(5000);
    for (int r = 1; r <= 5000; ++r)
        Data.SetCell(1, r, std::string(40, 'd'));

    // Writes fail as on a full disk.
    bool Raised = false;
    // The exception is caught inside the callback and recorded in Raised, so it does not have to
    // pass through WithFileSizeLimit.
    test::WithFileSizeLimit(64 * 1024, [&] {
        try {
            Data.StoreXMLFile(Name, "x");
        } catch (const EInOutError&) {
            Raised = true;
        }
    });
    EXPECT_TRUE(Raised);
    EXPECT_EQ(ReadWholeFile(Name), "previous report");
    // The part written before the failure must be gone as well, or repeated attempts would fill
    // the disk further.
    EXPECT_EQ(Dir.Listing(), "r.xml");
}

} // namespace
} // namespace qvt
