// TReportListView: tooltips for cut texts.
//
// Hovering a cell whose text the drawing cuts (the "..." of a column too narrow, or a text
// clipped at the edge of its text rect or of the viewport) shows the whole text; a text shown
// whole shows none, and a password column never shows its text. A column header shows its
// whole name when a line of it is cut. The measures are those of the drawing: the same text
// (OnBeforeRenderCell is asked for it), the same font style, the same truncation.
#include <QHelpEvent>
#include <QRect>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/strings/stringl.h"

namespace qvt {

namespace {

constexpr int kCheckMargin = 16;  // room for a check box in front of a check column's text
constexpr int kSortMarkRoom = 13; // room for the sort mark in the sorted column's header
constexpr int kItalicExtra = 2;

// Whether a text W pixels wide, placed in text rect Q by Alignment as the drawing places it,
// reaches beyond the clip edges ClipLeft and ClipRight.
bool Overflows(int Alignment, const TRect& Q, int ClipLeft, int ClipRight, int W) {
    int X = Q.Left;
    if (Alignment == 1) X = Q.Right - W;
    if (Alignment == 2) X = (Q.Left + Q.Right) / 2 - W / 2;
    return X < ClipLeft || X + W > ClipRight;
}

} // namespace

std::string TReportListView::RenderedCellText(int DataCol, int DataRow, TFontStyles& Styles) {
    const TStringArray& Table = *FData->StringTable();
    std::string Text = Table.GetCell(DataCol, DataRow);
    const bool RowDisabled = (Table.GetRowAttrib(DataRow) & kRowDisabled) != 0;
    Styles = 0;
    if (FEnabled && !RowDisabled && FHighLightBold &&
        (DataRow == FHighLightRow || DataCol == FHighLightColumn))
        Styles = fsBold;
    if (OnBeforeRenderCell) {
        TColor Pen = FColorBkgdNormal, Brush = FColorBkgdNormal, FontColor = FColorText;
        OnBeforeRenderCell(this, DataCol, DataRow, Pen, Brush, FontColor, Styles, Text);
    }
    return Text;
}

std::string TReportListView::CellHintAt(int X, int Y) {
    if (X < 0 || Y < 0 || X >= GridWidth() || Y >= GridHeight()) return {};
    const TGridCoord Cell = MouseCoord(X, Y);
    if (Cell.X < 0 || Cell.Y < 0) return {};
    const int DataCol = DataColumnOf(Cell.X);
    if (DataCol < 1 || DataCol > NrOfColumns()) return {};
    const TRect R = CellRect(Cell.X, Cell.Y);
    // The drawing's text rect, on the cell's whole width: a cell cut by the viewport's edge
    // clips its text there.
    const int Left = R.Left;
    const TRect Full{Left + 4, R.Top + 2, Left + ColWidths(Cell.X) - 6, R.Bottom};
    const int Italic = (Font().Style & fsItalic) ? kItalicExtra : 0;
    TCanvas& C = Canvas();
    const TFont Saved = C.Font();
    C.SetFont(Font());
    std::string Hint;

    if (Cell.Y == ColumnHeaderRow()) {
        const std::string Name = FData->GetColumnName(DataCol);
        const int Room =
            ColumnWidthOf(DataCol) - 9 - (DataCol == FData->SortColumn ? kSortMarkRoom : 0);
        TOpenStringArray Lines;
        const int N = SplitString(Name, "\n", Lines);
        for (int i = 0; i < N && Hint.empty(); ++i) {
            const int W = C.TextWidth(Lines[static_cast<std::size_t>(i)]);
            // A header draws its text clipped to the cell, not to the text rect.
            const int Right = std::min(Left + ColWidths(Cell.X), ClientWidth());
            if ((Room < W && W > 0) ||
                Overflows(ColumnAlignment(DataCol), Full, Left, Right, W + Italic))
                Hint = Name;
        }
    } else if (Cell.Y >= FixedRows() && !ColumnPassword(DataCol)) {
        const int DataRow = DataRowOf(Cell.Y);
        if (DataRow >= 1 && DataRow <= NrOfRows()) {
            TFontStyles Styles = 0;
            std::string Shown = RenderedCellText(DataCol, DataRow, Styles);
            C.Font().Style = Styles;
            const bool Check = FData->GetCheckMode(DataCol) != cmNone;
            // A check column shows its text after the mark, and nothing without one unless
            // empty boxes are shown.
            if (!Check || Shown.size() > 1 || FShowEmptyCheckBoxes) {
                const std::string Whole = Check && !Shown.empty() ? Shown.substr(1) : Shown;
                const bool Cut = FitCellText(C, DataCol, Shown);
                TRect Q = Full;
                if (Check) Q.Left += kCheckMargin;
                const std::string Drawn = Check && !Shown.empty() ? Shown.substr(1) : Shown;
                if (Cut || Overflows(ColumnAlignment(DataCol), Q, Q.Left,
                                     std::min(Q.Right, ClientWidth()), C.TextWidth(Drawn) + Italic))
                    Hint = Whole;
            }
        }
    }
    C.SetFont(Saved);
    return Hint;
}

bool TReportListView::viewportEvent(QEvent* Event) {
    if (Event->type() != QEvent::ToolTip) return TCustomDrawGrid::viewportEvent(Event);
    auto* Help = static_cast<QHelpEvent*>(Event);
    const QPoint P = Help->pos();
    const std::string Hint = CellHintAt(P.x(), P.y());
    if (Hint.empty()) {
        QToolTip::hideText();
        Event->ignore();
        return true;
    }
    // The tooltip goes when the pointer leaves the cell.
    const TGridCoord Cell = MouseCoord(P.x(), P.y());
    const TRect R = CellRect(Cell.X, Cell.Y);
    QString Text = FromStoredText(Hint, TextEncoding());
    // A text that looks like markup is shown as it stands, not rendered.
    if (Qt::mightBeRichText(Text))
        Text = "<p style='white-space:pre'>" + Text.toHtmlEscaped() + "</p>";
    QToolTip::showText(Help->globalPos(), Text, viewport(),
                       QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top));
    return true;
}

} // namespace qvt
