// Copying rows to the clipboard: which rows and columns, in which order, and the exact text and
// HTML for texts that need quoting, escaping or a character reference.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include "listview/listview_fixture.h"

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

    EXPECT_EQ(Text(), "plain\tDee caf\xC3\xA9 \xE2\x82\xAC\t no\t******\n"
                      "\"a\tb\"\tAnn\tXyes\t******\n");
    EXPECT_EQ(Html(), "<html><body><table>\n"
                      "<tr><td style=\"text-align:right\">plain</td><td>Dee caf&#233; "
                      "&#8364;</td><td>&#9744; no</td><td>******</td></tr>\n"
                      "<tr><td style=\"text-align:right\">a\tb</td><td>Ann</td>"
                      "<td>&#9745; yes</td><td>******</td></tr>\n"
                      "</table></body></html>\n");
}

TEST_F(ListViewClipboard, QuotesAndEscapesWhatWouldBreakACellApart) {
    Select({2, 3});
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "Bob\t******\t \t\"say \"\"hi\"\"\"\n"
                      "Cy <b>&\t******\tX\t\"two\nlines\"\n");
    EXPECT_EQ(Html(), "<html><body><table>\n"
                      "<tr><td>Bob</td><td>******</td><td>&#9744;</td>"
                      "<td style=\"text-align:right\">say &quot;hi&quot;</td></tr>\n"
                      "<tr><td>Cy &lt;b&gt;&amp;</td><td>******</td><td>&#9745;</td>"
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
    EXPECT_EQ(Text(), "Dee caf\xC3\xA9 \xE2\x82\xAC\t******\t no\tplain\n");
    // Without a selection shown the current row is copied: the first shown row is Dee's.
    Table().SetRowAttrib(4, 0);
    LV.SetFilter("y", 1); // Cy
    LV.SetRow(LV.FixedRows());
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "Cy <b>&\t******\tX\t\"two\nlines\"\n");
}

TEST_F(ListViewClipboard, AnEmptyReportLeavesTheClipboardAlone) {
    LV.SetNrOfRows(0);
    LV.CopyToClipboard();
    EXPECT_EQ(Text(), "before");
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
        EXPECT_EQ(Text(), C.Copies ? "Ann\t******\tXyes\t\"a\tb\"\n" : "before")
            << C.Key << " " << C.Mods.toInt();
    }
}

} // namespace
} // namespace qvt
