// TReportListView: the colours and font style of a data cell, the same chain for both looks.
//
// Order of precedence: the row's band; then a disabled row's colours, or the selection's (row
// and column, column, row) with the highlight over them (bold where HighLightBold is on); then a
// fixed column's face; then a disabled control's text; last the application's say through
// OnBeforeRenderCell. Until then the pen has the background's colour.
//
// Where the two looks differ:
//   colours           classic: the settings as they are (a system colour stays one, for the
//                     canvas); NativeLook: EffectiveColor, the palette's where the application
//                     set none
//   disabled control  classic: Enabled(); NativeLook: the Disabled group (NativeGroup), so a
//                     widget Qt disables counts too
//   disabled row      NativeLook without the application's background: the band's own colour
//                     (Base or AlternateBase) of the Disabled group
//   its text          classic: clInactiveCaption; NativeLook: the Disabled group's Text, whatever
//                     the settings
#include <QPalette>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"

namespace qvt {

TReportListView::TCellColors TReportListView::DataCellColors(int ACol, int ARow, TDrawnCell& Cell) {
    const bool Native = NativeLook();
    auto Setting = [this, Native](ColorRole Role) {
        return Native ? NativeTColor(Role) : this->*ColorSettingOf(Role)->Field;
    };
    auto DisabledGroup = [this](QPalette::ColorRole Role) {
        return FromQColor(palette().color(QPalette::Disabled, Role));
    };
    const bool Enabled = Native ? NativeGroup() != QPalette::Disabled : FEnabled;
    const bool Shaded = FRowColPattern > 0 && ((ARow - FixedRows()) / FRowColPattern) % 2 == 0;

    TCellColors Colors{0, Setting(Shaded ? BkgdShadedColor : BkgdNormalColor), Setting(TextColor),
                       0};
    auto Take = [&](ColorRole Back, ColorRole Fore) {
        Colors.Brush = Setting(Back);
        Colors.Font = Setting(Fore);
    };
    if (Enabled) {
        if (Cell.RowAttrib & kRowDisabled) {
            Colors.Brush = Native && !IsColorSet(DisabledBkgdColor)
                               ? DisabledGroup(Shaded ? QPalette::AlternateBase : QPalette::Base)
                               : Setting(DisabledBkgdColor);
            Colors.Font = Setting(DisabledTextColor);
        } else {
            const bool ColSelected = (Cell.ColAttrib & kColSelected) != 0;
            const bool RowSelected = (Cell.RowAttrib & kRowSelected) != 0;
            if (ColSelected && RowSelected)
                Take(SelectedBothColor, SelectedBothTextColor);
            else if (ColSelected)
                Take(SelectedColColor, SelectedColTextColor);
            else if (RowSelected)
                Take(SelectedRowColor, SelectedRowTextColor);
            if (Cell.DataRow == FHighLightRow || Cell.DataCol == FHighLightColumn) {
                Take(HighColor, HighTextColor);
                if (FHighLightBold) Colors.Styles = fsBold;
            }
        }
    }
    if (ACol < FixedCols()) Colors.Brush = Setting(ColumnHdColor);
    if (!Enabled) Colors.Font = Native ? DisabledGroup(QPalette::Text) : clInactiveCaption;

    Colors.Pen = Colors.Brush;
    if (OnBeforeRenderCell)
        OnBeforeRenderCell(this, Cell.DataCol, Cell.DataRow, Colors.Pen, Colors.Brush, Colors.Font,
                           Colors.Styles, Cell.Text);
    return Colors;
}

} // namespace qvt
