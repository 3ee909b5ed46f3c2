// TReportListView: painting.
//
// Call flow: paint event -> PaintTo -> Paint (nothing under PaintLock) -> the grid's paint cycle
// -> DrawCell for every visible cell: header cells (common header band, column headers with the
// sort mark), then data cells (band and state colours from DataCellColors, password mask,
// truncation, alignment, check boxes) -> the empty-report message -> the inter-row indicator.
//
// Rectangles of a cell, with L, T, R, B the edges of the cell rectangle:
//   fill rect F   the cell, plus the missing grid line's pixel right and below when the
//                 scrolling cells have no vertical or horizontal lines
//   text rect Q   (L + 4, T + 2, R - 6, B); a check column's text starts 16 pixels further right
//   band K        the common header spans (0, T, HeaderBandRight, B), one band over all columns
//   glyph room    where the glyphs of a text placed in Q or K may reach: the cell (the band),
//                 inside a raised edge, right of a check box; a text whose glyphs would leave it
//                 moves up or down just enough (accents over capitals, descenders, tall scripts)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/strings/stringl.h"

namespace qvt {

namespace {

constexpr int kCheckMargin = 16;   // room for a check box in front of a check column's text
constexpr int kCheckBoxRight = 15; // the check box's right edge (exclusive) from the cell's left
constexpr int kSortMarkRoom = 13;

// The nearest integer, halves to the even neighbour.
int RoundHalfEven(double Value) {
    const double Floor = std::floor(Value);
    const double Fraction = Value - Floor;
    double Result = Floor;
    if (Fraction > 0.5 || (Fraction == 0.5 && std::fmod(Floor, 2.0) != 0.0)) Result = Floor + 1;
    return static_cast<int>(Result);
}

// The x of a text of width W in text rect Q by column alignment; false for an alignment that
// draws nothing.
bool AlignedX(int Alignment, const TRect& Q, int W, int& X) {
    switch (Alignment) {
    case 0:
        X = Q.Left;
        return true;
    case 1:
        X = Q.Right - W;
        return true;
    case 2:
        X = (Q.Left + Q.Right) / 2 - W / 2;
        return true;
    default:
        return false;
    }
}

// The glyph room of a text in the cell at ARect, Width x Height pixels (ARect is cut at the
// window's edge, the room is not, so that a text in a row cut short does not move): all of the
// cell, less the one-pixel lines of a raised edge, less the check box in front of the text.
TRect GlyphRoom(const TRect& ARect, int Width, int Height, bool RaisedEdge, bool CheckBox = false) {
    TRect Room{ARect.Left, ARect.Top, ARect.Left + Width, ARect.Top + Height};
    if (RaisedEdge) Room = {Room.Left + 1, Room.Top + 1, Room.Right - 1, Room.Bottom - 1};
    if (CheckBox) Room.Left = std::max(Room.Left, ARect.Left + kCheckBoxRight);
    return Room;
}

void Line(TCanvas& C, int X1, int Y1, int X2, int Y2) {
    C.MoveTo(X1, Y1);
    C.LineTo(X2, Y2);
}

// A raised edge over rows T .. B - 1 from L to the right end E: white left and top lines, grey
// bottom and right lines one pixel inside.
void RaisedEdge(TCanvas& C, int L, int T, int E, int B) {
    C.Pen().Color = clWhite;
    C.MoveTo(L, B - 1);
    C.LineTo(L, T);
    C.LineTo(E, T);
    C.Pen().Color = clGray;
    C.MoveTo(L + 1, B - 1);
    C.LineTo(E - 1, B - 1);
    C.LineTo(E - 1, T);
}

} // namespace

// ==== Paint ====================================================================================

void TReportListView::Paint() {
    if (FPaintLock) return;
    ++FPaintCount;
    TCustomDrawGrid::Paint();
    TCanvas& C = Canvas();

    int HeaderHeight = 0;
    for (int r = 0; r < HeaderRowCount(); ++r)
        HeaderHeight += RowHeights(r);

    if (ShownRowCount() == 0) {
        // Blank everything below the header rows, the grid's one blank row included; also when
        // a filter hides every row.
        C.Pen().Color = BackgroundColor();
        C.Brush().Color = BackgroundColor();
        C.Brush().Style = bsSolid;
        C.Rectangle(0, HeaderHeight, width(), height());
        const std::string& Message = ShownEmptyMessage();
        if (!Message.empty()) {
            C.Font().Color = NativeLook() ? NativeTColor(EmptyMsgColor) : FColorEmptyMsg;
            const int H = C.TextHeight(Message);
            TOpenStringArray Lines;
            const int N = SplitString(Message, "|", Lines);
            const int Y1 = HeaderHeight - N * H;
            for (int i = 1; i <= N; ++i) {
                const std::string& Text = Lines[static_cast<std::size_t>(i - 1)];
                const int W = C.TextWidth(Text);
                C.TextOut((width() - W) / 2, Y1 - 2 + (height() - Y1 - H) / 2 + (i - 1) * H, Text);
            }
        }
    }

    // Above the data row, or above where it would show when a filter hides it.
    const int P = FInterRowIndicatorRow == 0 ? 0 : ShownPositionOf(FInterRowIndicatorRow);
    if (P != 0 && TopRow() <= P && P <= std::int64_t(ShownRowCount()) + 1) {
        // A row far below the window lies billions of pixels away: computed in 64 bits, and
        // drawn only when the line can reach the window.
        const std::int64_t Y =
            HeaderHeight + (std::int64_t(P) - TopRow()) * (std::int64_t(DefaultRowHeight()) + 1);
        const std::int64_t Reach = std::max<std::int64_t>(FInterRowIndicatorWidth, 1);
        if (Y <= std::int64_t(height()) + Reach) {
            C.Pen().Color = FInterRowIndicatorColor;
            C.Pen().Width = FInterRowIndicatorWidth;
            Line(C, 0, int(Y), width(), int(Y));
        }
    }
    if (NativeLook()) DrawNativeFocus();
    DrawDropMark();
}

// ==== Cells ====================================================================================

void TReportListView::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    TRect Fill = ARect;
    if (ACol >= FixedCols() && ARow >= FixedRows()) {
        if (!(Options() & goVertLine)) Fill.Right = ARect.Right + 1;
        if (!(Options() & goHorzLine)) Fill.Bottom = ARect.Bottom + 1;
    }
    TRect Text{ARect.Left + 4, ARect.Top + 2, ARect.Right - 6, ARect.Bottom};
    Canvas().SetFont(Font());

    if (NativeLook()) {
        if (ARow >= FixedRows())
            DrawNativeDataCell(ACol, ARow, ARect, Fill);
        else if (AState & gdFixed)
            DrawNativeHeaderCell(ACol, ARow, ARect);
    } else if (ARow >= FixedRows())
        DrawDataCell(ACol, ARow, ARect, Fill, Text);
    else if (AState & gdFixed)
        DrawHeaderCell(ACol, ARow, ARect, Text);

    TCustomDrawGrid::DrawCell(ACol, ARow, Text, AState);
}

TReportListView::TDrawnCell TReportListView::ReadDrawnCell(int ACol, int ARow) const {
    TDrawnCell Cell{DataColumnOf(ACol), DataRowOf(ARow), std::string(), 0, 0};
    const bool InReport = Cell.DataRow >= 1 && Cell.DataRow <= NrOfRows();
    const TStringArray& Table = *FData->StringTable();
    if (InReport) Cell.Text = Table.GetCell(Cell.DataCol, Cell.DataRow);
    if (ColumnPassword(Cell.DataCol)) Cell.Text = "******";
    Cell.RowAttrib = InReport ? Table.GetRowAttrib(Cell.DataRow) : 0;
    Cell.ColAttrib = Table.GetColAttrib(Cell.DataCol);
    return Cell;
}

void TReportListView::DrawDataCell(int ACol, int ARow, const TRect& ARect, const TRect& Fill,
                                   TRect& Q) {
    TCanvas& C = Canvas();
    const int L = ARect.Left, T = ARect.Top, B = ARect.Bottom;
    TDrawnCell Cell = ReadDrawnCell(ACol, ARow);
    const TCellColors Colors = DataCellColors(ACol, ARow, Cell);
    const int DataCol = Cell.DataCol;
    const bool RowDisabled = (Cell.RowAttrib & kRowDisabled) != 0;
    std::string Text = std::move(Cell.Text);

    C.Font().Style = Colors.Styles;
    C.Font().Color = Colors.Font;
    C.Brush().Color = Colors.Brush;
    C.Brush().Style = bsSolid;

    // Truncation, then the text is drawn clipped to the text rect.
    const TCheckMode Mode = FData->GetCheckMode(DataCol);
    const int Alignment = ColumnAlignment(DataCol);
    FitCellText(C, DataCol, Text);

    C.Pen().Color = Colors.Brush;
    C.Pen().Width = 1;
    C.Rectangle(Fill);
    C.Pen().Color = Colors.Pen;

    const int ItalicExtra = (Font().Style & fsItalic) ? 2 : 0;
    const TRect Glyphs =
        GlyphRoom(ARect, ColWidths(ACol), RowHeights(ARow), ACol < FixedCols(), Mode != cmNone);
    auto DrawText = [&](const std::string& S) {
        int X = 0;
        if (AlignedX(Alignment, Q, C.TextWidth(S) + ItalicExtra, X))
            C.TextRect(Q, X, T + 1, S, Glyphs);
    };

    if (Mode == cmNone) {
        DrawText(Text);
    } else if (Text.size() > 1 || FShowEmptyCheckBoxes) {
        Q.Left += kCheckMargin;
        const bool Checked = !Text.empty() && Text[0] != ' ';
        DrawText(Text.empty() ? std::string() : Text.substr(1));

        TColor Frame = RowDisabled ? Colors.Pen : clBtnShadow;
        if (!FEnabled) Frame = clInactiveCaption;
        C.Pen().Color = Frame;
        if (Mode == cmRadio)
            C.Ellipse(L + 4, T + 4, L + 15, T + 15);
        else
            C.Rectangle(L + 4, T + 4, L + 15, T + 15);

        C.Pen().Color = FEnabled ? Colors.Font : clInactiveCaption;
        if (Checked) {
            if (Mode == cmRadio) {
                Line(C, L + 8, T + 7, L + 11, T + 7);
                for (int i = 0; i < 3; ++i)
                    Line(C, L + 7, T + 8 + i, L + 12, T + 8 + i);
                Line(C, L + 8, T + 11, L + 11, T + 11);
            } else {
                for (int i = 0; i < 3; ++i)
                    Line(C, L + 6, T + 8 + i, L + 9, T + 11 + i);
                for (int i = 0; i < 3; ++i)
                    Line(C, L + 8, T + 10 + i, L + 13, T + 5 + i);
            }
        }
    }

    if (ACol < FixedCols()) RaisedEdge(C, L, T, ARect.Right, B); // ends at the cell's own edge
}

bool TReportListView::FitCellText(TCanvas& C, int DataCol, std::string& Text) const {
    // The first character is left out of the measure and, right-aligned, kept in front: in a
    // check column it is the mark. Characters are counted and cut as a reader sees them: in
    // UTF-8 whole grapheme clusters, so that no cut falls inside one.
    const TTextEncoding Encoding = TextEncoding();
    const int Margin = FData->GetCheckMode(DataCol) != cmNone ? kCheckMargin : 0;
    const std::size_t First = LeadingCharacterBytes(Text, 1, Encoding);
    const int W = Text.empty() ? 0 : C.TextWidth(Text.substr(First));
    const int Room = ColumnWidthOf(DataCol) - 9 - Margin;
    if (!(Room < W && W > 0)) return false;
    const std::size_t Length = CharacterCount(Text, Encoding);
    const double Exact = static_cast<double>(Length) * Room / W - 4;
    const auto K = static_cast<std::size_t>(std::max(1, RoundHalfEven(Exact)));
    if (ColumnAlignment(DataCol) == 1) {
        const std::size_t Skip = Length - std::min(K, Length); // characters left out in front
        Text = Text.substr(0, First) + "..." +
               Text.substr(LeadingCharacterBytes(Text, Skip, Encoding));
    } else {
        Text = Text.substr(0, LeadingCharacterBytes(Text, K, Encoding)) + "...";
    }
    return true;
}

// ==== Drop mark ================================================================================

void TReportListView::DrawDropMark() {
    // A bar over the grid line in front of the drop column, or behind the last column.
    const int Drop = DropMarkColumn();
    if (Drop < 0) return;
    const int HeaderRow = std::max(ColumnHeaderRow(), 0);
    const bool Behind = Drop >= ColCount();
    const TRect R = CellRect(Behind ? ColCount() - 1 : Drop, HeaderRow);
    if (R.IsZero()) return;
    const int X = Behind ? R.Right : R.Left - 1;
    TCanvas& C = Canvas();
    C.Pen().Color = FInterRowIndicatorColor;
    C.Pen().Width = 1;
    for (int dx = -1; dx <= 1; ++dx)
        Line(C, X + dx, 0, X + dx, GridHeight());
}

// ==== Header cells =============================================================================

int TReportListView::HeaderBandRight() const {
    int Right = 0;
    for (int c = TCustomDrawGrid::LeftCol(); c < NrOfColumns(); ++c) {
        const TRect R = CellRect(c, 0);
        if (R.IsZero()) break;
        Right = R.Right;
    }
    return Right;
}

void TReportListView::DrawHeaderCell(int ACol, int ARow, const TRect& ARect, const TRect& Q) {
    const int BandRight = HeaderBandRight();
    if (FCommonHeaderVisible && ARow == 0)
        DrawCommonHeader(ARect, BandRight);
    else if (FColumnHeadersVisible && (ARow == 1 || (!FCommonHeaderVisible && ARow == 0)))
        DrawColumnHeader(ACol, ARect, Q, BandRight);
}

void TReportListView::DrawCommonHeader(const TRect& ARect, int BandRight) {
    TCanvas& C = Canvas();
    const int T = ARect.Top, B = ARect.Bottom;
    C.Font().Color = FColorCommonHdText;
    C.Brush().Color = FColorCommonHd;
    C.Brush().Style = bsSolid;

    const std::string& Header = FData->CommonHeader();
    const int H = C.TextHeight(Header);
    TOpenStringArray Lines;
    const int N = SplitString(Header, "\n", Lines);
    TRect K{0, T, BandRight, B};
    for (int i = 1; i <= N; ++i) {
        const std::string& Text = Lines[static_cast<std::size_t>(i - 1)];
        const int W = C.TextWidth(Text);
        if (i > 1) {
            K.Top = std::min(T + 2 + (i - 1) * H, B);
            K.Bottom = std::min(T + 2 + i * H, B);
        }
        int X = 0;
        switch (FCommonHeaderAlignment) {
        case taLeftJustify:
            X = K.Left + 4;
            break;
        case taRightJustify:
            X = BandRight - W - 6;
            break;
        case taCenter:
            X = (K.Left + BandRight) / 2 - W / 2;
            break;
        }
        TRect Glyphs = GlyphRoom({0, T, BandRight, B}, BandRight, RowHeights(0), true);
        if (i > 1) Glyphs.Top = K.Top; // below the line above
        C.TextRect(K, X, T + 2 + (i - 1) * H, Text, Glyphs);
    }

    RaisedEdge(C, 0, T, BandRight, B);
    Line(C, BandRight - 1, B - 1, BandRight - 1, T);
    C.Pen().Color = clBlack;
    Line(C, BandRight, B - 1, BandRight, T - 1);
}

void TReportListView::DrawColumnHeader(int ACol, const TRect& ARect, const TRect& Q,
                                       int BandRight) {
    TCanvas& C = Canvas();
    const int L = ARect.Left, T = ARect.Top, B = ARect.Bottom;
    const int DataCol = DataColumnOf(ACol);
    TRect K = ARect;
    C.Brush().Color = FColorColumnHd;
    C.Brush().Style = bsSolid;
    C.Font().Color = FColorColumnHdText;

    const bool Sorted = DataCol == FData->SortColumn;
    const int SortRoom = Sorted ? kSortMarkRoom : 0;
    const std::string Name = FData->GetColumnName(DataCol);
    TOpenStringArray Lines;
    const int N = SplitString(Name, "\n", Lines);
    const int H = C.TextHeight(Name);
    const int Alignment = ColumnAlignment(DataCol);
    const bool Italic = (Font().Style & fsItalic) != 0;
    int P = 0;
    for (int i = 1; i <= N; ++i) {
        std::string Text = Lines[static_cast<std::size_t>(i - 1)];
        int W = C.TextWidth(Text);
        const int Room = ColumnWidthOf(DataCol) - 9 - SortRoom;
        if (Room < W && W > 0) {
            const TTextEncoding Encoding = TextEncoding();
            const double Exact = static_cast<double>(CharacterCount(Text, Encoding)) * Room / W - 3;
            const auto K1 = static_cast<std::size_t>(std::max(1, RoundHalfEven(Exact)));
            Text = Text.substr(0, LeadingCharacterBytes(Text, K1, Encoding)) + "...";
            W = C.TextWidth(Text);
        }
        if (Italic) W += 2;
        if (i > 1) {
            K.Top = std::min(T + 2 + (i - 1) * H, B);
            K.Bottom = std::min(T + 2 + i * H, B);
        }
        int X = 0;
        if (!AlignedX(Alignment, Q, W, X)) {
            if (i == 1) P = 0;
            continue;
        }
        TRect Glyphs = GlyphRoom(ARect, ColWidths(ACol), RowHeights(ColumnHeaderRow()), true);
        if (i > 1) Glyphs.Top = K.Top; // below the line above
        C.TextRect(K, X, T + 2 + (i - 1) * H, Text, Glyphs);
        if (i == 1) {
            switch (Alignment) {
            case 0:
                P = W + 10;
                break;
            case 1:
                P = (Q.Right - Q.Left) - W - 12;
                break;
            default:
                P = (Q.Right - Q.Left) / 2 + W / 2 + 10;
                break;
            }
        }
    }

    if (Sorted) {
        P = std::min(P, ColumnWidthOf(DataCol) - 12);
        const int X = Q.Left + P;
        const int Y = T + 2 + H / 2;
        if (FData->SortAscending) {
            C.Pen().Color = clGray;
            Line(C, X - 4, Y + 3, X, Y - 3);
            C.Pen().Color = clWhite;
            C.LineTo(X + 4, Y + 3);
            C.LineTo(X - 4, Y + 3);
        } else {
            C.Pen().Color = clWhite;
            Line(C, X + 4, Y - 3, X, Y + 3);
            C.Pen().Color = clGray;
            C.LineTo(X - 4, Y - 3);
            C.LineTo(X + 4, Y - 3);
        }
    }

    // Later cells paint over the parts of the band's edge that cross them.
    RaisedEdge(C, L, T, BandRight, B);
}

} // namespace qvt
