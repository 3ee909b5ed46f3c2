// TCustomDrawGrid.
//
// Sections: Axis arithmetic, Construction, Counts and sizes, Appearance, Current cell and
// scrolling, Hit testing, Painting, Mouse, Keyboard, In-place editor, Qt events.
#include "qvt/qtplatform/drawgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

// Lays out, paints and handles input for a grid whose columns and rows are two like axes, each
// with fixed leading cells and a scroll position. Qt events are translated into the Mouse, Key and
// Paint methods, which turn pixels into cells and back through the axis arithmetic. Moves by mouse
// and keyboard end in FocusCell, which asks SelectCell, closes the editor, moves the current cell,
// scrolls and repaints. Changes of size or scroll position refresh the scroll bars first, then the
// editor, then request a paint. The editor writes through to FCurrent at each edit, so it must be
// closed before that cell moves.
constexpr TColor kFixedLineColor = clBlack;
constexpr TColor kLineColor = clSilver;
constexpr int kSizingZone = 4; // pixels on either side of a column border that size the column
constexpr int kWheelNotch = 120;

// Saturates instead of wrapping: a position far down a huge grid becomes INT_MAX, which still
// compares as beyond the client area.
int ClampInt(long long Value) {
    return static_cast<int>(std::clamp<long long>(Value, INT_MIN, INT_MAX));
}

TMouseButton ButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

} // namespace

// ==== Axis arithmetic ==========================================================================

int TCustomDrawGrid::TAxis::Size(int i) const {
    // Sizes holds only the cells that differ from Default, so a grid of uniform cells is answered
    // without a lookup. A negative size means a hidden cell.
    if (Sizes.empty()) return Default;
    const auto It = Sizes.find(i);
    return It == Sizes.end() ? Default : It->second;
}

// Pixels a cell takes along the axis, its grid line included: size 20 takes 21, size 0 still takes
// 1 for the line, and a hidden cell takes none.
int TCustomDrawGrid::TAxis::Extent(int i) const {
    const int S = Size(i);
    return S < 0 ? 0 : S + 1;
}

// Sums the extents of From up to but not including To without visiting each cell: all are counted
// at the default, then each exception adds its difference. With Default 64 and cell 1 of three
// hidden, 3 * 65 = 195 plus (0 - 65) gives 130. The cost depends on the exceptions, not on the
// count. Default must not be negative, which the setters ensure.
int TCustomDrawGrid::TAxis::Span(int From, int To) const {
    if (To <= From) return 0;
    long long Result = static_cast<long long>(To - From) * (Default + 1);
    for (auto It = Sizes.lower_bound(From); It != Sizes.end() && It->first < To; ++It)
        Result += (It->second < 0 ? 0 : It->second + 1) - (Default + 1);
    return ClampInt(Result);
}

// First pixel of a cell, or -1 for one scrolled off behind the fixed band. Cells past the client
// edge still get a position, so callers compare it with the client size themselves.
int TCustomDrawGrid::TAxis::Start(int i) const {
    if (i < Fixed) return Span(0, i);
    if (i < First) return -1;
    return ClampInt(static_cast<long long>(FixedExtent()) + Span(First, i));
}

// The grid line belongs to the cell before it: with sizes 10 and 20, pixel 10 is cell 0 and pixel
// 11 is cell 1. Hidden cells have no extent and so are never hit. Pixels outside the client area
// or after the last cell give -1.
int TCustomDrawGrid::TAxis::CellAt(int Pixel, int Client) const {
    if (Pixel < 0 || Pixel >= Client) return -1;
    int Pos = 0;
    for (int i = 0; i < Fixed && i < Count; ++i) {
        const int E = Extent(i);
        if (Pixel < Pos + E) return i;
        Pos += E;
    }
    for (int i = First; i < Count && Pos <= Pixel; ++i) {
        const int E = Extent(i);
        if (Pixel < Pos + E) return i;
        Pos += E;
    }
    return -1;
}

// Counts scrolling cells only. A cell counts when its own pixels fit even if its line is cut off,
// and hidden cells are passed over without being counted.
int TCustomDrawGrid::TAxis::FullyVisible(int Client) const {
    int Pos = FixedExtent(), N = 0;
    for (int i = First; i < Count; ++i) {
        const int S = Size(i);
        if (S < 0) continue;
        if (Pos + S > Client) break;
        ++N;
        Pos += S + 1;
    }
    return N;
}

int TCustomDrawGrid::TAxis::FirstShowing(int i, int Client) const {
    // The cells f .. i end with i's cell (its line may be cut off): fit them below the fixed
    // band, taking in as many cells above i as there is room for.
    const int Room = Client - FixedExtent() + 1;
    // With 100 client pixels, a fixed band of 21 and cells of 20, Room is 80; three extents of 21
    // make 63 and a fourth would make 84, so the result is i - 2. A cell larger than the room is
    // returned itself, so its start shows.
    int F = i, Used = Extent(i);
    while (F > Fixed && Used + Extent(F - 1) <= Room) {
        Used += Extent(F - 1);
        --F;
    }
    return F;
}

// The scroll position at which the last cell just comes into view; scrolling by bar, wheel and
// ScrollRows stops here. It is Fixed when everything fits.
int TCustomDrawGrid::TAxis::MaxFirst(int Client) const {
    return std::max(Fixed, FirstShowing(Count - 1, Client));
}

// Forgets the sizes of cells that no longer exist, so that cells added later start at the default,
// and brings First back among the remaining cells.
void TCustomDrawGrid::TAxis::Truncate() {
    Sizes.erase(Sizes.lower_bound(Count), Sizes.end());
    First = std::clamp(First, Fixed, std::max(Fixed, Count - 1));
}

// ==== Construction =============================================================================

TCustomDrawGrid::TCustomDrawGrid(QWidget* Parent)
    : QAbstractScrollArea(Parent), FColor(clWindow), FFixedColor(clBtnFace) {
    FCols.Default = kInitialColWidth;
    FRows.Default = kInitialRowHeight;
    // Taken from the widget before any SetFont, so text has a usable font from the start; the
    // widget font has no colour, hence the explicit one.
    FFont = FromQFont(font(), clWindowText);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and MouseMove could not show
    // the sizing cursor over a column border.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt does not clear the viewport before a paint with this attribute, so the colour of the
    // cells and of the area beyond the grid has to come from Paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    resize(320, 120);
    SetScrollBars(ssBoth);
    UpdateScrollBars();
}

TCustomDrawGrid::~TCustomDrawGrid() = default;

std::string TCustomDrawGrid::Name() const {
    return ToWin1252(objectName());
}

void TCustomDrawGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    setGeometry(ALeft, ATop, AWidth, AHeight);
}

// A hook for derived classes; WindowCreated calls it once in the life of the grid.
void TCustomDrawGrid::CreateWnd() {}

// ==== Counts and sizes =========================================================================

void TCustomDrawGrid::Initialize() {
    // Puts the view and the current cell on the first scrolling cell of both axes. First must not
    // be below Fixed, or fixed cells would be laid out twice. It asks no SelectCell and sends no
    // notice.
    FCols.First = FCols.Fixed;
    FRows.First = FRows.Fixed;
    FCurrent = {FCols.Fixed, FRows.Fixed};
    FAnchor = FCurrent;
}

// Only lowers coordinates that lie beyond the new counts; the selection shrinks with the grid,
// without asking SelectCell.
void TCustomDrawGrid::ClampCoords() {
    auto Clamp = [this](TGridCoord& C) {
        C.X = std::min(C.X, FCols.Count - 1);
        C.Y = std::min(C.Y, FRows.Count - 1);
    };
    Clamp(FCurrent);
    Clamp(FAnchor);
}

// The common end of every count or size change. The editor comes after the scroll bars because a
// bar that appears or goes can change the client area its cell is clipped to.
void TCustomDrawGrid::AxisChanged() {
    UpdateScrollBars();
    UpdateEditor();
    InvalidateGrid();
}

// There is at least one column, so a Value of 0 or less becomes 1.
void TCustomDrawGrid::SetColCount(int Value) {
    Value = std::max(1, Value);
    if (Value == FCols.Count) return;
    // Remembered before Truncate can move it, so that TopLeftChanged is called only when the first
    // column really differs.
    const int OldFirst = FCols.First;
    FCols.Count = Value;
    // At least one column must scroll: with 2 fixed columns, a count of 2 leaves 1 fixed and 1
    // scrolling. Changing Fixed sends the view and the current cell back to the start.
    if (FCols.Fixed >= Value) {
        FCols.Fixed = Value - 1;
        Initialize();
    }
    FCols.Truncate();
    ClampCoords();
    AxisChanged();
    if (FCols.First != OldFirst) TopLeftChanged();
}

// Works as SetColCount does, for the row axis.
void TCustomDrawGrid::SetRowCount(int Value) {
    Value = std::max(1, Value);
    if (Value == FRows.Count) return;
    const int OldFirst = FRows.First;
    FRows.Count = Value;
    // Keeps one scrolling row, by the same rule as for columns.
    if (FRows.Fixed >= Value) {
        FRows.Fixed = Value - 1;
        Initialize();
    }
    FRows.Truncate();
    ClampCoords();
    AxisChanged();
    if (FRows.First != OldFirst) TopLeftChanged();
}

// Both checks come before any change, so a refused value leaves the grid as it was. An accepted
// new value moves the view and the current cell to the first scrolling cell.
void TCustomDrawGrid::SetFixedCols(int Value) {
    if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
    if (Value >= FCols.Count)
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    if (Value == FCols.Fixed) return;
    FCols.Fixed = Value;
    Initialize();
    AxisChanged();
}

void TCustomDrawGrid::SetFixedRows(int Value) {
    if (Value < 0) throw EInvalidGridOperation("Grid index out of range");
    if (Value >= FRows.Count)
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    if (Value == FRows.Fixed) return;
    FRows.Fixed = Value;
    Initialize();
    AxisChanged();
}

// Drops every individual width, hidden columns included, so all columns take the new one. The
// default cannot be negative: Span counts on Default + 1 being a real extent.
void TCustomDrawGrid::SetDefaultColWidth(int Value) {
    FCols.Sizes.clear();
    FCols.Default = std::clamp(Value, 0, kMaxCellSize);
    AxisChanged();
}

void TCustomDrawGrid::SetDefaultRowHeight(int Value) {
    FRows.Sizes.clear();
    FRows.Default = std::clamp(Value, 0, kMaxCellSize);
    AxisChanged();
}

// Unlike SetDefaultRowHeight, keeps rows that have a height of their own.
void TCustomDrawGrid::ResizeDefaultRows(int Value) {
    Value = std::clamp(Value, 0, kMaxCellSize);
    if (Value == FRows.Default) return;
    FRows.Default = Value;
    // A row whose own height equals the new default needs no entry any more. Say row 3 was 30 and
    // the default goes from 24 to 30: the entry goes, and row 3 follows later default changes.
    std::erase_if(FRows.Sizes, [Value](const auto& Entry) { return Entry.second == Value; });
    AxisChanged();
}

// 0 for a column that does not exist; a hidden column gives its negative value, so 0 and hidden
// can be told apart.
int TCustomDrawGrid::ColWidths(int ACol) const {
    if (ACol < 0 || ACol >= FCols.Count) return 0;
    return FCols.Size(ACol);
}

// A column outside the grid is ignored. Only the upper limit is enforced, because a negative Value
// is how a column is hidden.
void TCustomDrawGrid::SetColWidths(int ACol, int Value) {
    if (ACol < 0 || ACol >= FCols.Count) return;
    Value = std::min(Value, kMaxCellSize);
    if (Value == FCols.Size(ACol)) return;
    // Storing only real exceptions keeps Size and Span quick; a column set back to the default
    // width follows the default again.
    if (Value == FCols.Default)
        FCols.Sizes.erase(ACol);
    else
        FCols.Sizes[ACol] = Value;
    AxisChanged();
}

int TCustomDrawGrid::RowHeights(int ARow) const {
    if (ARow < 0 || ARow >= FRows.Count) return 0;
    return FRows.Size(ARow);
}

// The row counterpart of SetColWidths: a negative height hides the row, and the default height
// removes its entry.
void TCustomDrawGrid::SetRowHeights(int ARow, int Value) {
    if (ARow < 0 || ARow >= FRows.Count) return;
    Value = std::min(Value, kMaxCellSize);
    if (Value == FRows.Size(ARow)) return;
    if (Value == FRows.Default)
        FRows.Sizes.erase(ARow);
    else
        FRows.Sizes[ARow] = Value;
    AxisChanged();
}

// ==== Appearance ===============================================================================

void TCustomDrawGrid::SetOptions(TGridOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    // With tracking the grid scrolls while the thumb is dragged; without it the bar reports its
    // value only on release.
    verticalScrollBar()->setTracking((FOptions & goThumbTracking) != 0);
    horizontalScrollBar()->setTracking((FOptions & goThumbTracking) != 0);
    // The new options may forbid editing, through goEditing taken away or goRowSelect added, so an
    // open editor must not stay.
    if (FEditorMode && !CanEditShow()) HideEditor();
    InvalidateGrid();
}

void TCustomDrawGrid::SetColor(TColor Value) {
    FColor = Value;
    InvalidateGrid();
}

void TCustomDrawGrid::SetFixedColor(TColor Value) {
    FFixedColor = Value;
    InvalidateGrid();
}

// When off, Paint no longer fills the cell backgrounds, and DrawCell has to do it.
void TCustomDrawGrid::SetDefaultDrawing(bool Value) {
    FDefaultDrawing = Value;
    InvalidateGrid();
}

// A bar that is switched off still gets its range and value from UpdateScrollBars, and the grid
// still scrolls by wheel, keys and calls.
void TCustomDrawGrid::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    const bool Vert = Value == ssVertical || Value == ssBoth;
    const bool Horz = Value == ssHorizontal || Value == ssBoth;
    setVerticalScrollBarPolicy(Vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TCustomDrawGrid::SetFont(const TFont& Value) {
    setFont(ToQFont(Value));
    FFont = Value; // after setFont, whose change notice would rebuild it from the widget font
    if (FIdleCanvas) FIdleCanvas->SetFont(FFont);
    // Called here as well as from changeEvent: a QFont carries no colour, so a change of colour
    // alone brings no font change event.
    FontChanged();
    InvalidateGrid();
}

// ==== Current cell and scrolling ===============================================================

TGridRect TCustomDrawGrid::Selection() const {
    // The anchor may lie on either side of the current cell, so the corners are sorted: anchor (4,
    // 7) and current (2, 5) give columns 2 to 4 and rows 5 to 7, both ends included. Row selection
    // widens this to all scrolling columns.
    TGridRect R{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
                std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions & goRowSelect) {
        R.Left = FCols.Fixed;
        R.Right = FCols.Count - 1;
    }
    return R;
}

// The right bottom corner becomes the current cell. Unlike FocusCell this asks no SelectCell, does
// not scroll and does not check the range, so the caller passes cells that exist.
void TCustomDrawGrid::SetSelection(const TGridRect& Value) {
    HideEditor();
    const TGridCoord Old = FCurrent;
    FAnchor = {Value.Left, Value.Top};
    FCurrent = {Value.Right, Value.Bottom};
    InvalidateGrid();
    if (!(FCurrent == Old)) CurrentCellMoved();
}

// Ignores a column outside the grid, and SelectCell may still refuse the move, so the caller
// cannot assume that the current cell changed.
void TCustomDrawGrid::SetCol(int Value) {
    if (Value < 0 || Value >= FCols.Count) return;
    FocusCell(Value, FCurrent.Y, true);
}

void TCustomDrawGrid::SetRow(int Value) {
    if (Value < 0 || Value >= FRows.Count) return;
    FocusCell(FCurrent.X, Value, true);
}

// SelectCell is asked before anything changes, so a refusal leaves editor, selection and view
// alone. The editor is hidden while FCurrent is still its cell. CurrentCellMoved comes last, when
// the view has scrolled, and only for a different cell.
void TCustomDrawGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
    if (!SelectCell(ACol, ARow)) return;
    HideEditor();
    const TGridCoord Old = FCurrent;
    FCurrent = {ACol, ARow};
    // With range selection and MoveAnchor false the anchor stays and the selection stretches to
    // the new cell; otherwise it collapses to that cell.
    if (MoveAnchor || !(FOptions & goRangeSelect)) FAnchor = FCurrent;
    ScrollInView(ACol, ARow);
    InvalidateGrid();
    if (!(FCurrent == Old)) CurrentCellMoved();
}

void TCustomDrawGrid::CurrentCellMoved() {}

void TCustomDrawGrid::ScrollInView(int ACol, int ARow) {
    // A cell far below the view starts at the clamped INT_MAX: add its size in 64 bits.
    auto EndsBeyond = [](const TAxis& Axis, int i, int Client) {
        return static_cast<long long>(Axis.Start(i)) + Axis.Size(i) > Client;
    };
    // Scrolls as little as needed: a row above the view becomes the top row, one that ends below
    // it becomes the last that fits. Fixed rows are always in place and need nothing.
    if (ARow >= FRows.Fixed && ARow < FRows.Count) {
        if (ARow < FRows.First)
            SetTopRow(ARow);
        else if (EndsBeyond(FRows, ARow, ClientHeight()))
            SetTopRow(FRows.FirstShowing(ARow, ClientHeight()));
    }
    // With row selection the whole row is current, so moving between rows leaves the horizontal
    // position alone.
    if (!(FOptions & goRowSelect) && ACol >= FCols.Fixed && ACol < FCols.Count) {
        if (ACol < FCols.First)
            SetLeftCol(ACol);
        else if (EndsBeyond(FCols, ACol, ClientWidth()))
            SetLeftCol(FCols.FirstShowing(ACol, ClientWidth()));
    }
}

// The limit is the last row, not MaxFirst, so a caller may put the last row at the top with empty
// space below. An unchanged value stops here, which also ends any echo from the scroll bar.
void TCustomDrawGrid::SetTopRow(int Value) {
    Value = std::clamp(Value, FRows.Fixed, std::max(FRows.Fixed, FRows.Count - 1));
    if (Value == FRows.First) return;
    FRows.First = Value;
    UpdateScrollBars();
    // The editor moves with its cell, or closes when the cell has left the view.
    UpdateEditor();
    InvalidateGrid();
    TopLeftChanged();
}

void TCustomDrawGrid::SetLeftCol(int Value) {
    Value = std::clamp(Value, FCols.Fixed, std::max(FCols.Fixed, FCols.Count - 1));
    if (Value == FCols.First) return;
    FCols.First = Value;
    UpdateScrollBars();
    UpdateEditor();
    InvalidateGrid();
    TopLeftChanged();
}

int TCustomDrawGrid::VisibleColCount() const {
    return FCols.FullyVisible(ClientWidth());
}
int TCustomDrawGrid::VisibleRowCount() const {
    return FRows.FullyVisible(ClientHeight());
}

void TCustomDrawGrid::TopLeftChanged() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

// While updates are deferred it only notes that the bars are stale; ApplyDeferredUpdates or the
// next paint catches up.
void TCustomDrawGrid::UpdateScrollBars() {
    if (FSyncingScrollBars) return;
    if (UpdatesDeferred()) {
        FScrollBarsStale = true;
        return;
    }
    FScrollBarsStale = false;
    // Setting range and value calls scrollContentsBy, and a bar that appears resizes the viewport,
    // which leads back here. The flag stops both. It also keeps a value the bar has capped at
    // MaxFirst from overwriting a First set further down.
    FSyncingScrollBars = true;
    QScrollBar* V = verticalScrollBar();
    // The bar's value is the first scrolling row itself. With 100 rows of height 24, 1 of them
    // fixed, and 275 client pixels, 10 rows fit below the fixed one and the range is 1 to 90.
    V->setRange(FRows.Fixed, FRows.MaxFirst(ClientHeight()));
    V->setPageStep(std::max(1, VisibleRowCount()));
    V->setSingleStep(1);
    V->setValue(FRows.First);
    QScrollBar* H = horizontalScrollBar();
    H->setRange(FCols.Fixed, FCols.MaxFirst(ClientWidth()));
    H->setPageStep(std::max(1, VisibleColCount()));
    H->setSingleStep(1);
    H->setValue(FCols.First);
    FSyncingScrollBars = false;
}

// To be called once deferring has ended; before that it does nothing. The pending flags make many
// changes cost one update of the bars and one paint.
void TCustomDrawGrid::ApplyDeferredUpdates() {
    if (UpdatesDeferred()) return;
    if (FScrollBarsStale) UpdateScrollBars();
    if (FInvalidatePending) InvalidateGrid();
}

// DX and DY only tell which bar moved. The position is read from the bar, as its values are cells
// and not pixels.
void TCustomDrawGrid::scrollContentsBy(int DX, int DY) {
    if (FSyncingScrollBars) return;
    if (DY != 0) SetTopRow(verticalScrollBar()->value());
    if (DX != 0) SetLeftCol(horizontalScrollBar()->value());
}

// ==== Hit testing ==============================================================================

int TCustomDrawGrid::ClientWidth() const {
    return viewport()->width();
}
int TCustomDrawGrid::ClientHeight() const {
    return viewport()->height();
}

// The cell without its grid line, cut at the client edge. It is empty for a cell that does not
// exist, is hidden, is scrolled off (Start gives -1) or lies beyond the edge.
TRect TCustomDrawGrid::CellRect(int ACol, int ARow) const {
    auto Range = [](const TAxis& A, int i, int Client, int& Lo, int& Hi) {
        if (i < 0 || i >= A.Count) return false;
        const int S = A.Size(i);
        const int Start = A.Start(i);
        if (S < 0 || Start < 0 || Start >= Client) return false;
        Lo = Start;
        Hi = std::min(Start + S, Client);
        return true;
    };
    TRect R;
    // A column that is found before the row fails has already filled in Left and Right, so a fresh
    // empty rectangle is returned rather than R.
    if (!Range(FCols, ACol, ClientWidth(), R.Left, R.Right) ||
        !Range(FRows, ARow, ClientHeight(), R.Top, R.Bottom))
        return {};
    return R;
}

// Each axis is looked up by itself, so a point below the last row can give a valid X with Y -1.
// Callers must test both.
TGridCoord TCustomDrawGrid::MouseCoord(int X, int Y) const {
    return {FCols.CellAt(X, ClientWidth()), FRows.CellAt(Y, ClientHeight())};
}

void TCustomDrawGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const TGridCoord C = MouseCoord(X, Y);
    ACol = C.X;
    ARow = C.Y;
}

int TCustomDrawGrid::GridWidth() const {
    std::vector<TSpan> Spans;
    VisibleSpans(FCols, ClientWidth(), Spans);
    // Includes the line after the last visible column, and is cut at the client edge when that
    // column runs past it.
    return Spans.empty() ? 0 : std::min(ClientWidth(), Spans.back().Start + Spans.back().Size + 1);
}

int TCustomDrawGrid::GridHeight() const {
    std::vector<TSpan> Spans;
    VisibleSpans(FRows, ClientHeight(), Spans);
    return Spans.empty() ? 0 : std::min(ClientHeight(), Spans.back().Start + Spans.back().Size + 1);
}

// ==== Painting =================================================================================

void TCustomDrawGrid::SetTextEncoding(TTextEncoding Value) {
    if (Value == FTextEncoding) return;
    FTextEncoding = Value;
    InvalidateGrid();
}

TCanvas& TCustomDrawGrid::Canvas() {
    // Drawing goes to the canvas of the running paint, then to a measuring canvas if one is set,
    // and otherwise to one without a painter, made on first use so that text can be measured at
    // any time.
    TCanvas* C = FPaintCanvas ? FPaintCanvas : FMeasureCanvas;
    if (!C) {
        if (!FIdleCanvas) {
            FIdleCanvas = std::make_unique<TQtCanvas>(nullptr);
            FIdleCanvas->SetFont(FFont);
        }
        C = FIdleCanvas.get();
    }
    // Set at each call, since the canvas may come from a caller of PaintTo and have another
    // encoding.
    C->SetTextEncoding(TextEncoding());
    return *C;
}

void TCustomDrawGrid::PaintTo(TCanvas& Target) {
    // Puts the previous canvas back even when a drawing handler throws, and lets one PaintTo run
    // inside another.
    struct TRestore {
        TCanvas*& Slot;
        TCanvas* Old;
        ~TRestore() { Slot = Old; }
    } Restore{FPaintCanvas, FPaintCanvas};
    FPaintCanvas = &Target;
    Paint();
}

void TCustomDrawGrid::Repaint() {
    if (FPaintCanvas)
        InvalidateGrid(); // a paint inside a paint: paint again afterwards
    else
        viewport()->repaint();
}

// While updates are deferred the request is only remembered. Otherwise Qt merges several requests
// into one later paint, so calling this often is cheap.
void TCustomDrawGrid::InvalidateGrid() {
    FInvalidatePending = UpdatesDeferred();
    if (!FInvalidatePending) viewport()->update();
}

// Lists the cells at least partly in view, fixed ones first. Hidden cells are left out, so indices
// may have gaps; the last span keeps its full size even past the client edge, and callers cut it.
void TCustomDrawGrid::VisibleSpans(const TAxis& Axis, int Client, std::vector<TSpan>& Spans) const {
    Spans.clear();
    int Pos = 0;
    for (int i = 0; i < Axis.Fixed && i < Axis.Count && Pos < Client; ++i) {
        const int S = Axis.Size(i);
        if (S < 0) continue;
        Spans.push_back({i, Pos, S});
        Pos += S + 1;
    }
    for (int i = Axis.First; i < Axis.Count && Pos < Client; ++i) {
        const int S = Axis.Size(i);
        if (S < 0) continue;
        Spans.push_back({i, Pos, S});
        Pos += S + 1;
    }
}

void TCustomDrawGrid::DrawGridLines(const std::vector<TSpan>& Cols, const std::vector<TSpan>& Rows,
                                    int GridRight, int GridBottom) {
    TCanvas& C = Canvas();
    C.Brush().Style = bsSolid;
    // The fixed extent includes the line that closes the fixed band, so that line is drawn with
    // the fixed colour and option.
    const int FixedRight = std::min(GridRight, FCols.FixedExtent());
    const int FixedBottom = std::min(GridBottom, FRows.FixedExtent());
    const TColor FixedLine = GridLineColor(true), PlainLine = GridLineColor(false);
    // Lines are filled rectangles one pixel thick, which makes them independent of the pen. Empty
    // ones are skipped, for instance when there are no fixed rows.
    auto Line = [&C](TColor Color, int L, int T, int R, int B) {
        if (R <= L || B <= T) return;
        C.Brush().Color = Color;
        C.FillRect({L, T, R, B});
    };
    for (const TSpan& S : Cols) {
        const int X = S.Start + S.Size;
        // The line follows the cell's last pixel, so it falls outside when the cell is cut off at
        // the client edge.
        if (X >= GridRight) continue;
        // The line of a scrolling column has two parts: beside the fixed rows it is drawn as a
        // fixed line, below them as a plain one. Each part obeys its own option.
        if (FOptions & goFixedVertLine) Line(FixedLine, X, 0, X + 1, FixedBottom);
        const bool FixedCol = S.Index < FCols.Fixed;
        if (FOptions & (FixedCol ? goFixedVertLine : goVertLine))
            Line(FixedCol ? FixedLine : PlainLine, X, FixedBottom, X + 1, GridBottom);
    }
    for (const TSpan& S : Rows) {
        const int Y = S.Start + S.Size;
        if (Y >= GridBottom) continue;
        if (FOptions & goFixedHorzLine) Line(FixedLine, 0, Y, FixedRight, Y + 1);
        const bool FixedRow = S.Index < FRows.Fixed;
        if (FOptions & (FixedRow ? goFixedHorzLine : goHorzLine))
            Line(FixedRow ? FixedLine : PlainLine, FixedRight, Y, GridRight, Y + 1);
    }
}

void TCustomDrawGrid::Paint() {
    TCanvas& C = Canvas();
    const int CW = ClientWidth(), CH = ClientHeight();
    std::vector<TSpan> Cols, Rows;
    VisibleSpans(FCols, CW, Cols);
    VisibleSpans(FRows, CH, Rows);
    const int GridRight = Cols.empty() ? 0 : std::min(CW, Cols.back().Start + Cols.back().Size + 1);
    const int GridBottom =
        Rows.empty() ? 0 : std::min(CH, Rows.back().Start + Rows.back().Size + 1);

    DrawGridLines(Cols, Rows, GridRight, GridBottom);

    const TGridRect Sel = Selection();
    // False while the in-place editor has the keyboard, so no cell is then drawn as focused.
    const bool Focused = hasFocus();
    // Fixed rows first, then the scrolling rows; within each, the fixed columns first.
    auto DrawRegion = [&](bool FixedRowPart, bool FixedColPart) {
        for (const TSpan& RS : Rows) {
            // Each call paints one of four parts: corner, header rows, fixed columns, scrolling
            // cells. Cells of the other parts are skipped.
            if ((RS.Index < FRows.Fixed) != FixedRowPart) continue;
            for (const TSpan& CS : Cols) {
                if ((CS.Index < FCols.Fixed) != FixedColPart) continue;
                const TRect R{CS.Start, RS.Start, std::min(CS.Start + CS.Size, CW),
                              std::min(RS.Start + RS.Size, CH)};
                TGridDrawState State = 0;
                if (FixedRowPart || FixedColPart)
                    State |= gdFixed;
                else {
                    // Only scrolling cells can be selected or focused, even if the selection
                    // reaches into the fixed ones. The current cell normally carries both flags.
                    if (CS.Index >= Sel.Left && CS.Index <= Sel.Right && RS.Index >= Sel.Top &&
                        RS.Index <= Sel.Bottom)
                        State |= gdSelected;
                    if (Focused && CS.Index == FCurrent.X && RS.Index == FCurrent.Y)
                        State |= gdFocused;
                }
                if (FDefaultDrawing) {
                    // Set again for every cell, because DrawCell may have left the brush in
                    // another state.
                    C.Brush().Style = bsSolid;
                    C.Brush().Color = (State & gdFixed)      ? FFixedColor
                                      : (State & gdSelected) ? clHighlight
                                                             : FColor;
                    C.FillRect(R);
                }
                DrawCell(CS.Index, RS.Index, R, State);
            }
        }
    };
    DrawRegion(true, true);
    DrawRegion(true, false);
    DrawRegion(false, true);
    DrawRegion(false, false);

    C.Brush().Style = bsSolid;
    C.Brush().Color = BackgroundColor();
    // Two strips cover what the grid leaves free. With a client of 300 x 200 and a grid of 250 x
    // 150 they are (250, 0, 300, 200) and (0, 150, 250, 200), so the corner is filled once.
    // Without columns the first strip is the whole client area.
    if (GridRight < CW) C.FillRect({GridRight, 0, CW, CH});
    if (GridBottom < CH && GridRight > 0) C.FillRect({0, GridBottom, GridRight, CH});
}

void TCustomDrawGrid::SetNativeLook(bool Value) {
    FNativeLook = Value;
    InvalidateGrid();
}

// Being disabled outranks the state of the window.
QPalette::ColorGroup TCustomDrawGrid::NativeGroup() const {
    if (!isEnabled()) return QPalette::Disabled;
    return isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

TColor TCustomDrawGrid::GridLineColor(bool Fixed) const {
    if (!FNativeLook) return Fixed ? kFixedLineColor : kLineColor;
    const QColor Mid = palette().color(NativeGroup(), QPalette::Mid);
    if (Fixed) return FromQColor(Mid);
    // As QTableView asks the style; a style without an answer gives -1 or 0.
    QStyleOption Opt;
    Opt.initFrom(this);
    const int Hint = style()->styleHint(QStyle::SH_Table_GridLineColor, &Opt, this);
    return FromQColor(Hint != -1 && Hint != 0 ? QColor::fromRgba(QRgb(Hint)) : Mid);
}

TColor TCustomDrawGrid::BackgroundColor() const {
    return FNativeLook ? FromQColor(palette().color(NativeGroup(), QPalette::Base)) : FColor;
}

// The sum is made in 64 bits so that a huge Delta cannot overflow. The lower limit is left to
// SetTopRow.
void TCustomDrawGrid::ScrollRows(int Delta) {
    const long long Target = static_cast<long long>(TopRow()) + Delta;
    SetTopRow(ClampInt(std::min<long long>(Target, FRows.MaxFirst(ClientHeight()))));
}

void TCustomDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

// Without a handler every cell may be selected; a handler refuses by clearing the flag.
bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
    bool CanSelect = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, CanSelect);
    return CanSelect;
}

// ==== Mouse ====================================================================================

int TCustomDrawGrid::SizingColumnAt(int X, int Y) const {
    // Columns are sized only in the fixed rows, so presses on scrolling cells always select.
    if (!(FOptions & goColSizing)) return -1;
    const int Row = FRows.CellAt(Y, ClientHeight());
    if (Row < 0 || Row >= FRows.Fixed) return -1;
    std::vector<TSpan> Spans;
    VisibleSpans(FCols, ClientWidth(), Spans);
    // The border of a column is its grid line; the zone reaches kSizingZone pixels into the
    // column and kSizingZone pixels into the next one's cell. The nearest border wins.
    int Best = -1, BestDistance = INT_MAX;
    for (const TSpan& S : Spans) {
        const int Border = S.Start + S.Size;
        // For a column at 0 with width 64 the border is 64 and the zone runs from 60 to 69.
        if (X < Border - kSizingZone || X > Border + 1 + kSizingZone) continue;
        const int Distance = std::abs(X - Border);
        // A column of width 0 can be widened again: after a border at 60 its own is at 61, and a
        // press at 61 is nearer to it. On a tie the left column wins.
        if (Distance < BestDistance) {
            Best = S.Index;
            BestDistance = Distance;
        }
    }
    return Best;
}

void TCustomDrawGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // An open editor keeps the focus for now; when FocusCell hides it, HideEditor hands the focus
    // to the grid.
    if (!hasFocus() && !FEditorMode) setFocus(Qt::MouseFocusReason);
    if (Button == mbLeft) {
        const int Sizing = SizingColumnAt(X, Y);
        if (Sizing >= 0) {
            // A value of 0 or more marks a sizing drag, which MouseMove carries on and MouseUp
            // ends. With a column from 0 to 64 and a press at 67 the offset is 3, so a move to 77
            // gives a width of 74.
            FSizingCol = Sizing;
            FSizingLeft = FCols.Start(Sizing);
            // The border stays where it is under the pointer until the pointer moves: a press
            // a few pixels off the border does not snap the width to the pointer.
            FSizingOffset = X - (FSizingLeft + FCols.Size(Sizing));
        } else {
            const TGridCoord Cell = MouseCoord(X, Y);
            if (Cell.X >= FCols.Fixed && Cell.Y >= FRows.Fixed) {
                // Read before FocusCell changes FCurrent: a press on the cell that was already
                // current opens the editor, the first press on a cell only selects it. The second
                // press of a double click does not open it.
                const bool Again = Cell == FCurrent;
                FocusCell(Cell.X, Cell.Y, !((Shift & ssShift) && (FOptions & goRangeSelect)));
                if (Again && !(Shift & ssDouble) && (FOptions & goEditing)) ShowEditor();
                FSelecting = true;
            }
        }
    }
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomDrawGrid::MouseMove(TShiftState Shift, int X, int Y) {
    if (FSizingCol >= 0) {
        // The width stops at 0, so dragging can narrow a column to its line but never hide it.
        SetColWidths(FSizingCol, ClampInt(std::max<long long>(0, static_cast<long long>(X) -
                                                                     FSizingOffset - FSizingLeft)));
    } else if (FSelecting && (Shift & ssLeft) && (FOptions & goRangeSelect)) {
        const TGridCoord Cell = MouseCoord(X, Y);
        // Outside the cells the coordinate is -1 and the selection stays. Skipping the current
        // cell avoids asking SelectCell for every pixel of movement within it.
        if (Cell.X >= FCols.Fixed && Cell.Y >= FRows.Fixed && !(Cell == FCurrent))
            FocusCell(Cell.X, Cell.Y, false);
    } else if (!(Shift & (ssLeft | ssRight | ssMiddle))) {
        if (SizingColumnAt(X, Y) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
    }
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomDrawGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Worked out before the drag flags are cleared. Only a press that began on a scrolling cell
    // counts as a click, not the end of a sizing drag or a press on a fixed cell.
    const bool Clicked = Button == mbLeft && FSelecting && FSizingCol < 0;
    if (Button == mbLeft) {
        // Cleared before the handlers run, so a handler that opens a dialog does not leave a drag
        // going.
        FSizingCol = -1;
        FSelecting = false;
    }
    if (Clicked && OnClick) OnClick(this);
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomDrawGrid::DblClick() {
    if (OnDblClick) OnDblClick(this);
    emit doubleClicked();
}

// Moves one row per notch unless the handler took it, and stops when the last row is in view. The
// result is true either way.
bool TCustomDrawGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
    if (!Handled) SetTopRow(std::min(TopRow() + 1, FRows.MaxFirst(ClientHeight())));
    return true;
}

bool TCustomDrawGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool Handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
    if (!Handled) SetTopRow(TopRow() - 1);
    return true;
}

// ==== Keyboard =================================================================================

void TCustomDrawGrid::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    // The handler comes first and can swallow the key by setting it to 0.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key == 0) return;
    const bool RowSelect = (FOptions & goRowSelect) != 0;
    // At least 1, so paging still moves when not even one row fits whole.
    const int Page = std::max(1, VisibleRowCount());
    TGridCoord New = FCurrent;
    switch (Key) {
    case VK_UP:
        --New.Y;
        break;
    case VK_DOWN:
        ++New.Y;
        break;
    case VK_PRIOR:
        // May go above the first row; the clamp after the switch corrects this for all movement
        // keys.
        New.Y -= Page;
        break;
    case VK_NEXT:
        New.Y += Page;
        break;
    case VK_HOME:
        if (RowSelect || (Shift & ssCtrl))
            New.Y = FRows.Fixed;
        else
            New.X = FCols.Fixed;
        break;
    case VK_END:
        if (RowSelect || (Shift & ssCtrl))
            New.Y = FRows.Count - 1;
        else
            New.X = FCols.Count - 1;
        break;
    case VK_LEFT:
        // The current column has no meaning with row selection, so the arrows scroll the view
        // sideways and the current cell stays.
        if (RowSelect) {
            SetLeftCol(LeftCol() - 1);
            return;
        }
        --New.X;
        break;
    case VK_RIGHT:
        if (RowSelect) {
            SetLeftCol(std::min(LeftCol() + 1, FCols.MaxFirst(ClientWidth())));
            return;
        }
        ++New.X;
        break;
    case VK_TAB: {
        if (!(FOptions & goTabs) || (Shift & ssAlt)) return;
        // Across the row, on to the next row at its end; from the last cell back to the first.
        const int First = FCols.Fixed, Last = FCols.Count - 1;
        if (RowSelect) {
            New.Y += (Shift & ssShift) ? -1 : 1;
        } else if (Shift & ssShift) {
            // With scrolling columns 1 to 4, Shift+Tab from (1, 3) goes to (4, 2), and Tab from
            // (4, 2) to (1, 3).
            if (--New.X < First) {
                New.X = Last;
                --New.Y;
            }
        } else if (++New.X > Last) {
            New.X = First;
            ++New.Y;
        }
        // The wrap between first and last row happens here because the later clamp would hold the
        // cell at the edge instead.
        if (New.Y < FRows.Fixed) New.Y = FRows.Count - 1;
        if (New.Y > FRows.Count - 1) New.Y = FRows.Fixed;
        break;
    }
    case VK_F2:
        ShowEditor();
        return;
    default:
        return;
    }
    New.X = std::clamp(New.X, FCols.Fixed, FCols.Count - 1);
    New.Y = std::clamp(New.Y, FRows.Fixed, FRows.Count - 1);
    // At the edge of the grid the clamped cell equals the current one, and nothing happens, not
    // even a call of SelectCell.
    if (!(New == FCurrent))
        FocusCell(New.X, New.Y, !((Shift & ssShift) && (FOptions & goRangeSelect)));
}

void TCustomDrawGrid::KeyUp(std::uint16_t& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// Takes a typed character of several bytes, which KeyPress with its single char cannot carry. It
// replaces the cell's text, as typing over a selected cell does.
void TCustomDrawGrid::KeyPressText(const std::string& Text) {
    if (FEditorMode || !CanEditShow()) return;
    ShowEditor();
    // Checked again because ShowEditor declines when the current cell is out of view.
    if (FEditorMode) {
        FEditor->setText(FromStoredText(Text, TextEncoding()));
        // setText does not emit textEdited, so the new text has to be passed on by hand.
        EditorTextEdited(FEditor->text());
    }
}

void TCustomDrawGrid::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
    // Return opens the editor or closes it. The key is set to 0 so that the caller sees it was
    // used.
    if (Key == '\r') {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        Key = 0;
        return;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
    // control characters. A key the handler set to 0 fails this test too.
    if (static_cast<unsigned char>(Key) >= 32 && !FEditorMode && CanEditShow()) {
        ShowEditor();
        if (FEditorMode) {
            FEditor->setText(FromStoredText(std::string(1, Key), TextEncoding()));
            EditorTextEdited(FEditor->text());
        }
        Key = 0;
    }
}

// ==== In-place editor ==========================================================================

bool TCustomDrawGrid::CanEditShow() const {
    // Row selection excludes editing, as there is no single current cell to edit, and fixed cells
    // are not editable.
    return (FOptions & goEditing) && !(FOptions & goRowSelect) && FCurrent.X >= FCols.Fixed &&
           FCurrent.X < FCols.Count && FCurrent.Y >= FRows.Fixed && FCurrent.Y < FRows.Count;
}

std::string TCustomDrawGrid::GetEditText(int ACol, int ARow) {
    std::string Value;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

void TCustomDrawGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomDrawGrid::ShowEditor() {
    if (!CanEditShow()) return;
    const TRect R = CellRect(FCurrent.X, FCurrent.Y);
    // An empty rectangle means the current cell is out of view or hidden, and there is no place
    // for the editor.
    if (R.IsEmpty()) return;
    if (!FEditor) {
        // Created once and then reused. The viewport owns it, and its coordinates are those of
        // CellRect.
        FEditor = new QLineEdit(viewport());
        FEditor->setFrame(false);
        // Lets the grid see Escape, Return and the vertical movement keys before the line edit
        // does.
        FEditor->installEventFilter(this);
        connect(FEditor, &QLineEdit::textEdited, this,
                [this](const QString& Text) { EditorTextEdited(Text); });
    }
    // Kept so that Escape can restore it, since edits reach the cell while they are typed.
    FEditorOriginal = GetEditText(FCurrent.X, FCurrent.Y);
    FEditor->setText(FromStoredText(FEditorOriginal, TextEncoding()));
    FEditor->selectAll();
    FEditor->setGeometry(R.Left, R.Top, R.Width(), R.Height());
    // Set before the focus moves, because setFocus runs focusOutEvent and with it OnExit, which
    // may ask for the mode.
    FEditorMode = true;
    FEditor->show();
    FEditor->setFocus(Qt::OtherFocusReason);
}

// Nothing has to be stored here, as every edit was already passed on. The flag is cleared first so
// that handlers run by the focus change find the editor closed and a nested call returns at once.
void TCustomDrawGrid::HideEditor() {
    if (!FEditorMode) return;
    FEditorMode = false;
    // Asked before hiding, since a hidden widget loses the focus. The grid takes it only if the
    // editor had it, and never from another control.
    const bool HadFocus = FEditor->hasFocus();
    FEditor->hide();
    if (HadFocus) setFocus(Qt::OtherFocusReason);
    InvalidateGrid();
}

void TCustomDrawGrid::UpdateEditor() {
    if (!FEditorMode) return;
    const TRect R = CellRect(FCurrent.X, FCurrent.Y);
    if (R.IsEmpty() || !CanEditShow())
        HideEditor();
    else
        FEditor->setGeometry(R.Left, R.Top, R.Width(), R.Height());
}

// Runs at each change of the text, so SetEditText receives every intermediate state and not just
// the final one.
void TCustomDrawGrid::EditorTextEdited(const QString& Text) {
    SetEditText(FCurrent.X, FCurrent.Y, ToStoredText(Text, TextEncoding()));
}

bool TCustomDrawGrid::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FEditor || Event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(Watched, Event);
    auto* KeyEvent = static_cast<QKeyEvent*>(Event);
    switch (KeyEvent->key()) {
    case Qt::Key_Escape:
        // Compared in the stored encoding, so an unchanged text causes no extra SetEditText.
        if (ToStoredText(FEditor->text(), TextEncoding()) != FEditorOriginal) {
            FEditor->setText(FromStoredText(FEditorOriginal, TextEncoding()));
            SetEditText(FCurrent.X, FCurrent.Y, FEditorOriginal);
        }
        HideEditor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HideEditor();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The editor closes before KeyDown moves the current cell; one press both ends the edit
        // and moves on. Returning true keeps the key from the line edit.
        HideEditor();
        std::uint16_t Key = VirtualKeyOf(KeyEvent->key());
        KeyDown(Key, ShiftStateOf(KeyEvent->modifiers(), 0));
        return true;
    }
    default:
        return false;
    }
}

// ==== Qt events ================================================================================

void TCustomDrawGrid::paintEvent(QPaintEvent*) {
    // The last chance to bring stale bars up to date; while updates are still deferred they simply
    // stay stale.
    if (FScrollBarsStale) UpdateScrollBars();
    QPainter Painter(viewport());
    TQtCanvas C(&Painter);
    // The canvas is new for each paint and starts with the default font.
    C.SetFont(FFont);
    PaintTo(C);
}

void TCustomDrawGrid::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBars();
    UpdateEditor();
}

// Reached from the first show or from the creation of the native window, whichever comes first;
// the flag lets CreateWnd run once.
void TCustomDrawGrid::WindowCreated() {
    if (FHandleAllocated) return;
    FHandleAllocated = true;
    CreateWnd();
}

void TCustomDrawGrid::showEvent(QShowEvent* Event) {
    QAbstractScrollArea::showEvent(Event);
    WindowCreated();
    UpdateScrollBars();
}

bool TCustomDrawGrid::event(QEvent* Event) {
    // internalWinId only looks, whereas winId would create a native window. It is 0 when the
    // notice tells of a window going away.
    if (Event->type() == QEvent::WinIdChange && internalWinId()) WindowCreated();
    // With goTabs the Tab key moves the current cell instead of the focus.
    if (Event->type() == QEvent::KeyPress && (FOptions & goTabs)) {
        auto* KeyEvent = static_cast<QKeyEvent*>(Event);
        // Caught here because QWidget::event would use Tab to move the focus before keyPressEvent
        // sees it. With Ctrl or Alt the key keeps its usual meaning.
        if ((KeyEvent->key() == Qt::Key_Tab || KeyEvent->key() == Qt::Key_Backtab) &&
            !(KeyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(KeyEvent);
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

void TCustomDrawGrid::changeEvent(QEvent* Event) {
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        // The text colour is carried over, since the widget font has none.
        FFont = FromQFont(font(), FFont.Color);
        if (FIdleCanvas) FIdleCanvas->SetFont(FFont);
        FontChanged();
        InvalidateGrid();
    } else if (Event->type() == QEvent::EnabledChange) {
        InvalidateGrid();
    } else if (FNativeLook &&
               (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange ||
                Event->type() == QEvent::ActivationChange)) {
        // Only the native look takes its colours from palette and style, and those depend on
        // whether the window is active.
        InvalidateGrid();
    }
}

void TCustomDrawGrid::focusInEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusInEvent(Event);
    if (OnEnter) OnEnter(this);
    // The cell drawn with gdFocused depends on the focus, so gaining it needs a paint, as losing
    // it does.
    InvalidateGrid();
}

void TCustomDrawGrid::focusOutEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    if (OnExit) OnExit(this);
    InvalidateGrid();
}

void TCustomDrawGrid::PointerAt(QMouseEvent* Event, unsigned ButtonsBefore) {
    // The desktop reports a move to every new position before a button event there, and the
    // handlers rely on it (the last position seen by MouseMove is the place of a double click).
    // Qt may deliver a press at a position no move reported.
    const QPoint P = Event->position().toPoint();
    // A position already reported is not reported twice, so a press without movement brings no
    // extra MouseMove.
    if (P == FLastPointer) return;
    FLastPointer = P;
    MouseMove(ShiftStateOf(Event->modifiers(), ButtonsBefore), P.x(), P.y());
}

void TCustomDrawGrid::mousePressEvent(QMouseEvent* Event) {
    // At a press Qt already counts the new button as down. It is taken out, so that the move
    // reported first looks as it did before the press.
    PointerAt(Event, Event->buttons() & ~Event->button());
    const QPoint P = Event->position().toPoint();
    MouseDown(ButtonOf(Event->button()), ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(),
              P.y());
    Event->accept();
}

void TCustomDrawGrid::mouseReleaseEvent(QMouseEvent* Event) {
    // At a release Qt no longer counts the button. It is put back, so that a range selection
    // follows the pointer to the place of release.
    PointerAt(Event, Event->buttons() | Event->button());
    const QPoint P = Event->position().toPoint();
    MouseUp(ButtonOf(Event->button()), ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(),
            P.y());
    Event->accept();
}

void TCustomDrawGrid::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint P = Event->position().toPoint();
    FLastPointer = P;
    MouseMove(ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    Event->accept();
}

void TCustomDrawGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
    PointerAt(Event, Event->buttons() & ~Event->button());
    const QPoint P = Event->position().toPoint();
    // OnDblClick runs before the second press is handled; ssDouble then tells MouseDown not to
    // open the editor.
    if (Event->button() == Qt::LeftButton) DblClick();
    MouseDown(ButtonOf(Event->button()),
              ShiftStateOf(Event->modifiers(), Event->buttons()) | ssDouble, P.x(), P.y());
    Event->accept();
}

void TCustomDrawGrid::wheelEvent(QWheelEvent* Event) {
    const TShiftState Shift = ShiftStateOf(Event->modifiers(), Event->buttons());
    const QPoint P = Event->position().toPoint();
    const int Delta = Event->angleDelta().y();
    bool Handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, Delta, {P.x(), P.y()}, Handled);
    if (!Handled) {
        // Fine wheels and touchpads send less than a notch at a time, so the rest is carried over:
        // three events of 50 make 150, which is one step with 30 left. A handler that takes the
        // event leaves the rest unchanged.
        FWheelRest += Delta;
        while (FWheelRest >= kWheelNotch) {
            FWheelRest -= kWheelNotch;
            DoMouseWheelUp(Shift, {P.x(), P.y()});
        }
        while (FWheelRest <= -kWheelNotch) {
            FWheelRest += kWheelNotch;
            DoMouseWheelDown(Shift, {P.x(), P.y()});
        }
    }
    Event->accept();
}

void TCustomDrawGrid::keyPressEvent(QKeyEvent* Event) {
    std::uint16_t Key = VirtualKeyOf(Event->key());
    // The key comes before its character, so an arrow or F2 acts first. Keys without a virtual
    // code still deliver their text below.
    if (Key != 0) KeyDown(Key, ShiftStateOf(Event->modifiers(), 0));
    const QString Text = Event->text();
    // Characters beyond ASCII take several bytes in UTF-8 and go as a whole to KeyPressText,
    // without OnKeyPress. ASCII is one byte in either encoding and takes the path below.
    if (TextEncoding() == teUtf8 && !Text.isEmpty() && Text.at(0).unicode() >= 0x80) {
        KeyPressText(ToStoredText(Text, teUtf8));
    } else if (Text.size() == 1) {
        const std::string Bytes = ToWin1252(Text);
        // A character that turns into a question mark without being one has no place in the
        // encoding, and is dropped rather than typed as '?'.
        if (Bytes != "?" || Text == "?") {
            char Char = Bytes[0];
            KeyPress(Char);
        }
    }
    Event->accept();
}

void TCustomDrawGrid::keyReleaseEvent(QKeyEvent* Event) {
    std::uint16_t Key = VirtualKeyOf(Event->key());
    if (Key != 0) KeyUp(Key, ShiftStateOf(Event->modifiers(), 0));
    Event->accept();
}

} // namespace qvt
