// TReportListView: Qt's look (NativeLook). Colours from the palette, headers, check boxes and the
// focus mark from the style, texts elided with an ellipsis.
//
// Sections: The switch, Colours, Data cells, Header cells, Focus mark.
//
// Call flow: Paint -> the grid's paint cycle (lines in GridLineColor, the rest in
// BackgroundColor) -> DrawCell -> DrawNativeDataCell (its colours from DataCellColors, shared with
// the classic look) or DrawNativeHeaderCell -> DrawNativeFocus.
//
// Colour rule: a colour setting the application set (its bit in FColorsSet) wins; otherwise the
// palette's colour for the setting's role, in the group the control is in (Disabled when the
// control is disabled, Inactive when its window is not the active one).
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <utility>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"
#include "qvt/strings/stringl.h"

namespace qvt {

namespace {

constexpr int kTextLeft = 4; // text starts this far into its cell, as in the classic look
constexpr int kTextRightMargin = 4;
constexpr int kCheckMargin = 16; // the classic room for a check box in front of a text

// The painter behind a canvas, or null for a canvas that only records or measures.
QPainter* PainterOf(TCanvas& C) {
    auto* Qt = dynamic_cast<TQtCanvas*>(&C);
    return Qt ? Qt->Painter() : nullptr;
}

QRect ToQRect(const TRect& R) {
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

QColor Mix(const QColor& A, const QColor& B) {
    return QColor((A.red() + B.red()) / 2, (A.green() + B.green()) / 2, (A.blue() + B.blue()) / 2);
}

// Text cut to the longest start (in whole characters) that fits Room pixels with the ellipsis
// after it.
std::string Elided(TCanvas& C, const std::string& Text, int Room, TTextEncoding Encoding) {
    if (C.TextWidth(Text) <= Room) return Text;
    const std::string Ellipsis = Encoding == teUtf8 ? "\xE2\x80\xA6" : "\x85"; // "…"
    auto Start = [&](std::size_t Count) {
        return Text.substr(0, LeadingCharacterBytes(Text, Count, Encoding));
    };
    std::size_t Low = 0, High = CharacterCount(Text, Encoding); // the fit lies in [Low, High)
    while (High - Low > 1) {
        const std::size_t Mid = Low + (High - Low) / 2;
        if (C.TextWidth(Start(Mid) + Ellipsis) <= Room)
            Low = Mid;
        else
            High = Mid;
    }
    return Start(Low) + Ellipsis;
}

} // namespace

// ==== The switch ===============================================================================

void TReportListView::SetNativeLook(bool Value) {
    if (Value == NativeLook()) return;
    TCustomDrawGrid::SetNativeLook(Value);
    RepaintView();
    ChangedSetup();
}

// ==== Colours ==================================================================================

void TReportListView::MarkColorSet(const TColor& Field) {
    for (int Role = TextColor; Role <= EmptyMsgColor; ++Role)
        if (&(this->*ColorSettingOf(ColorRole(Role))->Field) == &Field) FColorsSet |= 1u << Role;
}

bool TReportListView::IsColorSet(ColorRole Role) const {
    return Role >= TextColor && Role <= EmptyMsgColor && (FColorsSet >> Role) & 1u;
}

void TReportListView::UnsetColor(ColorRole Role) {
    if (!IsColorSet(Role)) return;
    FColorsSet &= ~(1u << Role);
    RepaintView();
}

QPalette::ColorGroup TReportListView::NativeGroup() const {
    return FEnabled ? TCustomDrawGrid::NativeGroup() : QPalette::Disabled;
}

QColor TReportListView::EffectiveColor(ColorRole Role) const {
    if (!NativeLook() || IsColorSet(Role)) return color(Role);
    const QPalette& P = palette();
    const QPalette::ColorGroup G = NativeGroup();
    switch (Role) {
    case TextColor:
    case HighTextColor:
    case EmptyMsgColor:
        return P.color(G, QPalette::Text);
    case BkgdNormalColor:
        return P.color(G, QPalette::Base);
    case BkgdShadedColor:
        return P.color(G, QPalette::AlternateBase);
    case HighColor:
        return Mix(P.color(G, QPalette::Highlight), P.color(G, QPalette::Base));
    case SelectedRowColor:
    case SelectedColColor:
    case SelectedBothColor:
        return P.color(G, QPalette::Highlight);
    case SelectedRowTextColor:
    case SelectedColTextColor:
    case SelectedBothTextColor:
        return P.color(G, QPalette::HighlightedText);
    case CommonHdColor:
    case ColumnHdColor:
        return P.color(G, QPalette::Button);
    case CommonHdTextColor:
    case ColumnHdTextColor:
        return P.color(G, QPalette::ButtonText);
    case DisabledBkgdColor:
        return P.color(QPalette::Disabled, QPalette::Base);
    case DisabledTextColor:
        return P.color(QPalette::Disabled, QPalette::Text);
    default:
        return color(Role);
    }
}

TColor TReportListView::NativeTColor(ColorRole Role) const {
    return FromQColor(EffectiveColor(Role));
}

// ==== Data cells ===============================================================================

void TReportListView::DrawNativeDataCell(int ACol, int ARow, const TRect& ARect,
                                         const TRect& Fill) {
    TCanvas& C = Canvas();
    const int L = ARect.Left, T = ARect.Top, B = ARect.Bottom;
    TDrawnCell Cell = ReadDrawnCell(ACol, ARow);
    const TCellColors Colors = DataCellColors(ACol, ARow, Cell);
    const int DataCol = Cell.DataCol;
    const bool RowDisabled = (Cell.RowAttrib & kRowDisabled) != 0;
    std::string Text = std::move(Cell.Text);
    const bool Enabled = NativeGroup() != QPalette::Disabled;

    C.Font().Style = Colors.Styles;
    C.Font().Color = Colors.Font;
    C.Brush().Color = Colors.Brush;
    C.Brush().Style = bsSolid;
    C.Pen().Color = Colors.Brush; // Colors.Pen has no use here: the style draws the check box
    C.Pen().Width = 1;
    C.Rectangle(Fill);

    const TCheckMode Mode = FData->GetCheckMode(DataCol);
    const bool Boxed = Mode != cmNone && (Text.size() > 1 || FShowEmptyCheckBoxes);
    TRect Q{L + kTextLeft, T, ARect.Right - kTextRightMargin, B};
    QPainter* Painter = PainterOf(C);
    if (Boxed) {
        const bool Checked = !Text.empty() && Text[0] != ' ';
        Text = Text.empty() ? std::string() : Text.substr(1);
        QStyleOptionButton Opt;
        Opt.initFrom(this);
        const int Size = style()->pixelMetric(QStyle::PM_IndicatorWidth, &Opt, this);
        Q.Left = L + kTextLeft + std::max(kCheckMargin, Size + 4);
        if (Painter) {
            Opt.rect = QRect(L + 3, T + (B - T - Size) / 2, Size, Size);
            Opt.state &= ~QStyle::State_HasFocus;
            Opt.state |= Checked ? QStyle::State_On : QStyle::State_Off;
            if (!Enabled || RowDisabled) Opt.state &= ~QStyle::State_Enabled;
            if (!Opt.state.testFlag(QStyle::State_Enabled))
                Opt.palette.setCurrentColorGroup(QPalette::Disabled);
            Painter->save();
            style()->drawPrimitive(Mode == cmRadio ? QStyle::PE_IndicatorRadioButton
                                                   : QStyle::PE_IndicatorItemViewItemCheck,
                                   &Opt, Painter, this);
            Painter->restore();
        }
    } else if (Mode != cmNone) {
        return; // a check cell without text or box keeps its background
    }
    if (Q.IsEmpty()) return;

    Text = Elided(C, Text, Q.Width(), TextEncoding());
    const int ItalicExtra = (this->Font().Style & fsItalic) ? 2 : 0;
    const int W = C.TextWidth(Text) + ItalicExtra;
    int X = Q.Left;
    switch (ColumnAlignment(DataCol)) {
    case 0:
        break;
    case 1:
        X = std::max(Q.Left, Q.Right - W);
        break;
    case 2:
        X = std::max(Q.Left, (Q.Left + Q.Right) / 2 - W / 2);
        break;
    default:
        return;
    }
    // Centred in the row, as Qt's views place their texts.
    const int Y = T + (B - T - C.TextHeight(Text)) / 2;
    C.TextRect(Q, X, Y, Text);
}

// ==== Header cells =============================================================================

void TReportListView::DrawNativeHeaderCell(int ACol, int ARow, const TRect& ARect) {
    const bool Common = FCommonHeaderVisible && ARow == 0;
    const bool Column = !Common && ARow == ColumnHeaderRow();
    if (!Common && !Column) return;
    TCanvas& C = Canvas();
    const int DataCol = DataColumnOf(ACol);
    // Over the cell and its grid line, so that the style's own edges replace the lines.
    const TRect R = Common ? TRect{0, ARect.Top, HeaderBandRight() + 1, ARect.Bottom + 1}
                           : TRect{ARect.Left, ARect.Top, ARect.Right + 1, ARect.Bottom + 1};
    const ColorRole Back = Common ? CommonHdColor : ColumnHdColor;
    const ColorRole Fore = Common ? CommonHdTextColor : ColumnHdTextColor;

    QStyleOptionHeader Opt;
    Opt.initFrom(this);
    Opt.rect = ToQRect(R);
    Opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    Opt.state &= ~QStyle::State_HasFocus;
    Opt.orientation = Qt::Horizontal;
    if (NativeGroup() == QPalette::Disabled) {
        Opt.state &= ~QStyle::State_Enabled;
        Opt.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (IsColorSet(Back)) {
        Opt.palette.setColor(QPalette::Button, color(Back));
        Opt.palette.setColor(QPalette::Window, color(Back));
    }
    if (IsColorSet(Fore)) {
        Opt.palette.setColor(QPalette::ButtonText, color(Fore));
        Opt.palette.setColor(QPalette::WindowText, color(Fore));
    }
    Opt.position = QStyleOptionHeader::Middle;
    const QFontMetrics Metrics(font());
    const int Margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &Opt, this);
    int Room = R.Width() - 2 * Margin;
    std::string Name;
    if (Common) {
        Name = FData->CommonHeader();
        Opt.textAlignment = FCommonHeaderAlignment == taLeftJustify    ? Qt::AlignLeft
                            : FCommonHeaderAlignment == taRightJustify ? Qt::AlignRight
                                                                       : Qt::AlignHCenter;
    } else {
        Name = FData->GetColumnName(DataCol);
        const int Alignment = ColumnAlignment(DataCol);
        Opt.textAlignment = Alignment == 1   ? Qt::AlignRight
                            : Alignment == 2 ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
        Opt.section = DataCol;
        if (DataCol == FData->SortColumn) {
            // As Qt's header views mark an ascending sort.
            Opt.sortIndicator =
                FData->SortAscending ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
            Room -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, &Opt, this) + Margin;
        }
    }
    Opt.textAlignment |= Qt::AlignVCenter;
    TOpenStringArray Lines;
    const int N = SplitString(Name, "\n", Lines);
    QStringList Shown;
    for (int i = 0; i < N; ++i) {
        const QString Line = FromStoredText(Lines[static_cast<std::size_t>(i)], TextEncoding());
        Shown << (Common ? Line : Metrics.elidedText(Line, Qt::ElideRight, std::max(0, Room)));
    }
    Opt.text = Shown.join(QLatin1Char('\n'));

    if (QPainter* Painter = PainterOf(C)) {
        Painter->save();
        Painter->setFont(font());
        style()->drawControl(QStyle::CE_Header, &Opt, Painter, this);
        Painter->restore();
        return;
    }
    // A canvas without a painter (recording) gets the header's colours and text.
    C.Brush().Color = FromQColor(Opt.palette.color(QPalette::Button));
    C.Brush().Style = bsSolid;
    C.Font().Color = FromQColor(Opt.palette.color(QPalette::ButtonText));
    C.TextRect(R, R.Left + kTextLeft, R.Top, ToStoredText(Opt.text, TextEncoding()));
}

// ==== Focus mark ===============================================================================

void TReportListView::DrawNativeFocus() {
    if (!hasFocus() || EditorMode()) return;
    const int GridRow = Row();
    if (GridRow < FixedRows()) return;
    const int DataRow = DataRowOf(GridRow);
    if (DataRow < 1 || DataRow > NrOfRows()) return;
    QPainter* Painter = PainterOf(Canvas());
    if (!Painter) return;
    TRect R;
    if (Options() & goRowSelect) {
        const int First = FixedCols() > 0 ? 0 : TCustomDrawGrid::LeftCol();
        const TRect Start = CellRect(First, GridRow);
        if (Start.IsZero()) return;
        R = {Start.Left, Start.Top, HeaderBandRight(), Start.Bottom};
    } else {
        R = CellRect(Col(), GridRow);
    }
    if (R.IsEmpty()) return;
    QStyleOptionFocusRect Opt;
    Opt.initFrom(this);
    Opt.rect = ToQRect(R);
    // Shown whichever way the focus came, as the mark is the only sign of the current row.
    Opt.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    const bool Selected = (FData->StringTable()->GetRowAttrib(DataRow) & kRowSelected) != 0;
    Opt.backgroundColor = EffectiveColor(Selected ? SelectedRowColor : BkgdNormalColor);
    Painter->save();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Opt, Painter, this);
    Painter->restore();
}

} // namespace qvt
