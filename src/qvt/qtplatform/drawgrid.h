/// \file
/// `TCustomDrawGrid`, the owner-drawn grid the list view is built on, and its small types: cell
/// coordinates, blocks of cells, options, draw states and event types.
#pragma once

#include <QAbstractScrollArea>
#include <QPalette>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "qvt/platform/object.h"
#include "qvt/qtplatform/canvas.h"
#include "qvt/qtplatform/controls.h"

class QLineEdit;

namespace qvt {

class TQtCanvas;

/// Raised by the grid for sizes and counts it cannot take.
class EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A cell of the grid: `X` is its column, `Y` its row, both from 0 with the fixed ones included.
/// Hit tests give -1 on an axis where they hit no cell.
struct TGridCoord {
    int X = 0; ///< The column.
    int Y = 0; ///< The row.
    /// Equal when column and row are.
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

/// A block of cells from column `Left`, row `Top` to column `Right`, row `Bottom`, both corners
/// included (unlike `TRect`, whose right and bottom edges are exclusive).
struct TGridRect {
    int Left = 0;   ///< The first column.
    int Top = 0;    ///< The first row.
    int Right = 0;  ///< The last column, included.
    int Bottom = 0; ///< The last row, included.
    /// Equal when all four are.
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

/// A bit of `TCustomDrawGrid::Options()`. The grid acts on the line options, `goRangeSelect`,
/// `goColSizing`, `goEditing`, `goTabs`, `goRowSelect` and `goThumbTracking`; the others are
/// there for descendants (the list view acts on `goColMoving`).
enum TGridOption : unsigned {
    goFixedVertLine = 0x0001,     ///< Vertical lines in the fixed rows and right of fixed columns.
    goFixedHorzLine = 0x0002,     ///< Horizontal lines in the fixed columns and below fixed rows.
    goVertLine = 0x0004,          ///< Vertical lines between the scrolling cells.
    goHorzLine = 0x0008,          ///< Horizontal lines between the scrolling cells.
    goRangeSelect = 0x0010,       ///< Shift with a click or a key, or a drag, selects a block.
    goDrawFocusSelected = 0x0020, ///< Not acted on by the grid.
    goRowSizing = 0x0040,         ///< Not acted on by the grid.
    goColSizing = 0x0080,         ///< A drag at a column's border in a fixed row sizes it.
    goRowMoving = 0x0100,         ///< Not acted on by the grid.
    goColMoving = 0x0200,         ///< Not acted on by the grid; the list view moves columns.
    goEditing = 0x0400,           ///< Cells can be edited in place (not with `goRowSelect`).
    goTabs = 0x0800,              ///< Tab and Shift+Tab move the current cell, not the focus.
    goRowSelect = 0x1000,         ///< The selection is whole rows; Left and Right scroll.
    goAlwaysShowEditor = 0x2000,  ///< Not acted on by the grid.
    goThumbTracking = 0x4000,     ///< The grid scrolls while a scroll bar's thumb is dragged.
};
using TGridOptions = unsigned; ///< A set of `TGridOption` bits.

/// A bit of the state a cell is drawn in.
enum TGridDrawStateFlag : unsigned {
    gdSelected = 0x1, ///< A scrolling cell inside `TCustomDrawGrid::Selection()`.
    gdFocused = 0x2,  ///< The current cell, while the grid has the keyboard focus.
    gdFixed = 0x4,    ///< A fixed cell; it is never selected or focused.
};
using TGridDrawState = unsigned; ///< A set of `TGridDrawStateFlag` bits.

/// Which scroll bars the grid may show; each shows only when there is something to scroll.
enum TScrollStyle {
    ssNone,       ///< Neither.
    ssHorizontal, ///< The horizontal one only.
    ssVertical,   ///< The vertical one only.
    ssBoth        ///< Both.
};

/// \name Grid event types
/// `Sender` is the grid; columns and rows count from 0 with the fixed ones included.
///@{

/// Draw cell (`ACol`, `ARow`) inside `Rect` (viewport pixels, no grid line) in `State`.
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect,
                                          TGridDrawState State)>;
/// Whether cell (`ACol`, `ARow`) may become the current one; `CanSelect` comes in true.
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
/// Set `Value` to the text the in-place editor starts with for the cell; it comes in empty.
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
/// The in-place editor's text for the cell, in the grid's encoding.
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
///@}

/// An owner-drawn grid on a `QAbstractScrollArea`, with the coordinate conventions of the
/// desktop grid the controls are written against.
///
/// The rectangles it uses (all in viewport pixels, right and bottom edges exclusive):
/// - **widget**: the whole control with its frame and scroll bars: `width()` x `height()`.
/// - **viewport**: the client area the grid paints: `ClientWidth()` x `ClientHeight()`.
/// - **fixed band**: the `FixedCols()` columns at the left and the `FixedRows()` rows at the
///   top; they never scroll.
/// - **cell rect**: `CellRect(c, r)`: one cell without its grid line, cut at the viewport's
///   edge.
/// - **grid line**: the one pixel right of and below every cell (drawn or not, it takes room).
/// - **grid extent**: `GridWidth()` x `GridHeight()`: the cells with their lines, cut at the
///   viewport.
///
/// Columns and rows count from 0 and include the fixed ones. The scrolling part starts with
/// column `LeftCol()` and row `TopRow()`; scrolling moves by whole columns and rows.
///
/// Sizes are stored only where they differ from `DefaultColWidth()` and `DefaultRowHeight()`,
/// so a grid of any row count costs no memory per row, and painting visits only the visible
/// cells. A size below 0 hides a column or row (no room, no line).
///
/// Paint cycle: `paintEvent()` -> `PaintTo()` (a canvas over the viewport) -> `Paint()` -> grid
/// lines -> `DrawCell()` for every visible cell (fixed rows first, then the scrolling rows; in
/// each, the fixed columns first) -> the area right of and below the cells filled with
/// `BackgroundColor()`.
class TCustomDrawGrid : public QAbstractScrollArea, public TPersistent {
    Q_OBJECT
    QVT_CLASS(TCustomDrawGrid, TPersistent)
    /// The number of columns, fixed ones included (`ColCount()`).
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    /// The number of rows, fixed ones included (`RowCount()`).
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    /// The number of fixed columns at the left (`FixedCols()`).
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    /// The number of fixed rows at the top (`FixedRows()`).
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    /// The width of a column without a width of its own (`DefaultColWidth()`).
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    /// The height of a row without a height of its own (`DefaultRowHeight()`).
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    /// The `TGridOption` bits (`Options()`).
    Q_PROPERTY(int Options READ OptionsValue WRITE SetOptionsValue)
    /// The fill of the scrolling cells (`Color()`).
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    /// The fill of the fixed cells (`FixedColor()`).
    Q_PROPERTY(int FixedColor READ FixedColor WRITE SetFixedColor)
    /// Whether cells are filled before they are drawn (`DefaultDrawing()`).
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE SetDefaultDrawing)
    /// A flag without effect: painting is buffered anyway (`DoubleBuffered()`).
    Q_PROPERTY(bool DoubleBuffered READ DoubleBuffered WRITE SetDoubleBuffered)
    /// The `TScrollStyle` (`ScrollBars()`).
    Q_PROPERTY(int ScrollBars READ ScrollBarsValue WRITE SetScrollBarsValue)
    /// The scrolling columns shown completely (`VisibleColCount()`).
    Q_PROPERTY(int VisibleColCount READ VisibleColCount)
    /// The scrolling rows shown completely (`VisibleRowCount()`).
    Q_PROPERTY(int VisibleRowCount READ VisibleRowCount)
    /// Whether lines and background follow the palette and style (`NativeLook()`).
    Q_PROPERTY(bool NativeLook READ NativeLook WRITE SetNativeLook)
    /// The encoding of the texts the grid draws and edits (`TextEncoding()`).
    Q_PROPERTY(Encoding TextEncoding READ TextEncodingValue WRITE SetTextEncodingValue)

public:
    /// Column widths and row heights above this are cut to it, so that pixel sums stay in range.
    static constexpr int kMaxCellSize = 1 << 20;
    /// The column width a new grid starts with, in pixels.
    static constexpr int kInitialColWidth = 64;
    /// The row height a new grid starts with, in pixels.
    static constexpr int kInitialRowHeight = 24;

    /// The text encoding, as Designer and QML see it (the values of `TTextEncoding`).
    enum Encoding {
        Windows1252 = teWindows1252, ///< `teWindows1252`: one byte a character.
        Utf8 = teUtf8,               ///< `teUtf8`: any language.
    };
    Q_ENUM(Encoding)

    /// A grid of 5 x 5 cells with one fixed column and one fixed row, cells of
    /// `kInitialColWidth` x `kInitialRowHeight` pixels, every grid line, `goRangeSelect`, both
    /// scroll bars and a size of 320 x 120 pixels; the current cell is (1, 1).
    explicit TCustomDrawGrid(QWidget* Parent = nullptr);
    ~TCustomDrawGrid() override; ///< Destroys the grid with its in-place editor.

    /// \name Counts and sizes
    /// Columns and rows from 0, the fixed ones included; sizes in pixels without the grid line.
    ///@{

    /// The number of columns, fixed ones included; at least 1.
    int ColCount() const { return FCols.Count; }
    /// Sets the number of columns; below 1 becomes 1; lowers `FixedCols` when needed (and then
    /// starts over as `SetFixedCols()` does). The widths of columns cut off are forgotten.
    void SetColCount(int Value);
    /// The number of rows, fixed ones included; at least 1.
    int RowCount() const { return FRows.Count; }
    /// Sets the number of rows; below 1 becomes 1; lowers `FixedRows` when needed (and then
    /// starts over as `SetFixedRows()` does). The heights of rows cut off are forgotten.
    void SetRowCount(int Value);
    /// The number of fixed columns at the left; always below `ColCount()`.
    int FixedCols() const { return FCols.Fixed; }
    /// Sets the number of fixed columns; raises `EInvalidGridOperation` unless 0 <= \p Value <
    /// `ColCount()`. A change scrolls back to the top left corner and makes the first scrolling
    /// cell the current one, the selection shrunk to it.
    void SetFixedCols(int Value);
    /// The number of fixed rows at the top; always below `RowCount()`.
    int FixedRows() const { return FRows.Fixed; }
    /// Sets the number of fixed rows; raises `EInvalidGridOperation` unless 0 <= \p Value <
    /// `RowCount()`. A change scrolls back to the top left corner and makes the first scrolling
    /// cell the current one, the selection shrunk to it.
    void SetFixedRows(int Value);
    /// The width of every column without a width of its own.
    int DefaultColWidth() const { return FCols.Default; }
    /// Sets the default column width, kept between 0 and `kMaxCellSize`; forgets the individual
    /// column widths.
    void SetDefaultColWidth(int Value);
    /// The height of every row without a height of its own.
    int DefaultRowHeight() const { return FRows.Default; }
    /// Sets the default row height, kept between 0 and `kMaxCellSize`; forgets the individual row
    /// heights (`ResizeDefaultRows()` keeps them).
    void SetDefaultRowHeight(int Value);
    /// The width of column \p ACol, below 0 when hidden; 0 outside the columns.
    int ColWidths(int ACol) const;
    /// Sets the width of column \p ACol, cut to `kMaxCellSize`; below 0 hides the column.
    /// Ignored outside the columns.
    void SetColWidths(int ACol, int Value);
    /// The height of row \p ARow, below 0 when hidden; 0 outside the rows.
    int RowHeights(int ARow) const;
    /// Sets the height of row \p ARow, cut to `kMaxCellSize`; below 0 hides the row. Ignored
    /// outside the rows.
    void SetRowHeights(int ARow, int Value);
    /// The width of the grid lines in pixels: always 1, drawn or not.
    int GridLineWidth() const { return 1; }
    /// How many column widths are stored (those that differ from the default).
    int StoredColWidths() const { return static_cast<int>(FCols.Sizes.size()); }
    /// How many row heights are stored (those that differ from the default).
    int StoredRowHeights() const { return static_cast<int>(FRows.Sizes.size()); }
    ///@}

    /// \name Appearance
    ///@{

    /// The `TGridOption` bits in effect; by default the four line options and `goRangeSelect`.
    TGridOptions Options() const { return FOptions; }
    /// Sets the options and repaints; closes the in-place editor when it may no longer show.
    void SetOptions(TGridOptions Value);
    /// The fill of the scrolling cells under `DefaultDrawing` and of the area right of and below
    /// the cells (unless `NativeLook`); `clWindow` unless set.
    TColor Color() const { return FColor; }
    /// Sets `Color()` and repaints.
    void SetColor(TColor Value);
    /// The fill of the fixed cells under `DefaultDrawing`; `clBtnFace` unless set.
    TColor FixedColor() const { return FFixedColor; }
    /// Sets `FixedColor()` and repaints.
    void SetFixedColor(TColor Value);
    /// Whether `Paint()` fills each cell before `DrawCell()`: fixed cells with `FixedColor()`,
    /// selected ones with `clHighlight`, the others with `Color()`. On unless set.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    /// Sets `DefaultDrawing()` and repaints.
    void SetDefaultDrawing(bool Value);
    /// Painting goes through the window system's back buffer in any case; the flag is kept.
    bool DoubleBuffered() const { return FDoubleBuffered; }
    /// Keeps the flag; drawing does not change.
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    /// Which scroll bars the grid may show; `ssBoth` unless set.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    /// Sets which scroll bars the grid may show.
    void SetScrollBars(TScrollStyle Value);
    /// Off by default. When on, the grid lines and the area beside and below the cells take the
    /// colours of the palette and the style, as Qt's table view draws them, following palette
    /// and style changes; a control built on the grid may follow more of Qt's conventions.
    bool NativeLook() const { return FNativeLook; }
    /// Sets `NativeLook()` and repaints.
    virtual void SetNativeLook(bool Value);
    /// The control's font, kept in step with the widget's font; its `Color` field is the text
    /// colour.
    const TFont& Font() const { return FFont; }
    /// The encoding of the texts the grid draws and edits (every canvas it hands out is set to
    /// it): Windows-1252 unless set. A descendant that holds its texts elsewhere answers for
    /// them.
    virtual TTextEncoding TextEncoding() const { return FTextEncoding; }
    /// Sets the encoding and repaints; texts already held are not converted.
    virtual void SetTextEncoding(TTextEncoding Value);
    /// `TextEncoding()` as the property shows it.
    Encoding TextEncodingValue() const { return static_cast<Encoding>(TextEncoding()); }
    /// `SetTextEncoding()` from the property.
    void SetTextEncodingValue(Encoding Value) {
        SetTextEncoding(static_cast<TTextEncoding>(Value));
    }
    /// Sets the control's font, the widget's font with it, then calls `FontChanged()` and
    /// repaints; the text colour is taken from \p Value.
    void SetFont(const TFont& Value);
    ///@}

    /// \name Current cell, selection and scrolling
    ///@{

    /// The current cell's column.
    int Col() const { return FCurrent.X; }
    /// Moves the current cell to column \p Value in its row (asks `SelectCell()`, scrolls it
    /// into view, the selection shrinks to it); ignored outside the columns.
    void SetCol(int Value);
    /// The current cell's row.
    int Row() const { return FCurrent.Y; }
    /// Moves the current cell to row \p Value in its column, as `SetCol()` does; ignored
    /// outside the rows.
    void SetRow(int Value);
    /// The rectangle from the anchor to the current cell; with `goRowSelect` it spans the
    /// scrolling columns.
    TGridRect Selection() const;
    /// Anchor := (`Left`, `Top`), current cell := (`Right`, `Bottom`); stored as given, without
    /// `SelectCell()` or scrolling. Closes the in-place editor.
    void SetSelection(const TGridRect& Value);
    /// The first scrolling row shown, below the fixed rows.
    int TopRow() const { return FRows.First; }
    /// Scrolls to show row \p Value first, limited to `FixedRows()` to `RowCount() - 1`; calls
    /// `TopLeftChanged()` when it moved.
    void SetTopRow(int Value);
    /// The first scrolling column shown, right of the fixed columns.
    int LeftCol() const { return FCols.First; }
    /// Scrolls to show column \p Value first, limited to `FixedCols()` to `ColCount() - 1`; calls
    /// `TopLeftChanged()` when it moved.
    void SetLeftCol(int Value);
    /// The scrolling columns shown completely, from `LeftCol()` on; hidden ones not counted.
    int VisibleColCount() const;
    /// The scrolling rows shown completely, from `TopRow()` on; hidden ones not counted.
    int VisibleRowCount() const;
    ///@}

    /// \name Hit testing
    /// Viewport pixels; the grid line right of and below a cell belongs to it.
    ///@{

    /// The cell's rectangle without its grid line, cut at the viewport; all zero when the cell
    /// is not visible (hidden, scrolled out or beyond the viewport).
    TRect CellRect(int ACol, int ARow) const;
    /// The cell under a viewport point; -1 on an axis where the point hits no cell.
    TGridCoord MouseCoord(int X, int Y) const;
    /// `MouseCoord()` with the column and row in \p ACol and \p ARow.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    /// The viewport's width: the widget without frame and vertical scroll bar.
    int ClientWidth() const;
    /// The viewport's height: the widget without frame and horizontal scroll bar.
    int ClientHeight() const;
    /// The width of the visible cells with their grid lines, cut at the viewport: where the
    /// area right of the cells begins.
    int GridWidth() const;
    /// The height of the visible cells with their grid lines, cut at the viewport: where the
    /// area below the cells begins.
    int GridHeight() const;
    ///@}

    /// \name In-place editor
    /// A line edit over the current cell, with `goEditing` and without `goRowSelect`. It opens
    /// on F2, Enter, a typed character or a click on the current cell; Enter closes it, Escape
    /// undoes the edit and closes it.
    ///@{

    /// Whether the in-place editor is open.
    bool EditorMode() const { return FEditorMode; }
    /// Opens the in-place editor (where `CanEditShow()` allows it and the current cell is
    /// visible) or closes it.
    void SetEditorMode(bool Value);
    /// The in-place editor; `nullptr` until it first opens. It stays, hidden, once closed.
    QLineEdit* InplaceEditor() const { return FEditor; }
    ///@}

    /// \name Painting
    ///@{

    /// The canvas of the running paint; outside painting a canvas that measures text in the
    /// control's font (or the one given to `SetMeasureCanvas()`). Its encoding is set to
    /// `TextEncoding()` on every call.
    TCanvas& Canvas();
    /// The canvas `Canvas()` gives outside painting, instead of the grid's own; `nullptr` goes
    /// back to the grid's own. The grid does not own it.
    void SetMeasureCanvas(TCanvas* Value) { FMeasureCanvas = Value; }
    /// Runs `Paint()` on \p Target, as the paint event does with a canvas over the viewport;
    /// `Canvas()` is \p Target until it returns.
    void PaintTo(TCanvas& Target);
    /// Paints the viewport at once (a paint inside a paint is postponed instead).
    void Repaint();
    /// Marks the whole viewport for painting; while `UpdatesDeferred()`, only notes that it
    /// waits.
    void InvalidateGrid();
    ///@}

    /// \name Window
    ///@{

    /// Whether the native window exists: set when the control is first shown or its native
    /// window is created.
    bool HandleAllocated() const { return FHandleAllocated; }

    /// Places the control at (\p ALeft, \p ATop) in its parent with the given size, in pixels.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    /// The component name (the object name), in Windows-1252.
    std::string Name() const;
    ///@}

    /// \name Events
    /// Handlers the grid calls with itself as `Sender`; an empty one is not called. Positions
    /// are viewport pixels.
    ///@{

    /// Called by `DrawCell()` for every cell painted, after the fill of `DefaultDrawing`; draw
    /// on `Canvas()`.
    TDrawCellEvent OnDrawCell;
    /// Asked before a cell becomes the current one; clear `CanSelect` to refuse.
    TSelectCellEvent OnSelectCell;
    /// After `TopRow()` or `LeftCol()` changed.
    TNotifyEvent OnTopLeftChanged;
    /// Asked for the text the in-place editor starts with.
    TGetEditEvent OnGetEditText;
    /// After every change of the in-place editor's text, and with the text back when Escape
    /// undoes the edit.
    TSetEditEvent OnSetEditText;
    /// When the left button is released after a press on a scrolling cell that did not size a
    /// column; before `OnMouseUp`.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick; ///< On a left double click; then the signal `doubleClicked()`.
    /// When the grid gains the keyboard focus (also back from its in-place editor).
    TNotifyEvent OnEnter;
    /// When the grid loses the keyboard focus (also to its in-place editor).
    TNotifyEvent OnExit;
    /// After the grid handled a button press; `Shift` holds `ssDouble` for the second press of
    /// a double click.
    TMouseEvent OnMouseDown;
    /// After the grid handled a button release.
    TMouseEvent OnMouseUp;
    /// After the grid handled a pointer move; also before a press or release at a place no
    /// move reported yet.
    TMouseMoveEvent OnMouseMove;
    /// First for every wheel event; set `Handled` to keep the grid from scrolling.
    TMouseWheelEvent OnMouseWheel;
    /// For each whole notch down that `OnMouseWheel` left; set `Handled` to keep the grid from
    /// scrolling a row.
    TMouseWheelUpDownEvent OnMouseWheelDown;
    /// For each whole notch up that `OnMouseWheel` left; set `Handled` to keep the grid from
    /// scrolling a row.
    TMouseWheelUpDownEvent OnMouseWheelUp;
    /// Before the grid acts on a key; set `Key` to 0 to stop it. A character the key types
    /// still comes to `OnKeyPress`.
    TKeyEvent OnKeyDown;
    /// When a key is released.
    TKeyEvent OnKeyUp;
    /// Before the grid acts on a typed character of one byte of its encoding (in UTF-8 mode
    /// the ASCII ones only); set `Key` to 0 to stop it.
    TKeyPressEvent OnKeyPress;
    ///@}

signals:
    void doubleClicked(); ///< After `OnDblClick`.

protected:
    /// \name Overridable behaviour
    ///@{

    /// Draws the grid lines, every visible cell and the empty rest on `Canvas()`.
    virtual void Paint();
    /// Draws one cell inside \p ARect (no grid line); the base raises `OnDrawCell`. Under
    /// `DefaultDrawing`, `Paint()` has filled the cell before the call.
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    /// Whether the cell may become the current one; the base asks `OnSelectCell`.
    virtual bool SelectCell(int ACol, int ARow);
    /// The text the in-place editor starts with; the base asks `OnGetEditText`.
    virtual std::string GetEditText(int ACol, int ARow);
    /// Called with the editor's text after every change, and with the starting text when
    /// Escape undoes the edit; the base raises `OnSetEditText`.
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);
    /// After the control's font changed, with `Font()` the new one; the base does nothing.
    virtual void FontChanged() {}
    /// `DefaultRowHeight` := \p Value (kept between 0 and `kMaxCellSize`), keeping the heights
    /// given to single rows.
    void ResizeDefaultRows(int Value);
    /// After `TopRow()` or `LeftCol()` changed; the base raises `OnTopLeftChanged`.
    virtual void TopLeftChanged();
    /// After the current cell moved to another cell; the base does nothing.
    virtual void CurrentCellMoved();
    /// Called once, when the native window is first created (the control first shown).
    virtual void CreateWnd();
    /// Whether updates wait: while true, the scroll bars stay as they are (each range change
    /// costs Qt a posted event) and `InvalidateGrid()` marks nothing yet;
    /// `ApplyDeferredUpdates()`, or for the scroll bars the next paint, catches up once. The
    /// base never waits.
    virtual bool UpdatesDeferred() const { return false; }
    ///@}

    /// \name Helpers for descendants
    ///@{

    /// Brings the scroll bars up to date and invalidates the viewport, as far as updates waited
    /// and no longer wait.
    void ApplyDeferredUpdates();
    /// The colour of the grid lines of the fixed band (\p Fixed) or between scrolling cells:
    /// black and silver, or under `NativeLook` the palette's Mid and the style's grid line
    /// colour.
    TColor GridLineColor(bool Fixed) const;
    /// The colour of the area right of and below the cells: `Color()`, or under `NativeLook`
    /// the palette's Base.
    TColor BackgroundColor() const;
    /// The palette group drawing uses under `NativeLook`: Disabled, Active or Inactive.
    virtual QPalette::ColorGroup NativeGroup() const;
    /// Scrolls \p Delta rows down (up when negative), as far as the last row allows.
    void ScrollRows(int Delta);
    /// Whether the in-place editor may open: `goEditing` without `goRowSelect`, on a scrolling
    /// current cell.
    virtual bool CanEditShow() const;
    /// Opens the in-place editor over the current cell with `GetEditText()`'s text, all
    /// selected, and gives it the focus; nothing unless `CanEditShow()` and the cell is
    /// visible.
    void ShowEditor();
    /// Closes the in-place editor; the edit stays (`SetEditText()` had every change). The focus
    /// comes back to the grid when the editor had it.
    void HideEditor();
    ///@}

    /// \name Input
    /// In viewport pixels. The base handlers move the current cell, size columns from a fixed
    /// row and raise the matching events.
    ///@{

    /// A button went down: takes the focus; with the left button starts sizing a column at its
    /// border or moves the current cell (Shift extends the selection under `goRangeSelect`; a
    /// second click on the current cell opens the editor under `goEditing`). Then raises
    /// `OnMouseDown`.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// A button came up: ends sizing and selecting, raises `OnClick` for the left button after
    /// a press on a cell, then `OnMouseUp`.
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    /// The pointer moved: sizes the column being dragged, extends the selection while the left
    /// button is down (`goRangeSelect`) or shows the sizing cursor over a border; then raises
    /// `OnMouseMove`.
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    /// A left double click: raises `OnDblClick`, then `doubleClicked()`.
    virtual void DblClick();
    /// One notch of the wheel; true when handled. The base asks the event, else scrolls a row
    /// down, and always answers true.
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    /// One notch of the wheel; true when handled. The base asks the event, else scrolls a row
    /// up, and always answers true.
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    /// A key went down: raises `OnKeyDown`, then, unless that set \p Key to 0, moves the
    /// current cell for the arrow keys, Page Up and Down, Home and End (rows with Ctrl or
    /// `goRowSelect`) and Tab under `goTabs`, or opens the editor on F2. Under `goRowSelect`
    /// Left and Right scroll the columns.
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    /// A key came up: raises `OnKeyUp`.
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    /// A typed character of one byte: raises `OnKeyPress`, then, unless that set \p Key to 0,
    /// Enter opens or closes the editor and a printable character opens the editor with it
    /// where the grid is editable; \p Key becomes 0 when the grid used it.
    virtual void KeyPress(char& Key);
    /// In UTF-8 mode, a typed character from 128 on (no single byte there), as stored text:
    /// opens the in-place editor with it where the grid is editable. In Windows-1252 mode a
    /// character the code page lacks is dropped and never comes here.
    virtual void KeyPressText(const std::string& Text);

    /// Moves the current cell as a click or key does: asks `SelectCell()`, scrolls it into
    /// view, closes the editor. The anchor moves with it when \p MoveAnchor is set or without
    /// `goRangeSelect`.
    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    /// The column whose right border lies under a fixed-row point (within 4 pixels), or -1;
    /// always -1 without `goColSizing`.
    int SizingColumnAt(int X, int Y) const;
    ///@}

    /// \name Qt events
    /// The widget's events, turned into the calls above.
    ///@{

    /// Paints the viewport through `PaintTo()`, after scroll-bar updates that waited.
    void paintEvent(QPaintEvent* Event) override;
    /// Fits the scroll bars and the in-place editor to the new size.
    void resizeEvent(QResizeEvent* Event) override;
    /// Calls `CreateWnd()` on the first show and fits the scroll bars.
    void showEvent(QShowEvent* Event) override;
    /// Follows font and enabled changes, and under `NativeLook` palette, style and activation
    /// changes.
    void changeEvent(QEvent* Event) override;
    /// Raises `OnEnter` and repaints.
    void focusInEvent(QFocusEvent* Event) override;
    /// Raises `OnExit` and repaints.
    void focusOutEvent(QFocusEvent* Event) override;
    /// `MouseMove()` first when no move reported the place, then `MouseDown()`.
    void mousePressEvent(QMouseEvent* Event) override;
    /// `MouseMove()` first when no move reported the place, then `MouseUp()`.
    void mouseReleaseEvent(QMouseEvent* Event) override;
    /// `MouseMove()`.
    void mouseMoveEvent(QMouseEvent* Event) override;
    /// `DblClick()` for the left button, then `MouseDown()` with `ssDouble`.
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    /// `OnMouseWheel`, then `DoMouseWheelUp()` or `DoMouseWheelDown()` for every whole notch
    /// (120 units of angle) turned so far.
    void wheelEvent(QWheelEvent* Event) override;
    /// `KeyDown()` with the virtual key, then `KeyPress()` for a character of one byte or
    /// `KeyPressText()` for one beyond ASCII in UTF-8 mode.
    void keyPressEvent(QKeyEvent* Event) override;
    /// `KeyUp()` with the virtual key.
    void keyReleaseEvent(QKeyEvent* Event) override;
    /// Follows the scroll bars: `TopRow()` and `LeftCol()` take their values.
    void scrollContentsBy(int DX, int DY) override;
    /// Keeps Tab and Shift+Tab (without Ctrl or Alt) for the grid under `goTabs`, and notes
    /// the native window's creation.
    bool event(QEvent* Event) override;
    /// Keys of the in-place editor: Escape undoes the edit and closes it, Enter closes it, Up,
    /// Down, Page Up and Page Down close it and move the current cell.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    ///@}

private:
    // One axis of the grid: columns or rows.
    struct TAxis {
        int Count = 5;
        int Fixed = 1;
        int Default = 0;
        int First = 1;            // the first scrolling cell shown (LeftCol, TopRow)
        std::map<int, int> Sizes; // only the sizes that differ from Default

        int Size(int i) const;
        int Extent(int i) const;          // size plus grid line; 0 for a hidden cell
        int Span(int From, int To) const; // extents of the cells From .. To - 1
        int FixedExtent() const { return Span(0, Fixed); }
        int Start(int i) const; // -1 for a scrolled-out cell
        int CellAt(int Pixel, int Client) const;
        int FullyVisible(int Client) const;
        int MaxFirst(int Client) const;
        int FirstShowing(int i, int Client) const; // a First that shows cell i completely
        void Truncate();
    };
    struct TSpan {
        int Index;
        int Start;
        int Size;
    };

    void VisibleSpans(const TAxis& Axis, int Client, std::vector<TSpan>& Spans) const;
    void Initialize();
    void ClampCoords();
    void AxisChanged();
    void UpdateScrollBars();
    void UpdateEditor();
    void WindowCreated();
    void ScrollInView(int ACol, int ARow);
    void DrawGridLines(const std::vector<TSpan>& Cols, const std::vector<TSpan>& Rows,
                       int GridRight, int GridBottom);
    int OptionsValue() const { return static_cast<int>(FOptions); }
    void SetOptionsValue(int Value) { SetOptions(static_cast<TGridOptions>(Value)); }
    int ScrollBarsValue() const { return FScrollBars; }
    void SetScrollBarsValue(int Value) { SetScrollBars(static_cast<TScrollStyle>(Value)); }
    void EditorTextEdited(const QString& Text);
    // Reports a move to the event's position first when no move reported it yet.
    void PointerAt(QMouseEvent* Event, unsigned ButtonsBefore);

    TAxis FCols;
    TAxis FRows;
    TGridCoord FCurrent{1, 1};
    TGridCoord FAnchor{1, 1};
    TGridOptions FOptions =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TColor FColor;
    TColor FFixedColor;
    bool FDefaultDrawing = true;
    bool FDoubleBuffered = false;
    TScrollStyle FScrollBars = ssBoth;
    bool FNativeLook = false;
    TFont FFont;
    TTextEncoding FTextEncoding = teWindows1252;

    TCanvas* FPaintCanvas = nullptr;
    TCanvas* FMeasureCanvas = nullptr;
    std::unique_ptr<TQtCanvas> FIdleCanvas;
    bool FHandleAllocated = false;
    bool FSyncingScrollBars = false;
    bool FScrollBarsStale = false;   // a scroll-bar update waits (UpdatesDeferred)
    bool FInvalidatePending = false; // an InvalidateGrid waits (UpdatesDeferred)

    int FSizingCol = -1;         // column being sized by a drag, -1 when none
    int FSizingLeft = 0;         // its left edge
    int FSizingOffset = 0;       // pointer minus border at the press
    QPoint FLastPointer{-1, -1}; // the viewport position of the last mouse event
    bool FSelecting = false;
    int FWheelRest = 0; // wheel angle not yet turned into notches

    QLineEdit* FEditor = nullptr;
    bool FEditorMode = false;
    std::string FEditorOriginal;
};

} // namespace qvt
