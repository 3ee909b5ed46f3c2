// A data cell's colours and font style in both looks, on the recording canvas: every state a cell
// can be in, in their order of precedence, with colours the application set and, under
// NativeLook, the palette's for the others; what OnBeforeRenderCell is handed; and what each look
// draws of its answer.
#include <QPalette>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

// The palette: one colour a role in the active and inactive groups, others in the disabled one.
constexpr TColor kBase = RGB(250, 250, 240), kAlternate = RGB(230, 240, 250),
                 kText = RGB(10, 20, 30), kHighlight = RGB(40, 100, 200),
                 kHighlightedText = RGB(255, 255, 200), kButton = RGB(200, 200, 190);
constexpr TColor kDisabledBase = RGB(200, 190, 180), kDisabledAlternate = RGB(190, 180, 170),
                 kDisabledText = RGB(120, 120, 120), kDisabledButton = RGB(170, 170, 160);
// NativeLook's highlight: Highlight and Base half and half.
constexpr TColor kHighMix = RGB(145, 175, 220);
// The colours the application sets, the same in both looks.
constexpr TColor kAppText = 0x111111, kAppCol = 0x212121, kAppColText = 0x222222,
                 kAppBoth = 0x313131, kAppBothText = 0x323232, kAppDisabled = 0x515151,
                 kAppDisabledText = 0x525252;

// What OnBeforeRenderCell was handed for a cell.
struct THanded {
    TColor Pen = 0, Brush = 0, Font = 0;
    TFontStyles Styles = 0;
};

// What a data cell was drawn with, and what OnBeforeRenderCell was handed for it.
struct TCellDrawing {
    TCanvasCall Background; // its first rectangle
    TCanvasCall Text;       // its first text
    THanded Handed;
};

// 3 columns of 6 rows, "text" in every cell, the palette above and the application's colours.
class ListViewCellColors : public test::TListViewFixture {
protected:
    void SetUp() override {
        LV.SetNrOfColumns(3);
        LV.SetNrOfRows(6);
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 3; ++c)
                LV.SetCell(c, r, "text");
        LV.SetRowColPattern(1); // data row 1 shaded, row 2 not
        Show();
        QPalette P = LV.palette();
        const std::pair<QPalette::ColorRole, TColor> Colours[] = {
            {QPalette::Base, kBase},
            {QPalette::AlternateBase, kAlternate},
            {QPalette::Text, kText},
            {QPalette::Highlight, kHighlight},
            {QPalette::HighlightedText, kHighlightedText},
            {QPalette::Button, kButton}};
        for (const auto& [Role, Colour] : Colours)
            P.setColor(Role, ToQColor(Colour));
        const std::pair<QPalette::ColorRole, TColor> Disabled[] = {
            {QPalette::Base, kDisabledBase},
            {QPalette::AlternateBase, kDisabledAlternate},
            {QPalette::Text, kDisabledText},
            {QPalette::Button, kDisabledButton}};
        for (const auto& [Role, Colour] : Disabled)
            P.setColor(QPalette::Disabled, Role, ToQColor(Colour));
        LV.setPalette(P);
        LV.SetColorText(kAppText);
        LV.SetColorSelectedCol(kAppCol);
        LV.SetColorSelectedColText(kAppColText);
        LV.SetColorSelectedBoth(kAppBoth);
        LV.SetColorSelectedBothText(kAppBothText);

        LV.OnDrawCell = [this](TObject*, int Col, int Row, const TRect&, TGridDrawState) {
            Drawn[{Col, Row}].assign(C.Calls.begin() + std::ptrdiff_t(Last), C.Calls.end());
            Last = C.Calls.size();
        };
        LV.OnBeforeRenderCell = [this](TObject*, int ACol, int ARow, TColor& Pen, TColor& Brush,
                                       TColor& Font, TFontStyles& Styles, std::string&) {
            Handed[{ACol, ARow}] = {Pen, Brush, Font, Styles};
        };
    }

    // Paints on the recording canvas.
    void Paint() {
        C.Calls.clear();
        Drawn.clear();
        Handed.clear();
        Last = 0;
        LV.PaintTo(C);
    }
    // Paints and gives what the cell in grid column Col and row Row (data column Col + 1, data
    // row Row) was drawn with.
    TCellDrawing PaintCell(int Col, int Row) {
        Paint();
        TCellDrawing Cell;
        bool HasBackground = false, HasText = false;
        for (const TCanvasCall& Call : Drawn[{Col, Row}]) {
            if (Call.Kind == TCanvasCall::ckRectangle && !HasBackground) {
                Cell.Background = Call;
                HasBackground = true;
            }
            if (Call.Kind == TCanvasCall::ckTextRect && !HasText) {
                Cell.Text = Call;
                HasText = true;
            }
        }
        EXPECT_TRUE(HasBackground && HasText) << "cell " << Col << "," << Row << " not drawn";
        const auto H = Handed.find({Col + 1, Row});
        EXPECT_NE(H, Handed.end()) << "OnBeforeRenderCell not asked";
        if (H != Handed.end()) Cell.Handed = H->second;
        return Cell;
    }

    TRecordingCanvas C;
    std::map<std::pair<int, int>, std::vector<TCanvasCall>> Drawn; // by grid column and row
    std::map<std::pair<int, int>, THanded> Handed;                 // by data column and row
    std::size_t Last = 0;
};

TEST_F(ListViewCellColors, EachStateInItsOrderOfPrecedenceInBothLooks) {
    enum : unsigned {
        Sel = 1 << 0,       // the row selected
        ColSel = 1 << 1,    // the column selected
        Dis = 1 << 2,       // the row disabled
        HighRow = 1 << 3,   // the row highlighted
        HighOther = 1 << 4, // another row highlighted
        HighCol = 1 << 5,   // the column highlighted
        Bold = 1 << 6,      // HighLightBold
        Fixed = 1 << 7,     // FixedFirstColumn, the cell in it
        Palette = 1 << 8,   // the disabled-row colours not the application's
        Off = 1 << 9,       // SetEnabled(false)
        WidgetOff = 1 << 10 // only the widget disabled (QWidget::setEnabled), Enabled() true
    };
    struct TCase {
        const char* Name;
        int Row; // data row 1 lies in a shaded band, row 2 in an unshaded one
        unsigned State;
        TColor Brush, Font; // classic
        TFontStyles Style;
        TColor NativeBrush, NativeFont;
        TFontStyles NativeStyle;
    };
    const TColor Band = LV.ColorBkgdNormal(), Shade = LV.ColorBkgdShaded();
    const TColor Row = LV.ColorSelectedRow(), RowText = LV.ColorSelectedRowText();
    const TColor High = LV.ColorHigh(), HighText = LV.ColorHighText();
    const TColor Face = LV.ColorColumnHd();
    const TColor AppDis = kAppDisabled, AppDisText = kAppDisabledText, Grey = clInactiveCaption;
    const TCase Cases[] = {
        {"plain", 2, 0, Band, kAppText, 0, kBase, kAppText, 0},
        {"shaded band", 1, 0, Shade, kAppText, 0, kAlternate, kAppText, 0},
        {"selected row", 2, Sel, Row, RowText, 0, kHighlight, kHighlightedText, 0},
        {"selected column", 2, ColSel, kAppCol, kAppColText, 0, kAppCol, kAppColText, 0},
        {"both", 1, Sel | ColSel, kAppBoth, kAppBothText, 0, kAppBoth, kAppBothText, 0},
        {"highlight over the selection", 2, Sel | ColSel | HighRow, High, HighText, 0, kHighMix,
         kText, 0},
        {"bold highlighted column", 1, HighCol | Bold, High, HighText, fsBold, kHighMix, kText,
         fsBold},
        {"another row highlighted", 2, Sel | HighOther | Bold, Row, RowText, 0, kHighlight,
         kHighlightedText, 0},
        {"disabled row over all", 2, Sel | ColSel | Dis | HighRow | HighCol | Bold, AppDis,
         AppDisText, 0, AppDis, AppDisText, 0},
        {"disabled row, palette", 2, Dis | Palette, AppDis, AppDisText, 0, kDisabledBase,
         kDisabledText, 0},
        {"disabled row, shaded band, palette", 1, Dis | Palette, AppDis, AppDisText, 0,
         kDisabledAlternate, kDisabledText, 0},
        {"fixed column over a bold highlight", 2, Sel | HighRow | Bold | Fixed, Face, HighText,
         fsBold, kButton, kText, fsBold},
        {"fixed column of a disabled row", 1, Dis | Fixed, Face, AppDisText, 0, kButton, AppDisText,
         0},
        {"disabled control", 2, Sel | ColSel | Dis | HighRow | HighCol | Bold | Off, Band, Grey, 0,
         kDisabledBase, kDisabledText, 0},
        {"disabled control, shaded band", 1, Sel | HighRow | Bold | Off, Shade, Grey, 0,
         kDisabledAlternate, kDisabledText, 0},
        {"disabled control, fixed column", 2, Sel | Fixed | Off, Face, Grey, 0, kDisabledButton,
         kDisabledText, 0},
        {"disabled widget", 2, Sel | HighRow | Bold | WidgetOff, High, HighText, fsBold,
         kDisabledBase, kDisabledText, 0},
    };
    TStringArray& Table = *LV.Data().StringTable();
    for (const bool Native : {false, true}) {
        LV.SetNativeLook(Native);
        for (const TCase& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (Native ? " (native)" : " (classic)"));
            const unsigned S = Case.State;
            Table.SetRowAttrib(Case.Row,
                               (S & Sel ? kRowSelected : 0) | (S & Dis ? kRowDisabled : 0));
            Table.SetColAttrib(1, S & ColSel ? kColSelected : 0);
            LV.SetHighLightRow(S & HighRow ? Case.Row : S & HighOther ? 3 : 0);
            LV.SetHighLightColumn(S & HighCol ? 1 : 0);
            LV.SetHighLightBold((S & Bold) != 0);
            LV.SetFixedFirstColumn((S & Fixed) != 0);
            LV.SetColorDisabledBkgd(kAppDisabled);
            LV.SetColorDisabledText(kAppDisabledText);
            if (S & Palette) {
                LV.UnsetColor(TReportListView::DisabledBkgdColor);
                LV.UnsetColor(TReportListView::DisabledTextColor);
            }
            LV.SetEnabled(!(S & Off));
            if (S & WidgetOff) LV.setEnabled(false);

            const TCellDrawing Cell = PaintCell(0, Case.Row);
            const TColor Brush = Native ? Case.NativeBrush : Case.Brush;
            const TColor Font = Native ? Case.NativeFont : Case.Font;
            const TFontStyles Style = Native ? Case.NativeStyle : Case.Style;
            EXPECT_EQ(Cell.Background.BrushColor, Brush);
            EXPECT_EQ(Cell.Background.PenColor, Brush);
            EXPECT_EQ(Cell.Text.BrushColor, Brush);
            EXPECT_EQ(Cell.Text.FontColor, Font);
            EXPECT_EQ(Cell.Text.FontStyle, Style);
            EXPECT_EQ(Cell.Text.Text, "text");
            // The application is handed the same, with the pen in the background's colour.
            EXPECT_EQ(Cell.Handed.Brush, Brush);
            EXPECT_EQ(Cell.Handed.Pen, Brush);
            EXPECT_EQ(Cell.Handed.Font, Font);
            EXPECT_EQ(Cell.Handed.Styles, Style);

            Table.SetRowAttrib(Case.Row, 0);
            LV.SetEnabled(true);
        }
    }
}

TEST_F(ListViewCellColors, EachLookDrawsWithTheRenderEventsAnswer) {
    LV.Data().SetCheckMode(1, cmBox);
    LV.SetCell(1, 1, "Xa");
    LV.Data().StringTable()->SetRowAttrib(1, kRowDisabled);
    LV.OnBeforeRenderCell = [](TObject*, int ACol, int ARow, TColor& Pen, TColor& Brush,
                               TColor& Font, TFontStyles& Styles, std::string& Text) {
        if (ACol != 1 || ARow != 1) return;
        Pen = clMaroon;
        Brush = clLime;
        Font = clPurple;
        Styles = fsUnderline;
        Text = "Xnew";
    };
    for (const bool Native : {false, true}) {
        SCOPED_TRACE(Native ? "native" : "classic");
        LV.SetNativeLook(Native);
        Paint();
        std::vector<TCanvasCall> Rectangles, Texts, Lines;
        for (const TCanvasCall& Call : Drawn[{0, 1}]) {
            if (Call.Kind == TCanvasCall::ckRectangle) Rectangles.push_back(Call);
            if (Call.Kind == TCanvasCall::ckTextRect) Texts.push_back(Call);
            if (Call.Kind == TCanvasCall::ckLine) Lines.push_back(Call);
        }
        ASSERT_FALSE(Rectangles.empty());
        ASSERT_EQ(Texts.size(), 1u);
        // The background in the answer's brush, its edge too: the answer's pen is not used there.
        EXPECT_EQ(Rectangles[0].BrushColor, clLime);
        EXPECT_EQ(Rectangles[0].PenColor, clLime);
        EXPECT_EQ(Texts[0].Text, "new");
        EXPECT_EQ(Texts[0].FontColor, clPurple);
        EXPECT_EQ(Texts[0].FontStyle, fsUnderline);
        if (Native) {
            // The style draws the box, which a recording canvas does not show.
            EXPECT_EQ(Rectangles.size(), 1u);
            EXPECT_TRUE(Lines.empty());
        } else {
            // A disabled row's box is framed in the answer's pen and checked in its font colour.
            ASSERT_EQ(Rectangles.size(), 2u);
            EXPECT_EQ(Rectangles[1].PenColor, clMaroon);
            ASSERT_EQ(Lines.size(), 6u);
            for (const TCanvasCall& Line : Lines)
                EXPECT_EQ(Line.PenColor, clPurple);
        }
    }
}

} // namespace
} // namespace qvt
