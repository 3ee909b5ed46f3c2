// TReportListView: construction, geometry, settings, cells and columns, persistence.
// Drawing is in reportlistview_paint.cpp, input in reportlistview_input.cpp.
//
// Sections: Construction, Change notification, Geometry, Settings, Per-column settings,
// Cells and columns, Persistence.
#include "qvt/listview/reportlistview.h"

#include "qvt/listview/reportlistview_accessible_p.h"

#include <algorithm>
#include <new>

#include "qvt/platform/exceptions.h"
#include "qvt/platform/shortstring.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

constexpr char kFailedToInitialize[] = "\": failed to initialize table editor (out of memory)";
constexpr char kNotEnoughMemory[] = "\": not enough memory on heap";
// Heights given by the setters are clamped to 8..127; heights that follow the font have the same
// upper limit but start from kInitialHeaderHeight.
constexpr int kMinHeaderHeight = 8;
constexpr int kMaxHeaderHeight = 127;
// Room around a line of text in its row: a data text starts 1 pixel below the row's top with 2
// free below it (18 pixels at a 15-pixel line); a header text 2 pixels below the top, with the
// header's bottom edge below it (20 pixels at a 17-pixel line).
constexpr int kDataRowMargins = 3;
constexpr int kHeaderMargins = 3;

} // namespace

// ==== Construction =============================================================================

TReportListView::TReportListView(QWidget* Parent) : TReportListViewColors(Parent) {
    InstallReportListAccessibility();
    // PaintLock starts set (see the field), so that nothing paints before the window exists.
    FData = std::make_unique<TRLData>();
    SetDefaultDrawing(false);
    SetFixedCols(0);
    SetFixedRows(1);
    // The data object takes over the grid's counts, less the one fixed header row set just above.
    FData->SetNrOfColumns(ColCount());
    FData->SetNrOfRows(RowCount() - 1);
    // Widened before the multiplication, so that the cell count cannot overflow an int.
    FData->SetProgressTotal(std::int64_t(ColCount()) * (RowCount() - 1));
    if (!FData->StringTable())
        throw EQvtRepListError(ComponentMessage(Name(), kFailedToInitialize));
    FData->StringTable()->Clear();
    SizeColumnArrays(FData->NrOfColumns(), kFailedToInitialize);
    // Attached only after the table is cleared and the arrays are sized, so that this setup does
    // not come back through OnChange as a change of the cells.
    AttachHandlers();
    SetOptions(goFixedVertLine | goFixedHorzLine | goColSizing | goRowSelect | goThumbTracking);
    SetTopRow(1);
    SetDoubleBuffered(true);
    FollowFontHeights(); // the header rows take them at their first adjustment
}

TReportListView::~TReportListView() {
    // The data object (and its string table) goes before the grid, with nothing left to notify.
    if (TStringArray* Table = FData->StringTable()) {
        // AttachHandlers stored lambdas that hold this; emptying them keeps the table from calling
        // into a view that is being destroyed.
        Table->OnChange = nullptr;
        Table->OnPercentDone = nullptr;
        Table->OnBeforeSortExchange = nullptr;
        Table->SortKeyHookActive = nullptr;
    }
    FData.reset();
}

// Used by the constructor and by each change of the column count; FailureReason is the message
// text for running out of memory, which leaves here as EQvtRepListError.
void TReportListView::SizeColumnArrays(int Count, const char* FailureReason) {
    // The kept entries survive a resize; added ones are 0 / false. The order is the identity.
    try {
        // At least one entry stays, so the vectors are never empty even for a count of 0.
        const auto N = static_cast<std::size_t>(std::max(Count, 1));
        FColumnAlignment.resize(N, 0);
        FColumnEditable.resize(N, false);
        FColumnPassword.resize(N, false);
        FColumnOrder.resize(N);
        // The order is rewritten as a whole because a shortened one could name columns that are
        // gone: {3, 0, 1, 2} cut to two entries would leave {3, 0}. A column order set earlier is
        // therefore lost.
        for (std::size_t i = 0; i < N; ++i)
            FColumnOrder[i] = static_cast<int>(i);
    } catch (const std::bad_alloc&) {
        throw EQvtRepListError(ComponentMessage(Name(), FailureReason));
    }
}

// Assign calls this a second time, since its copied data object brings a new string table without
// these handlers. The lambdas look up the view's own events when they run, so an application may
// set or replace those at any time.
void TReportListView::AttachHandlers() {
    TStringArray* Table = FData->StringTable();
    Table->OnChange = [this](TObject*) {
        Changed();
        RepaintView();
    };
    auto Progress = [this](TObject*, int Percent) { PercentDone(Percent); };
    Table->OnPercentDone = Progress;
    FData->OnPercentDone = Progress;
    Table->OnBeforeSortExchange = [this](TObject*, const std::string& In, std::string& Out) {
        if (OnBeforeSortExchange) OnBeforeSortExchange(this, In, Out);
    };
    // The sort relay above is set whether or not the application listens, so its presence says
    // nothing; this query tells whether a handler is really there.
    Table->SortKeyHookActive = [this] { return bool(OnBeforeSortExchange); };
    FData->OnBeforeHTMLExport = [this](TObject*, std::string& Text, int Col, int Row) {
        if (OnBeforeHTMLExport) OnBeforeHTMLExport(this, Text, Col, Row);
    };
}

void TReportListView::CreateWnd() {
    TCustomDrawGrid::CreateWnd();
    // Cleared directly instead of through SetPaintLock, which would also repaint and release held
    // signals.
    FPaintLock = false; // the window's first paint draws the control
    ApplyDeferredUpdates();
}

// ==== Change notification ======================================================================

void TReportListView::Changed() {
    // The callback runs at once even while signals are held. Only the signal waits, and as a
    // single flag, so many changes under one lock are remembered as one.
    if (OnChange) OnChange(this);
    if (signalsHeld())
        FHeld.Changed = true;
    else
        emit changed();
}

void TReportListView::ChangedSetup() {
    if (OnChangeSetup) OnChangeSetup(this);
    if (signalsHeld())
        FHeld.Setup = true;
    else
        emit setupChanged();
}

void TReportListView::SelectedChanged() {
    if (OnSelectedChange) OnSelectedChange(this);
    if (signalsHeld())
        FHeld.Selected = true;
    else {
        // Reporting the selection belongs to the signal: while signals are held, neither happens
        // here and only the flag is kept.
        emit selectedChanged();
        ReportSelection();
    }
}

void TReportListView::CheckedChanged(bool State, int Col, int Row) {
    // The handler gets its own copy, so the signal carries the original State whatever the handler
    // does with it.
    bool Copy = State;
    if (OnCheckedChange) OnCheckedChange(this, Copy, Col, Row);
    // Keeps the three flags already held and replaces the record of the check change, so of
    // several changes under one lock the last one's state and cell remain.
    if (signalsHeld())
        FHeld = {FHeld.Changed, FHeld.Setup, FHeld.Selected, true, State, Col, Row};
    else
        emit checkedChanged(State, Col, Row);
}

void TReportListView::PercentDone(int Percent) {
    if (OnPercentDone) OnPercentDone(this, Percent);
    // Progress is not held back by a lock: a kept percentage would be worthless once the work is
    // done.
    emit percentDone(Percent);
}

void TReportListView::RepaintView() {
    if (!FPaintLock) Repaint();
}

// The lock set here also holds back signals, through FLockHoldsSignals; a TPaintLockScope sets
// only FPaintLock and leaves that flag alone.
void TReportListView::SetPaintLock(bool Value) {
    // Worked out before the flag is overwritten; releasing a lock that was not set here emits
    // nothing.
    const bool Releases = !Value && FLockHoldsSignals;
    FLockHoldsSignals = Value;
    ApplyPaintLock(Value);
    // Last, so that slots run when the deferred updates are done and the view is unlocked.
    if (Releases) EmitHeldSignals();
}

void TReportListView::ApplyPaintLock(bool Value) {
    // Setting the same state again does nothing, so a repeated release causes no second repaint.
    if (Value == FPaintLock) return;
    FPaintLock = Value;
    if (FPaintLock) return;
    // Before the repaint, so that the painting already sees the updated state.
    ApplyDeferredUpdates();
    RepaintView();
}

// Remembers the earlier state so that scopes can nest: an inner scope in a locked view puts the
// lock back and leaves the release to the outer one.
TReportListView::TPaintLockScope::TPaintLockScope(TReportListView& View)
    : FView(View), FWasLocked(View.FPaintLock) {
    View.FPaintLock = true;
}

TReportListView::TPaintLockScope::~TPaintLockScope() {
    // Restore has done the work; what follows is for a scope left without it, as when an exception
    // passes through.
    if (FRestored) return;
    FView.FPaintLock = FWasLocked;
    if (FWasLocked) return;
    // Unwinding: the scroll bars may call back into the application, whose second exception
    // has nowhere to go.
    try {
        FView.ApplyDeferredUpdates();
    } catch (...) {
    }
    FView.InvalidateGrid();
}

void TReportListView::TPaintLockScope::Restore(bool Repaint) {
    // Set first, so that an exception from the updates below does not send the destructor through
    // the same work again.
    FRestored = true;
    if (Repaint) {
        FView.ApplyPaintLock(FWasLocked);
        return;
    }
    // Without Repaint the earlier state returns and the deferred updates run, but no repaint is
    // requested here.
    FView.FPaintLock = FWasLocked;
    FView.ApplyDeferredUpdates();
}

void TReportListView::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TCustomDrawGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
    RepaintView();
}

// ==== Geometry =================================================================================

int TReportListView::DataColumnOf(int ACol) const {
    // FColumnOrder maps 0-based grid columns to 0-based data columns, while the result counts from
    // 1: with the order {2, 0, 1}, grid column 0 shows data column 3. Outside the order, columns
    // map straight through.
    if (ACol >= 0 && ACol < static_cast<int>(FColumnOrder.size()))
        return FColumnOrder[static_cast<std::size_t>(ACol)] + 1;
    return ACol + 1;
}

int TReportListView::GridColumnOf(int Col) const {
    // The inverse of DataColumnOf, by linear search: with the order {2, 0, 1}, data column 3 is
    // looked up as 2 and found at grid column 0. The result is -1 for a column that is not in the
    // order.
    const auto It = std::find(FColumnOrder.begin(), FColumnOrder.end(), Col - 1);
    return It == FColumnOrder.end() ? -1 : static_cast<int>(It - FColumnOrder.begin());
}

void TReportListView::ApplyHeaderRows() {
    const int Headers = HeaderRowCount();
    // One grid row always stays below the headers: two headers over an empty report give max(2, 3)
    // = 3 rows. The row count is set before the fixed rows, so that it already covers them.
    SetRowCount(std::max(Headers + ShownRowCount(), Headers + 1));
    SetFixedRows(Headers);
}

void TReportListView::AdjustHeaderHeights() {
    // Grid row 1 is left alone while the report has fewer than two rows, also when it is the
    // column header row.
    const bool TwoRows = NrOfRows() >= 2;
    const int Default = DefaultRowHeight();
    // A grid row that carries no header gets the default height, which also resets a row that was
    // a header until a moment ago.
    int Row0 = Default, Row1 = Default;
    if (FCommonHeaderVisible && FColumnHeadersVisible) {
        Row0 = FCommonHeaderHeight;
        Row1 = FColumnHeadersHeight;
    } else if (FCommonHeaderVisible) {
        Row0 = FCommonHeaderHeight;
    } else if (FColumnHeadersVisible) {
        Row0 = FColumnHeadersHeight;
    }
    SetRowHeights(0, Row0);
    if (TwoRows) SetRowHeights(1, Row1);
}

// Raises the heights that nobody has set explicitly to fit the current font, and tells whether one
// of them changed, so that FontChanged can skip the layout and the repaint.
bool TReportListView::FollowFontHeights() {
    TCanvas& C = Canvas();
    // The canvas is only borrowed for measuring, so its own font is put back right after.
    const TFont Kept = C.Font();
    C.SetFont(Font());
    const int Line = C.TextHeight("");
    C.SetFont(Kept);
    bool Changed = false;
    auto Follow = [&](int& Field, int Initial, int Margins, int Limit) {
        // The initial height is the floor and Limit the ceiling: a 17-pixel line with a margin of
        // 3 asks for 20 pixels, and a lower initial height gives way to that.
        const int Value = std::min(std::max(Initial, Line + Margins), Limit);
        Changed |= Value != Field;
        Field = Value;
    };
    if (!FCommonHeaderHeightSet)
        Follow(FCommonHeaderHeight, kInitialHeaderHeight, kHeaderMargins, kMaxHeaderHeight);
    if (!FColumnHeadersHeightSet)
        Follow(FColumnHeadersHeight, kInitialHeaderHeight, kHeaderMargins, kMaxHeaderHeight);
    if (!FDefaultRowHeightSet) {
        int Rows = DefaultRowHeight();
        Follow(Rows, kInitialRowHeight, kDataRowMargins, kMaxCellSize);
        // Not SetDefaultRowHeight, which would mark the height as set and stop it from following
        // later font changes.
        ResizeDefaultRows(Rows);
    }
    return Changed;
}

void TReportListView::FontChanged() {
    if (!FollowFontHeights()) return;
    AdjustHeaderHeights();
    RepaintView();
}

void TReportListView::SetNrOfRows(int Value) {
    KeepShownRecords([&] { FData->SetNrOfRows(Value); });
    SetSelection({0, 0, 0, 0});
    // Needs the new data count, because the grid's row count comes from ShownRowCount; the heights
    // follow because they depend on NrOfRows and on the header rows.
    ApplyHeaderRows();
    AdjustHeaderHeights();
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetNrOfColumns(int Value) {
    // Read before the grid changes, while ColCount() - 1 is still the old last column; added
    // columns take over its width.
    const int LastWidth = ColWidths(ColCount() - 1);
    const int Old = FData->NrOfColumns();
    FData->SetNrOfColumns(Value);
    // The grid follows the data object, which keeps its old count when its table cannot grow.
    const int New = FData->NrOfColumns();
    SetColCount(New);
    if (New >= Old)
        for (int c = Old - 1; c <= New - 1; ++c)
            SetColWidths(c, LastWidth);
    SizeColumnArrays(New, kNotEnoughMemory);
    if (FFiltered) ApplyFilter(); // other columns, and the table is back in its stored order
    SetTopRow(0);
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetTopRow(int Value) {
    const int Headers = HeaderRowCount();
    // Value counts shown rows from 1, the grid counts from 0 with the headers first: row 5 under
    // two headers is grid row 6. The wider type keeps a Value near the int limit from overflowing.
    long long GridRow = static_cast<long long>(Value) + Headers - 1;
    GridRow = std::min<long long>(GridRow, static_cast<long long>(Headers) + ShownRowCount() - 1);
    // The lower bound comes last so that it wins in an empty report, where the upper bound would
    // point into the headers.
    GridRow = std::max<long long>(GridRow, Headers);
    TCustomDrawGrid::SetTopRow(static_cast<int>(GridRow));
}

void TReportListView::SetLeftCol(int Value) {
    Value = std::min(Value, NrOfColumns());
    // The leftmost scrolling column, counted from 1: with one fixed column, a Value of 1 becomes
    // 2, which is grid column 1. Applied after the upper bound, so it wins if the two conflict.
    Value = std::max(Value, FixedCols() + 1);
    TCustomDrawGrid::SetLeftCol(Value - 1);
}

// ==== Settings =================================================================================

void TReportListView::SetSetupColor(TColor& Field, TColor Value) {
    // There is no comparison with the old value: setting the same colour again still repaints and
    // reports. A setter that wants to avoid that compares first, as SetColorEmptyMsg does.
    Field = Value;
    MarkColorSet(Field);
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetSetupInt(int& Field, int Value) {
    Field = Value;
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetColorEmptyMsg(TColor Value) {
    if (Value == FColorEmptyMsg) return;
    SetSetupColor(FColorEmptyMsg, Value);
}

void TReportListView::SetHighLightBold(bool Value) {
    FHighLightBold = Value;
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetTextEncoding(TTextEncoding Value) {
    if (Value == TextEncoding()) return;
    // Both messages are recoded while the old encoding is still in force, since it is the source
    // of the conversion. They are stored only after the data object has switched, so an exception
    // before that leaves them as they were.
    std::string Message = RecodeText(FEmptyMessage, TextEncoding(), Value, std::string::npos);
    std::string FilterMessage =
        RecodeText(FFilterEmptyMessage, TextEncoding(), Value, std::string::npos);
    FData->SetTextEncoding(Value);
    FEmptyMessage = std::move(Message);
    FFilterEmptyMessage = std::move(FilterMessage);
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetEmptyMessage(const std::string& Value) {
    if (Value == FEmptyMessage) return;
    FEmptyMessage = Value;
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetCommonHeader(const std::string& Value) {
    if (Value == FData->CommonHeader()) return;
    FData->SetCommonHeader(Value);
    Changed();
    RepaintView();
}

void TReportListView::SetCommonHeaderAlignment(TAlignment Value) {
    if (Value == FCommonHeaderAlignment) return;
    FCommonHeaderAlignment = Value;
    Changed();
    RepaintView();
}

void TReportListView::SetCommonHeaderVisible(bool Value) {
    if (Value == FCommonHeaderVisible) return;
    FCommonHeaderVisible = Value;
    // The number of header rows comes first, because the heights are then given to grid rows by
    // what each one now shows.
    ApplyHeaderRows();
    AdjustHeaderHeights();
    Changed();
    RepaintView();
}

void TReportListView::SetColumnHeadersVisible(bool Value) {
    if (Value == FColumnHeadersVisible) return;
    FColumnHeadersVisible = Value;
    ApplyHeaderRows();
    AdjustHeaderHeights();
    Changed();
    RepaintView();
}

void TReportListView::SetCommonHeaderHeight(int Value) {
    // From now on FollowFontHeights leaves this height alone, even if the value set equals the
    // current one.
    FCommonHeaderHeightSet = true;
    // A request of 3 gives 8 and one of 200 gives 127.
    FCommonHeaderHeight = std::clamp(Value, kMinHeaderHeight, kMaxHeaderHeight);
    AdjustHeaderHeights();
    Changed();
    RepaintView();
}

void TReportListView::SetColumnHeadersHeight(int Value) {
    FColumnHeadersHeightSet = true;
    FColumnHeadersHeight = std::clamp(Value, kMinHeaderHeight, kMaxHeaderHeight);
    AdjustHeaderHeights();
    Changed();
    RepaintView();
}

void TReportListView::SetDefaultColWidth(int Value) {
    TCustomDrawGrid::SetDefaultColWidth(Value);
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetDefaultRowHeight(int Value) {
    FDefaultRowHeightSet = true;
    TCustomDrawGrid::SetDefaultRowHeight(Value);
    // The headers get their own heights again after the change of the default, and a leading row
    // without a header takes the new default.
    AdjustHeaderHeights();
    RepaintView();
    ChangedSetup();
}

void TReportListView::SetShowEmptyCheckBoxes(bool Value) {
    if (Value == FShowEmptyCheckBoxes) return;
    FShowEmptyCheckBoxes = Value;
    RepaintView();
}

void TReportListView::SetFixedFirstColumn(bool Value) {
    FFixedFirstColumn = Value;
    SetFixedCols(Value ? 1 : 0);
    Changed();
    RepaintView();
}

void TReportListView::SetEnabled(bool Value) {
    FEnabled = Value;
    QWidget::setEnabled(Value);
    InvalidateGrid();
}

void TReportListView::SetRowSelectMode(int Value) {
    FRowSelectMode = Value;
    // Mode 2 keeps the rows selected so far; any other value clears them below.
    if (Value == 2) return;
    TPaintLockScope Lock(*this);
    ClearSelectedRows();
    if (Value == 0) {
        // Beyond the last grid row also when both header rows are shown.
        const int Col = NrOfColumns() + 1, Row = std::max(NrOfRows() + 1, RowCount());
        // Ten rows under two headers fill grid rows 0 to 11: NrOfRows() + 1 is 11 and would still
        // hit the last one, while RowCount() is 12.
        SetSelection({Col, Row, Col, Row});
    }
    // Unlocked before the notification, so that handlers meet a view that is up to date.
    Lock.Restore();
    SelectedChanged();
}

QString TReportListView::EmptyMessageQ() const {
    return FromStoredText(FEmptyMessage, TextEncoding());
}
void TReportListView::SetEmptyMessageQ(const QString& Value) {
    SetEmptyMessage(ToStoredText(Value, TextEncoding()));
}
QString TReportListView::CommonHeaderQ() const {
    return FromStoredText(CommonHeader(), TextEncoding());
}
void TReportListView::SetCommonHeaderQ(const QString& Value) {
    SetCommonHeader(ToStoredText(Value, TextEncoding()));
}

// ==== Per-column settings ======================================================================

int TReportListView::ColumnAlignment(int Col) const {
    // Columns count from 1 in the per-column settings. Outside the range a getter answers with the
    // default, and a setter returns without storing or reporting anything.
    if (Col < 1 || Col > static_cast<int>(FColumnAlignment.size())) return 0;
    return FColumnAlignment[static_cast<std::size_t>(Col - 1)];
}

void TReportListView::SetColumnAlignment(int Col, int Value) {
    if (Col < 1 || Col > static_cast<int>(FColumnAlignment.size())) return;
    FColumnAlignment[static_cast<std::size_t>(Col - 1)] = static_cast<std::uint8_t>(Value);
    RepaintView();
    ChangedSetup();
}

bool TReportListView::ColumnPassword(int Col) const {
    if (Col < 1 || Col > static_cast<int>(FColumnPassword.size())) return false;
    return FColumnPassword[static_cast<std::size_t>(Col - 1)];
}

void TReportListView::SetColumnPassword(int Col, bool Value) {
    if (Col < 1 || Col > static_cast<int>(FColumnPassword.size())) return;
    FColumnPassword[static_cast<std::size_t>(Col - 1)] = Value;
    RepaintView();
    ChangedSetup();
}

bool TReportListView::ColumnEditable(int Col) const {
    if (Col < 1 || Col > static_cast<int>(FColumnEditable.size())) return false;
    return FColumnEditable[static_cast<std::size_t>(Col - 1)];
}

void TReportListView::SetColumnEditable(int Col, bool Value) {
    if (Col < 1 || Col > static_cast<int>(FColumnEditable.size())) return;
    FColumnEditable[static_cast<std::size_t>(Col - 1)] = Value;
    ChangedSetup();
}

int TReportListView::ColumnOrder(int GridCol) const {
    // Unlike the settings above, both the grid column and the data column returned count from 0.
    if (GridCol < 0 || GridCol >= static_cast<int>(FColumnOrder.size())) return -1;
    return FColumnOrder[static_cast<std::size_t>(GridCol)];
}

bool TReportListView::SetColumnOrder(const std::vector<int>& Order) {
    if (Order.size() != FColumnOrder.size()) return false;
    // Right length, every entry in range and none twice together make a permutation, which
    // GridColumnOf relies on to find each data column. {0, 0, 1} fails at the second 0 and {0, 1,
    // 3} at the 3; the old order then stays in place.
    std::vector<bool> Seen(Order.size(), false);
    for (int DataCol : Order) {
        if (DataCol < 0 || DataCol >= static_cast<int>(Order.size()) ||
            Seen[static_cast<std::size_t>(DataCol)])
            return false;
        Seen[static_cast<std::size_t>(DataCol)] = true;
    }
    FColumnOrder = Order;
    RepaintView();
    ChangedSetup();
    return true;
}

// ==== Cells and columns ========================================================================

std::string TReportListView::GetCell(int Col, int Row) const {
    std::string Text = FData->GetCell(Col, Row);
    if (OnReadCell) {
        // The handler may replace the text that is handed out; the stored cell is not written. The
        // cast is needed because events take a non-const sender while reading a cell is const.
        OnReadCell(const_cast<TReportListView*>(this), Col, Row, Text);
        // A handler may return a text of any length, so it is brought back to the limit for cell
        // texts.
        Text = FData->Codec().Keep(Text, kShortStringMax);
    }
    return Text;
}

void TReportListView::SetCell(int Col, int Row, const std::string& Text) {
    FData->SetCell(Col, Row, Text); // the table's change report raises OnChange and repaints
}

void TReportListView::SetColumnName(int Col, const std::string& Name) {
    if (Col < 1 || Col > NrOfColumns()) return;
    // The name is shortened through the codec of the text encoding, the format in SetColumnFormat
    // by plain bytes.
    FData->SetColumnName(Col, FData->Codec().Keep(Name, kMaxColumnName));
    Changed();
    RepaintView();
}

void TReportListView::SetColumnFormat(int Col, const std::string& Format) {
    if (Col < 1 || Col > NrOfColumns()) return;
    FData->SetColumnFormat(Col, Format.substr(0, kMaxColumnFormat));
    Changed();
    RepaintView();
}

void TReportListView::SetCheckBoxColumn(int Col, bool Value) {
    FData->SetCheckBoxColumn(Col, Value);
    Changed();
    RepaintView();
}

// Both address the grid column that shows data column Col, so that a cell is measured by its
// own width whatever the column order.
int TReportListView::ColumnWidthOf(int Col) const {
    if (Col < 1 || Col > NrOfColumns()) return 0;
    // The range check comes first because GridColumnOf gives -1 for a column it cannot find, which
    // is no grid column to ask for a width.
    return ColWidths(GridColumnOf(Col));
}

void TReportListView::SetColumnWidth(int Col, int Width) {
    if (Col >= 1 && Col <= NrOfColumns()) SetColWidths(GridColumnOf(Col), Width);
    ChangedSetup();
}

int TReportListView::AppendRow() {
    // The cell editor is closed before the row count changes, since SetNrOfRows also resets the
    // selection under it.
    SetEditorMode(false);
    SetNrOfRows(NrOfRows() + 1);
    return NrOfRows();
}

void TReportListView::Unsort() {
    // The table's Unsort raises OnChange and repaints.
    KeepShownRecords([&] { FData->Unsort(); });
    RepaintView();
}

// ==== Persistence ==============================================================================

bool TReportListView::LoadXMLFile(const std::string& FileName, const std::string& Id) {
    FFileErrorIsLatest = false; // errorString tells of this load now
    TPaintLockScope Lock(*this);
    const bool Ok = FData->LoadXMLFile(FileName, Id);
    // These counts are already in the data object; passing them through the setters makes the
    // grid, the selection, the filter and the per-column arrays follow. This happens whatever Ok
    // says, and it returns the column order to the identity.
    SetNrOfRows(FData->NrOfRows());
    SetNrOfColumns(FData->NrOfColumns());
    Lock.Restore();
    return Ok;
}

void TReportListView::StoreXMLFile(const std::string& FileName, const std::string& Id) {
    FData->StoreXMLFile(FileName, Id);
}

void TReportListView::Assign(const TPersistent* Source) {
    if (!Source || !Source->InheritsFrom(TReportListView::StaticClass())) {
        TCustomDrawGrid::Assign(Source);
        return;
    }
    const auto* Src = static_cast<const TReportListView*>(Source);
    // Copying a view onto itself ends here, before the data object would be assigned from itself.
    if (Src == this) return;

    // The fields are copied directly instead of through their setters, which would repaint and
    // report for each one; a single repaint at the end covers them.
    FAutoAdvance = Src->FAutoAdvance;
    FLastMouseX = Src->FLastMouseX;
    FLastMouseY = Src->FLastMouseY;
    OnChange = Src->OnChange;
    OnChangeSetup = Src->OnChangeSetup;
    OnSelectedChange = Src->OnSelectedChange;
    FSelectionAnchor = Src->FSelectionAnchor;
    FRowSelectMode = Src->FRowSelectMode;
    FSortEnabled = Src->FSortEnabled;
    FEnabled = Src->FEnabled; // the own record only; the window keeps its state
    OnCheckedChange = Src->OnCheckedChange;
    OnBeforeCheckedChange = Src->OnBeforeCheckedChange;
    OnGetEditText = Src->OnGetEditText;
    OnSetEditText = Src->OnSetEditText;
    FColorSelectedRow = Src->FColorSelectedRow;
    FColorSelectedRowText = Src->FColorSelectedRowText;
    FColorSelectedCol = Src->FColorSelectedCol;
    FColorSelectedColText = Src->FColorSelectedColText;
    FColorSelectedBoth = Src->FColorSelectedBoth;
    FColorSelectedBothText = Src->FColorSelectedBothText;
    FColorHigh = Src->FColorHigh;
    FColorHighText = Src->FColorHighText;
    FHighLightBold = Src->FHighLightBold;
    FHighLightRow = Src->FHighLightRow;
    FHighLightColumn = Src->FHighLightColumn;
    // A locked source leaves this view locked too, and the repaint at the end then does nothing
    // until the lock is released.
    FPaintLock = Src->FPaintLock;
    ApplyDeferredUpdates();
    FColorText = Src->FColorText;
    FColorBkgdNormal = Src->FColorBkgdNormal;
    FColorBkgdShaded = Src->FColorBkgdShaded;
    FRowColPattern = Src->FRowColPattern;
    FCommonHeaderAlignment = Src->FCommonHeaderAlignment;
    FCommonHeaderVisible = Src->FCommonHeaderVisible;
    FColorCommonHd = Src->FColorCommonHd;
    FColorCommonHdText = Src->FColorCommonHdText;
    FColumnHeadersVisible = Src->FColumnHeadersVisible;
    FColorColumnHd = Src->FColorColumnHd;
    FColorColumnHdText = Src->FColorColumnHdText;
    OnRequestEditFormat = Src->OnRequestEditFormat;
    FShowEmptyCheckBoxes = Src->FShowEmptyCheckBoxes;
    OnPercentDone = Src->OnPercentDone;
    OnBeforeRenderCell = Src->OnBeforeRenderCell;
    OnBeforeSortExchange = Src->OnBeforeSortExchange;
    OnBeforeHTMLExport = Src->OnBeforeHTMLExport;
    OnBeforeFilter = Src->OnBeforeFilter;
    OnMouseWheelDown = Src->OnMouseWheelDown;
    OnMouseWheelUp = Src->OnMouseWheelUp;
    FInterRowIndicatorRow = Src->FInterRowIndicatorRow;
    FInterRowIndicatorColor = Src->FInterRowIndicatorColor;
    FInterRowIndicatorWidth = Src->FInterRowIndicatorWidth;
    FFixedFirstColumn = Src->FFixedFirstColumn;

    // The copy gets a new string table, which needs the relays.
    FData->Assign(Src->FData.get());
    AttachHandlers();
    if (FFiltered) ApplyFilter(); // the same search over the copied rows

    // Has to follow both the header flags and the data object, as the grid's row count is built
    // from the two.
    ApplyHeaderRows();
    SetColCount(NrOfColumns());
    // The fixed column follows the column count, so that a source with a fixed first column
    // never meets a grid that is still too narrow for one.
    SetFixedCols(FFixedFirstColumn && ColCount() > 1 ? 1 : 0);

    try {
        // Copied whole, so that their lengths match the column count just taken over from the
        // source.
        FColumnAlignment = Src->FColumnAlignment;
        FColumnEditable = Src->FColumnEditable;
        FColumnPassword = Src->FColumnPassword;
        FColumnOrder = Src->FColumnOrder;
    } catch (const std::bad_alloc&) {
        throw EQvtRepListError(ComponentMessage(Name(), kNotEnoughMemory));
    }
    RepaintView();
}

void TReportListView::AssignTo(TPersistent* Dest) const {
    // Hands over to Dest->Assign only when Dest is a report list view and this object is of Dest's
    // class or derived from it; every other pairing goes to the base class.
    if (Dest && Dest->InheritsFrom(TReportListView::StaticClass()) &&
        InheritsFrom(Dest->ClassType())) {
        Dest->Assign(this);
        return;
    }
    TCustomDrawGrid::AssignTo(Dest);
}

} // namespace qvt
