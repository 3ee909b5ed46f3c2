/*
 * Stores short texts in a table by physical row and column, each cell holding a 32-bit handle
 * (page number in the high half, offset in the low half, 0 for no text) into fixed-size pages of
 * length-prefixed bytes. Callers name logical rows, which the row order maps to physical ones, so
 * reordering moves neither handles nor texts. A write reuses the cell's slot or takes one from the
 * first page with room, found through an index by text length that must stay in step with the fill
 * levels. Resizing and clearing return the rows to their stored order, calling BeforeReorder first
 * if they are out of it.
 */
#include "qvt/table/stringarray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "qvt/platform/exceptions.h"
#include "qvt/platform/memory.h"
#include "qvt/platform/shortstring.h"

namespace qvt {

namespace {

// The last byte of a page (offset 32768) is never used, so a page whose next free offset is F
// takes a text of length L when F + L <= 32767.
constexpr int kLastUsableOffset = TStringArray::kPageSize - 1;

// The length of the longest text the page still takes, its length byte already allowed for. At
// fill level 32767 the room is 0, enough for an empty text; a full page has fill level 32768 and
// room -1, so it takes not even that.
int RoomOf(int FillLevel) {
    return kLastUsableOffset - FillLevel;
}

} // namespace

// ----------------------------------------------------------------------------------------------
// Construction
// ----------------------------------------------------------------------------------------------

TStringArray::TStringArray(TComponent* AOwner) : TComponent(AOwner) {
    try {
        // Two handles a row: column 0, which exists beside the counted columns, and the one column
        // the table starts with.
        FHandles.assign(static_cast<std::size_t>(FCapacity) * 2, 0);
        FRowOrder.resize(static_cast<std::size_t>(FCapacity));
        for (int i = 0; i < FCapacity; ++i)
            FRowOrder[i] = i + 1;
        FRowAttribs.assign(static_cast<std::size_t>(FCapacity), 0);
        FColAttribs.assign(1, 0);
        FPages.push_back(TPage(new std::uint8_t[kPageSize]()));
        // Offsets count from 1, so an empty page has fill level 1. That also keeps the handle of a
        // text apart from 0, the mark of a cell without one.
        FFillLevels.assign(1, 1);
        ResetFirstFit();
    } catch (const std::bad_alloc&) {
        throw EQvtDStructError("Class TStringArray: failed to initialize (out of memory)");
    }
}

TStringArray::~TStringArray() = default;

// ----------------------------------------------------------------------------------------------
// Cells and attributes
// ----------------------------------------------------------------------------------------------

const std::uint8_t* TStringArray::TextAt(std::uint32_t Handle) const {
    // The handle must not be 0, as page and offset both count from 1. Handle 0x00020005 is page 2,
    // offset 5: FPages[1], byte 4, where the length byte lies with the text behind it.
    const std::size_t Page = Handle >> 16;
    const std::size_t Offset = Handle & 0xFFFF;
    return FPages[Page - 1].get() + (Offset - 1);
}

std::string TStringArray::GetCell(int Col, int Row) const {
    return std::string(CellText(Col, Row));
}

std::string_view TStringArray::CellText(int Col, int Row) const {
    return RowCells(Row)[Col];
}

void TStringArray::SetCell(int Col, int Row, const std::string& Text) {
    SetCellText(Col, Row, Text);
}

void TStringArray::SetCellText(int Col, int Row, std::string_view Text) {
    // Column 0 is a cell column like the others, so the valid columns run from 0 to FNrOfColumns.
    // A write outside the table is dropped without a change notice.
    if (Col < 0 || Col > FNrOfColumns || Row < 1 || Row > FNrOfRows) return;
    // A longer text is cut to the short string limit, since its length has to fit the one byte
    // before it.
    const int Length = static_cast<int>(std::min(Text.size(), kShortStringMax));
    // The reference stays valid over AllocateSlot, which grows the page containers but not
    // FHandles.
    std::uint32_t& Handle = FHandles[Slot(Col, FRowOrder[Row - 1])];
    std::uint8_t* Target;
    // The stored length is all that is known of a slot's size. After "abcde" is overwritten by
    // "ab" the slot counts as two characters long, so "abc" then takes a new slot and the old
    // bytes lie idle until Clear.
    if (Handle != 0 && TextAt(Handle)[0] >= Length) {
        Target = const_cast<std::uint8_t*>(TextAt(Handle)); // the slot is ours: overwrite in place
    } else {
        // The handle is replaced only once the slot exists: if this throws, the cell keeps its old
        // text.
        const std::uint32_t NewHandle = AllocateSlot(Length);
        Handle = NewHandle;
        Target = const_cast<std::uint8_t*>(TextAt(NewHandle));
    }
    Target[0] = static_cast<std::uint8_t>(Length);
    // An empty view may have no data at all, which memcpy must not be given.
    if (Length > 0) std::memcpy(Target + 1, Text.data(), static_cast<std::size_t>(Length));
    Changed();
}

std::uint32_t TStringArray::AllocateSlot(int Length) {
    // Takes the slot from the lowest page with room, adding a page only when none has any. The
    // result is the handle of Length + 1 bytes, whose contents the caller must write.
    int Page = FirstPageWithRoom(Length);
    if (Page == 0) {
        if (PageCount() >= kMaxPages) throw std::bad_alloc();
        // Every container grows before anything is recorded, so a failure leaves no trace.
        TPage NewPage(new std::uint8_t[kPageSize]());
        FFillLevels.reserve(FFillLevels.size() + 1);
        FPages.push_back(std::move(NewPage));
        FFillLevels.push_back(1); // the entries that said "no page" now name this one
        Page = PageCount();
    }
    const int Fill = FFillLevels[Page - 1];
    // The slot covers Fill to Fill + Length, and the length byte adds the 1. A text of 3
    // characters in an empty page gets offset 1 and moves the fill level to 5.
    SetPageFill(Page - 1, Fill + Length + 1);
    return (static_cast<std::uint32_t>(Page) << 16) | static_cast<std::uint32_t>(Fill);
}

std::uint8_t TStringArray::GetRowAttrib(int Row) const {
    if (Row < 1 || Row > FNrOfRows) return 0;
    // Attributes belong to physical rows, as the handles do, so they stay with their row's texts
    // however the rows are ordered.
    return FRowAttribs[FRowOrder[Row - 1] - 1];
}

void TStringArray::SetRowAttrib(int Row, std::uint8_t Value) {
    if (Row < 1 || Row > FNrOfRows) return;
    FRowAttribs[FRowOrder[Row - 1] - 1] = Value;
    Changed();
}

std::uint8_t TStringArray::GetColAttrib(int Col) const {
    // Column 0 has no attribute: these count from 1, unlike the cell columns.
    if (Col < 1 || Col > FNrOfColumns) return 0;
    return FColAttribs[Col - 1];
}

void TStringArray::SetColAttrib(int Col, std::uint8_t Value) {
    if (Col < 1 || Col > FNrOfColumns) return;
    FColAttribs[Col - 1] = Value;
    Changed();
}

int TStringArray::GetRowIndex(int Row) const {
    if (Row < 1 || Row > FNrOfRows) return -1;
    return FRowOrder[Row - 1];
}

void TStringArray::SetRowIndex(int Row, int PhysRow) {
    if (Row < 1 || Row > FNrOfRows || PhysRow < 1 || PhysRow > FNrOfRows) return;
    // One call can leave the order without being a permutation. From 1, 2, 3, setting row 1 to 3
    // gives 3, 2, 3, and physical row 1 is out of reach until row 3 is set to 1. A caller must
    // complete such an exchange before relying on the order.
    FRowOrder[Row - 1] = PhysRow;
    OrderChanged();
}

// ----------------------------------------------------------------------------------------------
// Page store: first fit over the pages in order
// ----------------------------------------------------------------------------------------------

void TStringArray::ResetFirstFit() {
    // Page 0 takes a text of any length, which holds only while it is the empty first page. The
    // fill levels must be reset together with this.
    FFirstFit.fill(0);
}

int TStringArray::FirstPageWithRoom(int Length) const {
    // An entry is the zero-based index of the first page that takes this length, or the page count
    // when none does. Since a new page gets just that index, the entries need no update when one
    // is added.
    const int Index = FFirstFit[static_cast<std::size_t>(Length)];
    return Index < PageCount() ? Index + 1 : 0;
}

void TStringArray::SetPageFill(int PageIndex, int Fill) {
    // Rooms above 255 count as 255, the longest length the index has an entry for. While a page
    // keeps at least that much room the loop below does nothing, so most of a page fills without
    // any search.
    const int OldRoom = std::min(RoomOf(FFillLevels[PageIndex]), 255);
    FFillLevels[PageIndex] = Fill;
    const int NewRoom = RoomOf(Fill);
    // Lengths this page no longer takes move on to the next page that takes them; the entries
    // grow with the length, so each search starts where the previous length's ended.
    for (int L = std::max(NewRoom + 1, 0); L <= OldRoom; ++L) {
        std::int32_t& Entry = FFirstFit[static_cast<std::size_t>(L)];
        // The page had room for L, so an entry that differs names an earlier page, which still
        // takes the length.
        if (Entry != PageIndex) continue;
        int Next = std::max(PageIndex + 1, L > 0 ? FFirstFit[std::size_t(L - 1)] : 0);
        while (Next < PageCount() && RoomOf(FFillLevels[std::size_t(Next)]) < L)
            ++Next;
        Entry = Next;
    }
}

// ----------------------------------------------------------------------------------------------
// Resizing and clearing
// ----------------------------------------------------------------------------------------------

namespace {

// Sizes V to N elements (new ones zero); a vector that must grow at least doubles its storage,
// so that a run of small growths copies every element only a constant number of times.
template <class T>
void GrowTo(std::vector<T>& V, std::size_t N) {
    if (N > V.capacity()) {
        try {
            V.reserve(std::max(N, V.capacity() * 2));
        } catch (const std::bad_alloc&) {
            // If this fails as well, the exception goes to the caller with V unchanged.
            V.reserve(N); // no room for the slack: take what is needed only
        }
    }
    // The zeros matter: handles and row attributes beyond the row count must be 0.
    V.resize(N);
}

} // namespace

bool TStringArray::Resize(int Cols, int Rows) {
    if (Cols == FNrOfColumns && Rows == FNrOfRows) return true;
    if (Cols < 1 || Rows < 1) return false;
    // Must come before anything is changed, while the rows still stand in their present order.
    if (!FInStoredOrder) BeforeReorder(); // every change of size restores the stored order
    if (Cols != FNrOfColumns) return ResizeColumns(Cols, Rows);
    if (Rows > FCapacity && !GrowRows(Rows)) {
        Changed();
        return false;
    }

    // Same columns, rows within the capacity: empty the physical rows that leave or enter.
    const std::size_t W = Width();
    // The rows that leave are the last physical ones, whatever their logical places: a sorted
    // table cut from 5 rows to 3 loses physical rows 4 and 5. Their texts stay in the pages, with
    // no handle naming them.
    const std::size_t Low = std::size_t(std::min(Rows, FNrOfRows));
    const std::size_t High = std::size_t(std::max(Rows, FNrOfRows));
    std::fill(FHandles.begin() + std::ptrdiff_t(Low * W),
              FHandles.begin() + std::ptrdiff_t(High * W), 0u);
    std::fill(FRowAttribs.begin() + std::ptrdiff_t(Low), FRowAttribs.begin() + std::ptrdiff_t(High),
              0);
    const int OldRows = FNrOfRows;
    FNrOfRows = Rows;
    if (FInStoredOrder) {
        // Only the rows that enter need their entries; the rest already are in place.
        for (int i = OldRows; i < Rows; ++i)
            FRowOrder[std::size_t(i)] = i + 1;
    } else {
        RestoreOrder(Rows);
    }
    OrderReset();
    Changed();
    return true;
}

bool TStringArray::GrowRows(int Rows) {
    const std::int64_t Step = std::max(FAllocRowsBy, 1);
    // Rounds up to a whole multiple of the step: with a step of 50, 100 rows give 100 and 101 give
    // 150. The 64-bit arithmetic keeps the rounding from overflowing before the limit is checked.
    const std::int64_t NewCapacity = (std::int64_t(Rows) - 1) / Step * Step + Step;
    if (NewCapacity > std::numeric_limits<std::int32_t>::max()) return false;
    const std::uint64_t Added = std::uint64_t(NewCapacity - FCapacity);
    if (!MemoryCanHold(Added * (std::uint64_t(Width()) * sizeof(std::uint32_t) +
                                sizeof(std::int32_t) + sizeof(std::uint8_t))))
        return false;
    const std::size_t Capacity = std::size_t(NewCapacity);
    const std::size_t OldCapacity = std::size_t(FCapacity);
    try {
        GrowTo(FHandles, Capacity * Width());
        GrowTo(FRowOrder, Capacity);
        GrowTo(FRowAttribs, Capacity);
    } catch (const std::bad_alloc&) {
        // Shrinking never fails: the table goes back to its sizes before the call.
        FHandles.resize(OldCapacity * Width());
        FRowOrder.resize(OldCapacity);
        FRowAttribs.resize(OldCapacity);
        return false;
    }
    // Set only after all three arrays have grown, because their sizes must match the capacity at
    // every return.
    FCapacity = int(NewCapacity);
    return true;
}

bool TStringArray::ResizeColumns(int Cols, int Rows) {
    const int KeptRows = std::min(Rows, FNrOfRows);
    const std::int64_t Step = std::max(FAllocRowsBy, 1);
    const std::int64_t NewCapacity = (std::int64_t(Rows) - 1) / Step * Step + Step;
    const std::uint64_t NewWidth = std::uint64_t(Cols) + 1;
    const std::uint64_t Bytes =
        std::uint64_t(NewCapacity) *
        (NewWidth * sizeof(std::uint32_t) + sizeof(std::int32_t) + sizeof(std::uint8_t));
    bool Ok = NewCapacity <= std::numeric_limits<std::int32_t>::max() && MemoryCanHold(Bytes);
    if (Ok) {
        try {
            const std::size_t Capacity = static_cast<std::size_t>(NewCapacity);
            const std::size_t OldWidth = Width();
            // A new width shifts every row's place in the handle table, so the table is built
            // anew. Only handles are copied; the texts stay where they are in the pages, including
            // those of dropped columns.
            std::vector<std::uint32_t> Handles(Capacity * NewWidth, 0);
            const std::size_t KeptCols = std::min<std::size_t>(OldWidth, NewWidth);
            for (std::size_t r = 0; r < std::size_t(KeptRows); ++r)
                std::memcpy(&Handles[r * NewWidth], &FHandles[r * OldWidth],
                            KeptCols * sizeof(std::uint32_t));
            std::vector<std::int32_t> Order(Capacity);
            for (std::size_t i = 0; i < Capacity; ++i)
                Order[i] = static_cast<int>(i + 1);
            std::vector<std::uint8_t> RowAttribs(Capacity, 0);
            // Rows keep their physical numbers here, so attributes and handles are copied straight
            // across without going through the old order.
            std::copy_n(FRowAttribs.begin(), KeptRows, RowAttribs.begin());
            std::vector<std::uint8_t> ColAttribs(static_cast<std::size_t>(Cols), 0);
            std::copy_n(FColAttribs.begin(), std::min(Cols, FNrOfColumns), ColAttribs.begin());

            // All allocations lie above this point. The swaps cannot fail, so running out of
            // memory leaves the old arrays and sizes in place.
            FHandles.swap(Handles);
            FRowOrder.swap(Order);
            OrderRestored();
            FRowAttribs.swap(RowAttribs);
            FColAttribs.swap(ColAttribs);
            FNrOfColumns = Cols;
            FNrOfRows = Rows;
            FCapacity = static_cast<int>(NewCapacity);
        } catch (const std::bad_alloc&) {
            Ok = false;
        }
    }
    if (Ok) OrderReset();
    Changed();
    return Ok;
}

void TStringArray::RestoreOrder(int Rows) {
    // Only the first Rows entries are written; those up to the capacity are filled in when Resize
    // brings their rows into use.
    for (int i = 0; i < Rows; ++i)
        FRowOrder[std::size_t(i)] = i + 1;
    OrderRestored();
}

void TStringArray::Clear() {
    if (!FInStoredOrder) BeforeReorder();
    const std::size_t Used = std::size_t(FNrOfRows) * Width();
    // Rows, columns and capacity stay as they are. Handles past the used rows are 0 already, and
    // the used ones must be zeroed because the pages they point into are about to go.
    std::fill(FHandles.begin(), FHandles.begin() + std::ptrdiff_t(Used), 0u);
    RestoreOrder(FNrOfRows);
    std::fill(FRowAttribs.begin(), FRowAttribs.begin() + FNrOfRows, 0);
    std::fill(FColAttribs.begin(), FColAttribs.end(), 0);
    // The first page is kept with its old bytes, which no handle reaches any more; fill level 1
    // lets new texts overwrite them from the start.
    FPages.resize(1);
    FPages.shrink_to_fit();
    FFillLevels.assign(1, 1);
    ResetFirstFit();
    OrderReset();
}

void TStringArray::Unsort() {
    if (!FInStoredOrder) BeforeReorder();
    RestoreOrder(FNrOfRows);
    OrderReset();
    Changed();
}

// ----------------------------------------------------------------------------------------------
// Copying
// ----------------------------------------------------------------------------------------------

void TStringArray::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TStringArray*>(Source);
    if (!Other) {
        TComponent::Assign(Source);
        return;
    }
    if (Other == this) return;
    // Build the copy aside, so that running out of memory leaves this table as it was.
    std::vector<TPage> Pages;
    Pages.reserve(Other->FPages.size());
    for (const TPage& Page : Other->FPages) {
        TPage Copy(new std::uint8_t[kPageSize]);
        std::memcpy(Copy.get(), Page.get(), kPageSize);
        Pages.push_back(std::move(Copy));
    }
    // Handles are page numbers and offsets, not addresses, so they hold unchanged for pages copied
    // in the same order.
    auto Handles = Other->FHandles;
    auto Order = Other->FRowOrder;
    auto RowAttribs = Other->FRowAttribs;
    auto ColAttribs = Other->FColAttribs;
    auto Fills = Other->FFillLevels;

    FNrOfColumns = Other->FNrOfColumns;
    FNrOfRows = Other->FNrOfRows;
    FAllocRowsBy = Other->FAllocRowsBy;
    FCapacity = Other->FCapacity;
    FHandles.swap(Handles);
    FRowOrder.swap(Order);
    FRowAttribs.swap(RowAttribs);
    FColAttribs.swap(ColAttribs);
    FPages.swap(Pages);
    FFillLevels.swap(Fills);
    FFirstFit = Other->FFirstFit;
    // The stamp moves on from this table's own value instead of taking the source's, so it differs
    // from what it was before the copy.
    ++FOrderStamp;
    FInStoredOrder = Other->FInStoredOrder;
    OnChange = Other->OnChange;
    OnPercentDone = Other->OnPercentDone;
    OnBeforeSortExchange = Other->OnBeforeSortExchange;
    SortKeyHookActive = Other->SortKeyHookActive;
}

void TStringArray::SwapContents(TStringArray& Other) {
    if (&Other == this) return;
    // Contents change places, but the event handlers and FAllocRowsBy stay with their tables,
    // whereas Assign copies those too.
    std::swap(FNrOfColumns, Other.FNrOfColumns);
    std::swap(FNrOfRows, Other.FNrOfRows);
    std::swap(FCapacity, Other.FCapacity);
    FHandles.swap(Other.FHandles);
    FRowOrder.swap(Other.FRowOrder);
    FRowAttribs.swap(Other.FRowAttribs);
    FColAttribs.swap(Other.FColAttribs);
    FPages.swap(Other.FPages);
    FFillLevels.swap(Other.FFillLevels);
    std::swap(FFirstFit, Other.FFirstFit);
    std::swap(FInStoredOrder, Other.FInStoredOrder);
    // Each table's rows are others now: an observer that compares stamps must see a change,
    // whichever table it watched and whatever stamps the two had.
    const std::uint64_t Stamp = std::max(FOrderStamp, Other.FOrderStamp) + 1;
    FOrderStamp = Other.FOrderStamp = Stamp;
    Changed();
}

void TStringArray::AssignTo(TPersistent* Dest) const {
    // Only a table can take a table. Handing it to an ancestor's Assign would come straight
    // back here through the base Assign, without end.
    if (auto* Table = dynamic_cast<TStringArray*>(Dest))
        Table->Assign(this);
    else
        TComponent::AssignTo(Dest);
}

// ----------------------------------------------------------------------------------------------
// Introspection
// ----------------------------------------------------------------------------------------------

int TStringArray::PageFillLevel(int Page) const {
    // No page gives 0, which no page can have as its fill level, since these start at 1.
    if (Page < 1 || Page > PageCount()) return 0;
    return FFillLevels[Page - 1];
}

std::uint32_t TStringArray::CellHandle(int Col, int Row) const {
    if (Col < 0 || Col > FNrOfColumns || Row < 1 || Row > FNrOfRows) return 0;
    return FHandles[Slot(Col, FRowOrder[Row - 1])];
}

std::size_t TStringArray::MemoryUsed() const {
    // Counts the storage reserved, not the elements in use, so the slack left by growing is
    // included, and a page counts in full however little it holds.
    return FHandles.capacity() * sizeof(std::uint32_t) +
           FRowOrder.capacity() * sizeof(std::int32_t) + FRowAttribs.capacity() +
           FColAttribs.capacity() + FPages.size() * std::size_t(kPageSize) +
           FPages.capacity() * sizeof(TPage) + FFillLevels.capacity() * sizeof(std::int32_t) +
           sizeof(FFirstFit);
}

std::string TStringArray::CheckConsistency() const {
    // Returns the first broken rule, or an empty string when all hold. The sizes are checked first
    // because the later checks index the arrays by them.
    if (FNrOfColumns < 1 || FNrOfRows < 1) return "sizes below 1";
    if (FCapacity < FNrOfRows) return "capacity below row count";
    const std::size_t Width = this->Width();
    if (FHandles.size() != std::size_t(FCapacity) * Width) return "handle table size";
    if (FRowOrder.size() != std::size_t(FCapacity) || FRowAttribs.size() != std::size_t(FCapacity))
        return "row arrays size";
    if (FColAttribs.size() != std::size_t(FNrOfColumns)) return "column attributes size";
    if (FPages.empty() || FFillLevels.size() != FPages.size()) return "page count";
    std::vector<bool> Seen(std::size_t(FNrOfRows) + 1, false);
    for (int r = 0; r < FNrOfRows; ++r) {
        const int Phys = FRowOrder[r];
        if (Phys < 1 || Phys > FNrOfRows || Seen[Phys]) return "row order is not a permutation";
        Seen[Phys] = true;
        if (FInStoredOrder && Phys != r + 1) return "row order marked as the stored one is not";
    }
    for (std::size_t i = 0; i < FFillLevels.size(); ++i)
        if (FFillLevels[i] < 1 || FFillLevels[i] > kLastUsableOffset + 1)
            return "fill level out of range";
    // Runs over the whole capacity, as a handle left behind a shrunken table would show up in a
    // row that enters later.
    for (std::size_t i = 0; i < FHandles.size(); ++i) {
        const std::uint32_t Handle = FHandles[i];
        const bool InRange = i < std::size_t(FNrOfRows) * Width;
        if (!InRange) {
            if (Handle != 0) return "handle outside the table";
            continue;
        }
        if (Handle == 0) continue;
        const std::size_t Page = Handle >> 16, Offset = Handle & 0xFFFF;
        if (Page < 1 || Page > FPages.size() || Offset < 1) return "handle outside the pages";
        const std::size_t Length = TextAt(Handle)[0];
        // The slot's end may equal the fill level but not pass it: offset 1 with length 3 needs a
        // fill level of at least 5.
        if (Offset + Length + 1 > std::size_t(FFillLevels[Page - 1]))
            return "handle beyond its page's fill level";
    }
    for (std::size_t r = std::size_t(FNrOfRows); r < FRowAttribs.size(); ++r)
        if (FRowAttribs[r] != 0) return "row attribute outside the table";
    // Searches the pages afresh for each length and compares, which catches a fill level changed
    // without SetPageFill.
    for (int L = 0; L < 256; ++L) {
        int First = 0;
        while (First < PageCount() && RoomOf(FFillLevels[std::size_t(First)]) < L)
            ++First;
        if (FFirstFit[std::size_t(L)] != First) return "first-fit index out of date";
    }
    return {};
}

} // namespace qvt
