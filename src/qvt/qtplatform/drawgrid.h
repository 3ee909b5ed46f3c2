// TCustomDrawGrid: an owner-drawn grid on a QAbstractScrollArea, with the coordinate
// conventions of the desktop grid the controls are written against.
//
// The rectangles it uses (all in viewport pixels, right and bottom edges exclusive):
//   widget        the whole control with its frame and scroll bars: width() x height()
//   viewport      the client area the grid paints: ClientWidth() x ClientHeight()
//   fixed band    the FixedCols columns at the left and the FixedRows rows at the top; they
//                 never scroll
//   cell rect     CellRect(c, r): one cell without its grid line, cut at the viewport's edge
//   grid line     the one pixel right of and below every cell (drawn or not, it takes room)
//   grid extent   GridWidth() x GridHeight(): the cells with their lines, cut at the viewport
// Columns and rows count from 0 and include the fixed ones. The scrolling part starts with
// column LeftCol and row TopRow; scrolling moves by whole columns and rows.
//
// Sizes are stored only where they differ from DefaultColWidth and DefaultRowHeight, so a grid
// of any row count costs no memory per row, and painting visits only the visible cells. A size
// below 0 hides a column or row (no room, no line).
//
// Paint cycle: paintEvent -> PaintTo(canvas over the viewport) -> Paint -> grid lines ->
// DrawCell for every visible cell (fixed rows first, then the scrolling rows; in each, the
// fixed columns first) -> the area right of and below the cells filled with Color.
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

// Raised by the grid for sizes and counts it cannot take.
class EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum TGridOption : unsigned {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowSizing = 0x0040,
    goColSizing = 0x0080,
    goRowMoving = 0x0100,
    goColMoving = 0x0200,
    goEditing = 0x0400,
    goTabs = 0x0800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};
using TGridOptions = unsigned; // a set of TGridOption bits

enum TGridDrawStateFlag : unsigned {
    gdSelected = 0x1,
    gdFocused = 0x2,
    gdFixed = 0x4,
};
using TGridDrawState = unsigned; // a set of TGridDrawStateFlag bits

enum TScrollStyle {
    ssNone,
    ssHorizontal,
    ssVertical,
    ssBoth
};

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect,
                                          TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;

class TCustomDrawGrid : public QAbstractScrollArea, public TPersistent {
    Q_OBJECT
    QVT_CLASS(TCustomDrawGrid, TPersistent)
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(int Options READ OptionsValue WRITE SetOptionsValue)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int FixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE SetDefaultDrawing)
    Q_PROPERTY(bool DoubleBuffered READ DoubleBuffered WRITE SetDoubleBuffered)
    Q_PROPERTY(int ScrollBars READ ScrollBarsValue WRITE SetScrollBarsValue)
    Q_PROPERTY(int VisibleColCount READ VisibleColCount)
    Q_PROPERTY(int VisibleRowCount READ VisibleRowCount)
    Q_PROPERTY(bool NativeLook READ NativeLook WRITE SetNativeLook)
    Q_PROPERTY(Encoding TextEncoding READ TextEncodingValue WRITE SetTextEncodingValue)

public:
    // Column widths and row heights above this are cut to it, so that pixel sums stay in range.
    static constexpr int kMaxCellSize = 1 << 20;
    // The sizes a new grid starts with.
    static constexpr int kInitialColWidth = 64;
    static constexpr int kInitialRowHeight = 24;

    // The text encoding, as Designer and QML see it (the values of TTextEncoding).
    enum Encoding {
        Windows1252 = teWindows1252,
        Utf8 = teUtf8,
    };
    Q_ENUM(Encoding)

    explicit TCustomDrawGrid(QWidget* Parent = nullptr);
    ~TCustomDrawGrid() override;

    // ---- Counts and sizes ------------------------------------------------------------------
    int ColCount() const { return FCols.Count; }
    void SetColCount(int Value); // below 1 becomes 1; lowers FixedCols when needed
    int RowCount() const { return FRows.Count; }
    void SetRowCount(int Value); // below 1 becomes 1; lowers FixedRows when needed
    int FixedCols() const { return FCols.Fixed; }
    void SetFixedCols(int Value); // raises EInvalidGridOperation unless 0 <= Value < ColCount
    int FixedRows() const { return FRows.Fixed; }
    void SetFixedRows(int Value); // raises EInvalidGridOperation unless 0 <= Value < RowCount
    int DefaultColWidth() const { return FCols.Default; }
    void SetDefaultColWidth(int Value); // forgets the individual column widths
    int DefaultRowHeight() const { return FRows.Default; }
    void SetDefaultRowHeight(int Value);     // forgets the individual row heights
    int ColWidths(int ACol) const;           // 0 outside the columns
    void SetColWidths(int ACol, int Value);  // ignored outside the columns
    int RowHeights(int ARow) const;          // 0 outside the rows
    void SetRowHeights(int ARow, int Value); // ignored outside the rows
    int GridLineWidth() const { return 1; }
    // How many column widths and row heights are stored (those that differ from the default).
    int StoredColWidths() const { return static_cast<int>(FCols.Sizes.size()); }
    int StoredRowHeights() const { return static_cast<int>(FRows.Sizes.size()); }

    // ---- Appearance ------------------------------------------------------------------------
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    // Painting goes through the window system's back buffer in any case; the flag is kept.
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    // Off by default. When on, the grid lines and the area beside and below the cells take the
    // colours of the palette and the style, as Qt's table view draws them, following palette
    // and style changes; a control built on the grid may follow more of Qt's conventions.
    bool NativeLook() const { return FNativeLook; }
    virtual void SetNativeLook(bool Value);
    // The control's font, kept in step with the widget's font; Color is its text colour.
    const TFont& Font() const { return FFont; }
    // The encoding of the texts the grid draws and edits (every canvas it hands out is set to
    // it): Windows-1252 unless set. A descendant that holds its texts elsewhere answers for
    // them.
    virtual TTextEncoding TextEncoding() const { return FTextEncoding; }
    virtual void SetTextEncoding(TTextEncoding Value);
    Encoding TextEncodingValue() const { return static_cast<Encoding>(TextEncoding()); }
    void SetTextEncodingValue(Encoding Value) {
        SetTextEncoding(static_cast<TTextEncoding>(Value));
    }
    void SetFont(const TFont& Value);

    // ---- Current cell, selection and scrolling ----------------------------------------------
    int Col() const { return FCurrent.X; }
    void SetCol(int Value); // moves the current cell (asks SelectCell), ignored outside
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    // The rectangle from the anchor to the current cell; with goRowSelect it spans the
    // scrolling columns.
    TGridRect Selection() const;
    // Anchor := (Left, Top), current cell := (Right, Bottom); stored as given.
    void SetSelection(const TGridRect& Value);
    int TopRow() const { return FRows.First; }
    void SetTopRow(int Value); // limited to FixedRows .. RowCount - 1
    int LeftCol() const { return FCols.First; }
    void SetLeftCol(int Value); // limited to FixedCols .. ColCount - 1
    // Scrolling columns and rows shown completely.
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // ---- Hit testing -----------------------------------------------------------------------
    // The cell's rectangle without its grid line, cut at the viewport; all zero when the cell
    // is not visible.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a viewport point; -1 on an axis where the point hits no cell.
    TGridCoord MouseCoord(int X, int Y) const;
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    int ClientWidth() const;
    int ClientHeight() const;
    int GridWidth() const;
    int GridHeight() const;

    // ---- In-place editor -------------------------------------------------------------------
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    QLineEdit* InplaceEditor() const { return FEditor; }

    // ---- Painting --------------------------------------------------------------------------
    // The canvas of the running paint; outside painting a canvas that measures text in the
    // control's font (or the one given to SetMeasureCanvas).
    TCanvas& Canvas();
    void SetMeasureCanvas(TCanvas* Value) { FMeasureCanvas = Value; }
    // Runs Paint on Target, as the paint event does with a canvas over the viewport.
    void PaintTo(TCanvas& Target);
    // Paints the viewport at once (a paint inside a paint is postponed instead).
    void Repaint();
    // Marks the whole viewport for painting.
    void InvalidateGrid();
    // Whether the native window exists: set when the control is first shown or its native
    // window is created.
    bool HandleAllocated() const { return FHandleAllocated; }

    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // The component name (the object name).
    std::string Name() const;

    // ---- Events ----------------------------------------------------------------------------
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick; // then the signal doubleClicked()
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

signals:
    void doubleClicked(); // after OnDblClick

protected:
    // ---- Overridable behaviour ---------------------------------------------------------------
    // Draws the grid lines, every visible cell and the empty rest on Canvas().
    virtual void Paint();
    // Draws one cell; the base fills it when DefaultDrawing is set and raises OnDrawCell.
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Whether the cell may become the current one; the base asks OnSelectCell.
    virtual bool SelectCell(int ACol, int ARow);
    // The text the in-place editor starts with; the base asks OnGetEditText.
    virtual std::string GetEditText(int ACol, int ARow);
    // Called with the editor's text after every change; the base raises OnSetEditText.
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);
    // After the control's font changed, with Font() the new one; the base does nothing.
    virtual void FontChanged() {}
    // DefaultRowHeight := Value, keeping the heights given to single rows.
    void ResizeDefaultRows(int Value);
    // After TopRow or LeftCol changed; the base raises OnTopLeftChanged.
    virtual void TopLeftChanged();
    // After the current cell moved to another cell; the base does nothing.
    virtual void CurrentCellMoved();
    // Called once, when the native window is first created (the control first shown).
    virtual void CreateWnd();
    // Whether updates wait: while true, the scroll bars stay as they are (each range change
    // costs Qt a posted event) and InvalidateGrid marks nothing yet; ApplyDeferredUpdates, or
    // for the scroll bars the next paint, catches up once. The base never waits.
    virtual bool UpdatesDeferred() const { return false; }

    // Brings the scroll bars up to date and invalidates the viewport, as far as updates waited
    // and no longer wait.
    void ApplyDeferredUpdates();
    // The colour of the grid lines between fixed cells (Fixed) or between scrolling cells, and
    // of the area right of and below the cells: black and silver lines and Color, or under
    // NativeLook the palette's Mid, the style's grid line colour and Base.
    TColor GridLineColor(bool Fixed) const;
    TColor BackgroundColor() const;
    // The palette group drawing uses under NativeLook: Disabled, Active or Inactive.
    virtual QPalette::ColorGroup NativeGroup() const;
    // Scrolls Delta rows down (up when negative), as far as the last row allows.
    void ScrollRows(int Delta);
    virtual bool CanEditShow() const;
    void ShowEditor();
    void HideEditor();

    // Input, in viewport pixels. The base handlers move the current cell, size columns from a
    // fixed row and raise the matching events.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void DblClick();
    // One notch of the wheel; true when handled. The base asks the event, else scrolls a row.
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    // A typed character that is no single byte of the grid's encoding (in UTF-8 mode every
    // character from 128 on), as stored text: opens the in-place editor with it where the
    // grid is editable.
    virtual void KeyPressText(const std::string& Text);

    // Moves the current cell as a click or key does: asks SelectCell, scrolls it into view.
    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    // The column whose right border lies under a fixed-row point, or -1.
    int SizingColumnAt(int X, int Y) const;

    // ---- Qt events ---------------------------------------------------------------------------
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void scrollContentsBy(int DX, int DY) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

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
