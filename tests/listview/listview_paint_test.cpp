// The list view's drawing, call by call on the recording canvas (7 pixels per character, 13 per
// line). The calls are grouped by cell: the grid raises OnDrawCell as the last step of every
// cell, so the calls between two of them belong to the later cell.
#include <optional>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

using Kind = TCanvasCall::TKind;

struct TCellCalls {
    int Col, Row;
    TRect Q; // the text rectangle DrawCell handed on
    std::vector<TCanvasCall> Calls;

    // Returns copies in drawing order, so the result outlives the next Paint, unlike a reference
    // to the cell itself.
    std::vector<TCanvasCall> Of(Kind K) const {
        std::vector<TCanvasCall> Result;
        for (const TCanvasCall& C : Calls)
            if (C.Kind == K) Result.push_back(C);
        return Result;
    }
    // The lines as "(x1,y1)-(x2,y2)/pen", in drawing order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> Result;
        for (const TCanvasCall& C : Of(TCanvasCall::ckLine))
            Result.push_back(LineText(C));
        return Result;
    }
    static std::string LineText(const TCanvasCall& C) {
        char Buffer[96];
        // The pen is written in hex without leading zeros: white is FFFFFF, grey 808080, the text
        // colour 0x002000 just 2000. Four ints, eight hex digits and the punctuation need at most
        // 61 bytes with the terminator, so 96 are enough.
        std::snprintf(Buffer, sizeof Buffer, "(%d,%d)-(%d,%d)/%X", C.From.X, C.From.Y, C.To.X,
                      C.To.Y, static_cast<unsigned>(C.PenColor));
        return Buffer;
    }
};

// A report of 3 columns and 6 rows in a 400 x 200 view: the column header row is 20 pixels
// high, so data row n occupies y = 21 + 25 (n - 1) .. 45 + 25 (n - 1).
class ListViewPaint : public test::TListViewFixture {
protected:
    void SetUp() override {
        LV.SetNrOfColumns(3);
        LV.SetNrOfRows(6);
        Show();
        // Each call closes one cell: what was recorded since Last is its share, and Last then
        // moves to the end of the recording, past the dropped fills too.
        LV.OnDrawCell = [this](TObject*, int Col, int Row, const TRect& Q, TGridDrawState) {
            TCellCalls Cell{Col, Row, Q, {}};
            for (std::size_t i = Last; i < C.Calls.size(); ++i)
                if (C.Calls[i].Kind != TCanvasCall::ckFillRect) // the grid's own lines and fills
                    Cell.Calls.push_back(C.Calls[i]);
            Cells.push_back(std::move(Cell));
            Last = C.Calls.size();
        };
    }

    void Paint() {
        // Last indexes C.Calls, so both are reset together; a stale Last would skip the start of
        // the new recording. When the painting is over, Last marks the end of the last cell and
        // what follows goes to Tail.
        C.Calls.clear();
        Cells.clear();
        Last = 0;
        LV.PaintTo(C);
        Tail.clear();
        for (std::size_t i = Last; i < C.Calls.size(); ++i)
            if (C.Calls[i].Kind != TCanvasCall::ckFillRect) Tail.push_back(C.Calls[i]);
    }
    // Col and Row are grid numbers: columns from 0, row 0 the header. The reference points into
    // Cells, which the next Paint empties, so look the cell up again after painting. A cell that
    // was not drawn fails the test and yields an empty one, so the caller can go on.
    const TCellCalls& Cell(int Col, int Row) const {
        for (const TCellCalls& Cell : Cells)
            if (Cell.Col == Col && Cell.Row == Row) return Cell;
        static const TCellCalls None{-1, -1, {}, {}};
        ADD_FAILURE() << "cell " << Col << "," << Row << " not drawn";
        return None;
    }
    // The background rectangle of a cell (its first Rectangle) and its text (its TextRect).
    TCanvasCall Background(int Col, int Row) const {
        const auto R = Cell(Col, Row).Of(TCanvasCall::ckRectangle);
        if (R.empty()) ADD_FAILURE() << "no background";
        return R.empty() ? TCanvasCall{} : R.front();
    }
    TCanvasCall Text(int Col, int Row) const {
        const auto T = Cell(Col, Row).Of(TCanvasCall::ckTextRect);
        // Headers of two lines draw two texts and an unknown alignment draws none, so those tests
        // use Of instead.
        if (T.size() != 1) ADD_FAILURE() << T.size() << " texts";
        return T.empty() ? TCanvasCall{} : T.front();
    }
    // Col is a data column, counted from 1, where Cell and Text take grid columns from 0: in the
    // default column order, data column 2 shows up as grid column 1. In check columns the text
    // passed here starts with the mark's character.
    void SetCellRaw(int Col, int Row, const std::string& Text) {
        LV.Data().StringTable()->SetCell(Col, Row, Text);
    }

    TRecordingCanvas C;
    std::vector<TCellCalls> Cells;
    std::vector<TCanvasCall> Tail; // after the last cell, without the grid's fills
    std::size_t Last = 0;
};

// ==== Data cells =============================================================================

TEST_F(ListViewPaint, BandsFollowTheDataRowAndThePattern) {
    const TColor S = LV.ColorBkgdShaded(), N = LV.ColorBkgdNormal();
    struct TCase {
        int Pattern;
        std::vector<TColor> Rows;
    };
    // A pattern of n gives bands of n rows, the first one shaded: with 2, rows 1-2 are shaded, 3-4
    // normal and 5-6 shaded again. Zero and a negative pattern give no bands.
    const TCase Cases[] = {
        {1, {S, N, S, N, S, N}}, {3, {S, S, S, N, N, N}},  {2, {S, S, N, N, S, S}},
        {0, {N, N, N, N, N, N}}, {-2, {N, N, N, N, N, N}},
    };
    for (const TCase& Case : Cases) {
        LV.SetRowColPattern(Case.Pattern);
        Paint();
        for (int r = 1; r <= 6; ++r) {
            const TCanvasCall B = Background(1, r);
            EXPECT_EQ(B.BrushColor, Case.Rows[std::size_t(r - 1)]) << Case.Pattern << " row " << r;
            EXPECT_EQ(B.PenColor, B.BrushColor);
            EXPECT_EQ(B.PenWidth, 1);
        }
    }
    // Without vertical and horizontal lines the fill covers the line pixels too.
    const TRect R = LV.CellRect(1, 2);
    EXPECT_EQ(Background(1, 2).Rect, Rect(R.Left, R.Top, R.Right + 1, R.Bottom + 1));
    LV.SetOptions(LV.Options() | goVertLine | goHorzLine);
    Paint();
    // With both kinds of line on, the line pixels belong to the grid and the fill stops at the
    // cell's own rectangle.
    EXPECT_EQ(Background(1, 2).Rect, R);
}

TEST_F(ListViewPaint, ScrollingDoesNotShiftTheBands) {
    LV.SetNrOfRows(20);
    LV.SetRowColPattern(1);
    LV.SetTopRow(4); // data row 4 at the top
    Paint();
    EXPECT_EQ(LV.CellRect(0, 4).Top, 21);
    // Row 4 is even and so normal. Counted from the top of the view it would be the first row and
    // shaded.
    EXPECT_EQ(Background(0, 4).BrushColor, LV.ColorBkgdNormal());
    EXPECT_EQ(Background(0, 5).BrushColor, LV.ColorBkgdShaded());
}

TEST_F(ListViewPaint, StateColoursInTheirOrderOfPrecedence) {
    // Each state gets values of its own: the first hex digit names the state, the second is 1 for
    // the background and 2 for the text. A mismatch thus shows which state won.
    LV.SetColorSelectedRow(0x11);
    LV.SetColorSelectedRowText(0x12);
    LV.SetColorSelectedCol(0x21);
    LV.SetColorSelectedColText(0x22);
    LV.SetColorSelectedBoth(0x31);
    LV.SetColorSelectedBothText(0x32);
    LV.SetColorHigh(0x41);
    LV.SetColorHighText(0x42);
    LV.SetColorDisabledBkgd(0x51);
    LV.SetColorDisabledText(0x52);
    const TColor Band = LV.ColorBkgdNormal(); // data row 2
    struct TCase {
        const char* Name;
        std::uint8_t RowAttrib, ColAttrib;
        int HighRow, HighCol;
        bool Bold, Enabled;
        TColor Brush, Font;
        TFontStyles Style;
    };
    // From strongest to weakest: disabled control, disabled row, highlight, selected row and
    // column together, one of them alone, the band. Bold belongs to the highlight and is dropped
    // with it when the row or control is disabled. A highlight on row 3 leaves row 2 with its
    // selection colours.
    const TCase Cases[] = {
        {"plain", 0, 0, 0, 0, false, true, Band, LV.ColorText(), 0},
        {"row", kRowSelected, 0, 0, 0, false, true, 0x11, 0x12, 0},
        {"column", 0, kColSelected, 0, 0, false, true, 0x21, 0x22, 0},
        {"both", kRowSelected, kColSelected, 0, 0, false, true, 0x31, 0x32, 0},
        {"highlight over selection", kRowSelected, 0, 2, 0, false, true, 0x41, 0x42, 0},
        {"bold highlight", kRowSelected, 0, 2, 0, true, true, 0x41, 0x42, fsBold},
        {"highlighted column", 0, 0, 0, 2, true, true, 0x41, 0x42, fsBold},
        {"other row highlighted", kRowSelected, 0, 3, 0, true, true, 0x11, 0x12, 0},
        {"disabled wins", kRowSelected | kRowDisabled, kColSelected, 2, 2, true, true, 0x51, 0x52,
         0},
        {"disabled control", kRowSelected | kRowDisabled, kColSelected, 2, 2, true, false, Band,
         clInactiveCaption, 0},
    };
    SetCellRaw(2, 2, "text");
    TStringArray& Table = *LV.Data().StringTable();
    for (const TCase& Case : Cases) {
        Table.SetRowAttrib(2, Case.RowAttrib);
        Table.SetColAttrib(2, Case.ColAttrib);
        LV.SetHighLightRow(Case.HighRow);
        LV.SetHighLightColumn(Case.HighCol);
        LV.SetHighLightBold(Case.Bold);
        LV.SetEnabled(Case.Enabled);
        Paint();
        const TCanvasCall B = Background(1, 2), T = Text(1, 2);
        EXPECT_EQ(B.BrushColor, Case.Brush) << Case.Name;
        EXPECT_EQ(T.BrushColor, Case.Brush) << Case.Name;
        EXPECT_EQ(T.FontColor, Case.Font) << Case.Name;
        EXPECT_EQ(T.FontStyle, Case.Style) << Case.Name;
        EXPECT_EQ(T.Text, "text");
    }
}

TEST_F(ListViewPaint, AFixedFirstColumnHasTheHeaderFaceAndARaisedEdge) {
    LV.SetFixedFirstColumn(true);
    LV.SetColorSelectedRowText(0x12);
    LV.Data().StringTable()->SetRowAttrib(2, kRowSelected);
    Paint();
    const TRect R = LV.CellRect(0, 2);
    const TCanvasCall B = Background(0, 2);
    EXPECT_EQ(B.Rect, R); // a fixed cell does not cover the line pixels
    EXPECT_EQ(B.BrushColor, LV.ColorColumnHd());
    EXPECT_EQ(Text(0, 2).FontColor, 0x12); // the row's text colour stays
    const int L = R.Left, T = R.Top, Rt = R.Right, Bt = R.Bottom;
    auto L1 = [](int X1, int Y1, int X2, int Y2, TColor Pen) {
        TCanvasCall Call;
        Call.From = {X1, Y1};
        Call.To = {X2, Y2};
        Call.PenColor = Pen;
        return TCellCalls::LineText(Call);
    };
    // White left and top, grey bottom and right, in the order of drawing. The grey lines sit on Bt
    // - 1 and Rt - 1, inside the cell, since Bottom and Right are exclusive.
    EXPECT_EQ(Cell(0, 2).Lines(),
              (std::vector<std::string>{L1(L, Bt - 1, L, T, clWhite), L1(L, T, Rt, T, clWhite),
                                        L1(L + 1, Bt - 1, Rt - 1, Bt - 1, clGray),
                                        L1(Rt - 1, Bt - 1, Rt - 1, T, clGray)}));
    // The next column scrolls and still covers its line pixels.
    const TRect R1 = LV.CellRect(1, 2);
    EXPECT_EQ(Background(1, 2).Rect.Right, R1.Right + 1);
    EXPECT_EQ(Background(1, 2).BrushColor, LV.ColorSelectedRow());
}

TEST_F(ListViewPaint, PasswordColumnsShowAsterisksWhateverTheText) {
    SetCellRaw(1, 1, "secret");
    // A blank first character means unchecked. The mask replaces it with an asterisk, which is not
    // blank, so the box is drawn checked whatever the cell holds.
    SetCellRaw(2, 1, " abc"); // an unchecked box
    LV.SetColumnPassword(1, true);
    LV.SetColumnPassword(2, true);
    LV.Data().SetCheckMode(2, cmBox);
    Paint();
    EXPECT_EQ(Text(0, 1).Text, "******");
    EXPECT_EQ(Text(0, 2).Text, "******"); // empty cells too
    // In a check column the mask's first asterisk is the mark: a checked box and five more.
    EXPECT_EQ(Text(1, 1).Text, "*****");
    EXPECT_EQ(Cell(1, 1).Lines().size(), 6u);
}

TEST_F(ListViewPaint, LongTextsAreCutWithAnEllipsis) {
    struct TCase {
        int Alignment;
        int Width;
        int CharWidth;
        TCheckMode Mode;
        std::string Stored;
        // The width compared with the room leaves out the first character; a longer text keeps k
        // characters and three dots. Right-aligned texts keep the first character and the last k:
        // A...HIJKL. In a check column the first character counts but is drawn as the box: of the
        // k = 2 characters, blank and A, just A... appears. A half rounds to even, 4.5 to 4, and
        // in a column of 5 pixels k is still 1.
        std::string Drawn;
        int XFromLeft; // x of the text minus the cell's left edge
    };
    // Column width 64: text rect 4 .. 58 (20 .. 58 in a check column); room 55 (39 with a box).
    const TCase Cases[] = {
        {0, 64, 7, cmNone, "ABCDEFGH", "ABCDEFGH", 4},     // "BCDEFGH" is 49 <= 55
        {0, 64, 7, cmNone, "ABCDEFGHIJKL", "ABCDE...", 4}, // k = round(12 * 55 / 77 - 4) = 5
        {1, 64, 7, cmNone, "ABCDEFGHIJKL", "A...HIJKL", 58 - 63},
        {2, 64, 7, cmNone, "ABCDEFGHIJKL", "ABCDE...", 31 - 28},
        {0, 5, 7, cmNone, "ABCDEFGHIJKL", "A...", 4}, // narrower than the margins
        {1, 5, 7, cmNone, "ABCDEFGHIJKL", "A...L", -1 - 35},
        {0, 17, 1, cmNone, "ABCDEFGHIJKLMNOPQ", "ABCD...", 4}, // 17 * 8 / 16 - 4 = 4.5 -> 4
        {0, 64, 7, cmBox, " ABCDEFGHIJ", "A...", 20},          // k = round(11 * 39 / 70 - 4) = 2
        {1, 64, 7, cmBox, " ABCDEFGHIJ", "...IJ", 58 - 35},
    };
    for (const TCase& Case : Cases) {
        LV.Data().SetCheckMode(1, cmNone);
        SetCellRaw(1, 3, Case.Stored);
        LV.Data().SetCheckMode(1, Case.Mode);
        // Switching on the boxes puts a blank in front of the stored text, so the text is written
        // again afterwards. The detour through cmNone makes each case start alike.
        SetCellRaw(1, 3, Case.Stored);
        LV.SetColumnAlignment(1, Case.Alignment);
        LV.SetColumnWidth(1, Case.Width);
        C.CharWidth = Case.CharWidth;
        Paint();
        const TCanvasCall T = Text(0, 3);
        EXPECT_EQ(T.Text, Case.Drawn) << Case.Stored << " align " << Case.Alignment;
        const int W = Case.CharWidth * static_cast<int>(Case.Drawn.size());
        const int QLeft = Case.Mode == cmNone ? 4 : 20, QRight = Case.Width - 6;
        // Computed from the cell's geometry, then compared with the literal from the table as
        // well. Centred: (4 + 58) / 2 - 56 / 2 = 3. In the narrow column QRight is 5 - 6 = -1 and
        // a right-aligned text starts left of the cell, at -36.
        const int X = Case.Alignment == 0   ? QLeft
                      : Case.Alignment == 1 ? QRight - W
                                            : (QLeft + QRight) / 2 - W / 2;
        EXPECT_EQ(T.To.X, X) << Case.Stored << " align " << Case.Alignment;
        EXPECT_EQ(T.To.X, Case.XFromLeft) << Case.Stored << " align " << Case.Alignment;
        EXPECT_EQ(T.To.Y, LV.CellRect(0, 3).Top + 1);
        EXPECT_EQ(T.Rect, Rect(QLeft, LV.CellRect(0, 3).Top + 2, QRight, LV.CellRect(0, 3).Bottom));
    }
}

TEST_F(ListViewPaint, TruncationMeasuresTheCellsOwnColumnInAnyColumnOrder) {
    // The list runs over the grid columns and holds data columns counted from 0, so the 0 in the
    // last place puts data column 1 into grid column 2.
    ASSERT_TRUE(LV.SetColumnOrder({1, 2, 0})); // grid column 2 shows data column 1
    // The width goes by grid column. The other columns stay at 64 with room for 55, so measuring
    // the wrong one would cut the 77 pixels.
    LV.SetColWidths(2, 120);
    SetCellRaw(1, 1, "ABCDEFGHIJKL"); // 77 pixels after the first character, room 111
    LV.SetColumnName(1, "ABCDEFGHIJKLMNO");
    Paint();
    EXPECT_EQ(Text(2, 1).Text, "ABCDEFGHIJKL");
    EXPECT_EQ(Text(2, 0).Text, "ABCDEFGHIJKLMNO");
    // Grid column 0, 64 pixels wide, shows data column 2 and cuts its name.
    LV.SetColumnName(2, "ABCDEFGHIJKLMNO");
    Paint();
    // A header is measured as a whole, 15 * 7 = 105, and takes off 3 characters for the dots,
    // where a data cell leaves out the first character and takes off 4.
    EXPECT_EQ(Text(0, 0).Text, "ABCDE..."); // k = round(15 * 55 / 105 - 3) = 5
}

TEST_F(ListViewPaint, AnUnknownAlignmentDrawsNoText) {
    SetCellRaw(1, 1, "abc");
    // 0, 1 and 2 are left, right and centre. Text() would report the missing text as a failure,
    // hence Of below.
    LV.SetColumnAlignment(1, 7);
    Paint();
    EXPECT_TRUE(Cell(0, 1).Of(TCanvasCall::ckTextRect).empty());
    EXPECT_EQ(Cell(0, 1).Of(TCanvasCall::ckRectangle).size(), 1u); // the background only
}

TEST_F(ListViewPaint, CheckBoxesAndRadioMarks) {
    SetCellRaw(1, 1, "Xabc");
    SetCellRaw(1, 2, " abc");
    LV.Data().SetCheckMode(1, cmBox); // from cmNone: puts blanks in front of both
    SetCellRaw(1, 1, "Xabc");
    SetCellRaw(1, 2, " abc");
    Paint();
    const int T = LV.CellRect(0, 1).Top; // 21
    const TCellCalls& Checked = Cell(0, 1);
    const auto Frames = Checked.Of(TCanvasCall::ckRectangle);
    ASSERT_EQ(Frames.size(), 2u); // background, box
    // A box of 11 by 11 pixels, 4 in from the cell's left and top. The text then starts at 20
    // instead of 4.
    EXPECT_EQ(Frames[1].Rect, Rect(4, T + 4, 15, T + 15));
    EXPECT_EQ(Frames[1].PenColor, clBtnShadow);
    EXPECT_EQ(Frames[1].BrushColor, LV.ColorBkgdShaded());
    const std::string Pen = "/2000"; // the text colour 0x002000
    EXPECT_EQ(Checked.Lines(),
              (std::vector<std::string>{
                  "(6," + std::to_string(T + 8) + ")-(9," + std::to_string(T + 11) + ")" + Pen,
                  "(6," + std::to_string(T + 9) + ")-(9," + std::to_string(T + 12) + ")" + Pen,
                  "(6," + std::to_string(T + 10) + ")-(9," + std::to_string(T + 13) + ")" + Pen,
                  "(8," + std::to_string(T + 10) + ")-(13," + std::to_string(T + 5) + ")" + Pen,
                  "(8," + std::to_string(T + 11) + ")-(13," + std::to_string(T + 6) + ")" + Pen,
                  "(8," + std::to_string(T + 12) + ")-(13," + std::to_string(T + 7) + ")" + Pen,
              }));
    EXPECT_EQ(Text(0, 1).Text, "abc");
    EXPECT_EQ(Text(0, 1).To.X, 20);
    EXPECT_EQ(Checked.Q.Left, 20);           // the shifted text rectangle is handed on
    EXPECT_TRUE(Cell(0, 2).Lines().empty()); // unchecked: box only
    EXPECT_EQ(Cell(0, 2).Of(TCanvasCall::ckRectangle).size(), 2u);

    LV.Data().SetCheckMode(1, cmRadio); // unchecks the column
    SetCellRaw(1, 1, "Xabc");
    // Paint empties Cells, so the reference Checked must not be used any more; from here on the
    // cell is looked up anew.
    Paint();
    const auto Ellipses = Cell(0, 1).Of(TCanvasCall::ckEllipse);
    ASSERT_EQ(Ellipses.size(), 1u);
    EXPECT_EQ(Ellipses[0].Rect, Rect(4, T + 4, 15, T + 15));
    auto Y = [T](int D) { return std::to_string(T + D); };
    // The dot is five horizontal lines of 3, 5, 5, 5 and 3 pixels, centred in the ring.
    EXPECT_EQ(Cell(0, 1).Lines(),
              (std::vector<std::string>{"(8," + Y(7) + ")-(11," + Y(7) + ")" + Pen,
                                        "(7," + Y(8) + ")-(12," + Y(8) + ")" + Pen,
                                        "(7," + Y(9) + ")-(12," + Y(9) + ")" + Pen,
                                        "(7," + Y(10) + ")-(12," + Y(10) + ")" + Pen,
                                        "(8," + Y(11) + ")-(11," + Y(11) + ")" + Pen}));
    EXPECT_EQ(Cell(0, 2).Of(TCanvasCall::ckEllipse).size(), 1u);
    EXPECT_TRUE(Cell(0, 2).Lines().empty());
}

TEST_F(ListViewPaint, CheckFramesOfDisabledRowsAndOfADisabledControl) {
    LV.Data().SetCheckMode(1, cmBox);
    SetCellRaw(1, 1, "Xa");
    LV.SetColorDisabledBkgd(0x51);
    LV.Data().StringTable()->SetRowAttrib(1, kRowDisabled);
    Paint();
    // Evaluated afresh at each call, so it sees the latest Paint. Rectangle 0 is the background
    // and 1 the box; at throws if no box was drawn, which fails the test instead of reading past
    // the end.
    auto Frame = [&] { return Cell(0, 1).Of(TCanvasCall::ckRectangle).at(1); };
    EXPECT_EQ(Frame().PenColor, 0x51);
    EXPECT_EQ(Cell(0, 1).Of(TCanvasCall::ckLine).front().PenColor, LV.ColorDisabledText());
    // The row stays disabled too, but the control's state outranks it: frame, tick and text all
    // change to clInactiveCaption.
    LV.SetEnabled(false);
    Paint();
    EXPECT_EQ(Frame().PenColor, clInactiveCaption);
    for (const TCanvasCall& L : Cell(0, 1).Of(TCanvasCall::ckLine))
        EXPECT_EQ(L.PenColor, clInactiveCaption);
    EXPECT_EQ(Text(0, 1).FontColor, clInactiveCaption);
}

TEST_F(ListViewPaint, ShowEmptyCheckBoxes) {
    LV.Data().SetCheckMode(1, cmBox);
    SetCellRaw(1, 1, "X"); // checked, no text
    SetCellRaw(1, 2, "");  // unchecked, no text
    Paint();
    EXPECT_EQ(Cell(0, 1).Of(TCanvasCall::ckRectangle).size(), 2u);
    EXPECT_EQ(Cell(0, 1).Lines().size(), 6u);
    EXPECT_EQ(Cell(0, 2).Of(TCanvasCall::ckRectangle).size(), 2u);
    EXPECT_TRUE(Cell(0, 2).Lines().empty());

    // Hides the box of a cell without text even when it is checked: the X in row 1 is just the
    // mark.
    LV.SetShowEmptyCheckBoxes(false);
    Paint();
    for (int r : {1, 2}) {
        EXPECT_EQ(Cell(0, r).Of(TCanvasCall::ckRectangle).size(), 1u) << r; // background only
        EXPECT_TRUE(Cell(0, r).Lines().empty());
        EXPECT_TRUE(Cell(0, r).Of(TCanvasCall::ckTextRect).empty());
    }
}

TEST_F(ListViewPaint, TheRenderEventSeesDataNumbersAndDecides) {
    ASSERT_TRUE(LV.SetColumnOrder({2, 0, 1})); // grid column 0 shows data column 3
    LV.Data().SetCheckMode(3, cmBox);
    SetCellRaw(3, 1, " old");
    std::vector<std::pair<int, int>> Seen;
    LV.OnBeforeRenderCell = [&](TObject* Sender, int ACol, int ARow, TColor& Pen, TColor& Brush,
                                TColor& Font, TFontStyles& Styles, std::string& Text) {
        EXPECT_EQ(Sender, &LV);
        Seen.push_back({ACol, ARow});
        if (ACol == 3 && ARow == 1) {
            EXPECT_EQ(Text, " old");
            // The text handed over includes the mark's character, and the replacement has to as
            // well: X becomes the ticked box and "new" is drawn.
            Text = "Xnew";
            Brush = clLime;
            Pen = clMaroon;
            Font = clPurple;
            Styles = fsUnderline;
        }
    };
    Paint();
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.front(), std::make_pair(3, 1));
    EXPECT_EQ(Background(0, 1).BrushColor, clLime);
    const TCanvasCall T = Text(0, 1);
    EXPECT_EQ(T.Text, "new");
    EXPECT_EQ(T.FontColor, clPurple);
    EXPECT_EQ(T.FontStyle, fsUnderline);
    EXPECT_EQ(Cell(0, 1).Lines().size(), 6u); // the new first character checks the box
    // The tick is drawn in the font colour. The pen colour the event set, clMaroon, does not reach
    // it.
    EXPECT_EQ(Cell(0, 1).Of(TCanvasCall::ckLine).front().PenColor, clPurple);
    EXPECT_EQ(Text(0, 0).Text, "C-3"); // its header names the data column too
}

TEST_F(ListViewPaint, AnItalicFontDrawsDataUprightButMeasuresTwoPixelsMore) {
    TFont Font = LV.Font();
    Font.Style = fsItalic;
    LV.SetFont(Font);
    SetCellRaw(1, 1, "abc");
    // Right alignment makes the measured width visible: 3 * 7 = 21 and 2 more put the text at 58 -
    // 23 = 35, where 21 alone would give 37.
    LV.SetColumnAlignment(1, 1);
    Paint();
    EXPECT_EQ(Text(0, 1).FontStyle, 0u);
    EXPECT_EQ(Text(0, 1).To.X, 58 - (21 + 2));
    EXPECT_EQ(Text(0, 0).FontStyle, unsigned(fsItalic)); // headers keep the font's style
    EXPECT_EQ(Text(0, 0).To.X, 58 - (21 + 2));
}

// ==== Header cells ===========================================================================

TEST_F(ListViewPaint, TheSortMarkFollowsTheColumnNameInBothDirections) {
    struct TCase {
        int Alignment;
        bool Ascending;
        std::string Name;
        std::string Drawn;
        int TextX;
        // The centre of the mark. Left: 10 behind the text, 69 + 21 + 10 = 100. Right: 12 in front
        // of it, 102 - 12 = 90. Centred: 10 behind, 116. In the last case that would be 96 + 21 +
        // 10 = 127, so the limit of 69 + 52 = 121 applies.
        int MarkX;
    };
    // Column 2 is grid column 1: cell 65 .. 129, text rect 69 .. 123; the mark's y is 2 + 13 / 2.
    const TCase Cases[] = {
        {0, true, "C-2", "C-2", 69, 69 + 21 + 10},
        {0, false, "C-2", "C-2", 69, 69 + 21 + 10},
        {1, true, "C-2", "C-2", 123 - 21, 69 + 54 - 21 - 12},
        {2, false, "C-2", "C-2", 96 - 10, 69 + 27 + 10 + 10},
        // Cut to k = round(10 * 42 / 70 - 3) = 3 characters; centred, the mark is limited to
        // the column width less 12.
        {2, true, "ABCDEFGHIJ", "ABC...", 96 - 21, 69 + 64 - 12},
    };
    for (const TCase& Case : Cases) {
        LV.SetColumnName(2, Case.Name);
        LV.SetColumnAlignment(2, Case.Alignment);
        LV.Data().SortColumn = 2;
        LV.Data().SortAscending = Case.Ascending;
        Paint();
        const TCanvasCall T = Text(1, 0);
        EXPECT_EQ(T.Text, Case.Drawn);
        EXPECT_EQ(T.To, (TPoint{Case.TextX, 2}));
        EXPECT_EQ(T.Rect, LV.CellRect(1, 0));
        EXPECT_EQ(T.BrushColor, LV.ColorColumnHd());
        EXPECT_EQ(T.FontColor, LV.ColorColumnHdText());
        const int X = Case.MarkX, Y = 8;
        auto P = [](int A, int B) {
            return "(" + std::to_string(A) + "," + std::to_string(B) + ")";
        };
        // A triangle whose tip points up when ascending and down when descending. Both the order
        // of its three lines and the split into grey and white are part of the expectation.
        std::vector<std::string> Mark;
        if (Case.Ascending)
            Mark = {P(X - 4, Y + 3) + "-" + P(X, Y - 3) + "/808080",
                    P(X, Y - 3) + "-" + P(X + 4, Y + 3) + "/FFFFFF",
                    P(X + 4, Y + 3) + "-" + P(X - 4, Y + 3) + "/FFFFFF"};
        else
            Mark = {P(X + 4, Y - 3) + "-" + P(X, Y + 3) + "/FFFFFF",
                    P(X, Y + 3) + "-" + P(X - 4, Y - 3) + "/808080",
                    P(X - 4, Y - 3) + "-" + P(X + 4, Y - 3) + "/808080"};
        // Then the edges: white left and top to the band's end (194), grey bottom and right.
        Mark.push_back(P(65, 19) + "-" + P(65, 0) + "/FFFFFF");
        Mark.push_back(P(65, 0) + "-" + P(194, 0) + "/FFFFFF");
        Mark.push_back(P(66, 19) + "-" + P(193, 19) + "/808080");
        Mark.push_back(P(193, 19) + "-" + P(193, 0) + "/808080");
        EXPECT_EQ(Cell(1, 0).Lines(), Mark) << Case.Name << " " << Case.Alignment;
    }
    // A column that is not sorted has its edges only, and no room is kept for a mark.
    EXPECT_EQ(Cell(0, 0).Lines().size(), 4u);
}

TEST_F(ListViewPaint, AColumnNameWithALineFeedTakesTwoLines) {
    LV.SetColumnHeadersHeight(40);
    LV.SetColumnWidth(1, 120);
    LV.SetColumnName(1, "Line one\nTwo");
    LV.Data().SortColumn = 1;
    Paint();
    const auto Texts = Cell(0, 0).Of(TCanvasCall::ckTextRect);
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].Text, "Line one");
    EXPECT_EQ(Texts[0].Rect, Rect(0, 0, 120, 40));
    EXPECT_EQ(Texts[0].To, (TPoint{4, 2}));
    EXPECT_EQ(Texts[1].Text, "Two");
    // The second line starts one line height lower, 2 + 13 = 15, and its rectangle is 13 high. The
    // header height of 40 leaves room for it.
    EXPECT_EQ(Texts[1].Rect, Rect(0, 15, 120, 28));
    EXPECT_EQ(Texts[1].To, (TPoint{4, 15}));
    // The mark follows the first line: x = 4 + 56 + 10.
    EXPECT_EQ(Cell(0, 0).Lines().front(), "(66,11)-(70,5)/808080");
}

TEST_F(ListViewPaint, TheCommonHeaderIsOneBandOverAllVisibleColumns) {
    LV.SetCommonHeaderVisible(true);
    LV.SetCommonHeader("Title\nSub");
    LV.SetColorCommonHd(0x71);
    LV.SetColorCommonHdText(0x72);
    struct TCase {
        TAlignment Alignment;
        // The x of the two lines, 35 and 21 pixels wide. Centred they start half a width left of
        // 97, with halves rounded down; right-aligned they end 6 pixels before 194.
        int X1, X2;
    };
    // The band ends at 194, the right edge of column 3.
    const TCase Cases[] = {{taCenter, 97 - 17, 97 - 10},
                           {taLeftJustify, 4, 4},
                           {taRightJustify, 194 - 35 - 6, 194 - 21 - 6}};
    for (const TCase& Case : Cases) {
        LV.SetCommonHeaderAlignment(Case.Alignment);
        Paint();
        for (int c = 0; c < 3; ++c) { // every cell of row 0 draws the whole band
            const auto Texts = Cell(c, 0).Of(TCanvasCall::ckTextRect);
            ASSERT_EQ(Texts.size(), 2u);
            EXPECT_EQ(Texts[0].Rect, Rect(0, 0, 194, 20));
            EXPECT_EQ(Texts[0].To, (TPoint{Case.X1, 2}));
            EXPECT_EQ(Texts[0].Text, "Title");
            EXPECT_EQ(Texts[0].BrushColor, 0x71);
            EXPECT_EQ(Texts[0].FontColor, 0x72);
            // The second line is drawn although it does not fit: its rectangle stops at the
            // header's height of 20 instead of 15 + 13 = 28.
            EXPECT_EQ(Texts[1].Rect, Rect(0, 15, 194, 20));
            EXPECT_EQ(Texts[1].To, (TPoint{Case.X2, 15}));
        }
    }
    // The list is compared in drawing order, repeats included: the grey right edge appears twice.
    // A black line then closes the band at x = 194.
    EXPECT_EQ(Cell(1, 0).Lines(),
              (std::vector<std::string>{"(0,19)-(0,0)/FFFFFF", "(0,0)-(194,0)/FFFFFF",
                                        "(1,19)-(193,19)/808080", "(193,19)-(193,0)/808080",
                                        "(193,19)-(193,0)/808080", "(194,19)-(194,-1)/0"}));
    // Column headers are now grid row 1.
    EXPECT_EQ(Text(0, 1).Text, "C-1");
    EXPECT_EQ(Text(0, 1).To, (TPoint{4, 23}));

    // One scrolling column wider than the view: the band ends at the view's edge.
    LV.SetDefaultColWidth(500);
    Paint();
    EXPECT_EQ(Cell(0, 0).Of(TCanvasCall::ckTextRect).at(0).Rect, Rect(0, 0, 400, 20));
}

// ==== After the cells ========================================================================

TEST_F(ListViewPaint, AnEmptyReportShowsItsMessageCentred) {
    LV.SetNrOfRows(0);
    LV.SetEmptyMessage("No rows|at all");
    LV.SetColorEmptyMsg(clRed);
    Paint();
    // The header and one blank row: the grid keeps a row under the header even when there is no
    // data.
    EXPECT_EQ(LV.RowCount(), 2);
    ASSERT_EQ(Tail.size(), 3u);
    EXPECT_EQ(Tail[0].Kind, TCanvasCall::ckRectangle);
    EXPECT_EQ(Tail[0].Rect, Rect(0, 20, 400, 200)); // covers the blank row and its lines
    EXPECT_EQ(Tail[0].PenColor, clWindow);
    EXPECT_EQ(Tail[0].BrushColor, clWindow);
    // h = 13, two lines: y1 = 20 - 26; y = y1 - 2 + (200 - y1 - 13) div 2 + (i - 1) h.
    EXPECT_EQ(Tail[1].Kind, TCanvasCall::ckTextOut);
    EXPECT_EQ(Tail[1].Text, "No rows");
    // 49 and 42 are the widths of the two lines, each centred by itself. With y1 = -6, (200 + 6 -
    // 13) / 2 gives 96 and y = 88; the second line follows 13 lower.
    EXPECT_EQ(Tail[1].To, (TPoint{(400 - 49) / 2, -8 + 96}));
    EXPECT_EQ(Tail[1].FontColor, clRed);
    EXPECT_EQ(Tail[2].Text, "at all");
    EXPECT_EQ(Tail[2].To, (TPoint{(400 - 42) / 2, -8 + 96 + 13}));

    LV.SetEmptyMessage("");
    Paint();
    ASSERT_EQ(Tail.size(), 1u);
    LV.SetNrOfRows(1);
    Paint();
    EXPECT_TRUE(Tail.empty());
}

TEST_F(ListViewPaint, TheInterRowIndicatorLiesAboveItsRow) {
    LV.SetInterRowIndicatorColor(clBlue);
    LV.SetInterRowIndicatorWidth(3);
    struct TCase {
        int Row;
        int TopRow;
        int Y; // -1: no line
    };
    // The line lies on the pixel row above its data row, 25 further down for each row below the
    // top one: row 3 gives 70. Row 7, one past the last, marks the end of the report; 0, 8 and a
    // row scrolled out above the top draw nothing.
    const TCase Cases[] = {{0, 1, -1}, {3, 1, 20 + 2 * 25}, {7, 1, 20 + 6 * 25},
                           {8, 1, -1}, {3, 3, 20},          {2, 3, -1}};
    for (const TCase& Case : Cases) {
        LV.SetInterRowIndicatorRow(Case.Row);
        LV.SetTopRow(Case.TopRow);
        Paint();
        if (Case.Y < 0) {
            EXPECT_TRUE(Tail.empty()) << Case.Row;
            continue;
        }
        ASSERT_EQ(Tail.size(), 1u) << Case.Row;
        EXPECT_EQ(Tail[0].From, (TPoint{0, Case.Y}));
        EXPECT_EQ(Tail[0].To, (TPoint{400, Case.Y}));
        EXPECT_EQ(Tail[0].PenColor, clBlue);
        EXPECT_EQ(Tail[0].PenWidth, 3);
    }
}

TEST_F(ListViewPaint, NothingIsDrawnUnderThePaintLock) {
    LV.SetPaintLock(true);
    Paint();
    // The check on C.Calls covers the grid's own fills too, which Cells and Tail leave out.
    EXPECT_TRUE(C.Calls.empty());
    EXPECT_TRUE(Cells.empty());
}

} // namespace
} // namespace qvt
