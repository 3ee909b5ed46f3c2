// TStringArray: a growable two-dimensional table of short texts.
//
// Cells live in columns 0 .. NrOfColumns (column 0 is one extra cell per row that belongs to no
// data column) and logical rows 1 .. NrOfRows. A row order maps logical rows to physical rows;
// cells and row attribute bytes stay at their physical positions, so sorting moves only row
// order entries. Texts live in pages of 32768 bytes addressed by 32-bit handles:
//
//   handle = (page << 16) | offset      page and offset count from 1; 0 means "no text"
//   page byte at offset - 1             the text's length L, followed by its L characters
//
// Slots are never reused: a text that does not fit its old slot takes a new one, and only
// Clear reclaims space.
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

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int PercentDone)>;
using TBeforeSortExchgEvent =
    std::function<void(TObject* Sender, const std::string& InString, std::string& OutString)>;

class TStringArray : public TComponent {
    QVT_CLASS(TStringArray, TComponent)
public:
    static constexpr int kPageSize = 32768;
    static constexpr int kMaxPages = 0xFFFF; // the page number has 16 bits

    explicit TStringArray(TComponent* AOwner = nullptr);
    ~TStringArray() override;

    // Properties.
    int NrOfColumns() const { return FNrOfColumns; }
    void SetNrOfColumns(int Value) { Resize(Value, FNrOfRows); }
    int NrOfRows() const { return FNrOfRows; }
    void SetNrOfRows(int Value) { Resize(FNrOfColumns, Value); }
    int AllocRowsBy() const { return FAllocRowsBy; }
    void SetAllocRowsBy(int Value) { FAllocRowsBy = Value; } // stored unchecked
    TNotifyEvent OnChange;
    TOnPercentDoneEvent OnPercentDone;
    TBeforeSortExchgEvent OnBeforeSortExchange;
    // For an owner that relays OnBeforeSortExchange to handlers of its own: whether one of them
    // is assigned. While it answers false, sorting takes the fast path as with no hook at all.
    std::function<bool()> SortKeyHookActive;
    // Fired, before OnChange, whenever the rows go back to their stored order: a resize that
    // changes a size, a Clear or an Unsort, also when no sort had moved them (rows added or
    // cut leave a sorted table unsorted all the same). An owner that keeps a sort state forgets
    // it here.
    TNotifyEvent OnOrderReset;
    // For an observer that keeps places in the row order (an item model): fired before the row
    // order changes, while the old order can still be read: before a sort (either kind) of more
    // than one row, and before an unsort, resize or clear restores the stored order of a
    // reordered table. Not copied by Assign: it belongs to the observer of this table.
    TNotifyEvent OnBeforeReorder;

    // Cells: Col 0 .. NrOfColumns, Row 1 .. NrOfRows; out of range reads "" and writes nothing.
    std::string GetCell(int Col, int Row) const;
    // The same text without a copy; the view is valid until the table next changes.
    std::string_view CellText(int Col, int Row) const;
    // The cells of one logical row through one row lookup, for reading many cells of a row.
    class TRowCells;
    TRowCells RowCells(int Row) const;                         // an empty row out of range
    void SetCell(int Col, int Row, const std::string& Text);   // Text cut to 255 characters
    void SetCellText(int Col, int Row, std::string_view Text); // the same, from a view

    // Attribute bytes; 0 out of range. Column 0 has none.
    std::uint8_t GetRowAttrib(int Row) const;
    void SetRowAttrib(int Row, std::uint8_t Value);
    std::uint8_t GetColAttrib(int Col) const;
    void SetColAttrib(int Col, std::uint8_t Value);

    // Row order: the physical row of a logical row (-1 out of range), and a raw write of it that
    // fires no event and does not check that the order stays a permutation.
    int GetRowIndex(int Row) const;
    void SetRowIndex(int Row, int PhysRow);
    // Grows whenever the row order changes (a sort or a raw row index write, and a resize,
    // clear or unsort that restores the stored order of a reordered table), so that an
    // observer of OnChange can tell a reorder from a cell write or an append.
    std::uint64_t OrderStamp() const { return FOrderStamp; }
    // Every logical row is its own physical row: no reorder since the last resize, clear or
    // unsort.
    bool InStoredOrder() const { return FInStoredOrder; }

    // Changes both sizes; false (and no change) for sizes below 1 or when memory runs short.
    // A change of size keeps cells and attributes of the remaining positions and restores the
    // physical row order. The capacity stays a multiple of AllocRowsBy, while the storage below
    // it grows geometrically, so that adding rows one at a time takes linear time.
    bool Resize(int Cols, int Rows);
    // Empties every cell and attribute, restores the physical order and frees all pages but the
    // first. Fires no event.
    void Clear();

    // Comb sort of the row order by the texts of column Col (ties broken by SecondCol when it is
    // > 0), letters folded A to Z only.
    void SortByColumn(int Col, int SecondCol, bool Ascending);
    // The value of a cell text for a typed sort: true with Value set for a text that has one.
    using TSortValueReader = std::function<bool(std::string_view Text, double& Value)>;
    // Stable sort of the row order by column Col: rows with equal keys keep their order (also
    // descending). With ValueOf, texts that have a value come first, by value, and the others
    // after them in either direction, by their texts; ties by SecondCol when it is > 0. Keys
    // (through OnBeforeSortExchange when it is hooked) are read once per row; letters folded A
    // to Z only. OnPercentDone 0 and 100, then OnChange. Raises std::bad_alloc.
    void SortStable(int Col, int SecondCol, bool Ascending, const TSortValueReader& ValueOf = {});
    // Restores the physical row order, then fires OnChange.
    void Unsort();

    void Assign(const TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) const override;
    // Exchanges everything the tables hold (sizes, cells, attributes, row order) with Other in
    // constant time; events, AllocRowsBy and ownership stay with each table. Counts as a
    // reorder of both (OrderStamp grows), then fires this table's OnChange. For a reader that
    // builds a table aside and takes it only when it is complete.
    void SwapContents(TStringArray& Other);

    // Introspection for tests and diagnostics.
    int Capacity() const { return FCapacity; }
    int PageCount() const { return static_cast<int>(FPages.size()); }
    int PageFillLevel(int Page) const;                // 1-based page; 0 out of range
    std::uint32_t CellHandle(int Col, int Row) const; // 0 out of range
    // The bytes the table holds for cells, pages, row order and attributes.
    std::size_t MemoryUsed() const;
    // Checks every invariant; returns an empty text when all hold, else what is wrong.
    std::string CheckConsistency() const;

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

// One row's cells; valid, like the views it gives, until the table next changes.
class TStringArray::TRowCells {
public:
    // The text of column Col (0 .. NrOfColumns), "" out of range.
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
