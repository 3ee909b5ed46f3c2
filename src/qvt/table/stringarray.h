/// \file
/// \ref qvt::TStringArray "TStringArray", the paged string table under every report, and the event
/// types of the data layers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvt/platform/object.h"

namespace qvt {

/// An event that says only who raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
/// A progress event: \p PercentDone from 0 to 100 (a sort's passes may report beyond 100).
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int PercentDone)>;
/// A sort-key hook: the sort compares \p OutString, which starts as a copy of the cell text
/// \p InString and may be rewritten (to sort `"10"` after `"9"`, say).
using TBeforeSortExchgEvent =
    std::function<void(TObject* Sender, const std::string& InString, std::string& OutString)>;

/// A growable two-dimensional table of short texts, free of any GUI toolkit; TRLData keeps a
/// report's cells in one.
///
/// Cells live in columns 0..NrOfColumns (column 0 is one extra cell per row that belongs to no
/// data column) and logical rows 1..NrOfRows; both sizes are at least 1. A row order maps
/// logical rows to physical rows; cells and row attribute bytes stay at their physical
/// positions, so sorting moves only row order entries. Texts live in pages of 32768 bytes
/// addressed by 32-bit handles:
///
/// - `handle = (page << 16) | offset`: page and offset count from 1; 0 means "no text".
/// - The page byte at `offset - 1`: the text's length `L`, followed by its `L` characters.
///
/// Slots are never reused: a text that does not fit its old slot takes a new one, and only
/// Clear reclaims space. A cell holds at most 255 bytes, whatever their encoding; the table
/// knows nothing of encodings.
///
/// A new table has 1 column, 1 row, every cell empty and room for 10 rows.
class TStringArray : public TComponent {
    QVT_CLASS(TStringArray, TComponent)
public:
    static constexpr int kPageSize = 32768;  ///< The bytes of one text page.
    static constexpr int kMaxPages = 0xFFFF; ///< The most pages: the page number has 16 bits.

    /// A table of 1 column and 1 row, owned by \p AOwner; raises EQvtDStructError when memory
    /// runs out.
    explicit TStringArray(TComponent* AOwner = nullptr);
    ~TStringArray() override;

    /// \name Sizes
    ///@{

    /// The number of data columns, at least 1 (column 0 is one more).
    int NrOfColumns() const { return FNrOfColumns; }
    /// Resizes to \p Value columns, the rows kept (see Resize).
    void SetNrOfColumns(int Value) { Resize(Value, FNrOfRows); }
    /// The number of rows, at least 1.
    int NrOfRows() const { return FNrOfRows; }
    /// Resizes to \p Value rows, the columns kept (see Resize).
    void SetNrOfRows(int Value) { Resize(FNrOfColumns, Value); }
    /// The step the row capacity grows by, 10 unless set.
    int AllocRowsBy() const { return FAllocRowsBy; }
    /// Sets AllocRowsBy, stored unchecked; a value below 1 counts as 1 when the table grows.
    void SetAllocRowsBy(int Value) { FAllocRowsBy = Value; }
    ///@}

    /// \name Events
    ///@{

    /// Fired after every change of cells, attributes, sizes or order (a cell write, a resize, a
    /// sort), but not by Clear, Assign or a raw SetRowIndex. A resize that fails for want of memory
    /// fires it too.
    TNotifyEvent OnChange;
    /// Progress of a sort: 0 first, 100 last, and for SortByColumn a value after every pass.
    TOnPercentDoneEvent OnPercentDone;
    /// The sort-key hook, asked for the key of a text: on every comparison by SortByColumn,
    /// once per row and column by SortStable.
    TBeforeSortExchgEvent OnBeforeSortExchange;
    /// For an owner that relays OnBeforeSortExchange to handlers of its own: whether one of
    /// them is assigned. While it answers false, sorting takes the fast path as with no hook at
    /// all.
    std::function<bool()> SortKeyHookActive;
    /// Fired, before OnChange, whenever the rows go back to their stored order: a resize that
    /// changes a size, a Clear or an Unsort, also when no sort had moved them (rows added or
    /// cut leave a sorted table unsorted all the same). An owner that keeps a sort state
    /// forgets it here. Not copied by Assign.
    TNotifyEvent OnOrderReset;
    /// For an observer that keeps places in the row order (an item model): fired before the
    /// row order changes, while the old order can still be read.
    ///
    /// It comes before a sort (either kind) of more than one row, and before an unsort, resize
    /// or clear restores the stored order of a reordered table; not before a raw SetRowIndex.
    /// Not copied by Assign: it belongs to the observer of this table.
    TNotifyEvent OnBeforeReorder;
    ///@}

    /// \name Cells
    /// Col 0..NrOfColumns, Row 1..NrOfRows (logical rows); out of range reads `""` and writes
    /// nothing.
    ///@{

    /// The text of a cell, a copy.
    std::string GetCell(int Col, int Row) const;
    /// The same text without a copy; the view is valid until the table next changes.
    std::string_view CellText(int Col, int Row) const;
    class TRowCells;
    /// The cells of one logical row through one row lookup, for reading many cells of a row;
    /// an empty row out of range.
    TRowCells RowCells(int Row) const;
    /// Writes \p Text, cut to 255 characters, into a cell; fires OnChange.
    void SetCell(int Col, int Row, const std::string& Text);
    /// The same, from a view.
    void SetCellText(int Col, int Row, std::string_view Text);
    ///@}

    /// \name Attribute bytes
    /// One byte per row, going with the row when the order changes, and one per data column;
    /// 0 out of range. Column 0 has none. The meaning of the bits is the owner's (TRLData's
    /// #kRowSelected, for one). A write fires OnChange.
    ///@{

    /// The attribute byte of logical row \p Row.
    std::uint8_t GetRowAttrib(int Row) const;
    /// Sets the attribute byte of logical row \p Row.
    void SetRowAttrib(int Row, std::uint8_t Value);
    /// The attribute byte of data column \p Col (1..NrOfColumns).
    std::uint8_t GetColAttrib(int Col) const;
    /// Sets the attribute byte of data column \p Col.
    void SetColAttrib(int Col, std::uint8_t Value);
    ///@}

    /// \name Row order
    ///@{

    /// The physical row of logical row \p Row; -1 out of range.
    int GetRowIndex(int Row) const;
    /// A raw write of the physical row of logical row \p Row that fires no event and does not
    /// check that the order stays a permutation (both rows must be in range, or nothing is
    /// written). Whoever writes must leave a permutation.
    void SetRowIndex(int Row, int PhysRow);
    /// Grows whenever the row order changes (a sort or a raw row index write, and a resize,
    /// clear or unsort that restores the stored order of a reordered table), so that an
    /// observer of OnChange can tell a reorder from a cell write or an append.
    std::uint64_t OrderStamp() const { return FOrderStamp; }
    /// Every logical row is its own physical row: no reorder since the last resize, clear or
    /// unsort.
    bool InStoredOrder() const { return FInStoredOrder; }
    ///@}

    /// \name Size and clearing
    ///@{

    /// Changes both sizes; false (and no change) for sizes below 1 or when memory runs short.
    ///
    /// A change of size keeps cells and attributes of the remaining physical positions and
    /// restores the physical row order. The capacity stays a multiple of AllocRowsBy, while the
    /// storage below it grows geometrically, so that adding rows one at a time takes linear
    /// time. Fires OnOrderReset and OnChange; unchanged sizes answer true and fire nothing.
    bool Resize(int Cols, int Rows);
    /// Empties every cell and attribute, restores the physical order and frees all pages but
    /// the first. Fires no OnChange: only OnBeforeReorder (for a reordered table) and
    /// OnOrderReset.
    void Clear();
    ///@}

    /// \name Sorting
    /// Sorts rearrange the row order only. Letters are folded A to Z, texts compared byte by
    /// byte after that, a shorter text before a longer one it begins.
    ///@{

    /// Comb sort of the row order by the texts of column \p Col (ties broken by \p SecondCol
    /// when it is above 0), letters folded A to Z only. Not stable: rows with equal keys may change
    /// places.
    ///
    /// OnPercentDone reports 0, a value after every pass and 100; OnChange comes before the 100
    /// when more than one row was sorted.
    void SortByColumn(int Col, int SecondCol, bool Ascending);
    /// The value of a cell text for a typed sort: true with \p Value set for a text that has
    /// one.
    using TSortValueReader = std::function<bool(std::string_view Text, double& Value)>;
    /// Stable sort of the row order by column \p Col: rows with equal keys keep their order
    /// (also descending).
    ///
    /// With \p ValueOf, texts that have a value (not NaN) come first, by value, and the others
    /// after them in either direction, by their texts; ties by \p SecondCol when it is above 0.
    /// Keys (through OnBeforeSortExchange when it is hooked) are read once per row; letters
    /// folded A to Z only. OnPercentDone 0 first and 100 last, OnChange between them when more
    /// than one row was sorted. Raises `std::bad_alloc`.
    void SortStable(int Col, int SecondCol, bool Ascending, const TSortValueReader& ValueOf = {});
    /// Restores the physical row order, then fires OnChange.
    void Unsort();
    ///@}

    /// \name Copying
    ///@{

    /// Copies another table (sizes, cells, attributes, order, AllocRowsBy, and the handlers but
    /// OnOrderReset and OnBeforeReorder); other sources raise EConvertError. Built aside first,
    /// so running out of memory leaves this table as it was; fires no event.
    void Assign(const TPersistent* Source) override;
    /// Copies this table into another one (as its Assign); other destinations raise
    /// EConvertError.
    void AssignTo(TPersistent* Dest) const override;
    /// Exchanges everything the tables hold (sizes, cells, attributes, row order) with
    /// \p Other in constant time; events, AllocRowsBy and ownership stay with each table.
    ///
    /// Counts as a reorder of both (OrderStamp grows), then fires this table's OnChange. For a
    /// reader that builds a table aside and takes it only when it is complete.
    void SwapContents(TStringArray& Other);
    ///@}

    /// \name Introspection
    /// For tests and diagnostics.
    ///@{

    /// The rows there is room for without growing, a multiple of AllocRowsBy.
    int Capacity() const { return FCapacity; }
    /// The number of text pages, at least 1.
    int PageCount() const { return static_cast<int>(FPages.size()); }
    /// The next free offset of page \p Page (from 1, 1 for an empty page); 0 out of range.
    int PageFillLevel(int Page) const;
    /// The handle of a cell's text (0 for none); 0 out of range.
    std::uint32_t CellHandle(int Col, int Row) const;
    /// The bytes the table holds for cells, pages, row order and attributes.
    std::size_t MemoryUsed() const;
    /// Checks every invariant; returns an empty text when all hold, else what is wrong.
    std::string CheckConsistency() const;
    ///@}

private:
    using TPage = std::unique_ptr<std::uint8_t[]>;

    std::size_t Width() const { return static_cast<std::size_t>(FNrOfColumns) + 1; }
    std::size_t Slot(int Col, int PhysRow) const {
        return static_cast<std::size_t>(PhysRow - 1) * Width() + static_cast<std::size_t>(Col);
    }
    bool SortHooked() const {
        return OnBeforeSortExchange && (!SortKeyHookActive || SortKeyHookActive());
    }
    bool ResizeColumns(int Cols, int Rows);
    bool GrowRows(int Rows);
    void RestoreOrder(int Rows);
    const std::uint8_t* TextAt(std::uint32_t Handle) const;
    std::uint32_t AllocateSlot(int Length); // may append a page; raises std::bad_alloc
    int FirstPageWithRoom(int Length) const;
    void SetPageFill(int PageIndex, int Fill);
    void ResetFirstFit();
    bool SortFast(int Col, int SecondCol, bool Ascending, std::int64_t Work);
    void SortWithHook(int Col, int SecondCol, bool Ascending, std::int64_t Work);
    void SortByStoredRanks(int Col, int SecondCol, bool Ascending);
    void Changed() {
        if (OnChange) OnChange(this);
    }
    void OrderReset() {
        if (OnOrderReset) OnOrderReset(this);
    }
    void BeforeReorder() {
        if (OnBeforeReorder) OnBeforeReorder(this);
    }
    void OrderChanged() {
        ++FOrderStamp;
        FInStoredOrder = false;
    }
    void OrderRestored() {
        if (!FInStoredOrder) ++FOrderStamp;
        FInStoredOrder = true;
    }

    int FNrOfColumns = 1;
    int FNrOfRows = 1;
    int FAllocRowsBy = 10;
    int FCapacity = 10;
    std::vector<std::uint32_t> FHandles;   // [physical row - 1][col], capacity rows
    std::vector<std::int32_t> FRowOrder;   // [logical row - 1] -> physical row
    std::vector<std::uint8_t> FRowAttribs; // [physical row - 1]
    std::vector<std::uint8_t> FColAttribs; // [col - 1]
    std::vector<TPage> FPages;
    std::vector<std::int32_t> FFillLevels; // [page - 1], next free offset counted from 1
    // First fit in constant time: FFirstFit[L] is the index (from 0) of the first page that
    // still takes a text of length L, or PageCount() when none does. Rooms only shrink between
    // two Clear calls, so each entry only moves forward, over at most every page once.
    std::array<std::int32_t, 256> FFirstFit{};
    std::uint64_t FOrderStamp = 0;
    bool FInStoredOrder = true; // every logical row is its physical row
};

/// One row's cells, from TStringArray::RowCells; valid, like the views it gives, until the table
/// next changes.
class TStringArray::TRowCells {
public:
    /// The text of column \p Col (0..NrOfColumns), `""` out of range.
    std::string_view operator[](int Col) const {
        if (Col < 0 || Col >= FWidth) return {};
        const std::uint32_t Handle = FHandles[Col];
        if (Handle == 0) return {};
        const std::uint8_t* Text = FPages[(Handle >> 16) - 1].get() + ((Handle & 0xFFFF) - 1);
        return std::string_view(reinterpret_cast<const char*>(Text + 1), Text[0]);
    }

private:
    friend class TStringArray;
    const std::uint32_t* FHandles = nullptr;
    const TPage* FPages = nullptr;
    int FWidth = 0; // columns 0 .. FWidth - 1; 0 for a row out of range
};

inline TStringArray::TRowCells TStringArray::RowCells(int Row) const {
    TRowCells Cells;
    if (Row < 1 || Row > FNrOfRows) return Cells;
    Cells.FHandles = FHandles.data() + Slot(0, FRowOrder[std::size_t(Row - 1)]);
    Cells.FPages = FPages.data();
    Cells.FWidth = FNrOfColumns + 1;
    return Cells;
}

} // namespace qvt
