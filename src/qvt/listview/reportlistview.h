// TReportListView: the report list control. A draw grid that shows the rows and columns of the
// report data object it owns, below an optional common header row and an optional row of
// column headers, with banded rows, selection and highlight colours, check-box columns and a
// message for an empty report. The grid keeps no text: every text comes from the data object.
//
// Two numberings meet here:
//   grid row r, grid column c   from 0, header rows included (the grid's own coordinates)
//   data row, data column       from 1, as the data object counts them
// Data row n is grid row n + FixedRows - 1 (FixedRows = HeaderRowCount). Grid column c shows
// data column ColumnOrder[c] + 1; ColumnAlignment, ColumnPassword and ColumnEditable are indexed
// by data column. DataColumnOf turns a grid column into a data column and GridColumnOf a data
// column into the grid column that shows it; the control converts only through these two.
// Rows likewise go through DataRowOf and GridRowOf: while a filter is set, grid row r shows the
// (r - FixedRows + 1)-th row of an index of the rows shown, and hidden rows have no grid row.
// Every Col and Row parameter of the public functions is a data column and row (from 1).
//
// Texts: the std::string functions take and return Windows-1252 bytes, one byte a character,
// cut to 255 characters where the data object stores them; UTF-8 passed there shows as two or
// three wrong characters. The QString conveniences convert both ways; a character that
// Windows-1252 cannot hold (anything outside Latin-1 and the code page's 27 extra characters,
// such as the euro sign) is stored as "?".
// File names are no texts: the std::string functions take the bytes the file system uses
// (QFile::encodeName of a QString name), whatever the text encoding; the QString forms take a
// Unicode name and encode it so.
// Colours: TColor is 0x00BBGGRR, or a system colour with the top bit set; the QColor
// conveniences resolve system colours to their current RGB value when read.
//
// A new control has 5 columns named "C-1" .. "C-5" and 4 empty rows, column headers shown
// (20 pixels high) and the common header "Qvt Report Listview" hidden, sorting on header
// clicks enabled, RowSelectMode 1 (one row at a time), banded rows (RowColPattern 1), the
// default column width 64 and row height 24, no events and PaintLock set until its window
// exists.
//
// Repainting is synchronous: setters paint at once (RepaintView), except while PaintLock is set,
// which it is from construction until the window exists and during bulk changes. The scroll
// bars, too, stand still under PaintLock and catch up once it is cleared.
//
// Events and signals: every event below has a Qt signal of the same meaning, emitted right
// after the event's handler returns, with the values the event was raised with (the control
// ignores what a handler writes to OnCheckedChange's State): OnChange / changed(),
// OnChangeSetup / setupChanged(), OnSelectedChange / selectedChanged(), OnCheckedChange /
// checkedChanged(), OnPercentDone / percentDone(), and the grid's OnDblClick / doubleClicked().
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

using TRenderCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TColor& PenColor, TColor& BrushColor,
                       TColor& FontColor, TFontStyles& FontStyles, std::string& Text)>;
using TReadCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Text)>;
using TCursorKeyActionEvent = std::function<void(TObject* Sender, std::uint16_t Key)>;
// How an application's filter result combines with a built-in search.
enum TLogicOp {
    loAnd,
    loOr
};
using TBeforeFilterEvent =
    std::function<void(TObject* Sender, int Row, bool& Found, TLogicOp& CombineWithInternalSearch)>;
using TCheckStateChangeEvent = std::function<void(TObject* Sender, bool& State, int Col, int Row)>;
using TRequestEditFormatEvent =
    std::function<void(TObject* Sender, int Col, int Row, std::string& Format)>;

struct TExportLayout;

class TReportListView : public TReportListViewColors {
    Q_OBJECT
    QVT_CLASS(TReportListView, TCustomDrawGrid)
    // Published properties, in the order a form stores them.
    Q_PROPERTY(int NrOfColumns READ NrOfColumns WRITE SetNrOfColumns)
    Q_PROPERTY(int NrOfRows READ NrOfRows WRITE SetNrOfRows)
    Q_PROPERTY(bool AutoAdvance READ AutoAdvance WRITE SetAutoAdvance)
    Q_PROPERTY(bool SortEnabled READ SortEnabled WRITE SetSortEnabled)
    Q_PROPERTY(bool UseCtrlForMultiSel READ UseCtrlForMultiSel WRITE SetUseCtrlForMultiSel)
    Q_PROPERTY(int ColorText READ ColorText WRITE SetColorText)
    Q_PROPERTY(int ColorBkgdNormal READ ColorBkgdNormal WRITE SetColorBkgdNormal)
    Q_PROPERTY(int ColorBkgdShaded READ ColorBkgdShaded WRITE SetColorBkgdShaded)
    Q_PROPERTY(int ColorHigh READ ColorHigh WRITE SetColorHigh)
    Q_PROPERTY(int ColorHighText READ ColorHighText WRITE SetColorHighText)
    Q_PROPERTY(int ColorSelectedRow READ ColorSelectedRow WRITE SetColorSelectedRow)
    Q_PROPERTY(int ColorSelectedRowText READ ColorSelectedRowText WRITE SetColorSelectedRowText)
    Q_PROPERTY(int ColorSelectedCol READ ColorSelectedCol WRITE SetColorSelectedCol)
    Q_PROPERTY(int ColorSelectedColText READ ColorSelectedColText WRITE SetColorSelectedColText)
    Q_PROPERTY(int ColorSelectedBoth READ ColorSelectedBoth WRITE SetColorSelectedBoth)
    Q_PROPERTY(int ColorSelectedBothText READ ColorSelectedBothText WRITE SetColorSelectedBothText)
    Q_PROPERTY(int ColorCommonHd READ ColorCommonHd WRITE SetColorCommonHd)
    Q_PROPERTY(int ColorCommonHdText READ ColorCommonHdText WRITE SetColorCommonHdText)
    Q_PROPERTY(int ColorColumnHd READ ColorColumnHd WRITE SetColorColumnHd)
    Q_PROPERTY(int ColorColumnHdText READ ColorColumnHdText WRITE SetColorColumnHdText)
    Q_PROPERTY(int ColorDisabledBkgd READ ColorDisabledBkgd WRITE SetColorDisabledBkgd)
    Q_PROPERTY(int ColorDisabledText READ ColorDisabledText WRITE SetColorDisabledText)
    Q_PROPERTY(
        int InterRowIndicatorColor READ InterRowIndicatorColor WRITE SetInterRowIndicatorColor)
    Q_PROPERTY(int FixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(int ColorEmptyMsg READ ColorEmptyMsg WRITE SetColorEmptyMsg)
    Q_PROPERTY(
        int InterRowIndicatorWidth READ InterRowIndicatorWidth WRITE SetInterRowIndicatorWidth)
    Q_PROPERTY(int HighLightRow READ HighLightRow WRITE SetHighLightRow)
    Q_PROPERTY(int HighLightColumn READ HighLightColumn WRITE SetHighLightColumn)
    Q_PROPERTY(int RowColPattern READ RowColPattern WRITE SetRowColPattern)
    Q_PROPERTY(bool HighLightBold READ HighLightBold WRITE SetHighLightBold)
    Q_PROPERTY(QString EmptyMessage READ EmptyMessageQ WRITE SetEmptyMessageQ)
    Q_PROPERTY(QString CommonHeader READ CommonHeaderQ WRITE SetCommonHeaderQ)
    Q_PROPERTY(HeaderAlignment CommonHeaderAlignment READ CommonHeaderAlignmentValue WRITE
                   SetCommonHeaderAlignmentValue)
    Q_PROPERTY(bool CommonHeaderVisible READ CommonHeaderVisible WRITE SetCommonHeaderVisible)
    Q_PROPERTY(bool ColumnHeadersVisible READ ColumnHeadersVisible WRITE SetColumnHeadersVisible)
    Q_PROPERTY(int CommonHeaderHeight READ CommonHeaderHeight WRITE SetCommonHeaderHeight)
    Q_PROPERTY(int ColumnHeadersHeight READ ColumnHeadersHeight WRITE SetColumnHeadersHeight)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(bool ShowEmptyCheckBoxes READ ShowEmptyCheckBoxes WRITE SetShowEmptyCheckBoxes)
    Q_PROPERTY(bool FixedFirstColumn READ FixedFirstColumn WRITE SetFixedFirstColumn)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int TopRow READ TopRow WRITE SetTopRow)
    Q_PROPERTY(int LeftCol READ LeftCol WRITE SetLeftCol)
    Q_PROPERTY(int RowSelectMode READ RowSelectMode WRITE SetRowSelectMode)

public:
    // The alignment of the common header, as Designer and QML see it (the values of TAlignment).
    enum HeaderAlignment {
        AlignLeft = taLeftJustify,
        AlignRight = taRightJustify,
        AlignCenter = taCenter,
    };
    Q_ENUM(HeaderAlignment)
    // The colour settings, for color() and setColor().
    enum ColorRole {
        TextColor,
        BkgdNormalColor,
        BkgdShadedColor,
        HighColor,
        HighTextColor,
        SelectedRowColor,
        SelectedRowTextColor,
        SelectedColColor,
        SelectedColTextColor,
        SelectedBothColor,
        SelectedBothTextColor,
        CommonHdColor,
        CommonHdTextColor,
        ColumnHdColor,
        ColumnHdTextColor,
        DisabledBkgdColor,
        DisabledTextColor,
        InterRowIndicatorColorRole,
        EmptyMsgColor,
    };
    Q_ENUM(ColorRole)

    explicit TReportListView(QWidget* Parent = nullptr);
    ~TReportListView() override;

    // ---- Counts ------------------------------------------------------------------------------
    int NrOfColumns() const { return FData->NrOfColumns(); }
    void SetNrOfColumns(int Value); // below 1 becomes 1; resets ColumnOrder and scrolls to top
    int NrOfRows() const { return FData->NrOfRows(); }
    void SetNrOfRows(int Value); // below 0 becomes 0; the current cell goes to grid cell (0, 0)
    // 0, 1 or 2: the common header row and the column header row, when visible.
    int HeaderRowCount() const {
        return (FCommonHeaderVisible ? 1 : 0) + (FColumnHeadersVisible ? 1 : 0);
    }

    // ---- Behaviour switches (stored only; used by the input handling) -------------------------
    bool AutoAdvance() const { return FAutoAdvance; }
    void SetAutoAdvance(bool Value) { FAutoAdvance = Value; }
    bool SortEnabled() const { return FSortEnabled; }
    void SetSortEnabled(bool Value) { FSortEnabled = Value; }
    bool UseCtrlForMultiSel() const { return FUseCtrlForMultiSel; }
    void SetUseCtrlForMultiSel(bool Value) { FUseCtrlForMultiSel = Value; }
    int RowSelectMode() const { return FRowSelectMode; }
    // 2 keeps the selected rows; any other value clears them (0 also moves the grid's
    // selection outside the cells), then raises OnSelectedChange.
    void SetRowSelectMode(int Value);
    int SelectionAnchor() const { return FSelectionAnchor; }
    int LastMouseX() const { return FLastMouseX; }
    int LastMouseY() const { return FLastMouseY; }

    // ---- Colours: store, repaint, OnChangeSetup (also when unchanged) -------------------------
    TColor ColorText() const { return FColorText; }
    void SetColorText(TColor Value) { SetSetupColor(FColorText, Value); }
    TColor ColorBkgdNormal() const { return FColorBkgdNormal; }
    void SetColorBkgdNormal(TColor Value) { SetSetupColor(FColorBkgdNormal, Value); }
    TColor ColorBkgdShaded() const { return FColorBkgdShaded; }
    void SetColorBkgdShaded(TColor Value) { SetSetupColor(FColorBkgdShaded, Value); }
    TColor ColorHigh() const { return FColorHigh; }
    void SetColorHigh(TColor Value) { SetSetupColor(FColorHigh, Value); }
    TColor ColorHighText() const { return FColorHighText; }
    void SetColorHighText(TColor Value) { SetSetupColor(FColorHighText, Value); }
    TColor ColorSelectedRow() const { return FColorSelectedRow; }
    void SetColorSelectedRow(TColor Value) { SetSetupColor(FColorSelectedRow, Value); }
    TColor ColorSelectedRowText() const { return FColorSelectedRowText; }
    void SetColorSelectedRowText(TColor Value) { SetSetupColor(FColorSelectedRowText, Value); }
    TColor ColorSelectedCol() const { return FColorSelectedCol; }
    void SetColorSelectedCol(TColor Value) { SetSetupColor(FColorSelectedCol, Value); }
    TColor ColorSelectedColText() const { return FColorSelectedColText; }
    void SetColorSelectedColText(TColor Value) { SetSetupColor(FColorSelectedColText, Value); }
    TColor ColorSelectedBoth() const { return FColorSelectedBoth; }
    void SetColorSelectedBoth(TColor Value) { SetSetupColor(FColorSelectedBoth, Value); }
    TColor ColorSelectedBothText() const { return FColorSelectedBothText; }
    void SetColorSelectedBothText(TColor Value) { SetSetupColor(FColorSelectedBothText, Value); }
    TColor ColorCommonHd() const { return FColorCommonHd; }
    void SetColorCommonHd(TColor Value) { SetSetupColor(FColorCommonHd, Value); }
    TColor ColorCommonHdText() const { return FColorCommonHdText; }
    void SetColorCommonHdText(TColor Value) { SetSetupColor(FColorCommonHdText, Value); }
    TColor ColorColumnHd() const { return FColorColumnHd; }
    void SetColorColumnHd(TColor Value) { SetSetupColor(FColorColumnHd, Value); }
    TColor ColorColumnHdText() const { return FColorColumnHdText; }
    void SetColorColumnHdText(TColor Value) { SetSetupColor(FColorColumnHdText, Value); }
    TColor ColorDisabledBkgd() const { return FColorDisabledBkgd; }
    void SetColorDisabledBkgd(TColor Value) { SetSetupColor(FColorDisabledBkgd, Value); }
    TColor ColorDisabledText() const { return FColorDisabledText; }
    void SetColorDisabledText(TColor Value) { SetSetupColor(FColorDisabledText, Value); }
    TColor InterRowIndicatorColor() const { return FInterRowIndicatorColor; }
    void SetInterRowIndicatorColor(TColor Value) { SetSetupColor(FInterRowIndicatorColor, Value); }
    // A second name for ColorColumnHd.
    TColor FixedColor() const { return FColorColumnHd; }
    void SetFixedColor(TColor Value) { SetColorColumnHd(Value); }
    TColor ColorEmptyMsg() const { return FColorEmptyMsg; }
    void SetColorEmptyMsg(TColor Value); // nothing when unchanged

    // ---- Other display settings --------------------------------------------------------------
    int InterRowIndicatorWidth() const { return FInterRowIndicatorWidth; }
    void SetInterRowIndicatorWidth(int Value) { SetSetupInt(FInterRowIndicatorWidth, Value); }
    // The data row above which a line is drawn; 0 for none.
    int InterRowIndicatorRow() const { return FInterRowIndicatorRow; }
    void SetInterRowIndicatorRow(int Value) { SetSetupInt(FInterRowIndicatorRow, Value); }
    int HighLightRow() const { return FHighLightRow; }
    void SetHighLightRow(int Value) { SetSetupInt(FHighLightRow, Value); }
    int HighLightColumn() const { return FHighLightColumn; }
    void SetHighLightColumn(int Value) { SetSetupInt(FHighLightColumn, Value); }
    int RowColPattern() const { return FRowColPattern; }
    void SetRowColPattern(int Value) { SetSetupInt(FRowColPattern, Value); }
    bool HighLightBold() const { return FHighLightBold; }
    void SetHighLightBold(bool Value);
    // The encoding of every text of the report and of the list view (Windows-1252 unless set):
    // the data object's. Setting it converts the report's texts and the empty message (see
    // TRLData::SetTextEncoding) and repaints; the QString functions convert losslessly in UTF-8.
    // The property TextEncoding is the grid's, so that Designer offers it.
    TTextEncoding TextEncoding() const override { return FData->TextEncoding(); }
    void SetTextEncoding(TTextEncoding Value) override; // nothing when unchanged
    // Shown when the report has no rows; "|" separates its lines.
    const std::string& EmptyMessage() const { return FEmptyMessage; }
    void SetEmptyMessage(const std::string& Value); // nothing when unchanged
    const std::string& CommonHeader() const { return FData->CommonHeader(); }
    void SetCommonHeader(const std::string& Value); // nothing when unchanged; line feeds split it
    TAlignment CommonHeaderAlignment() const { return FCommonHeaderAlignment; }
    void SetCommonHeaderAlignment(TAlignment Value); // nothing when unchanged
    bool CommonHeaderVisible() const { return FCommonHeaderVisible; }
    void SetCommonHeaderVisible(bool Value); // nothing when unchanged
    bool ColumnHeadersVisible() const { return FColumnHeadersVisible; }
    void SetColumnHeadersVisible(bool Value); // nothing when unchanged
    // Until the application sets them, the two header heights and the default row height
    // follow the control's font: never below 20, 20 and 24 pixels, and high enough for a line
    // of text with the margins of the drawing.
    int CommonHeaderHeight() const { return FCommonHeaderHeight; }
    void SetCommonHeaderHeight(int Value); // limited to 8 .. 127
    int ColumnHeadersHeight() const { return FColumnHeadersHeight; }
    void SetColumnHeadersHeight(int Value); // limited to 8 .. 127
    int DefaultColWidth() const { return TCustomDrawGrid::DefaultColWidth(); }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return TCustomDrawGrid::DefaultRowHeight(); }
    void SetDefaultRowHeight(int Value); // forgets individual row heights
    bool ShowEmptyCheckBoxes() const { return FShowEmptyCheckBoxes; }
    void SetShowEmptyCheckBoxes(bool Value); // nothing when unchanged; no event
    bool FixedFirstColumn() const { return FFixedFirstColumn; }
    // Raises the grid's EInvalidGridOperation on a report of one column (the field is set).
    void SetFixedFirstColumn(bool Value);
    // The control's own record of its enabled state, which the drawing reads.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // ---- Scrolling, in report numbering --------------------------------------------------------
    // The data row at the top of the scrolling area.
    int TopRow() const { return TCustomDrawGrid::TopRow() - HeaderRowCount() + 1; }
    void SetTopRow(int Value); // limited to the rows of the report
    // The first scrolling grid column plus 1.
    int LeftCol() const { return TCustomDrawGrid::LeftCol() + 1; }
    void SetLeftCol(int Value); // limited to FixedCols + 1 .. NrOfColumns

    // ---- Per-column settings beside the data object ---------------------------------------------
    // By data column 1 .. NrOfColumns; 0 / false outside. Setters repaint and raise OnChangeSetup.
    int ColumnAlignment(int Col) const; // 0 left, 1 right, 2 centred
    void SetColumnAlignment(int Col, int Value);
    bool ColumnPassword(int Col) const;
    void SetColumnPassword(int Col, bool Value);
    bool ColumnEditable(int Col) const;
    void SetColumnEditable(int Col, bool Value);
    // The 0-based data column shown in grid column GridCol; -1 outside.
    int ColumnOrder(int GridCol) const;
    // Takes a permutation of 0 .. NrOfColumns - 1; false (and no change) for anything else.
    bool SetColumnOrder(const std::vector<int>& Order);

    // ---- Cells and columns ----------------------------------------------------------------------
    // The visible text (without a check mark), then OnReadCell; empty outside the report.
    std::string GetCell(int Col, int Row) const;
    void SetCell(int Col, int Row, const std::string& Text);
    std::string GetColumnName(int Col) const { return FData->GetColumnName(Col); }
    void SetColumnName(int Col, const std::string& Name); // keeps 50 characters
    std::string GetColumnFormat(int Col) const { return FData->GetColumnFormat(Col); }
    void SetColumnFormat(int Col, const std::string& Format); // keeps 80 characters
    bool IsCheckBoxColumn(int Col) const { return FData->IsCheckBoxColumn(Col); }
    void SetCheckBoxColumn(int Col, bool Value);
    // The pixel width of data column Col (of the grid column that shows it); 0 outside.
    int ColumnWidthOf(int Col) const;
    // Sets the width of the grid column that shows data column Col; OnChangeSetup in any case.
    void SetColumnWidth(int Col, int Width);
    // Appends an empty row and returns its number.
    int AppendRow();
    // Forgets the sort columns and shows the rows in their stored order.
    void Unsort();

    // ---- Sorting and column fitting -------------------------------------------------------------
    // Stores the sort state in the data object, sorts the rows by Col (ties by SecondCol when it
    // is above 0, letters folded A to Z) and paints at once.
    void SortByColumn(int Col, int SecondCol, bool Ascending);
    // Width of data column Col := WidestTextInColumn + Extra, at least 4; OnChangeSetup always.
    void AutoFitColumn(int Col, bool IncludeHeader, int Extra);
    // The pixel width the texts of data column Col need in the control's font, with room for a
    // check box and, with IncludeHeader, for the name and sort mark; 10 outside the columns.
    int WidestTextInColumn(int Col, bool IncludeHeader);
    // The grid row of the column headers; -1 while they are hidden.
    int ColumnHeaderRow() const;

    // ---- Filter and shown rows (reportlistview_filter.cpp) -------------------------------------
    // Shows only the rows whose visible text in data column Column (0: any column) contains Text,
    // letters folded by the rules of the encoding (textfold.h); password columns are never
    // searched. OnBeforeFilter is raised for
    // every row and has the last word. Sorts keep the rows shown, rows added show, and a change
    // of the column count or a load searches again. Raises OnChangeSetup after the repaint.
    void SetFilter(const std::string& Text, int Column = 0);
    void ClearFilter(); // every row shows again, in the current order; nothing when not filtered
    // How the filter and type-ahead fold letters beyond the encoding's rules: IgnoreAccents
    // folds accented letters to their base letters ("kolner" finds "Kölner"); in Windows-1252,
    // CodePageLetters folds every letter of the code page ("köln" finds "KÖLN"), not only A to Z.
    // Both off unless set; setting one searches a filtered view again.
    TFoldRules SearchFolding() const { return {TextEncoding(), FIgnoreAccents, FCodePageLetters}; }
    void SetIgnoreAccents(bool Value);
    void SetCodePageLetters(bool Value);
    bool IsFiltered() const { return FFiltered; }
    const std::string& FilterText() const { return FFilterText; }
    int FilterColumn() const { return FFilterColumn; }
    // Shown in place of the rows when a filter hides every row of a report that has rows; "|"
    // separates its lines. When empty, EmptyMessage shows instead.
    const std::string& FilterEmptyMessage() const { return FFilterEmptyMessage; }
    // Nothing when unchanged; else stores, repaints and raises OnChangeSetup.
    void SetFilterEmptyMessage(const std::string& Value);
    // The number of rows shown: NrOfRows without a filter.
    int ShownRowCount() const;
    // The data row grid row ARow shows; outside the rows shown a number outside 1 .. NrOfRows.
    int DataRowOf(int ARow) const;
    // The grid row that shows data row Row; -1 when the row is hidden or outside the report.
    int GridRowOf(int Row) const;
    // The stored record (physical row of the string table) shown as shown row Row; -1 outside.
    int GetRowIndex(int Row) const;

    // ---- Row editor (reportlistview_roweditor.cpp) ------------------------------------------
    // RunRowEditor(Row, no form, X, Y, "Editing Row <Row>", "OK", "Cancel").
    int EditRow(int Row, int X, int Y);
    // Edits data row Row in a modal dialog built from the column formats: one label and one
    // field per data column. Without Form the editor makes its own dialog at screen position
    // (X, Y) with OK and Cancel; with Form it puts the controls at offset (X, Y) into it and
    // runs it, and Form must end its run itself. Answers mrOk (fields written back under
    // PaintLock) or mrCancel (nothing written; also for the close button). Every generated
    // control is gone afterwards. A field that cannot show its cell's text (a date its pattern
    // cannot read or the picker cannot hold, letters in a number field, a text that is none of
    // a list's choices) shows it in red, with the reason as tooltip and the dynamic property
    // "NotValid" true until the user changes it; OK writes back the cell's own text for every
    // field the user left unchanged, and for an empty cell what its field proposes.
    int RunRowEditor(int Row, QDialog* Form, int X, int Y, const std::string& Caption,
                     const std::string& OkCaption, const std::string& CancelCaption);
    // The dialog of the running editor, and the Cancel button of one the editor made itself;
    // null once an own dialog is gone.
    QDialog* EditorForm() const;
    QAbstractButton* EditorCancelButton() const;
    // Handlers of the generated controls: end the run with mrOk or mrCancel; a carriage return
    // (13) in a field ends it with mrOk, other keys pass.
    void EditorOkClick(TObject* Sender);
    void EditorCancelClick(TObject* Sender);
    void EditorFieldKeyPress(TObject* Sender, char& Key);

    // ---- Persistence ----------------------------------------------------------------------------
    // Reads the first report of FileName with identifier Id (any when empty); false on failure,
    // which leaves the report as it was (errorString() says why). The grid takes the data
    // object's row and column counts in either case.
    bool LoadXMLFile(const std::string& FileName, const std::string& Id);
    // Writes the report; file errors pass to the caller.
    void StoreXMLFile(const std::string& FileName, const std::string& Id);

    // ---- Export ---------------------------------------------------------------------------------
    // The report as shown (column order, password masks, alignment, visible header rows) as an
    // HTML table or CSV records, raising OnBeforeHTMLExport for every cell. The file is
    // replaced only when complete; file errors raise EInOutError.
    void ExportHTMLFile(const std::string& FileName) const;
    // Raises std::invalid_argument for a quote or line break as Separator.
    void ExportCSVFile(const std::string& FileName, char Separator = ',') const;

    // ---- Clipboard (reportlistview_clipboard.cpp) -----------------------------------------------
    // Copies the selected rows, or the current row when none is selected, in the order shown,
    // as tab-separated text and as an HTML table: columns in their shown order, password
    // columns masked, check cells with their mark. Ctrl+C and Ctrl+Insert call it.
    void CopyToClipboard();

    // ---- Tooltips (reportlistview_tooltip.cpp) -------------------------------------------------
    // The full text of the cell at viewport point (X, Y) when the cell shows it cut ("..." or
    // clipped at its edge); empty for a text shown whole, outside the cells and in a password
    // column. Hovering shows it as the tooltip.
    std::string CellHintAt(int X, int Y);

    // ---- Column moves (reportlistview_columnmove.cpp) ------------------------------------------
    // With goColMoving in Options a column header can be dragged to another place; a click
    // without a drag then sorts on the release instead of the press.
    // Moves the column shown in grid column From to grid column To, taking its width along;
    // false (and no change) unless both are scrolling columns. OnChangeSetup as SetColumnOrder.
    bool MoveColumn(int From, int To);
    // The grid column a dragged column is dropped in front of (ColCount for behind the last);
    // -1 while no column is dragged.
    int DropMarkColumn() const { return FDragging ? FDropCol : -1; }

    void Assign(const TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) const override;

    // ---- Painting -------------------------------------------------------------------------------
    bool PaintLock() const { return FPaintLock; }
    // Clearing it repaints. Setting it also holds the Qt signals until it is cleared (see
    // beginUpdate); the events are not held.
    void SetPaintLock(bool Value);
    // Paints at once, unless PaintLock is set.
    void RepaintView();
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // How many times Paint has drawn (not counting calls it skipped under PaintLock).
    int PaintCount() const { return FPaintCount; }

    // The data object: all cells, names, formats, check modes and the sort state.
    TRLData& Data() const { return *FData; }

    // ---- Qt-style conveniences (converting as the top of this header says) ---------------------
    QString cellText(int Col, int Row) const; // as GetCell, OnReadCell included
    void setCellText(int Col, int Row, const QString& Text);
    QString columnName(int Col) const;
    void setColumnName(int Col, const QString& Name);
    QString commonHeader() const { return CommonHeaderQ(); }
    void setCommonHeader(const QString& Text) { SetCommonHeaderQ(Text); }
    QString emptyMessage() const { return EmptyMessageQ(); }
    void setEmptyMessage(const QString& Text) { SetEmptyMessageQ(Text); }
    QString filterEmptyMessage() const;
    void setFilterEmptyMessage(const QString& Text);
    // Through the matching setter, so events and repaints are the same. clNone reads as
    // transparent; an invalid or fully transparent QColor is written as clNone.
    QColor color(ColorRole Role) const;
    void setColor(ColorRole Role, const QColor& Color);
    // Loads or stores a report file named by a Unicode path.
    bool loadXmlFile(const QString& FileName, const QString& Id = QString());
    void storeXmlFile(const QString& FileName, const QString& Id = QString());
    // Why the last load, or save or export of the forms below, failed, for a user to read;
    // empty after one that succeeded.
    QString errorString() const;

    // ---- More QString forms (reportlistview_qstrings.cpp) ----------------------------------
    QString columnFormat(int Col) const;
    void setColumnFormat(int Col, const QString& Format);
    void setFilter(const QString& Text, int Column = 0);
    QString filterText() const;
    // The data object's Comment and Id, stored with the report.
    QString comment() const;
    void setComment(const QString& Text);
    QString reportId() const;
    void setReportId(const QString& Id);
    QString cellHintAt(int X, int Y);
    int runRowEditor(int Row, QDialog* Form, int X, int Y, const QString& Caption,
                     const QString& OkCaption, const QString& CancelCaption);

    // ---- Selected rows (reportlistview_selection.cpp) -------------------------------------------
    // The data rows whose selected flag is set, ascending.
    QList<int> selectedRows() const;
    // Selects exactly Rows (data rows; others are ignored), whatever RowSelectMode, with one
    // repaint; then OnSelectedChange and the signals.
    void setSelectedRows(const QList<int>& Rows);

    // ---- Saved state (reportlistview_state.cpp) --------------------------------------------
    // The column order, every column's width, the sort (columns and direction) and the filter
    // (text and column), as bytes to keep between runs, marked with the application's Version.
    QByteArray saveState(int Version = 0) const;
    // Applies a state saveState made with the same Version for as many columns, sorting and
    // filtering again as it says, with one repaint; a state of another version or column count,
    // cut short or damaged is refused whole: false, and nothing changes.
    bool restoreState(const QByteArray& State, int Version = 0);

    // ---- Files without exceptions (reportlistview_qtfiles.cpp) ---------------------------------
    // As StoreXMLFile, ExportHTMLFile and ExportCSVFile, but a failure answers false and
    // errorString() says why (the system's text for a file error); nothing is raised.
    bool saveXmlFile(const QString& FileName, const QString& Id = QString());
    bool exportHtmlFile(const QString& FileName);
    // False also for a separator that is no single stored character, a quote or a line break.
    bool exportCsvFile(const QString& FileName, QChar Separator = u',');

    // ---- Qt's look and keys (reportlistview_native*.cpp) ----------------------------------------
    // Off by default. When on, the control follows the conventions of Qt's own item views: its
    // colours come from its palette (bands Base and AlternateBase, selection Highlight and
    // HighlightedText, the Disabled group for disabled rows and a disabled control), except
    // the colour settings the application set (see IsColorSet); the style draws the headers
    // with its sort indicator and check boxes; the current row (or cell) shows a focus mark;
    // a text wider than its cell ends in "\x85" (the ellipsis). A header click sorts ascending
    // first, the sorted column's next click reverses it, and every column keeps its own
    // direction; sorts are stable and by value in number and date columns (SortByColumnTyped).
    // Space toggles the current row's check box; in RowSelectMode 2, Shift with the navigation
    // keys extends the selection from the anchor, Ctrl moves the current row alone, Ctrl+A
    // selects every row shown and a press dragged over rows selects them; the wheel scrolls
    // QApplication::wheelScrollLines() rows a notch unless a handler takes it. The row editor
    // uses the application's font and a button box at its bottom. The property is the grid's
    // (NativeLook, so Designer offers it with the grid's); its setter here repaints and raises
    // OnChangeSetup.
    void SetNativeLook(bool Value) override;
    // Whether the application set the colour of Role through its setter (or setColor); such a
    // colour wins over the palette under NativeLook. UnsetColor hands Role back to the palette
    // (the stored value stays, for the classic look); repaints.
    bool IsColorSet(ColorRole Role) const;
    void UnsetColor(ColorRole Role);
    // The colour Role is drawn in now: its setting, or under NativeLook the palette's colour
    // for it unless the application set it.
    QColor EffectiveColor(ColorRole Role) const;
    // Sorts as SortByColumn, but stable (rows with equal keys keep their order) and, when the
    // column's edit format declares a number ("e", "f", "h", "i") or a date ("d" with its
    // pattern), by value: texts that are no number or date come after those that are.
    void SortByColumnTyped(int Col, int SecondCol, bool Ascending);

    // ---- Bulk updates (reportlistview_bulk.cpp) --------------------------------------------
    // Between beginUpdate and its endUpdate (pairs nest), and between SetPaintLock(true) and
    // SetPaintLock(false), the control does not paint and holds its Qt signals changed(),
    // setupChanged(), selectedChanged() and checkedChanged(): each that was due is emitted once
    // when the last hold ends, after the repaint (checkedChanged with the values of the last
    // click). The events (OnChange, ...) still fire as the changes happen, and percentDone()
    // and doubleClicked() are never held. endUpdate restores PaintLock as beginUpdate found it.
    void beginUpdate();
    void endUpdate(); // nothing without a matching beginUpdate
    bool signalsHeld() const { return FLockHoldsSignals || FUpdateDepth > 0; }

signals:
    void changed();
    void setupChanged();
    void selectedChanged();
    // State as OnCheckedChange receives it: the negation of the state the click applied.
    void checkedChanged(bool State, int Col, int Row);
    void percentDone(int Percent);
    // Right after each selectedChanged(): the data rows selected since the last report and the
    // rows (as shown now) no longer selected, each ascending; not emitted when nothing changed.
    // Flags written past the control (by TReportSelectionModel or to the table directly) are
    // found at the next report.
    void selectionChanged(const QList<int>& Selected, const QList<int>& Deselected);

public:
    // ---- Events ---------------------------------------------------------------------------------
    TNotifyEvent OnChange;      // content or structure changed; before the repaint
    TNotifyEvent OnChangeSetup; // display setup changed; after the repaint
    TNotifyEvent OnSelectedChange;
    TCheckStateChangeEvent OnCheckedChange;
    TCheckStateChangeEvent OnBeforeCheckedChange;
    TBeforeFilterEvent OnBeforeFilter; // for every row while a filter is applied
    TRequestEditFormatEvent OnRequestEditFormat;
    TOnPercentDoneEvent OnPercentDone;
    TRenderCellEvent OnBeforeRenderCell;
    TCursorKeyActionEvent OnCursorKeyAction;
    TReadCellEvent OnReadCell;
    TBeforeSortExchgEvent OnBeforeSortExchange;
    TBeforeHTMLExportEvent OnBeforeHTMLExport; // relayed from the exports

protected:
    // The QColor properties (reportlistviewcolors.h): color() and setColor() of Role.
    QColor RoleColor(int Role) const override;
    void SetRoleColor(int Role, const QColor& Color) override;
    void CreateWnd() override;
    // Scroll bars and invalidation wait while PaintLock is set and follow once it is cleared.
    bool UpdatesDeferred() const override { return FPaintLock; }
    void Paint() override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void CurrentCellMoved() override; // tells a screen reader the focused cell
    void FontChanged() override;      // heights the application never set follow the font

    // Input (reportlistview_input.cpp).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    // Hand the notch to OnMouseWheelDown / OnMouseWheelUp; the control itself does not scroll.
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    bool viewportEvent(QEvent* Event) override; // the tooltips
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void KeyPressText(const std::string& Text) override;
    bool SelectCell(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    void TopLeftChanged() override;
    bool CanEditShow() const override;                 // never on a grid row that shows no data row
    QPalette::ColorGroup NativeGroup() const override; // Disabled also for Enabled false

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
    QColor NativeColor(ColorRole Role, const QColor& PaletteColor) const;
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
