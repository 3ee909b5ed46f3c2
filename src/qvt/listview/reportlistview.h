/// \file
/// The report list control `qvt::TReportListView` and the handler types of its events.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvt/listview/reportlistviewcolors.h"
#include "qvt/platform/color.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/textfold.h"

class QAbstractButton;
class QDialog;
class QDialogButtonBox;
class QScrollArea;

namespace qvt {

/// Handler of `TReportListView::OnBeforeRenderCell`: may change the colours, font style and
/// text a data cell is about to be drawn with. `ACol` and `ARow` are its data column and row
/// (a row outside 1 to `NrOfRows()` for the blank row of an empty view); `Text` is the raw text,
/// check mark included, or a password column's mask.
using TRenderCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TColor& PenColor, TColor& BrushColor,
                       TColor& FontColor, TFontStyles& FontStyles, std::string& Text)>;
/// Handler of `TReportListView::OnReadCell`: may change the text `TReportListView::GetCell()`
/// answers for data column `ACol` and row `ARow`.
using TReadCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Text)>;
/// Handler of `TReportListView::OnCursorKeyAction`: `Key` is the virtual key code of the
/// navigation key (`VK_PRIOR` to `VK_DOWN`: Page Up, Page Down, End, Home and the arrows).
using TCursorKeyActionEvent = std::function<void(TObject* Sender, std::uint16_t Key)>;
/// How an application's filter result combines with a built-in search.
enum TLogicOp {
    loAnd, ///< A row shows when both the built-in search and the application accept it.
    loOr   ///< A row shows when either of them accepts it.
};
/// Handler of `TReportListView::OnBeforeFilter`, raised for every data row `Row` while a filter
/// is applied. `Found` comes in as the built-in search's verdict and goes out as the
/// application's; `CombineWithInternalSearch` (`loAnd` unless set) says how the two combine.
using TBeforeFilterEvent =
    std::function<void(TObject* Sender, int Row, bool& Found, TLogicOp& CombineWithInternalSearch)>;
/// Handler of `TReportListView::OnBeforeCheckedChange` and `TReportListView::OnCheckedChange`,
/// for the check cell in data column `Col` and row `Row` a click toggles; what `State` means is
/// said at each event.
using TCheckStateChangeEvent = std::function<void(TObject* Sender, bool& State, int Col, int Row)>;
/// Handler of `TReportListView::OnRequestEditFormat`: may replace the edit format `Format` the
/// row editor builds the field of data column `Col` from, for data row `Row`.
using TRequestEditFormatEvent =
    std::function<void(TObject* Sender, int Col, int Row, std::string& Format)>;

struct TExportLayout;

/// The report list control: a table of text records drawn from the report data object it owns.
///
/// A draw grid that shows the rows and columns of its data object (`Data()`), below an optional
/// common header row and an optional row of column headers, with banded rows, selection and
/// highlight colours, check-box columns and a message for an empty report. The grid keeps no
/// text: every text comes from the data object.
///
/// **Two numberings** meet here:
/// - grid row `r`, grid column `c`: from 0, header rows included (the grid's own coordinates);
/// - data row, data column: from 1, as the data object counts them.
///
/// Data row `n` is grid row `n + FixedRows() - 1` (`FixedRows()` is `HeaderRowCount()`). Grid
/// column `c` shows data column `ColumnOrder(c) + 1`; `ColumnAlignment()`, `ColumnPassword()`
/// and `ColumnEditable()` are indexed by data column. Rows go through `DataRowOf()` and
/// `GridRowOf()`: while a filter is set, grid row `r` shows the `(r - FixedRows() + 1)`-th row
/// of an index of the rows shown, and hidden rows have no grid row. Every `Col` and `Row`
/// parameter of the public functions is a data column and row (from 1); grid positions are
/// named `ACol`, `ARow`, `GridCol`, `From` and `To`, and `TopRow()` and `GetRowIndex()` count
/// the rows shown.
///
/// **Texts.** The `std::string` functions take and return texts in the text encoding
/// (`TextEncoding()`). In Windows-1252, the default, that is one byte a character, cut to 255
/// characters where the data object stores them; UTF-8 passed there shows as two or three wrong
/// characters. In UTF-8 mode the limits count bytes and a text is cut at a character boundary.
/// The `QString` conveniences convert both ways; in Windows-1252 a character the code page
/// cannot hold (anything outside Latin-1 and the code page's 27 extra characters, the euro sign
/// among them) is stored as "?". File names are no texts: the `std::string` functions take the
/// bytes the file system uses (`QFile::encodeName` of a `QString` name), whatever the text
/// encoding; the `QString` forms take a Unicode name and encode it so.
///
/// **Colours.** `TColor` is 0x00BBGGRR, or a system colour with the top bit set; the `QColor`
/// conveniences (`color()`, `setColor()` and the properties of TReportListViewColors) resolve
/// system colours to their current RGB value when read.
///
/// **A new control** has 5 columns named "C-1" to "C-5" and 4 empty rows, column headers shown
/// (20 pixels high, more for a larger font) and the common header "Qvt Report Listview" hidden,
/// sorting on header clicks enabled, `RowSelectMode()` 1 (one row at a time), banded rows
/// (`RowColPattern()` 1), the default column width 64 and row height 24 (more for a larger
/// font), no event handlers and `PaintLock()` set until its window exists.
///
/// **Repainting** is synchronous: setters paint at once (`RepaintView()`), except while
/// `PaintLock()` is set, which it is from construction until the window exists and during bulk
/// changes. The scroll bars, too, stand still under `PaintLock()` and catch up once it is
/// cleared.
///
/// **Events and signals.** Every event has a Qt signal of the same meaning, emitted right after
/// the event's handler returns, with the values the event was raised with (the control ignores
/// what a handler writes to `OnCheckedChange`'s `State`): `OnChange` / `changed()`,
/// `OnChangeSetup` / `setupChanged()`, `OnSelectedChange` / `selectedChanged()`,
/// `OnCheckedChange` / `checkedChanged()`, `OnPercentDone` / `percentDone()`, and the grid's
/// `OnDblClick` / `doubleClicked()`. Between `beginUpdate()` and `endUpdate()` the signals are
/// held, and each that was due is emitted once at the end.
///
/// The properties are those a form stores, in its order; their `QColor` twins (`colorText` for
/// `ColorText`, ...) come from TReportListViewColors.
class TReportListView : public TReportListViewColors {
    Q_OBJECT
    QVT_CLASS(TReportListView, TCustomDrawGrid)
    // Published properties, in the order a form stores them.
    /// The number of data columns, at least 1.
    Q_PROPERTY(int NrOfColumns READ NrOfColumns WRITE SetNrOfColumns)
    /// The number of data rows, at least 0.
    Q_PROPERTY(int NrOfRows READ NrOfRows WRITE SetNrOfRows)
    /// Whether Enter moves the current cell one row down.
    Q_PROPERTY(bool AutoAdvance READ AutoAdvance WRITE SetAutoAdvance)
    /// Whether a click on a column header sorts by that column.
    Q_PROPERTY(bool SortEnabled READ SortEnabled WRITE SetSortEnabled)
    /// Whether, in `RowSelectMode` 2, a click needs Ctrl to add a row to the selection.
    Q_PROPERTY(bool UseCtrlForMultiSel READ UseCtrlForMultiSel WRITE SetUseCtrlForMultiSel)
    /// The text colour of data rows in no other state.
    Q_PROPERTY(int ColorText READ ColorText WRITE SetColorText)
    /// The background of the unshaded row bands.
    Q_PROPERTY(int ColorBkgdNormal READ ColorBkgdNormal WRITE SetColorBkgdNormal)
    /// The background of the shaded row bands.
    Q_PROPERTY(int ColorBkgdShaded READ ColorBkgdShaded WRITE SetColorBkgdShaded)
    /// The background of the highlighted row and column.
    Q_PROPERTY(int ColorHigh READ ColorHigh WRITE SetColorHigh)
    /// The text colour of the highlighted row and column.
    Q_PROPERTY(int ColorHighText READ ColorHighText WRITE SetColorHighText)
    /// The background of selected rows.
    Q_PROPERTY(int ColorSelectedRow READ ColorSelectedRow WRITE SetColorSelectedRow)
    /// The text colour of selected rows.
    Q_PROPERTY(int ColorSelectedRowText READ ColorSelectedRowText WRITE SetColorSelectedRowText)
    /// The background of selected columns.
    Q_PROPERTY(int ColorSelectedCol READ ColorSelectedCol WRITE SetColorSelectedCol)
    /// The text colour of selected columns.
    Q_PROPERTY(int ColorSelectedColText READ ColorSelectedColText WRITE SetColorSelectedColText)
    /// The background of cells whose row and column are both selected.
    Q_PROPERTY(int ColorSelectedBoth READ ColorSelectedBoth WRITE SetColorSelectedBoth)
    /// The text colour of cells whose row and column are both selected.
    Q_PROPERTY(int ColorSelectedBothText READ ColorSelectedBothText WRITE SetColorSelectedBothText)
    /// The background of the common header.
    Q_PROPERTY(int ColorCommonHd READ ColorCommonHd WRITE SetColorCommonHd)
    /// The text colour of the common header.
    Q_PROPERTY(int ColorCommonHdText READ ColorCommonHdText WRITE SetColorCommonHdText)
    /// The background of the column headers and of a fixed first column.
    Q_PROPERTY(int ColorColumnHd READ ColorColumnHd WRITE SetColorColumnHd)
    /// The text colour of the column headers.
    Q_PROPERTY(int ColorColumnHdText READ ColorColumnHdText WRITE SetColorColumnHdText)
    /// The background of disabled rows.
    Q_PROPERTY(int ColorDisabledBkgd READ ColorDisabledBkgd WRITE SetColorDisabledBkgd)
    /// The text colour of disabled rows.
    Q_PROPERTY(int ColorDisabledText READ ColorDisabledText WRITE SetColorDisabledText)
    /// The colour of the inter-row indicator line and of a dragged column's drop mark.
    Q_PROPERTY(
        int InterRowIndicatorColor READ InterRowIndicatorColor WRITE SetInterRowIndicatorColor)
    /// A second name for `ColorColumnHd`.
    Q_PROPERTY(int FixedColor READ FixedColor WRITE SetFixedColor)
    /// The text colour of the message over an empty view.
    Q_PROPERTY(int ColorEmptyMsg READ ColorEmptyMsg WRITE SetColorEmptyMsg)
    /// The width in pixels of the inter-row indicator line.
    Q_PROPERTY(
        int InterRowIndicatorWidth READ InterRowIndicatorWidth WRITE SetInterRowIndicatorWidth)
    /// The data row drawn in the highlight colours; 0 for none.
    Q_PROPERTY(int HighLightRow READ HighLightRow WRITE SetHighLightRow)
    /// The data column drawn in the highlight colours; 0 for none.
    Q_PROPERTY(int HighLightColumn READ HighLightColumn WRITE SetHighLightColumn)
    /// The height of the row bands in rows; 0 for no bands.
    Q_PROPERTY(int RowColPattern READ RowColPattern WRITE SetRowColPattern)
    /// Whether the highlighted row and column are drawn in bold.
    Q_PROPERTY(bool HighLightBold READ HighLightBold WRITE SetHighLightBold)
    /// The message shown over a report without rows; `|` separates its lines.
    Q_PROPERTY(QString EmptyMessage READ EmptyMessageQ WRITE SetEmptyMessageQ)
    /// The text of the common header; line feeds separate its lines.
    Q_PROPERTY(QString CommonHeader READ CommonHeaderQ WRITE SetCommonHeaderQ)
    /// The alignment of the common header's text.
    Q_PROPERTY(HeaderAlignment CommonHeaderAlignment READ CommonHeaderAlignmentValue WRITE
                   SetCommonHeaderAlignmentValue)
    /// Whether the common header row shows (hidden in a new control).
    Q_PROPERTY(bool CommonHeaderVisible READ CommonHeaderVisible WRITE SetCommonHeaderVisible)
    /// Whether the column header row shows (shown in a new control).
    Q_PROPERTY(bool ColumnHeadersVisible READ ColumnHeadersVisible WRITE SetColumnHeadersVisible)
    /// The height of the common header row in pixels, from 8 to 127.
    Q_PROPERTY(int CommonHeaderHeight READ CommonHeaderHeight WRITE SetCommonHeaderHeight)
    /// The height of the column header row in pixels, from 8 to 127.
    Q_PROPERTY(int ColumnHeadersHeight READ ColumnHeadersHeight WRITE SetColumnHeadersHeight)
    /// The width in pixels of a column whose width was not set.
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    /// The height in pixels of a row whose height was not set.
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    /// Whether check cells with an empty text still show their box.
    Q_PROPERTY(bool ShowEmptyCheckBoxes READ ShowEmptyCheckBoxes WRITE SetShowEmptyCheckBoxes)
    /// Whether the first grid column stays in place when the columns scroll.
    Q_PROPERTY(bool FixedFirstColumn READ FixedFirstColumn WRITE SetFixedFirstColumn)
    /// The control's own record of its enabled state, which the drawing reads.
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    /// The row shown at the top of the scrolling area, counted among the rows shown from 1.
    Q_PROPERTY(int TopRow READ TopRow WRITE SetTopRow)
    /// The first scrolling grid column plus 1.
    Q_PROPERTY(int LeftCol READ LeftCol WRITE SetLeftCol)
    /// How clicks select rows: 0 not at all, 1 one row at a time, 2 several rows.
    Q_PROPERTY(int RowSelectMode READ RowSelectMode WRITE SetRowSelectMode)

public:
    /// The alignment of the common header, as Designer and QML see it (the values of
    /// `TAlignment`).
    enum HeaderAlignment {
        AlignLeft = taLeftJustify,   ///< At the left edge (`taLeftJustify`).
        AlignRight = taRightJustify, ///< At the right edge (`taRightJustify`).
        AlignCenter = taCenter,      ///< Centred (`taCenter`).
    };
    Q_ENUM(HeaderAlignment)
    /// The colour settings, for `color()`, `setColor()`, `IsColorSet()` and `EffectiveColor()`;
    /// each names the property it stands for.
    enum ColorRole {
        TextColor,                  ///< `ColorText()`: text of rows in no other state.
        BkgdNormalColor,            ///< `ColorBkgdNormal()`: unshaded bands.
        BkgdShadedColor,            ///< `ColorBkgdShaded()`: shaded bands.
        HighColor,                  ///< `ColorHigh()`: highlighted row and column.
        HighTextColor,              ///< `ColorHighText()`: their text.
        SelectedRowColor,           ///< `ColorSelectedRow()`: selected rows.
        SelectedRowTextColor,       ///< `ColorSelectedRowText()`: their text.
        SelectedColColor,           ///< `ColorSelectedCol()`: selected columns.
        SelectedColTextColor,       ///< `ColorSelectedColText()`: their text.
        SelectedBothColor,          ///< `ColorSelectedBoth()`: cells of both.
        SelectedBothTextColor,      ///< `ColorSelectedBothText()`: their text.
        CommonHdColor,              ///< `ColorCommonHd()`: the common header.
        CommonHdTextColor,          ///< `ColorCommonHdText()`: its text.
        ColumnHdColor,              ///< `ColorColumnHd()` (`FixedColor()`): column headers.
        ColumnHdTextColor,          ///< `ColorColumnHdText()`: their text.
        DisabledBkgdColor,          ///< `ColorDisabledBkgd()`: disabled rows.
        DisabledTextColor,          ///< `ColorDisabledText()`: their text.
        InterRowIndicatorColorRole, ///< `InterRowIndicatorColor()`: the indicator line.
        EmptyMsgColor,              ///< `ColorEmptyMsg()`: the empty message.
    };
    Q_ENUM(ColorRole)

    /// A control with the settings of a new control (see the class description), `PaintLock()`
    /// set until its window exists.
    explicit TReportListView(QWidget* Parent = nullptr);
    /// Destroys the data object first, with its handlers detached, so that nothing is notified.
    ~TReportListView() override;

    /// \name Counts
    ///@{

    /// The number of data columns (the data object's).
    int NrOfColumns() const { return FData->NrOfColumns(); }
    /// Sets the number of data columns; below 1 becomes 1, and a count the table cannot grow to
    /// keeps the old one. New columns take the last column's width. Resets `ColumnOrder()`,
    /// searches a filtered view again, scrolls to the top and raises `OnChangeSetup`.
    void SetNrOfColumns(int Value);
    /// The number of data rows (the data object's).
    int NrOfRows() const { return FData->NrOfRows(); }
    /// Sets the number of data rows; below 0 becomes 0. The current cell goes to grid cell
    /// (0, 0); under a filter the rows that showed still show and added rows show too. Raises
    /// `OnChangeSetup`.
    void SetNrOfRows(int Value);
    /// 0, 1 or 2: the common header row and the column header row, when visible.
    int HeaderRowCount() const {
        return (FCommonHeaderVisible ? 1 : 0) + (FColumnHeadersVisible ? 1 : 0);
    }
    ///@}

    /// \name Behaviour switches
    /// The setters only store; the input handling reads them.
    ///@{

    /// Whether Enter moves the current cell one row down; off in a new control.
    bool AutoAdvance() const { return FAutoAdvance; }
    /// \copydoc AutoAdvance() const
    void SetAutoAdvance(bool Value) { FAutoAdvance = Value; }
    /// Whether a click on a column header sorts by that column; on in a new control. In the
    /// classic look the clicks alternate between the directions, one direction for all columns
    /// (the first click of a new data object sorts descending); under `NativeLook` see
    /// `SetNativeLook()`.
    bool SortEnabled() const { return FSortEnabled; }
    /// \copydoc SortEnabled() const
    void SetSortEnabled(bool Value) { FSortEnabled = Value; }
    /// Whether, in `RowSelectMode()` 2, a click without Ctrl selects the clicked row alone (on,
    /// the default) rather than toggling it as a Ctrl+click does (off).
    bool UseCtrlForMultiSel() const { return FUseCtrlForMultiSel; }
    /// \copydoc UseCtrlForMultiSel() const
    void SetUseCtrlForMultiSel(bool Value) { FUseCtrlForMultiSel = Value; }
    /// How clicks select rows: 0 not at all, 1 one row at a time (the default), 2 several rows
    /// (Ctrl+click toggles a row, Shift+click selects the range from the anchor).
    int RowSelectMode() const { return FRowSelectMode; }
    /// Sets the selection mode. 2 keeps the selected rows; any other value clears them (0 also
    /// moves the grid's selection outside the cells), then raises `OnSelectedChange`.
    void SetRowSelectMode(int Value);
    /// The data row a Shift+click range starts from in `RowSelectMode()` 2: the row last
    /// clicked without Shift.
    int SelectionAnchor() const { return FSelectionAnchor; }
    /// Where the pointer last moved over the control, in viewport pixels.
    int LastMouseX() const { return FLastMouseX; }
    /// \copydoc LastMouseX() const
    int LastMouseY() const { return FLastMouseY; }
    ///@}

    /// \name Colours
    /// The colour settings, as `TColor` values (0x00BBGGRR, or a system colour). Each setter stores
    /// the colour, marks it as set by the application (see `IsColorSet()`), repaints and raises
    /// `OnChangeSetup`, also when the colour is unchanged (but `SetColorEmptyMsg()`). A data cell
    /// takes its band's colours, then those of a disabled row, or of its selected row or column and
    /// then of the highlighted row or column; a disabled control draws texts in
    /// `clInactiveCaption`, and `OnBeforeRenderCell` has the last word. `color()` and
    /// `setColor()` reach the same settings as `QColor`.
    ///@{

    /// The text colour of data rows in no other state; default 0x002000, a dark green.
    TColor ColorText() const { return FColorText; }
    /// \copydoc ColorText() const
    void SetColorText(TColor Value) { SetSetupColor(FColorText, Value); }
    /// The background of the unshaded row bands (see `RowColPattern()`); default white.
    TColor ColorBkgdNormal() const { return FColorBkgdNormal; }
    /// \copydoc ColorBkgdNormal() const
    void SetColorBkgdNormal(TColor Value) { SetSetupColor(FColorBkgdNormal, Value); }
    /// The background of the shaded row bands, the first band included; default 0xF0EFE8.
    TColor ColorBkgdShaded() const { return FColorBkgdShaded; }
    /// \copydoc ColorBkgdShaded() const
    void SetColorBkgdShaded(TColor Value) { SetSetupColor(FColorBkgdShaded, Value); }
    /// The background of `HighLightRow()` and `HighLightColumn()`, over any selection; default
    /// 0xCC9966, a mid blue.
    TColor ColorHigh() const { return FColorHigh; }
    /// \copydoc ColorHigh() const
    void SetColorHigh(TColor Value) { SetSetupColor(FColorHigh, Value); }
    /// The text colour of the highlighted row and column; default white.
    TColor ColorHighText() const { return FColorHighText; }
    /// \copydoc ColorHighText() const
    void SetColorHighText(TColor Value) { SetSetupColor(FColorHighText, Value); }
    /// The background of selected rows; default 0x94BAED, a light orange.
    TColor ColorSelectedRow() const { return FColorSelectedRow; }
    /// \copydoc ColorSelectedRow() const
    void SetColorSelectedRow(TColor Value) { SetSetupColor(FColorSelectedRow, Value); }
    /// The text colour of selected rows; default navy.
    TColor ColorSelectedRowText() const { return FColorSelectedRowText; }
    /// \copydoc ColorSelectedRowText() const
    void SetColorSelectedRowText(TColor Value) { SetSetupColor(FColorSelectedRowText, Value); }
    /// The background of selected columns (their attribute bit `kColSelected` in the data
    /// object); default 0, black like their text, so set both before selecting a column.
    TColor ColorSelectedCol() const { return FColorSelectedCol; }
    /// \copydoc ColorSelectedCol() const
    void SetColorSelectedCol(TColor Value) { SetSetupColor(FColorSelectedCol, Value); }
    /// The text colour of selected columns; default 0, black.
    TColor ColorSelectedColText() const { return FColorSelectedColText; }
    /// \copydoc ColorSelectedColText() const
    void SetColorSelectedColText(TColor Value) { SetSetupColor(FColorSelectedColText, Value); }
    /// The background of cells whose row and column are both selected; default 0, black.
    TColor ColorSelectedBoth() const { return FColorSelectedBoth; }
    /// \copydoc ColorSelectedBoth() const
    void SetColorSelectedBoth(TColor Value) { SetSetupColor(FColorSelectedBoth, Value); }
    /// The text colour of cells whose row and column are both selected; default 0, black.
    TColor ColorSelectedBothText() const { return FColorSelectedBothText; }
    /// \copydoc ColorSelectedBothText() const
    void SetColorSelectedBothText(TColor Value) { SetSetupColor(FColorSelectedBothText, Value); }
    /// The background of the common header; default `clBtnFace`.
    TColor ColorCommonHd() const { return FColorCommonHd; }
    /// \copydoc ColorCommonHd() const
    void SetColorCommonHd(TColor Value) { SetSetupColor(FColorCommonHd, Value); }
    /// The text colour of the common header; default black.
    TColor ColorCommonHdText() const { return FColorCommonHdText; }
    /// \copydoc ColorCommonHdText() const
    void SetColorCommonHdText(TColor Value) { SetSetupColor(FColorCommonHdText, Value); }
    /// The background of the column headers and of a fixed first column; default `clBtnFace`.
    TColor ColorColumnHd() const { return FColorColumnHd; }
    /// \copydoc ColorColumnHd() const
    void SetColorColumnHd(TColor Value) { SetSetupColor(FColorColumnHd, Value); }
    /// The text colour of the column headers; default black.
    TColor ColorColumnHdText() const { return FColorColumnHdText; }
    /// \copydoc ColorColumnHdText() const
    void SetColorColumnHdText(TColor Value) { SetSetupColor(FColorColumnHdText, Value); }
    /// The background of disabled rows (their attribute bit `kRowDisabled`), which show no
    /// selection or highlight; default 0xF0F0F0.
    TColor ColorDisabledBkgd() const { return FColorDisabledBkgd; }
    /// \copydoc ColorDisabledBkgd() const
    void SetColorDisabledBkgd(TColor Value) { SetSetupColor(FColorDisabledBkgd, Value); }
    /// The text colour of disabled rows; default `clSilver`.
    TColor ColorDisabledText() const { return FColorDisabledText; }
    /// \copydoc ColorDisabledText() const
    void SetColorDisabledText(TColor Value) { SetSetupColor(FColorDisabledText, Value); }
    /// The colour of the line above `InterRowIndicatorRow()` and of the mark that shows where a
    /// dragged column lands; default red.
    TColor InterRowIndicatorColor() const { return FInterRowIndicatorColor; }
    /// \copydoc InterRowIndicatorColor() const
    void SetInterRowIndicatorColor(TColor Value) { SetSetupColor(FInterRowIndicatorColor, Value); }
    /// A second name for `ColorColumnHd()`.
    TColor FixedColor() const { return FColorColumnHd; }
    /// A second name for `SetColorColumnHd()`.
    void SetFixedColor(TColor Value) { SetColorColumnHd(Value); }
    /// The text colour of the message over an empty view; default 0, black.
    TColor ColorEmptyMsg() const { return FColorEmptyMsg; }
    /// Sets the empty message's colour as the other setters do, but nothing when unchanged.
    void SetColorEmptyMsg(TColor Value);
    ///@}

    /// \name Other display settings
    /// The setters repaint and raise `OnChangeSetup` unless they say otherwise.
    ///@{

    /// The width in pixels of the inter-row indicator line; default 3.
    int InterRowIndicatorWidth() const { return FInterRowIndicatorWidth; }
    /// \copydoc InterRowIndicatorWidth() const
    void SetInterRowIndicatorWidth(int Value) { SetSetupInt(FInterRowIndicatorWidth, Value); }
    /// The data row above which a line is drawn, in `InterRowIndicatorColor()`; 0 for none.
    /// Under a filter that hides the row the line stands where the row would show.
    int InterRowIndicatorRow() const { return FInterRowIndicatorRow; }
    /// \copydoc InterRowIndicatorRow() const
    void SetInterRowIndicatorRow(int Value) { SetSetupInt(FInterRowIndicatorRow, Value); }
    /// The data row drawn in the highlight colours (`ColorHigh()`); 0 for none.
    int HighLightRow() const { return FHighLightRow; }
    /// \copydoc HighLightRow() const
    void SetHighLightRow(int Value) { SetSetupInt(FHighLightRow, Value); }
    /// The data column drawn in the highlight colours; 0 for none.
    int HighLightColumn() const { return FHighLightColumn; }
    /// \copydoc HighLightColumn() const
    void SetHighLightColumn(int Value) { SetSetupInt(FHighLightColumn, Value); }
    /// The height of the row bands, in rows shown: bands of that many rows alternate between
    /// `ColorBkgdShaded()` (first) and `ColorBkgdNormal()`; 0 for no bands; default 1.
    int RowColPattern() const { return FRowColPattern; }
    /// \copydoc RowColPattern() const
    void SetRowColPattern(int Value) { SetSetupInt(FRowColPattern, Value); }
    /// Whether the highlighted row and column are drawn in bold; off by default.
    bool HighLightBold() const { return FHighLightBold; }
    /// \copydoc HighLightBold() const
    void SetHighLightBold(bool Value);
    /// The encoding of every text of the report and of the list view: the data object's
    /// (Windows-1252 unless set). The property `TextEncoding` is the grid's, so that Designer
    /// offers it.
    TTextEncoding TextEncoding() const override { return FData->TextEncoding(); }
    /// Sets the encoding: converts the report's texts (see `TRLData::SetTextEncoding()`), the
    /// empty message and the filter's empty message, repaints and raises `OnChangeSetup`;
    /// nothing when unchanged. The `QString` functions convert losslessly in UTF-8.
    void SetTextEncoding(TTextEncoding Value) override;
    /// Shown over a report without rows; `|` separates its lines. Empty in a new control.
    const std::string& EmptyMessage() const { return FEmptyMessage; }
    /// \copydoc EmptyMessage() const
    /// Nothing when unchanged.
    void SetEmptyMessage(const std::string& Value);
    /// The text of the common header (the data object's); line feeds separate its lines.
    const std::string& CommonHeader() const { return FData->CommonHeader(); }
    /// Sets the common header's text; raises `OnChange`, not `OnChangeSetup`, and nothing when
    /// unchanged.
    void SetCommonHeader(const std::string& Value);
    /// The alignment of the common header's text; centred in a new control.
    TAlignment CommonHeaderAlignment() const { return FCommonHeaderAlignment; }
    /// Sets the alignment; raises `OnChange`, and nothing when unchanged.
    void SetCommonHeaderAlignment(TAlignment Value);
    /// Whether the common header row shows, above the column headers; hidden in a new control.
    bool CommonHeaderVisible() const { return FCommonHeaderVisible; }
    /// Shows or hides the common header row, which moves the grid rows of the data; raises
    /// `OnChange`, and nothing when unchanged.
    void SetCommonHeaderVisible(bool Value);
    /// Whether the column header row shows; shown in a new control.
    bool ColumnHeadersVisible() const { return FColumnHeadersVisible; }
    /// Shows or hides the column header row, which moves the grid rows of the data; raises
    /// `OnChange`, and nothing when unchanged.
    void SetColumnHeadersVisible(bool Value);
    /// The height of the common header row in pixels. Until the application sets them, the
    /// two header heights and the default row height follow the control's font: never below
    /// 20, 20 and 24 pixels, and high enough for a line of text with the margins of the
    /// drawing.
    int CommonHeaderHeight() const { return FCommonHeaderHeight; }
    /// Sets the height (a value outside 8 to 127 is clamped), which then no longer follows the
    /// font; raises `OnChange`.
    void SetCommonHeaderHeight(int Value);
    /// The height of the column header row in pixels; follows the font until set (see
    /// `CommonHeaderHeight()`).
    int ColumnHeadersHeight() const { return FColumnHeadersHeight; }
    /// Sets the height (a value outside 8 to 127 is clamped), which then no longer follows the
    /// font; raises `OnChange`.
    void SetColumnHeadersHeight(int Value);
    /// The width in pixels of a column whose width was not set; 64 in a new control.
    int DefaultColWidth() const { return TCustomDrawGrid::DefaultColWidth(); }
    /// Sets the default width; forgets the individual column widths.
    void SetDefaultColWidth(int Value);
    /// The height in pixels of a row whose height was not set; follows the font until set
    /// (see `CommonHeaderHeight()`).
    int DefaultRowHeight() const { return TCustomDrawGrid::DefaultRowHeight(); }
    /// Sets the default height, which then no longer follows the font; forgets individual row
    /// heights.
    void SetDefaultRowHeight(int Value);
    /// Whether the check cells of an empty text show their box (and take clicks); on by
    /// default.
    bool ShowEmptyCheckBoxes() const { return FShowEmptyCheckBoxes; }
    /// \copydoc ShowEmptyCheckBoxes() const
    /// Repaints only, and nothing when unchanged; no event.
    void SetShowEmptyCheckBoxes(bool Value);
    /// Whether the first grid column stays in place when the columns scroll, drawn raised in
    /// `ColorColumnHd()`; off by default.
    bool FixedFirstColumn() const { return FFixedFirstColumn; }
    /// \copydoc FixedFirstColumn() const
    /// Raises `OnChange`. Raises the grid's `EInvalidGridOperation` on a report of one column
    /// (the field is set).
    void SetFixedFirstColumn(bool Value);
    /// The control's own record of its enabled state, which the drawing reads: a disabled
    /// control draws its texts in `clInactiveCaption` (under `NativeLook` in the palette's
    /// Disabled group).
    bool Enabled() const { return FEnabled; }
    /// Records the state, enables or disables the widget and repaints; no event.
    void SetEnabled(bool Value);
    ///@}

    /// \name Scrolling, in report numbering
    ///@{

    /// The row at the top of the scrolling area, counted among the rows shown from 1: the data
    /// row itself unless a filter is set.
    int TopRow() const { return TCustomDrawGrid::TopRow() - HeaderRowCount() + 1; }
    /// Scrolls so that row \p Value shows at the top; limited to the rows shown.
    void SetTopRow(int Value);
    /// The first scrolling grid column plus 1.
    int LeftCol() const { return TCustomDrawGrid::LeftCol() + 1; }
    /// Scrolls the columns; \p Value is limited to `FixedCols()` + 1 to `NrOfColumns()`.
    void SetLeftCol(int Value);
    ///@}

    /// \name Per-column settings beside the data object
    /// By data column, from 1 to `NrOfColumns()`: getters answer 0 or false outside, setters do
    /// nothing there. They go with a moved column, and a column count change keeps those of
    /// the columns that stay.
    ///@{

    /// The alignment of the column's texts and header: 0 left, 1 right, 2 centred (any other
    /// value draws no text); 0 in a new column.
    int ColumnAlignment(int Col) const;
    /// Sets the alignment; repaints and raises `OnChangeSetup`.
    void SetColumnAlignment(int Col, int Value);
    /// Whether the column is a password column: drawn, copied and exported as "******", never
    /// searched by its real text (filter, type-ahead), and without tooltip.
    bool ColumnPassword(int Col) const;
    /// Makes the column a password column or a plain one; repaints and raises `OnChangeSetup`.
    void SetColumnPassword(int Col, bool Value);
    /// Whether the column's cells can be edited in place (with `goEditing`, on rows that are
    /// not disabled).
    bool ColumnEditable(int Col) const;
    /// Allows or forbids in-place editing of the column; raises `OnChangeSetup` (no repaint).
    void SetColumnEditable(int Col, bool Value);
    /// The 0-based data column shown in grid column \p GridCol; -1 outside.
    int ColumnOrder(int GridCol) const;
    /// Shows data column `Order[c] + 1` in grid column `c`. Takes a permutation of
    /// 0 to `NrOfColumns()` - 1; false (and no change) for anything else. Repaints and raises
    /// `OnChangeSetup`.
    bool SetColumnOrder(const std::vector<int>& Order);
    ///@}

    /// \name Cells and columns
    ///@{

    /// The visible text (without a check mark), then `OnReadCell`, whose text is cut to the
    /// cell limit; empty outside the report.
    std::string GetCell(int Col, int Row) const;
    /// Stores \p Text (a check column keeps its mark; cut to 255 bytes); raises `OnChange` and
    /// repaints.
    void SetCell(int Col, int Row, const std::string& Text);
    /// The column's name, shown in its header; "C-1", "C-2" and so on in a new control.
    std::string GetColumnName(int Col) const { return FData->GetColumnName(Col); }
    /// Sets the name (line feeds separate its lines in the header); keeps 50 characters.
    /// Raises `OnChange` and repaints; nothing outside the columns.
    void SetColumnName(int Col, const std::string& Name);
    /// The column's edit format, which the row editor builds its field from and
    /// `SortByColumnTyped()` reads numbers and dates by.
    std::string GetColumnFormat(int Col) const { return FData->GetColumnFormat(Col); }
    /// Sets the edit format; keeps 80 characters. Raises `OnChange` and repaints; nothing
    /// outside the columns.
    void SetColumnFormat(int Col, const std::string& Format);
    /// Whether the column is a check-box column (`cmBox`; a radio column is not).
    bool IsCheckBoxColumn(int Col) const { return FData->IsCheckBoxColumn(Col); }
    /// Makes the column a check-box column or a plain one, rewriting its marks; raises
    /// `OnChange` and repaints.
    void SetCheckBoxColumn(int Col, bool Value);
    /// The pixel width of data column Col (of the grid column that shows it); 0 outside.
    int ColumnWidthOf(int Col) const;
    /// Sets the width of the grid column that shows data column Col; `OnChangeSetup` in any
    /// case, also outside the columns.
    void SetColumnWidth(int Col, int Width);
    /// Appends an empty row and returns its number, the new `NrOfRows()`; closes an open
    /// in-place editor first, and the row shows under a filter. Raises `OnChangeSetup`.
    int AppendRow();
    /// Forgets the sort columns and shows the rows in their stored order; raises `OnChange`.
    void Unsort();
    ///@}

    /// \name Sorting and column fitting
    ///@{

    /// Stores the sort state in the data object, sorts the rows by Col (ties by SecondCol when
    /// it is above 0) as `TRLData::SortRows()` does, and paints at once. Letters fold A to Z in
    /// a Windows-1252 report without a collation, by Unicode's case folding in UTF-8, by the
    /// collation's rules with one. A filter keeps the same rows shown.
    void SortByColumn(int Col, int SecondCol, bool Ascending);
    /// Width of data column Col := `WidestTextInColumn()` + Extra, at least 4; `OnChangeSetup`
    /// always. A double click on a header's right border does this for its column, with the
    /// header.
    void AutoFitColumn(int Col, bool IncludeHeader, int Extra);
    /// The pixel width the texts of data column Col need in the control's font, with room for
    /// a check box and, with IncludeHeader, for the name and sort mark; 10 outside the columns.
    /// A password column is measured by its stored texts, not by the mask.
    int WidestTextInColumn(int Col, bool IncludeHeader);
    /// The grid row of the column headers; -1 while they are hidden.
    int ColumnHeaderRow() const;
    ///@}

    /// \name Filter and shown rows
    ///@{

    /// Shows only the rows whose visible text in data column \p Column (0: any column) contains
    /// \p Text, letters folded by `SearchFolding()`; password columns are never searched.
    /// `OnBeforeFilter` is raised for every row and has the last word. Sorts keep the rows
    /// shown, rows added show, and a change of the column count or a load searches again. The
    /// current row stays on its record when that still shows. Raises `OnChangeSetup` after the
    /// repaint. An empty \p Text is a filter too: every row shows.
    void SetFilter(const std::string& Text, int Column = 0);
    /// Every row shows again, in the current order; raises `OnChangeSetup`, and nothing when not
    /// filtered.
    void ClearFilter();
    /// How the filter and type-ahead fold letters beyond the encoding's rules:
    /// `SetIgnoreAccents()` folds accented letters to their base letters ("kolner" finds
    /// "Kölner"; off by default); in Windows-1252, `SetCodePageLetters()` folds every letter of
    /// the code page ("köln" finds "KÖLN"; on by default) rather than A to Z alone. Changing either
    /// searches a filtered view again (no event).
    TFoldRules SearchFolding() const { return {TextEncoding(), FIgnoreAccents, FCodePageLetters}; }
    /// Whether searches ignore accents; see `SearchFolding()`.
    void SetIgnoreAccents(bool Value);
    /// Whether Windows-1252 searches fold every letter of the code page or A to Z alone; see
    /// `SearchFolding()`.
    void SetCodePageLetters(bool Value);
    /// Whether a filter is set (`SetFilter()` since the last `ClearFilter()`).
    bool IsFiltered() const { return FFiltered; }
    /// The text of the filter last set.
    const std::string& FilterText() const { return FFilterText; }
    /// The data column of the filter last set; 0 for any column.
    int FilterColumn() const { return FFilterColumn; }
    /// Shown in place of the rows when a filter hides every row of a report that has rows;
    /// `|` separates its lines. "No row matches the filter" in a new control; when empty,
    /// `EmptyMessage()` shows instead.
    const std::string& FilterEmptyMessage() const { return FFilterEmptyMessage; }
    /// Nothing when unchanged; else stores, repaints and raises `OnChangeSetup`.
    void SetFilterEmptyMessage(const std::string& Value);
    /// The number of rows shown: `NrOfRows()` without a filter.
    int ShownRowCount() const;
    /// The data row grid row \p ARow shows; outside the rows shown a number outside
    /// 1 to `NrOfRows()`.
    int DataRowOf(int ARow) const;
    /// The grid row that shows data row Row; -1 when the row is hidden or outside the report.
    int GridRowOf(int Row) const;
    /// The stored record (physical row of the string table) shown as shown row \p Row (from 1,
    /// among the rows shown); -1 outside. A record keeps its number through sorts.
    int GetRowIndex(int Row) const;
    ///@}

    /// \name Row editor
    ///@{

    /// Edits data row Row in its own dialog at screen position (X, Y):
    /// `RunRowEditor(Row, nullptr, X, Y, "Editing Row <Row>", "OK", "Cancel")`.
    int EditRow(int Row, int X, int Y);
    /// Edits data row Row in a modal dialog built from the column formats: one label and one
    /// field per data column.
    ///
    /// Without \p Form the editor makes its own dialog at screen position (X, Y), kept on the
    /// screen, with OK and Cancel; with \p Form it puts the controls at offset (X, Y) into it and
    /// runs it, and \p Form must end its run itself (`EditorOkClick()`, `EditorCancelClick()`).
    /// `OnRequestEditFormat` may change each column's format first. Answers `mrOk` (fields
    /// written back under `PaintLock()`) or `mrCancel` (nothing written; also for the close
    /// button and Escape). Every generated control is gone afterwards.
    ///
    /// A field that cannot show its cell's text (a date its pattern cannot read or the picker
    /// cannot hold, letters in a number field, a text that is none of a list's choices) shows
    /// it in red, with the reason as tooltip and the dynamic property "NotValid" true until the
    /// user changes it; OK writes back the cell's own text for every field the user left
    /// unchanged, and for an empty cell what its field proposes.
    int RunRowEditor(int Row, QDialog* Form, int X, int Y, const std::string& Caption,
                     const std::string& OkCaption, const std::string& CancelCaption);
    /// The dialog of the running editor; null once an own dialog is gone.
    QDialog* EditorForm() const;
    /// The Cancel button of a dialog the editor made itself; null once it is gone.
    QAbstractButton* EditorCancelButton() const;
    /// Handler for an OK button: ends the editor's run with `mrOk`.
    void EditorOkClick(TObject* Sender);
    /// Handler for a Cancel button: ends the editor's run with `mrCancel`.
    void EditorCancelClick(TObject* Sender);
    /// Handler of the generated fields' keys: a carriage return (13) ends the run with
    /// `mrOk`, other keys pass.
    void EditorFieldKeyPress(TObject* Sender, char& Key);
    ///@}

    /// \name Persistence
    ///@{

    /// Reads the first report of FileName with identifier Id (any when empty); false on
    /// failure, which leaves the report as it was (`errorString()` says why). The grid takes
    /// the data object's row and column counts in either case, with one repaint.
    bool LoadXMLFile(const std::string& FileName, const std::string& Id);
    /// Writes the report under identifier Id (the report's own `Id` when empty) to a file that
    /// replaces FileName only when complete; file errors pass to the caller as `EInOutError`.
    void StoreXMLFile(const std::string& FileName, const std::string& Id);
    ///@}

    /// \name Export
    /// The report as shown (column order, password masks, alignment, visible header rows) as
    /// an HTML table or CSV records, raising `OnBeforeHTMLExport` for every cell. The file is
    /// replaced only when complete; file errors raise `EInOutError`. `exportHtmlFile()` and
    /// `exportCsvFile()` answer false instead.
    ///@{

    /// Writes the report as shown as an HTML table.
    void ExportHTMLFile(const std::string& FileName) const;
    /// Writes the report as shown as CSV records (RFC 4180) in UTF-8, with \p Separator between
    /// the fields; raises `std::invalid_argument` for a quote or line break as Separator.
    void ExportCSVFile(const std::string& FileName, char Separator = ',') const;
    ///@}

    /// \name Clipboard
    ///@{

    /// Copies the selected rows shown, or the current row when none of them is selected, in the
    /// order shown, as tab-separated text and as an HTML table: columns in their shown order,
    /// password columns masked, a check column as two cells, its state (`X` or empty; a ballot
    /// box or radio symbol in the table) and its text. Nothing when no row shows: the clipboard
    /// keeps what it held. Ctrl+C and Ctrl+Insert call it.
    void CopyToClipboard();
    ///@}

    /// \name Tooltips
    ///@{

    /// The full text of the cell at viewport point (X, Y) when the cell shows it cut ("..." or
    /// clipped at its edge); empty for a text shown whole, outside the cells and in a password
    /// column. Hovering shows it as the tooltip.
    std::string CellHintAt(int X, int Y);
    ///@}

    /// \name Column moves
    /// With `goColMoving` in `Options()` a column header can be dragged to another place; a
    /// click without a drag then sorts on the release instead of the press, and Escape cancels
    /// a drag. Width, alignment, check marks and the sort go with the column.
    ///@{

    /// Moves the column shown in grid column From to grid column To, taking its width along;
    /// false (and no change) unless both are scrolling columns. `OnChangeSetup` as
    /// `SetColumnOrder()`.
    bool MoveColumn(int From, int To);
    /// The grid column a dragged column is dropped in front of (`ColCount()` for behind the
    /// last); -1 while no column is dragged.
    int DropMarkColumn() const { return FDragging ? FDropCol : -1; }
    ///@}

    /// \name Copying controls
    ///@{

    /// From another TReportListView: takes its report (a copy of its data object), column
    /// settings, switches, most colours and most event handlers, then repaints; a filter set
    /// here searches the copied rows. Not every setting comes along: the disabled and
    /// empty-message colours, the messages, the header heights, `UseCtrlForMultiSel()`,
    /// `OnCursorKeyAction` and `OnReadCell` stay as they were. From anything else: the grid's
    /// `Assign()`.
    void Assign(const TPersistent* Source) override;
    /// Into a TReportListView whose class this control's class derives from: its `Assign()`
    /// from this; into anything else: the grid's `AssignTo()`.
    void AssignTo(TPersistent* Dest) const override;
    ///@}

    /// \name Painting
    ///@{

    /// Whether painting waits; set from construction until the window exists.
    bool PaintLock() const { return FPaintLock; }
    /// Sets or clears the lock; clearing it repaints. Setting it also holds the Qt signals
    /// until it is cleared (see `beginUpdate()`); the events are not held.
    void SetPaintLock(bool Value);
    /// Paints at once, unless `PaintLock()` is set.
    void RepaintView();
    /// Moves and sizes the control, then repaints.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    /// How many times `Paint()` has drawn (not counting calls it skipped under `PaintLock()`).
    int PaintCount() const { return FPaintCount; }
    ///@}

    /// The data object: all cells, names, formats, check modes and the sort state.
    TRLData& Data() const { return *FData; }

    /// \name Qt-style conveniences
    /// Each converts its texts through `TextEncoding()` (see the class description) and goes
    /// through the function of the same meaning, so that limits, events and repaints are the
    /// same.
    ///@{

    /// `GetCell()` as a `QString`, `OnReadCell` included.
    QString cellText(int Col, int Row) const;
    /// `SetCell()` from a `QString`.
    void setCellText(int Col, int Row, const QString& Text);
    /// `GetColumnName()` as a `QString`.
    QString columnName(int Col) const;
    /// `SetColumnName()` from a `QString`.
    void setColumnName(int Col, const QString& Name);
    /// `CommonHeader()` as a `QString`.
    QString commonHeader() const { return CommonHeaderQ(); }
    /// `SetCommonHeader()` from a `QString`.
    void setCommonHeader(const QString& Text) { SetCommonHeaderQ(Text); }
    /// `EmptyMessage()` as a `QString`.
    QString emptyMessage() const { return EmptyMessageQ(); }
    /// `SetEmptyMessage()` from a `QString`.
    void setEmptyMessage(const QString& Text) { SetEmptyMessageQ(Text); }
    /// `FilterEmptyMessage()` as a `QString`.
    QString filterEmptyMessage() const;
    /// `SetFilterEmptyMessage()` from a `QString`.
    void setFilterEmptyMessage(const QString& Text);
    /// The colour setting \p Role as a `QColor`; `clNone` reads as transparent, and a role
    /// outside the enumeration as an invalid `QColor`.
    QColor color(ColorRole Role) const;
    /// Sets colour \p Role through its setter, so events and repaints are the same; an invalid
    /// or fully transparent `QColor` is written as `clNone`.
    void setColor(ColorRole Role, const QColor& Color);
    /// `LoadXMLFile()` of a file named by a Unicode path.
    bool loadXmlFile(const QString& FileName, const QString& Id = QString());
    /// `StoreXMLFile()` to a file named by a Unicode path; raises as it does (`saveXmlFile()`
    /// answers false instead).
    void storeXmlFile(const QString& FileName, const QString& Id = QString());
    /// Why the last load, or the last `saveXmlFile()`, `exportHtmlFile()` or `exportCsvFile()`,
    /// failed, for a user to read; empty after one that succeeded.
    QString errorString() const;
    /// `GetColumnFormat()` as a `QString`.
    QString columnFormat(int Col) const;
    /// `SetColumnFormat()` from a `QString`.
    void setColumnFormat(int Col, const QString& Format);
    /// `SetFilter()` from a `QString`.
    void setFilter(const QString& Text, int Column = 0);
    /// `FilterText()` as a `QString`.
    QString filterText() const;
    /// The data object's `Comment`, stored with the report.
    QString comment() const;
    /// Sets the data object's `Comment`; no event.
    void setComment(const QString& Text);
    /// The data object's `Id`, the identifier a report file stores it under.
    QString reportId() const;
    /// Sets the data object's `Id`; no event.
    void setReportId(const QString& Id);
    /// `CellHintAt()` as a `QString`.
    QString cellHintAt(int X, int Y);
    /// `RunRowEditor()` with `QString` captions.
    int runRowEditor(int Row, QDialog* Form, int X, int Y, const QString& Caption,
                     const QString& OkCaption, const QString& CancelCaption);
    ///@}

    /// \name Selected rows
    /// A row's selection is its selected flag (`kRowSelected`), which travels with its record
    /// through sorts and filters.
    ///@{

    /// The data rows whose selected flag is set, ascending.
    QList<int> selectedRows() const;
    /// Selects exactly Rows (data rows; others are ignored), whatever `RowSelectMode()`, with
    /// one repaint; then `OnSelectedChange` and the signals.
    void setSelectedRows(const QList<int>& Rows);
    ///@}

    /// \name Saved state
    ///@{

    /// The column order, every column's width, the sort (columns and direction) and the filter
    /// (text and column), as bytes to keep between runs (in `QSettings`, say), marked with the
    /// application's \p Version.
    QByteArray saveState(int Version = 0) const;
    /// Applies a state `saveState()` made with the same \p Version for as many columns,
    /// sorting and filtering again as it says, with one repaint; a state of another version or
    /// column count, cut short or damaged is refused whole: false, and nothing changes.
    bool restoreState(const QByteArray& State, int Version = 0);
    ///@}

    /// \name Files without exceptions
    /// As `StoreXMLFile()`, `ExportHTMLFile()` and `ExportCSVFile()`, but a failure answers
    /// false and `errorString()` says why (the system's text for a file error); nothing is
    /// raised. File names are Unicode paths.
    ///@{

    /// Writes the report as `StoreXMLFile()` does; false on failure.
    bool saveXmlFile(const QString& FileName, const QString& Id = QString());
    /// Exports the report as `ExportHTMLFile()` does; false on failure.
    bool exportHtmlFile(const QString& FileName);
    /// Exports the report as `ExportCSVFile()` does; false on failure, also for a separator
    /// that is no single stored character, a quote or a line break.
    bool exportCsvFile(const QString& FileName, QChar Separator = u',');
    ///@}

    /// \name Qt's look and keys
    ///@{

    /// Turns Qt's look and keys on or off (off by default); the property `NativeLook` is the
    /// grid's, so that Designer offers it with the grid's. Repaints and raises `OnChangeSetup`;
    /// nothing when unchanged.
    ///
    /// When on, the control follows the conventions of Qt's own item views: its colours come
    /// from its palette (bands Base and AlternateBase, selection Highlight and
    /// HighlightedText, the Disabled group for disabled rows and a disabled control), except
    /// the colour settings the application set (see `IsColorSet()`); the style draws the
    /// headers with its sort indicator and check boxes; the current row (or cell) shows a
    /// focus mark; a text wider than its cell ends in an ellipsis (…). A header click sorts
    /// ascending first, the sorted column's next click reverses it, and every column keeps its
    /// own direction; sorts are stable and by value in number and date columns
    /// (`SortByColumnTyped()`). Space toggles the current row's check box; in
    /// `RowSelectMode()` 2, Shift with the navigation keys extends the selection from the
    /// anchor, Ctrl moves the current row alone, Ctrl+A selects every row shown and a press
    /// dragged over rows selects them; the wheel scrolls `QApplication::wheelScrollLines()`
    /// rows a notch unless a handler takes it. The row editor uses the application's font and
    /// a button box at its bottom.
    void SetNativeLook(bool Value) override;
    /// Whether the application set the colour of \p Role through its setter (or `setColor()`);
    /// such a colour wins over the palette under `NativeLook`.
    bool IsColorSet(ColorRole Role) const;
    /// Hands \p Role back to the palette (the stored value stays, for the classic look);
    /// repaints, no event.
    void UnsetColor(ColorRole Role);
    /// The colour \p Role is drawn in now: its setting, or under `NativeLook` the palette's
    /// colour for it unless the application set it.
    QColor EffectiveColor(ColorRole Role) const;
    /// Sorts as `SortByColumn()`, but stable (rows with equal keys keep their order) and, when
    /// the column's edit format declares a number ("e", "f", "h", "i") or a date ("d" with its
    /// pattern), by value: texts that are no number or date come after those that are. Other
    /// columns compare their texts as `SortByColumn()` does (by the report's encoding and its
    /// sort collation); the texts left over in a number or date column compare as the string
    /// table's stable sort compares them, letters folded A to Z.
    void SortByColumnTyped(int Col, int SecondCol, bool Ascending);
    ///@}

    /// \name Bulk updates
    /// Between `beginUpdate()` and its `endUpdate()` (pairs nest), and between
    /// `SetPaintLock(true)` and `SetPaintLock(false)`, the control does not paint and holds its
    /// Qt signals `changed()`, `setupChanged()`, `selectedChanged()` and `checkedChanged()`:
    /// each that was due is emitted once when the last hold ends, after the repaint
    /// (`checkedChanged()` with the values of the last click). The events (`OnChange`, ...)
    /// still fire as the changes happen, and `percentDone()` and `doubleClicked()` are never
    /// held.
    ///@{

    /// Begins a bulk update: sets `PaintLock()` and holds the signals.
    void beginUpdate();
    /// Ends the bulk update `beginUpdate()` began: the outermost one restores `PaintLock()` as
    /// `beginUpdate()` found it and emits the held signals; nothing without a matching
    /// `beginUpdate()`.
    void endUpdate();
    /// Whether the Qt signals are held now, by a bulk update or by `SetPaintLock(true)`.
    bool signalsHeld() const { return FLockHoldsSignals || FUpdateDepth > 0; }
    ///@}

signals:
    /// After `OnChange`: the report's content or structure changed.
    void changed();
    /// After `OnChangeSetup`: the display setup changed.
    void setupChanged();
    /// After `OnSelectedChange`: the selected rows may have changed.
    void selectedChanged();
    /// After `OnCheckedChange`, with its values: `State` as `OnCheckedChange` receives it, the
    /// negation of the state the click applied.
    void checkedChanged(bool State, int Col, int Row);
    /// After `OnPercentDone`: the progress of a sort, load or save, from 0 to 100.
    void percentDone(int Percent);
    /// Right after each `selectedChanged()`: the data rows selected since the last report and
    /// the rows (as shown now) no longer selected, each ascending; not emitted when nothing
    /// changed. Flags written past the control (by TReportSelectionModel or to the table
    /// directly) are found at the next report.
    void selectionChanged(const QList<int>& Selected, const QList<int>& Deselected);

public:
    /// \name Events
    /// Handlers the application assigns; each is called with the control as `Sender`, and a
    /// Qt signal follows where the class description says so.
    ///@{

    /// Content or structure changed (cells, names, formats, the common header and its rows, a
    /// sort); raised before the repaint.
    TNotifyEvent OnChange;
    /// Display setup changed (colours, widths, counts, column settings, the filter); raised
    /// after the repaint.
    TNotifyEvent OnChangeSetup;
    /// The selected rows may have changed: after a click, a navigation key, a type-ahead find,
    /// `SetRowSelectMode()` or `setSelectedRows()`, also when the selection stayed.
    TNotifyEvent OnSelectedChange;
    /// After a click toggled a check cell; `State` is the negation of the state the click
    /// applied, and what the handler writes to it is ignored.
    TCheckStateChangeEvent OnCheckedChange;
    /// Before a click toggles a check cell: `State` comes in as the state the cell is about to
    /// get (true: checked) and the handler may change it; in a radio column the clicked cell
    /// is checked whatever it says, and every other cell unchecked.
    TCheckStateChangeEvent OnBeforeCheckedChange;
    /// For every row while a filter is applied; see TBeforeFilterEvent.
    TBeforeFilterEvent OnBeforeFilter;
    /// For every column as the row editor builds its fields; may change the column's format.
    TRequestEditFormatEvent OnRequestEditFormat;
    /// The progress of a sort, load or save, from 0 to 100.
    TOnPercentDoneEvent OnPercentDone;
    /// Before a data cell is drawn, in either look; see TRenderCellEvent.
    TRenderCellEvent OnBeforeRenderCell;
    /// After a navigation key moved the current cell and the selection followed, before
    /// `OnSelectedChange`; not for a key `NativeLook` handled itself.
    TCursorKeyActionEvent OnCursorKeyAction;
    /// Every time `GetCell()` reads a cell, which the handler may change.
    TReadCellEvent OnReadCell;
    /// While sorting: the key a text sorts by (`InString` in, `OutString` out), asked once per
    /// text or, in the classic sort, at each comparison; sorting takes its faster path while it
    /// is not set.
    TBeforeSortExchgEvent OnBeforeSortExchange;
    /// Relayed from the exports: every cell they write, whose text the handler may change.
    TBeforeHTMLExportEvent OnBeforeHTMLExport;
    ///@}

protected:
    /// \name Drawing and colours
    ///@{

    /// The `QColor` properties (reportlistviewcolors.h): `color()` of \p Role.
    QColor RoleColor(int Role) const override;
    /// The `QColor` properties (reportlistviewcolors.h): `setColor()` of \p Role.
    void SetRoleColor(int Role, const QColor& Color) override;
    /// The window exists: clears `PaintLock()`, so that its first paint draws the control.
    void CreateWnd() override;
    /// Scroll bars and invalidation wait while `PaintLock()` is set and follow once it is
    /// cleared.
    bool UpdatesDeferred() const override { return FPaintLock; }
    /// Draws the grid, then the empty message over a view without rows, the inter-row
    /// indicator, the focus mark and the drop mark; nothing under `PaintLock()`.
    void Paint() override;
    /// Draws grid cell (ACol, ARow): a data cell or a header cell, in the classic look or in
    /// Qt's.
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    /// Tells a screen reader the focused cell.
    void CurrentCellMoved() override;
    /// Heights the application never set follow the font.
    void FontChanged() override;
    ///@}

    /// \name Input
    ///@{

    /// A press: on a column header it sorts (or starts a column drag), away from the header
    /// borders, which size the columns; on a check box it toggles the cell; then the row
    /// selection follows, with one paint.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// A release ends a column drag; in `RowSelectMode()` 2 a release beside or below the cells
    /// clears the selection of the rows shown.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Records `LastMouseX()` and `LastMouseY()`, drags a column and, under `NativeLook`,
    /// selects the rows dragged over.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// On a column header's border fits the column on its left (`AutoFitColumn()`); elsewhere
    /// on the column header row nothing; else the grid's `OnDblClick`.
    void DblClick() override;
    /// Hands the notch to `OnMouseWheelDown`; unless it takes it, only under `NativeLook` the
    /// control scrolls.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    /// Hands the notch to `OnMouseWheelUp`; unless it takes it, only under `NativeLook` the
    /// control scrolls.
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    /// Shows the tooltips (`CellHintAt()`).
    bool viewportEvent(QEvent* Event) override;
    /// Ctrl+C and Ctrl+Insert copy, Escape cancels a column drag, and a navigation key reduces
    /// the selection to the current row (then `OnCursorKeyAction` and `OnSelectedChange`).
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    /// A printable key that opens no editor finds a row by its first letters (type-ahead);
    /// with `AutoAdvance()`, Enter moves one row down.
    void KeyPress(char& Key) override;
    /// Type-ahead for text the keyboard gives whole, outside the in-place editor.
    void KeyPressText(const std::string& Text) override;
    /// Allows in-place editing in editable columns, then asks `OnSelectCell`.
    bool SelectCell(int ACol, int ARow) override;
    /// The text the in-place editor starts with: the cell's text without its check mark, then
    /// `OnGetEditText`.
    std::string GetEditText(int ACol, int ARow) override;
    /// Stores the in-place editor's text, putting back a check column's mark, then
    /// `OnSetEditText`; nothing on a grid row that shows no data row.
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    /// Repaints the whole grid after a scroll, then raises `OnTopLeftChanged`.
    void TopLeftChanged() override;
    /// Never on a grid row that shows no data row.
    bool CanEditShow() const override;
    /// Disabled also while `Enabled()` is false.
    QPalette::ColorGroup NativeGroup() const override;
    ///@}

private:
    // Sets PaintLock for as long as it lives. Restore puts back the state it found, as
    // SetPaintLock does (with Repaint, clearing it paints); leaving the scope without Restore,
    // by an exception out of an application's handler, puts it back too and only schedules the
    // repaint, so a throwing handler cannot leave the control locked for good.
    class TPaintLockScope {
    public:
        explicit TPaintLockScope(TReportListView& View);
        ~TPaintLockScope();
        TPaintLockScope(const TPaintLockScope&) = delete;
        TPaintLockScope& operator=(const TPaintLockScope&) = delete;
        void Restore(bool Repaint = true);

    private:
        TReportListView& FView;
        const bool FWasLocked;
        bool FRestored = false;
    };

    // The data column (from 1) shown in grid column ACol.
    int DataColumnOf(int ACol) const;
    // The grid column that shows data column Col (from 1); -1 when none does.
    int GridColumnOf(int Col) const;
    void AttachHandlers();
    TExportLayout ExportLayout() const;
    void SizeColumnArrays(int Count, const char* FailureReason);
    void ApplyHeaderRows();
    void AdjustHeaderHeights();
    // Gives the heights the application never set the font's size; true when one changed.
    bool FollowFontHeights();
    void Changed();
    void ChangedSetup();
    void SetSetupColor(TColor& Field, TColor Value);
    void SetSetupInt(int& Field, int Value);
    // A colour setting as its ColorRole names it (reportlistview_qt.cpp): the field and its
    // setter.
    struct TColorSetting {
        TColor TReportListView::*Field;
        void (TReportListView::*Set)(TColor);
    };
    // The setting of Role; null for a value outside the enumeration.
    static const TColorSetting* ColorSettingOf(ColorRole Role);
    // What a data cell draws from the report, in either look: its data column and row, its raw
    // text (check mark included, a password column's mask, empty in the blank row of an empty
    // report) and its row's and column's attribute bits.
    struct TDrawnCell {
        int DataCol;
        int DataRow;
        std::string Text;
        std::uint8_t RowAttrib;
        std::uint8_t ColAttrib;
    };
    TDrawnCell ReadDrawnCell(int ACol, int ARow) const;
    // What a data cell is drawn with: the pen, the background, the text's colour and style.
    struct TCellColors {
        TColor Pen;
        TColor Brush;
        TColor Font;
        TFontStyles Styles;
    };
    // The colours of the data cell at ACol, ARow in the look in use, OnBeforeRenderCell's answer
    // included, which may also change Cell.Text (reportlistview_cellcolors.cpp).
    TCellColors DataCellColors(int ACol, int ARow, TDrawnCell& Cell);
    void DrawDataCell(int ACol, int ARow, const TRect& ARect, const TRect& Fill, TRect& Text);
    void DrawHeaderCell(int ACol, int ARow, const TRect& ARect, const TRect& Text);
    void DrawCommonHeader(const TRect& ARect, int BandRight);
    void DrawColumnHeader(int ACol, const TRect& ARect, const TRect& Text, int BandRight);
    int HeaderBandRight() const;
    void HeaderClick(int Col);
    void ToggleCheckBox(int Col, int Row);
    void SelectOnPress(TShiftState Shift);
    void SelectOnly(int Row);
    void ClearSelectedRows(bool ShownOnly = false); // ShownOnly: keeps hidden rows' bits
    void SetEditing(bool Allowed);                  // adds or removes goEditing
    // Truncates Text as the data cell of DataCol draws it: "..." where it has no room; true
    // when it did.
    bool FitCellText(TCanvas& C, int DataCol, std::string& Text) const;
    // The text a data cell draws before truncation and its font style, after OnBeforeRenderCell.
    std::string RenderedCellText(int DataCol, int DataRow, TFontStyles& Styles);
    // Column dragging; each answers whether it handled the event.
    bool ColumnDragPress(int GridCol, int X);
    bool ColumnDragMove(TShiftState Shift, int X);
    bool ColumnDragRelease(int X);
    void CancelColumnDrag();
    int DropColumnAt(int X) const;
    void DrawDropMark();

    // Native look (reportlistview_native.cpp) and input (reportlistview_nativeinput.cpp).
    void MarkColorSet(const TColor& Field);
    TColor NativeTColor(ColorRole Role) const; // EffectiveColor as a plain colour
    void DrawNativeDataCell(int ACol, int ARow, const TRect& ARect, const TRect& Fill);
    void DrawNativeHeaderCell(int ACol, int ARow, const TRect& ARect);
    void DrawNativeFocus();
    void NativeHeaderClick(int Col);
    bool NativeKeyDown(std::uint16_t Key, TShiftState Shift); // true when it handled the key
    bool NativePress(TShiftState Shift, int Row);             // true when it handled the press
    void NativeDrag(TShiftState Shift, int X, int Y);
    bool NativeWheel(int Rows);
    void SelectShownRange(int FromGrid, int ToGrid, bool Keep);
    bool ToggleCurrentCheckBox();
    // The row editor's own dialog under NativeLook (reportlistview_nativeeditor.cpp): the
    // application's font and an OK / Cancel button box at the bottom.
    struct TNativeEditorFrame {
        QDialogButtonBox* Box = nullptr;
        int TopMargin = 0;   // above the first field
        int ExtraHeight = 0; // below the last row of fields, the button box included
    };
    TNativeEditorFrame NativeEditorFrame(QDialog* Form, const std::string& OkCaption,
                                         const std::string& CancelCaption);
    void PlaceNativeEditorFrame(QDialog* Form, const TNativeEditorFrame& Frame,
                                QScrollArea* Scroller, int ClientWidth, int ClientHeight);

    // Filter (reportlistview_filter.cpp).
    void ApplyFilter(); // searches again; keeps the current record current when it shows
    // Runs Reorder (a sort, unsort or row count change) and keeps the same records shown.
    void KeepShownRecords(const std::function<void()>& Reorder);
    void FollowRecord(int Record);      // makes the row showing the stored record current
    int ShownPositionOf(int Row) const; // 1 + the number of rows shown above data row Row
    // Type-ahead (reportlistview_typeahead.cpp): moves to the next row that starts with the
    // keys typed within the keyboard input interval; false when none does.
    bool TypeAhead(std::string_view Typed);
    // The data row grid row ARow shows; 0 for a header row, the blank row of an empty view and
    // anything below the rows shown. Input acts only on rows this names.
    int ShownDataRow(int ARow) const;
    // The message drawn over an empty view: EmptyMessage, or FilterEmptyMessage when a filter
    // hides every row.
    const std::string& ShownEmptyMessage() const;

    QString EmptyMessageQ() const;
    void SetEmptyMessageQ(const QString& Value);
    QString CommonHeaderQ() const;
    void SetCommonHeaderQ(const QString& Value);
    HeaderAlignment CommonHeaderAlignmentValue() const {
        return static_cast<HeaderAlignment>(FCommonHeaderAlignment);
    }
    void SetCommonHeaderAlignmentValue(HeaderAlignment Value) {
        SetCommonHeaderAlignment(static_cast<TAlignment>(Value));
    }
    // Fire the event, then emit the signal of the same meaning (or note it while held).
    void SelectedChanged();
    void CheckedChanged(bool State, int Col, int Row); // the handler gets a copy
    void PercentDone(int Percent);

    bool FAutoAdvance = false;
    int FLastMouseX = 0;
    int FLastMouseY = 0;
    std::vector<std::uint8_t> FColumnAlignment; // [data column - 1]
    TAlignment FCommonHeaderAlignment = taCenter;
    std::string FEmptyMessage;
    std::vector<bool> FColumnEditable; // [data column - 1]
    std::vector<bool> FColumnPassword; // [data column - 1]
    std::vector<int> FColumnOrder;     // [grid column] -> data column - 1
    bool FCommonHeaderVisible = false;
    TColor FColorCommonHd = clBtnFace;
    TColor FColorCommonHdText = clBlack;
    static constexpr int kInitialHeaderHeight = 20;
    int FCommonHeaderHeight = kInitialHeaderHeight;
    bool FCommonHeaderHeightSet = false; // by the application, so no longer the font's
    bool FColumnHeadersVisible = true;
    TColor FColorColumnHd = clBtnFace;
    TColor FColorColumnHdText = clBlack;
    int FColumnHeadersHeight = kInitialHeaderHeight;
    bool FColumnHeadersHeightSet = false;
    bool FDefaultRowHeightSet = false;
    TColor FColorEmptyMsg = 0;
    TColor FColorDisabledText = clSilver;
    TColor FColorDisabledBkgd = 0xF0F0F0;
    bool FEnabled = true;
    int FSelectionAnchor = 1;
    int FRowSelectMode = 1;
    bool FUseCtrlForMultiSel = true;
    bool FSortEnabled = true;
    TColor FColorSelectedRow = 0x94BAED;
    TColor FColorSelectedRowText = clNavy;
    TColor FColorSelectedCol = 0;
    TColor FColorSelectedColText = 0;
    TColor FColorSelectedBoth = 0;
    TColor FColorSelectedBothText = 0;
    bool FShowEmptyCheckBoxes = true;
    TColor FColorHigh = 0xCC9966;
    TColor FColorHighText = clWhite;
    bool FHighLightBold = false;
    int FHighLightRow = 0;
    int FHighLightColumn = 0;
    bool FPaintLock = true;
    TColor FColorText = 0x002000;
    TColor FColorBkgdNormal = clWhite;
    TColor FColorBkgdShaded = 0xF0EFE8;
    int FRowColPattern = 1;
    int FInterRowIndicatorRow = 0;
    TColor FInterRowIndicatorColor = clRed;
    int FInterRowIndicatorWidth = 3;
    bool FFixedFirstColumn = false;
    QPointer<QDialog> FEditorForm;
    QPointer<QAbstractButton> FEditorCancelButton;
    std::unique_ptr<TRLData> FData;
    int FPaintCount = 0;
    bool FBorderFitted = false; // the running double click fitted a column
    int FDragCol = -1;          // the grid column whose header is pressed with goColMoving
    int FDragStartX = 0;        // where the press was
    bool FDragging = false;     // the pointer went far enough for the press to be a drag
    int FDropCol = -1;          // see DropMarkColumn
    bool FFiltered = false;
    std::string FFilterText;
    bool FIgnoreAccents = false;
    bool FCodePageLetters = true;
    std::string FFilterEmptyMessage = "No row matches the filter";
    int FFilterColumn = 0;
    std::vector<std::int32_t> FShownRows; // data rows shown, ascending; empty unless filtered
    std::string FTypedText;
    std::chrono::steady_clock::time_point FTypedAt;
    bool FKeyTaken = false;                // the native handling took the last key down
    std::uint32_t FColorsSet = 0;          // bit per ColorRole the application set
    std::vector<std::int8_t> FSortOrders;  // [data column - 1]: 0 never sorted, 1 up, -1 down
    int FDragAnchor = 0;                   // grid row a native drag started on; 0 when none
    bool FDragKeeps = false;               // the drag adds to the selection (Ctrl held)
    std::vector<std::int32_t> FDragBefore; // records selected when a keeping drag started

    // Files without exceptions (reportlistview_qtfiles.cpp): runs Write, keeps why it failed.
    template <class TWrite>
    bool ReportingFailure(TWrite&& Write);
    QString FFileError;
    bool FFileErrorIsLatest = false; // a save or export ran since the last load

    // Selected rows (reportlistview_selection.cpp): emits selectionChanged for what changed
    // since the records in FReportedSelection (ascending) were reported.
    void ReportSelection();
    std::vector<int> FReportedSelection;

    // Bulk updates (reportlistview_bulk.cpp).
    struct THeldSignals {
        bool Changed = false;
        bool Setup = false;
        bool Selected = false;
        bool Checked = false;
        bool CheckedState = false;
        int CheckedCol = 0;
        int CheckedRow = 0;
    };
    void EmitHeldSignals();          // once no hold is left
    void ApplyPaintLock(bool Value); // PaintLock's own part of SetPaintLock, holding nothing
    bool FLockHoldsSignals = false;
    int FUpdateDepth = 0;
    bool FUpdateFoundLocked = false;
    THeldSignals FHeld;
};

} // namespace qvt
