// Tooltips: the full text of a cell the drawing cuts, none for a text shown whole or for a
// password, and the tooltip a hover event shows. Texts are measured on the recording canvas,
// 7 pixels per character.
#include <QHelpEvent>
#include <QToolTip>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

// Four columns of 64 pixels (text rect 54 pixels wide, so that 7 characters fit and 8 are
// clipped; from 9 on the drawing puts "..." in) over three rows in a 400 x 200 view.
class ListViewTooltip : public test::TListViewFixture {
protected:
    void SetUp() override {
        LV.SetNrOfColumns(4);
        LV.SetNrOfRows(3);
        LV.SetMeasureCanvas(&C);
        Show();
    }

    // The hint half way down the cell of data column Col and data row Row (0: the header).
    std::string HintAt(int Col, int Row, int DX = 10) {
        const int GridCol = [&] {
            for (int c = 0; c < LV.ColCount(); ++c)
                if (LV.ColumnOrder(c) == Col - 1) return c;
            return -1;
        }();
        const TRect R = LV.CellRect(GridCol, Row + LV.FixedRows() - 1);
        return LV.CellHintAt(R.Left + DX, (R.Top + R.Bottom) / 2);
    }
    // Paints on the recording canvas and answers whether the cell drew "..." in its text.
    bool DrawsEllipsis(int GridCol, int GridRow) {
        bool Found = false;
        LV.OnDrawCell = [&](TObject*, int ACol, int ARow, const TRect&, TGridDrawState) {
            if (ACol == GridCol && ARow == GridRow)
                for (const TCanvasCall& T : C.Calls)
                    if (T.Kind == TCanvasCall::ckTextRect &&
                        T.Text.find("...") != std::string::npos)
                        Found = true;
            C.Clear();
        };
        C.Clear();
        LV.PaintTo(C);
        LV.OnDrawCell = nullptr;
        return Found;
    }

    TRecordingCanvas C;
};

TEST_F(ListViewTooltip, ACutTextShowsWhole) {
    struct TCase {
        const char* Text;
        int Alignment;
        bool Password, Check;
        const char* Hint;
    };
    const TCase Cases[] = {
        {"1234567", 0, false, false, ""},                    // fits
        {"12345678", 0, false, false, "12345678"},           // clipped at the text rect's edge
        {"1234567890abc", 0, false, false, "1234567890abc"}, // drawn with "..."
        {"1234567890abc", 1, false, false, "1234567890abc"},
        {"12345678", 2, false, false, "12345678"}, // centred: over both edges
        {"1234567", 2, false, false, ""},
        {"1234567890abc", 0, true, false, ""}, // a password never
        {"12345", 0, false, true, ""},         // after the box the text rect is 38 wide
        {"123456", 0, false, true, "123456"},  // without its mark
        {"", 0, false, false, ""},
    };
    for (const TCase& Case : Cases) {
        LV.SetColumnAlignment(2, Case.Alignment);
        LV.SetColumnPassword(2, Case.Password);
        LV.Data().SetCheckMode(2, Case.Check ? cmBox : cmNone);
        LV.SetCell(2, 1, Case.Text);
        EXPECT_EQ(HintAt(2, 1), Case.Hint) << Case.Text << " " << Case.Alignment;
    }
    // A checked cell shows its text without the mark as well.
    LV.SetColumnAlignment(2, 0);
    LV.SetColumnPassword(2, false);
    LV.Data().SetCheckMode(2, cmBox);
    LV.SetCell(2, 1, "123456");
    LV.Data().SetCellChecked(2, 1, true);
    EXPECT_EQ(HintAt(2, 1), "123456");
}

TEST_F(ListViewTooltip, TheHintAgreesWithTheDrawingWhateverTheColumnSettings) {
    // The hint measures as the drawing does: the moved column's own width, the text the
    // application renders.
    LV.SetCell(1, 1, "12345678");
    LV.SetCell(1, 2, "1234567890ab");
    ASSERT_TRUE(LV.SetColumnOrder({1, 0, 2, 3}));
    LV.SetColumnWidth(1, 120);
    EXPECT_EQ(HintAt(1, 1), "");
    EXPECT_EQ(HintAt(1, 2), "");
    LV.SetColumnWidth(1, 64);
    EXPECT_EQ(HintAt(1, 2), "1234567890ab");
    EXPECT_TRUE(DrawsEllipsis(1, 2));
    EXPECT_FALSE(DrawsEllipsis(1, 1));

    LV.OnBeforeRenderCell = [](TObject*, int Col, int Row, TColor&, TColor&, TColor&, TFontStyles&,
                               std::string& Text) {
        if (Col == 3 && Row == 3) Text = "rendered long";
    };
    EXPECT_EQ(HintAt(3, 3), "rendered long");
    EXPECT_TRUE(DrawsEllipsis(2, 3));
    EXPECT_EQ(HintAt(3, 2), "");
}

TEST_F(ListViewTooltip, HeadersTheViewportEdgeAndPlacesWithoutText) {
    LV.SetColumnName(3, "A long column name");
    EXPECT_EQ(HintAt(3, 0), "A long column name");
    EXPECT_EQ(HintAt(4, 0), ""); // "C-4"
    // The sort mark takes room in the header.
    LV.SetColumnName(4, "1234567");
    EXPECT_EQ(HintAt(4, 0), "");
    LV.SortByColumn(4, -1, true);
    EXPECT_EQ(HintAt(4, 0), "1234567");

    // A column reaching beyond the viewport clips there: 400 - 305 = 95 pixels of room.
    LV.SetColumnWidth(1, 300);
    LV.SetColumnWidth(2, 200);
    LV.SetCell(2, 1, "1234567890123");  // 91 pixels
    LV.SetCell(2, 2, "12345678901234"); // 98 pixels
    EXPECT_EQ(HintAt(2, 1), "");
    EXPECT_EQ(HintAt(2, 2), "12345678901234");

    // Right of the columns, below the rows and in an empty report there is nothing.
    LV.SetColumnWidth(1, 64);
    LV.SetColumnWidth(2, 64);
    LV.SetCell(1, 3, "1234567890abc");
    EXPECT_EQ(LV.CellHintAt(395, 30), "");
    EXPECT_EQ(LV.CellHintAt(30, 190), "");
    EXPECT_EQ(LV.CellHintAt(-1, 30), "");
    EXPECT_EQ(HintAt(1, 3), "1234567890abc");
    LV.SetNrOfRows(0);
    EXPECT_EQ(LV.CellHintAt(30, 30), "");
}

TEST_F(ListViewTooltip, AFilteredViewHintsTheRowsShown) {
    LV.SetCell(1, 1, "keep 1234567890");
    LV.SetCell(1, 2, "drop 1234567890");
    LV.SetCell(1, 3, "keep 0987654321");
    LV.SetFilter("keep", 1);
    EXPECT_EQ(HintAt(1, 1), "keep 1234567890");
    const TRect R = LV.CellRect(0, 2); // the second row shown: data row 3
    EXPECT_EQ(LV.CellHintAt(R.Left + 10, R.Top + 5), "keep 0987654321");
    EXPECT_EQ(LV.CellHintAt(R.Left + 10, R.Bottom + 10), ""); // below the rows shown
}

TEST_F(ListViewTooltip, AHoverShowsTheHintAsPlainText) {
    LV.SetCell(1, 1, "<b>not bold</b> and long");
    LV.SetCell(1, 2, "short");
    const TRect R1 = LV.CellRect(0, 1), R2 = LV.CellRect(0, 2);
    auto Hover = [&](const TRect& R) {
        const QPoint P(R.Left + 10, (R.Top + R.Bottom) / 2);
        QHelpEvent E(QEvent::ToolTip, P, LV.viewport()->mapToGlobal(P));
        QApplication::sendEvent(LV.viewport(), &E);
        return E.isAccepted();
    };
    EXPECT_TRUE(Hover(R1));
    EXPECT_TRUE(QToolTip::isVisible());
    const QString Shown = QToolTip::text();
    EXPECT_TRUE(Shown.contains("&lt;b&gt;not bold&lt;/b&gt; and long")) << Shown.toStdString();
    EXPECT_FALSE(Hover(R2));
    QToolTip::hideText();
}

} // namespace
} // namespace qvt
