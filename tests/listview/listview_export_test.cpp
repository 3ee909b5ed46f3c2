// Exports from the list view: the columns in the order shown, password columns masked, the
// alignment and the visible header rows taken from the control, the handler relayed with the
// list view as sender.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadWholeFile;
using test::TTempDir;

// Exports a small report to files in a temporary directory and compares the text written. The
// constructor gives every test the same cells, named by column letter and row number (b2 is column
// 2, row 2), so the expected output shows where each value came from.
class ListViewExport : public test::TListViewFixture {
protected:
    ListViewExport() {
        LV.SetNrOfColumns(3);
        LV.SetNrOfRows(2);
        LV.SetColumnName(1, "A");
        LV.SetColumnName(2, "B");
        LV.SetColumnName(3, "C");
        LV.SetCommonHeader("Top");
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                LV.SetCell(c, r, std::string(1, char('a' + c - 1)) + std::to_string(r));
    }
    TTempDir Dir;
};

TEST_F(ListViewExport, FollowsColumnOrderMasksAndHeaders) {
    // Zero-based data columns by grid position, while the setters below count from 1: C, A, B are
    // shown, so masked column 1 comes second and centred column 2 third.
    ASSERT_TRUE(LV.SetColumnOrder({2, 0, 1}));
    LV.SetColumnPassword(1, true);
    LV.SetColumnAlignment(2, 2);
    LV.ExportCSVFile(Dir.File("r.csv"), ';');
    EXPECT_EQ(ReadWholeFile(Dir.File("r.csv")), "C;A;B\r\nc1;******;b1\r\nc2;******;b2\r\n");

    LV.ExportHTMLFile(Dir.File("r.html"));
    std::string HTML = ReadWholeFile(Dir.File("r.html"));
    EXPECT_EQ(HTML.find("<th colspan"), std::string::npos); // the common header is hidden
    EXPECT_NE(HTML.find("<tr><th>C</th><th>A</th><th>B</th></tr>"), std::string::npos);
    EXPECT_NE(HTML.find("<tr><td>c1</td><td>******</td><td style=\"text-align:center\">b1</td>"),
              std::string::npos);

    LV.SetCommonHeaderVisible(true);
    LV.SetColumnHeadersVisible(false);
    LV.ExportHTMLFile(Dir.File("r.html"));
    HTML = ReadWholeFile(Dir.File("r.html"));
    EXPECT_NE(HTML.find("<thead>\r\n<tr><th colspan=\"3\">Top</th></tr>\r\n</thead>"),
              std::string::npos);
    // The visible common header adds no line to the CSV, and without a separator argument a comma
    // is written.
    LV.ExportCSVFile(Dir.File("r.csv"));
    EXPECT_EQ(ReadWholeFile(Dir.File("r.csv")), "c1,******,b1\r\nc2,******,b2\r\n");
}

TEST_F(ListViewExport, RelaysTheHandlerWithTheListViewAsSender) {
    LV.Data().StringTable()->SortByColumn(1, 0, false); // rows in the order shown: 2, 1
    std::vector<std::string> Seen;
    // Called for CSV as well; Seen records each text before the mark is appended, the file holds
    // it after.
    LV.OnBeforeHTMLExport = [&](TObject* Sender, std::string& Text, int Col, int Row) {
        EXPECT_EQ(Sender, &LV);
        Seen.push_back(std::to_string(Col) + ":" + std::to_string(Row) + "=" + Text);
        Text += "!";
    };
    LV.ExportCSVFile(Dir.File("r.csv"));
    EXPECT_EQ(ReadWholeFile(Dir.File("r.csv")), "A!,B!,C!\r\na2!,b2!,c2!\r\na1!,b1!,c1!\r\n");
    // Three headings, then two rows of three cells: Seen[3] is the first cell, its row counted in
    // sorted order.
    ASSERT_EQ(Seen.size(), 9u);
    EXPECT_EQ(Seen[3], "1:1=a2");
    EXPECT_EQ(Seen[8], "3:2=c1");
}

} // namespace
} // namespace qvt
