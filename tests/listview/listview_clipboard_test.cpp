// Copying rows to the clipboard: which rows and columns, in which order, and the exact text and
// HTML for texts that need quoting, escaping or a character reference; a check column's state in
// a cell of its own in both; the HTML made on request from the rows as they were copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <string>
#include <vector>

#include "listview/listview_fixture.h"
#include "support/pythoncsv.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// Four columns: a name, a password, a check box column and a right-aligned note, over four
// rows whose texts hold a tab, quotes, a line break, markup characters and bytes from 128.
class ListViewClipboard : public test::TListViewFixture {
protected:
    void SetUp() override {
        LV.SetNrOfColumns(4);
        LV.SetNrOfRows(4);
        LV.SetColumnPassword(2, true);
        LV.Data().SetCheckMode(3, cmBox);
        LV.SetColumnAlignment(4, 1);
        const char* Rows[4][4] = {
            {"Ann", "pw1", "yes", "a\tb"},
            {"Bob", "pw2", "", "say \"hi\""},
            {"Cy <b>&", "pw3", "", "two\nlines"},
            {"Dee caf\xE9 \x80", "pw4", "no", "plain"},
        };
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                LV.SetCell(c, r, Rows[r - 1][c - 1]);
        LV.Data().SetCellChecked(3, 1, true);
        LV.Data().SetCellChecked(3, 3, true);
        Show();
        QGuiApplication::clipboard()->setText("before");
    }

    void Select(std::initializer_list<int> Rows) {
        LV.SetRowSelectMode(2);
        for (int r : Rows)
            Table().SetRowAttrib(r, Table().GetRowAttrib(r) | kRowSelected);
    }
    TStringArray& Table() const { return *LV.Data().StringTable(); }
    // The clipboard's text and HTML, in UTF-8.
    static std::string Text() {
        return QGuiApplication::clipboard()->mimeData()->text().toStdString();
    }
    static std::string Html() {
        return QGuiApplication::clipboard()->mimeData()->html().toStdString();
    }
    void Key(int QtKey, Qt::KeyboardModifiers Mods) {
        QKeyEvent Press(QEvent::KeyPress, QtKey, Mods);
        QApplication::sendEvent(&LV, &Press);
    }
};

TEST_F(ListViewClipboard, CopiesTheSelectedRowsInTheOrderAndColumnsShown) {
    Select({1, 4});
    LV.SortByColumn(1, -1, false); // Dee, Cy, Bob, Ann: the selection travels with its rows
    ASSERT_TRUE(LV.SetColumnOrder({3, 0, 2, 1}));
    LV.CopyToClipboard();

    EXPECT_EQ(Text(), "plain\tDee caf\xC3\xA9 \xE2\x82\xAC\t\tno\t******\n"
                      "\"a\tb\"\tAnn\tX\tyes\t******\n");
    EXPECT_EQ(Html(), "<html><body><table>\n"
                      "<tr><td style=\"text-align:right\">plain</td><td>Dee caf&#233; "
                      "&#8364;</td><td style=\"text-align:center\">&#9744;</td><td>no</td>"
                      "<td>******</td></tr>\n"
                      "<tr><td style=\"text-align:right\">a\tb</td><td>Ann</td>"
                      "<td style=\"text-align:center\">&#9745;</td><td>yes</td><td>******</td>"
                      "</tr>\n"
                      "</table></body></html>\n");
}

TEST_F(ListViewClipboard, QuotesAndEscapesWhatWouldBreakACellApart) {
    Select({2, 3});
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "Bob\t******\t\t\t\"say \"\"hi\"\"\"\n"
                      "Cy <b>&\t******\tX\t\t\"two\nlines\"\n");
    EXPECT_EQ(Html(), "<html><body><table>\n"
                      "<tr><td>Bob</td><td>******</td><td style=\"text-align:center\">&#9744;</td>"
                      "<td></td><td style=\"text-align:right\">say &quot;hi&quot;</td></tr>\n"
                      "<tr><td>Cy &lt;b&gt;&amp;</td><td>******</td>"
                      "<td style=\"text-align:center\">&#9745;</td><td></td>"
                      "<td style=\"text-align:right\">two<br>lines</td></tr>\n"
                      "</table></body></html>\n");
}

TEST_F(ListViewClipboard, WithoutSelectionCopiesTheCurrentRowAndLeavesOutHiddenColumns) {
    LV.SetRow(LV.FixedRows() + 1); // data row 2
    LV.SetColumnWidth(2, -1);
    LV.SetColumnWidth(3, -1);
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "Bob\t\"say \"\"hi\"\"\"\n");
}

TEST_F(ListViewClipboard, OnAFilteredViewCopiesOnlyTheRowsShown) {
    Select({1, 2, 4});
    LV.SetFilter("e", 1); // only Dee: the rows of Ann and Bob are hidden although selected
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "Dee caf\xC3\xA9 \xE2\x82\xAC\t******\t\tno\tplain\n");
    // Without a selection shown the current row is copied: the first shown row is Dee's.
    Table().SetRowAttrib(4, 0);
    LV.SetFilter("y", 1); // Cy
    LV.SetRow(LV.FixedRows());
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "Cy <b>&\t******\tX\t\t\"two\nlines\"\n");

    // A filter that shows nothing leaves only the blank grid row: nothing to copy, by the
    // command or by the keys.
    QGuiApplication::clipboard()->setText("before");
    LV.SetFilter("no such text", 0);
    ASSERT_EQ(LV.ShownRowCount(), 0);
    LV.CopyToClipboard();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Text(), "before");
}

TEST_F(ListViewClipboard, AnEmptyReportLeavesTheClipboardAlone) {
    LV.SetNrOfRows(0);
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "before");
}

// The table is offered beside the text and made when a program asks for it, as a paste into a
// spreadsheet does: it shows the rows as they were copied, whatever the report holds since.
TEST_F(ListViewClipboard, TheTableIsMadeOnRequestFromTheRowsAsCopied) {
    Select({1, 3});
    LV.CopyToClipboard();
    const std::string Copied = Html();
    LV.SetCell(1, 1, "changed");
    LV.Data().SetCellChecked(3, 1, false);
    LV.SetNrOfRows(1);

    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(Data->formats().contains("text/html"));
    ASSERT_TRUE(Data->formats().contains("text/plain"));
    EXPECT_TRUE(Data->hasHtml());
    const std::string Asked = Data->data("text/html").toStdString(); // as a paste asks for it
    EXPECT_EQ(Asked, Copied);
    EXPECT_EQ(Asked, "<html><body><table>\n"
                     "<tr><td>Ann</td><td>******</td><td style=\"text-align:center\">&#9745;</td>"
                     "<td>yes</td><td style=\"text-align:right\">a\tb</td></tr>\n"
                     "<tr><td>Cy &lt;b&gt;&amp;</td><td>******</td>"
                     "<td style=\"text-align:center\">&#9745;</td><td></td>"
                     "<td style=\"text-align:right\">two<br>lines</td></tr>\n"
                     "</table></body></html>\n");
    EXPECT_EQ(Text(), "Ann\t******\tX\tyes\t\"a\tb\"\nCy <b>&\t******\tX\t\t\"two\nlines\"\n");
}

// Cells of every length up to a full cell, with quotes, tabs and line breaks at the ends and
// in the middle: the table made from the text has each cell back whole, in its place.
TEST_F(ListViewClipboard, TheTableHasEveryCellOfTheTextBack) {
    const std::vector<std::string> Texts = {
        "",
        "\"",
        "\"\"",
        "\t",
        "\n",
        "\r\n",
        "a\"",
        "\"a",
        "\"\t\"",
        "x\n\"y\"\tz",
        std::string(255, '"'),
        std::string(254, '\t') + "\"",
    };
    LV.SetNrOfColumns(1);
    LV.SetNrOfRows(int(Texts.size()));
    LV.SetRowSelectMode(2);
    std::string Expected = "<html><body><table>\n";
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        LV.SetCell(1, int(i) + 1, Texts[i]);
        Table().SetRowAttrib(int(i) + 1, kRowSelected);
        std::string Cell;
        for (const char C : Texts[i])
            Cell += C == '"' ? "&quot;" : C == '\n' ? "<br>" : C == '\r' ? "" : std::string(1, C);
        Expected += "<tr><td>" + Cell + "</td></tr>\n";
    }
    Expected += "</table></body></html>\n";
    LV.CopyToClipboard();
    EXPECT_EQ(Html(), Expected);
}

// A spreadsheet reads the text as Python's csv module does: every cell back whole, a check
// column's state and text in cells of their own.
TEST_F(ListViewClipboard, TheTextReadsBackCellForCellWithPythonsCsvModule) {
    Select({1, 2, 3, 4});
    LV.CopyToClipboard();
    test::TTempDir Dir;
    test::WriteWholeFile(Dir.File("copy.tsv"), Text());
    const std::vector<std::vector<std::string>> Expected = {
        {"Ann", "******", "X", "yes", "a\tb"},
        {"Bob", "******", "", "", "say \"hi\""},
        {"Cy <b>&", "******", "X", "", "two\nlines"},
        {"Dee caf\xC3\xA9 \xE2\x82\xAC", "******", "", "no", "plain"},
    };
    EXPECT_EQ(test::ReadCSVWithPython(Dir.File("copy.tsv"), '\t', "utf-8"), Expected);
}

TEST_F(ListViewClipboard, CopyKeys) {
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Mods;
        bool Copies;
    };
    const TCase Cases[] = {
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::NoModifier, false},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_Insert, Qt::ShiftModifier, false},
    };
    LV.SetRow(LV.FixedRows()); // data row 1
    for (const TCase& C : Cases) {
        QGuiApplication::clipboard()->setText("before");
        Key(C.Key, C.Mods);
        EXPECT_EQ(Text(), C.Copies ? "Ann\t******\tX\tyes\t\"a\tb\"\n" : "before")
            << C.Key << " " << C.Mods.toInt();
    }
}

} // namespace
} // namespace qvt
