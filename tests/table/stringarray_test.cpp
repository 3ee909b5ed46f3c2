// Storage of the string table: handles and pages, slot reuse, resizing and capacity, clearing,
// attributes, the row order and copying.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qvt/platform/exceptions.h"
#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

// Counts OnChange events. The handler captures this, so a counter must outlive the table's use of
// it, or OnChange must be reset first.
struct TEventCounter {
    int Changes = 0;
    void Attach(TStringArray& Table) {
        Table.OnChange = [this](TObject*) { ++Changes; };
    }
};

// A table of Cols x Rows whose cell (c, r) holds "c/r".
void Fill(TStringArray& Table, int Cols, int Rows) {
    // A failed ASSERT leaves only Fill, not the calling test, which would go on with a table that
    // was never filled.
    ASSERT_TRUE(Table.Resize(Cols, Rows));
    // Columns run from 0, because column 0 holds text although NrOfColumns does not count it:
    // Fill(Table, 2, 3) writes 9 cells, not 6.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 0; c <= Cols; ++c)
            Table.SetCell(c, r, std::to_string(c) + "/" + std::to_string(r));
}

// Builds the expected cell handle, with the page in the upper 16 bits and the offset in the lower
// 16: Handle(2, 1) is 0x20001. Pages and offsets both start at 1.
constexpr std::uint32_t Handle(int Page, int Offset) {
    return (std::uint32_t(Page) << 16) | std::uint32_t(Offset);
}

TEST(StringArray, NewTableIsOneByOneAndEmpty) {
    TStringArray Table;
    EXPECT_EQ(Table.NrOfColumns(), 1);
    EXPECT_EQ(Table.NrOfRows(), 1);
    EXPECT_EQ(Table.AllocRowsBy(), 10);
    // One row already gets a whole step of AllocRowsBy, so rows 2 to 10 can be added without
    // outgrowing the capacity.
    EXPECT_EQ(Table.Capacity(), 10);
    EXPECT_EQ(Table.PageCount(), 1);
    // The fill level is the offset the next text will get. It starts at 1, so offset 0 is not used
    // for a text.
    EXPECT_EQ(Table.PageFillLevel(1), 1);
    EXPECT_EQ(Table.GetCell(0, 1), "");
    EXPECT_EQ(Table.GetCell(1, 1), "");
    EXPECT_EQ(Table.GetCell(1, 2), "");
    EXPECT_EQ(Table.GetRowIndex(1), 1);
    // A row outside the table answers -1, which cannot be mistaken for a physical row, since those
    // count from 1.
    EXPECT_EQ(Table.GetRowIndex(2), -1);
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, OutOfRangeAccessIsIgnoredWithoutEvent) {
    TStringArray Table;
    TEventCounter Events;
    Events.Attach(Table);
    Table.SetCell(2, 1, "x");
    Table.SetCell(-1, 1, "x");
    Table.SetCell(1, 0, "x");
    Table.SetCell(1, 2, "x");
    Table.SetRowAttrib(0, 1);
    Table.SetRowAttrib(2, 1);
    // Column 0 takes a text but has no attribute, so index 0 is out of range here while SetCell(0,
    // 1) below succeeds.
    Table.SetColAttrib(0, 1);
    Table.SetColAttrib(2, 1);
    // Here the row itself is valid and the value is not: physical row 2 does not exist in a table
    // of one row.
    Table.SetRowIndex(1, 2);
    EXPECT_EQ(Events.Changes, 0);
    // An unchanged fill level shows that the refused texts were not stored on the page either.
    EXPECT_EQ(Table.PageFillLevel(1), 1);
    EXPECT_EQ(Table.GetColAttrib(0), 0);
    EXPECT_EQ(Table.GetRowAttrib(5), 0);

    Table.SetCell(0, 1, "x");
    EXPECT_EQ(Events.Changes, 1);
    EXPECT_EQ(Table.GetCell(0, 1), "x");
}

TEST(StringArray, HandlesAddressPageAndOffsetOfLengthPrefixedTexts) {
    TStringArray Table;
    Table.SetCell(1, 1, "abc");
    EXPECT_EQ(Table.CellHandle(1, 1), Handle(1, 1));
    // The slot starts at offset 1 and takes 1 + 3 bytes, so the next free offset is 5. "de" then
    // starts there and moves it to 5 + 1 + 2 = 8.
    EXPECT_EQ(Table.PageFillLevel(1), 5); // length byte + 3 characters
    Table.SetCell(0, 1, "de");
    EXPECT_EQ(Table.CellHandle(0, 1), Handle(1, 5));
    EXPECT_EQ(Table.PageFillLevel(1), 8);
}

TEST(StringArray, SlotIsReusedOnlyForTextsThatFit) {
    TStringArray Table;
    Table.SetCell(1, 1, "abc");
    const auto First = Table.CellHandle(1, 1);
    Table.SetCell(1, 1, "xy"); // fits: overwritten in place
    EXPECT_EQ(Table.CellHandle(1, 1), First);
    EXPECT_EQ(Table.GetCell(1, 1), "xy");
    // Overwriting with "xy" also shortened the length byte, and that byte is all that tells the
    // slot's size. The original 3 characters of room are forgotten, so "abc" needs a new slot.
    Table.SetCell(1, 1, "abc"); // the slot now holds at most 2 characters
    EXPECT_NE(Table.CellHandle(1, 1), First);
    Table.SetCell(1, 1, "wxyz");
    EXPECT_EQ(Table.GetCell(1, 1), "wxyz");
    // The start offset 1, then "abc", "abc" again and "wxyz", each with its length byte: 14. "xy"
    // adds nothing because it reused a slot.
    EXPECT_EQ(Table.PageFillLevel(1), 1 + 4 + 4 + 5); // abandoned slots are never reclaimed
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, EmptyTextTakesAOneByteSlot) {
    TStringArray Table;
    Table.SetCell(1, 1, "");
    EXPECT_EQ(Table.CellHandle(1, 1), Handle(1, 1));
    // Only the length byte is stored, so the level moves from 1 to 2.
    EXPECT_EQ(Table.PageFillLevel(1), 2);
    EXPECT_EQ(Table.GetCell(1, 1), "");
}

TEST(StringArray, LongTextsAreCutTo255Characters) {
    TStringArray Table;
    // The length prefix is a single byte, so 255 is the longest text a slot can describe. The rest
    // is dropped without an error.
    Table.SetCell(1, 1, std::string(300, 'a'));
    EXPECT_EQ(Table.GetCell(1, 1), std::string(255, 'a'));
}

TEST(StringArray, PageOverflowOpensANewPageAndFirstFitGoesBack) {
    TStringArray Table;
    ASSERT_TRUE(Table.Resize(1, 200));
    const std::string Long(255, 'z');
    // Each text takes 256 bytes with its length byte. After 127 of them page 1 is filled to 1 +
    // 127 * 256 = 32513, and one more would end at 32769.
    for (int r = 1; r <= 128; ++r)
        Table.SetCell(1, r, Long);
    // 127 slots of 256 bytes fit below offset 32768; the 128th opens page 2.
    EXPECT_EQ(Table.CellHandle(1, 127), Handle(1, 1 + 126 * 256));
    EXPECT_EQ(Table.CellHandle(1, 128), Handle(2, 1));
    EXPECT_EQ(Table.PageCount(), 2);
    EXPECT_EQ(Table.PageFillLevel(2), 257);
    // Page 1 has 254 bytes of room left: a text of 200 goes there, one of 254 does not
    // (the last byte of a page is never used), and the next goes to page 2.
    Table.SetCell(1, 129, std::string(200, 'a'));
    // The search for room starts at page 1 again, although page 2 is already open. The slot takes
    // 201 bytes and moves the level to 32714.
    EXPECT_EQ(Table.CellHandle(1, 129), Handle(1, 32513));
    // 53 characters and the length byte are 54 bytes, which bring page 1 to exactly 32768, its
    // highest level.
    Table.SetCell(1, 130, std::string(53, 'b'));
    EXPECT_EQ(Table.CellHandle(1, 130), Handle(1, 32714));
    EXPECT_EQ(Table.PageFillLevel(1), 32768);
    // Even the one byte of an empty text no longer fits on page 1, so it follows the long text on
    // page 2.
    Table.SetCell(1, 131, "");
    EXPECT_EQ(Table.CellHandle(1, 131) >> 16, 2u);
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, ManyPagesStayConsistentAndReadable) {
    TStringArray Table;
    const int Rows = 3000;
    ASSERT_TRUE(Table.Resize(3, Rows));
    // Lengths cycle through 0 to 249, so empty texts are mixed in. The 12000 cells need 1506000
    // bytes with their length bytes, about 46 pages of 32 KB.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 0; c <= 3; ++c)
            Table.SetCell(c, r, std::string(std::size_t(r % 250), char('a' + c)));
    EXPECT_GT(Table.PageCount(), 40);
    for (int r = 1; r <= Rows; r += 97)
        EXPECT_EQ(Table.GetCell(2, r), std::string(std::size_t(r % 250), 'c'));
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, ClearKeepsOnePageAndRestartsAtItsStart) {
    TStringArray Table;
    Fill(Table, 2, 200);
    // 200 texts of 256 bytes are 51200 bytes, more than one page holds. Without them the page
    // count of 1 after Clear would prove nothing.
    for (int r = 1; r <= 200; ++r)
        Table.SetCell(1, r, std::string(255, 'q'));
    Table.SetRowAttrib(3, 0x80);
    Table.SetColAttrib(2, 0x80);
    Table.SortByColumn(0, 0, false);
    ASSERT_GT(Table.PageCount(), 1);
    TEventCounter Events;
    Events.Attach(Table);
    Table.Clear();
    // Clear empties the cells, the attributes and the order but raises no OnChange, so a listener
    // does not learn of it this way.
    EXPECT_EQ(Events.Changes, 0);
    EXPECT_EQ(Table.PageCount(), 1);
    EXPECT_EQ(Table.NrOfRows(), 200);
    EXPECT_EQ(Table.NrOfColumns(), 2);
    EXPECT_EQ(Table.GetCell(1, 1), "");
    EXPECT_EQ(Table.GetRowAttrib(3), 0);
    EXPECT_EQ(Table.GetColAttrib(2), 0);
    // The descending sort had put physical row 1 last, because "0/1" is the smallest text. Reading
    // 200 here shows that the stored order is back.
    EXPECT_EQ(Table.GetRowIndex(200), 200);
    Table.SetCell(2, 7, "new");
    // The first text after Clear lands at the very start of the page that was kept, over the old
    // contents.
    EXPECT_EQ(Table.CellHandle(2, 7), Handle(1, 1));
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, ResizeRejectsSizesBelowOneWithoutEvent) {
    TStringArray Table;
    Fill(Table, 2, 3);
    TEventCounter Events;
    Events.Attach(Table);
    // Sizes below one are turned down before anything is touched, hence no event. A resize that
    // fails for lack of memory does raise one.
    EXPECT_FALSE(Table.Resize(0, 5));
    EXPECT_FALSE(Table.Resize(3, 0));
    EXPECT_FALSE(Table.Resize(-1, -1));
    EXPECT_EQ(Events.Changes, 0);
    EXPECT_EQ(Table.NrOfColumns(), 2);
    EXPECT_EQ(Table.NrOfRows(), 3);
    EXPECT_EQ(Table.GetCell(2, 3), "2/3");
}

TEST(StringArray, ResizeToTheSameSizeKeepsASortAndFiresNothing) {
    TStringArray Table;
    Fill(Table, 1, 3);
    Table.SortByColumn(1, 0, false);
    ASSERT_EQ(Table.GetRowIndex(1), 3);
    TEventCounter Events;
    Events.Attach(Table);
    // The same size counts as success but does no work, so the sort survives. A real change of
    // size would undo it.
    EXPECT_TRUE(Table.Resize(1, 3));
    EXPECT_EQ(Events.Changes, 0);
    EXPECT_EQ(Table.GetRowIndex(1), 3);
}

TEST(StringArray, CapacityGrowsInStepsOfAllocRowsBy) {
    struct TCase {
        int AllocRowsBy, From, To, Capacity;
    };
    // Capacity is rounded up to a multiple of the step only when the rows outgrow it, and it does
    // not shrink with them: 20 -> 5 stays at 20. A new table already has 10, so with step 7 going
    // to 8 rows leaves 10, while 11 rows give 14.
    const TCase Cases[] = {
        {10, 10, 11, 20}, {10, 11, 20, 20}, {10, 20, 5, 20}, {10, 5, 21, 30}, {7, 1, 11, 14},
        {7, 1, 8, 10},    {1, 1, 11, 11},   {4, 3, 4, 10},   {4, 3, 11, 12},
    };
    for (const TCase& Case : Cases) {
        TStringArray Table;
        Table.SetAllocRowsBy(Case.AllocRowsBy);
        ASSERT_TRUE(Table.Resize(1, Case.From));
        ASSERT_TRUE(Table.Resize(1, Case.To));
        EXPECT_EQ(Table.Capacity(), Case.Capacity)
            << "step " << Case.AllocRowsBy << ", " << Case.From << " -> " << Case.To;
        EXPECT_EQ(Table.CheckConsistency(), "");
    }
}

TEST(StringArray, AllocRowsByBelowOneCountsAsOne) {
    TStringArray Table;
    Table.SetAllocRowsBy(0);
    // 13 rows exceed the initial capacity of 10, which forces a new capacity. With a step of 1 it
    // is exactly the row count.
    EXPECT_TRUE(Table.Resize(1, 13));
    EXPECT_EQ(Table.Capacity(), 13);
    Table.SetAllocRowsBy(-5);
    EXPECT_TRUE(Table.Resize(2, 14));
    EXPECT_EQ(Table.Capacity(), 14);
}

TEST(StringArray, ResizeKeepsTheRemainingCellsAndEmptiesTheRest) {
    TStringArray Table;
    Fill(Table, 3, 4);
    Table.SetRowAttrib(2, 0x40);
    Table.SetRowAttrib(4, 0x80);
    Table.SetColAttrib(3, 0x80);
    Table.SetColAttrib(1, 0x11);

    ASSERT_TRUE(Table.Resize(2, 3)); // drop a column and a row
    EXPECT_EQ(Table.GetCell(2, 3), "2/3");
    EXPECT_EQ(Table.GetCell(0, 1), "0/1");
    EXPECT_EQ(Table.GetCell(3, 3), "");
    EXPECT_EQ(Table.GetColAttrib(1), 0x11);
    ASSERT_TRUE(Table.Resize(3, 4)); // and get them back empty
    EXPECT_EQ(Table.GetCell(3, 1), "");
    EXPECT_EQ(Table.GetCell(1, 4), "");
    EXPECT_EQ(Table.GetRowAttrib(2), 0x40);
    EXPECT_EQ(Table.GetRowAttrib(4), 0);
    EXPECT_EQ(Table.GetColAttrib(3), 0);
    EXPECT_EQ(Table.CheckConsistency(), "");

    // The capacity of 10 covers both sizes, so the storage is not outgrown. The dropped rows must
    // still come back without their old texts and attributes.
    ASSERT_TRUE(Table.Resize(3, 1)); // shrink within the capacity, then grow again
    ASSERT_TRUE(Table.Resize(3, 4));
    EXPECT_EQ(Table.GetCell(1, 2), "");
    EXPECT_EQ(Table.GetRowAttrib(2), 0);
    EXPECT_EQ(Table.GetCell(1, 1), "1/1");
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, EveryChangeOfSizeUndoesTheSortAndFiresOnce) {
    TStringArray Table;
    Fill(Table, 1, 5);
    // Starting from 1 x 5, the steps add a row, add a column and drop two rows, so each kind of
    // change meets a sorted table.
    for (const auto& [Cols, Rows] : std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {2, 4}}) {
        Table.SortByColumn(1, 0, false);
        ASSERT_NE(Table.GetRowIndex(1), 1);
        TEventCounter Events;
        Events.Attach(Table);
        ASSERT_TRUE(Table.Resize(Cols, Rows));
        EXPECT_EQ(Events.Changes, 1);
        for (int r = 1; r <= Rows; ++r)
            EXPECT_EQ(Table.GetRowIndex(r), r);
        // The sort showed physical row 5 on top. Shrinking to 4 rows nevertheless drops physical
        // rows 5 and 6, not the rows displayed last.
        EXPECT_EQ(Table.GetCell(1, 1), "1/1"); // the lowest physical rows remain
        // Events ends with this pass while the handler still points to it, and the next pass sorts
        // before it attaches a new counter.
        Table.OnChange = nullptr;
    }
}

// The notice before a reorder comes while the old order can still be read, once for each
// operation that moves rows, and never for one that leaves them where they are.
TEST(StringArray, AnnouncesEveryReorderWhileTheOldOrderStands) {
    struct TCase {
        const char* What;
        bool Sorted; // sorted first, by column 1 descending
        std::function<void(TStringArray&)> Run;
        bool Announced;
    };
    // A sort is announced even if the table was sorted before, whereas Unsort, Clear and an append
    // stay silent when the rows already stand in stored order.
    const std::vector<TCase> Cases = {
        {"sort", false, [](TStringArray& T) { T.SortByColumn(1, 0, true); }, true},
        {"sort again", true, [](TStringArray& T) { T.SortByColumn(1, 0, true); }, true},
        {"stable sort", true, [](TStringArray& T) { T.SortStable(1, 0, true); }, true},
        {"unsort", true, [](TStringArray& T) { T.Unsort(); }, true},
        {"unsort in the stored order", false, [](TStringArray& T) { T.Unsort(); }, false},
        {"append", true, [](TStringArray& T) { T.Resize(1, 6); }, true},
        {"cut", true, [](TStringArray& T) { T.Resize(1, 2); }, true},
        {"new column", true, [](TStringArray& T) { T.Resize(2, 5); }, true},
        {"append in the stored order", false, [](TStringArray& T) { T.Resize(1, 6); }, false},
        {"same size", true, [](TStringArray& T) { T.Resize(1, 5); }, false},
        {"clear", true, [](TStringArray& T) { T.Clear(); }, true},
        {"clear in the stored order", false, [](TStringArray& T) { T.Clear(); }, false},
        {"cell write", true, [](TStringArray& T) { T.SetCell(1, 1, "x"); }, false},
    };
    for (const TCase& Case : Cases) {
        TStringArray Table;
        Fill(Table, 1, 5);
        if (Case.Sorted) Table.SortByColumn(1, 0, false);
        std::vector<int> Order, Seen;
        for (int r = 1; r <= 5; ++r)
            Order.push_back(Table.GetRowIndex(r));
        int Notices = 0;
        // The hook is set only after the preparing sort, so that sort is not counted. Reading the
        // row indexes inside it proves that the operation has not yet moved anything.
        Table.OnBeforeReorder = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &Table);
            ++Notices;
            Seen.clear();
            for (int r = 1; r <= 5; ++r)
                Seen.push_back(Table.GetRowIndex(r));
        };
        Case.Run(Table);
        EXPECT_EQ(Notices, Case.Announced ? 1 : 0) << Case.What;
        if (Notices > 0) {
            EXPECT_EQ(Seen, Order) << Case.What;
        }
    }
    TStringArray Single; // one row cannot move
    Single.OnBeforeReorder = [](TObject*) { ADD_FAILURE() << "a sort of one row"; };
    Single.SortByColumn(1, 0, true);
    TStringArray Copy; // the notice belongs to its table
    // Assign copies OnChange but must leave this notice behind, since its handler was written for
    // the rows of another table.
    Copy.Assign(&Single);
    EXPECT_FALSE(Copy.OnBeforeReorder);
}

TEST(StringArray, ResizeBeyondAvailableMemoryFailsAndKeepsEverything) {
    TStringArray Table;
    Fill(Table, 2, 3);
    Table.SortByColumn(1, 0, false);
    TEventCounter Events;
    Events.Attach(Table);
    EXPECT_FALSE(Table.Resize(100, 2000000000)); // hundreds of gigabytes on any machine
    // The cell count of 10^12 does not fit in 32 bits, so a size computed in int would come out
    // wrong instead of being refused.
    EXPECT_FALSE(Table.Resize(1000000, 1000000));
    EXPECT_EQ(Events.Changes, 2); // a failed reallocation still announces itself
    EXPECT_EQ(Table.NrOfRows(), 3);
    EXPECT_EQ(Table.NrOfColumns(), 2);
    EXPECT_EQ(Table.Capacity(), 10);
    // The sort is still in place: a failed resize must not put the rows back in stored order
    // before it knows that the memory is there.
    EXPECT_EQ(Table.GetRowIndex(1), 3);
    EXPECT_EQ(Table.GetCell(2, 2), "2/2");
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArray, PropertySettersResizeOneDimension) {
    TStringArray Table;
    Table.SetNrOfRows(4);
    Table.SetNrOfColumns(3);
    EXPECT_EQ(Table.NrOfRows(), 4);
    EXPECT_EQ(Table.NrOfColumns(), 3);
    Table.SetNrOfRows(0); // rejected by Resize
    EXPECT_EQ(Table.NrOfRows(), 4);
}

TEST(StringArray, AttributesAndRowIndexFollowTheRowOrder) {
    TStringArray Table;
    Fill(Table, 1, 3);
    Table.SetRowAttrib(1, 0xC0);
    // Between these two calls, displayed rows 1 and 3 both point to physical row 3. Only the
    // second call makes the order a permutation again, so such a swap needs both.
    Table.SetRowIndex(1, 3);
    Table.SetRowIndex(3, 1);
    EXPECT_EQ(Table.GetCell(1, 1), "1/3");
    // The attribute was set on physical row 1 and stays with it, so it now shows at displayed row
    // 3.
    EXPECT_EQ(Table.GetRowAttrib(3), 0xC0);
    EXPECT_EQ(Table.GetRowAttrib(1), 0);
    Table.SetRowIndex(2, 4); // out of range: ignored
    EXPECT_EQ(Table.GetRowIndex(2), 2);
}

TEST(StringArray, AssignMakesAnIndependentExactCopy) {
    TStringArray Source;
    Source.SetAllocRowsBy(3);
    Fill(Source, 2, 7);
    Source.SetRowAttrib(2, 0x80);
    Source.SetColAttrib(1, 0x80);
    Source.SortByColumn(1, 0, false);
    int SourceEvents = 0;
    Source.OnChange = [&](TObject*) { ++SourceEvents; };

    TStringArray Copy;
    Copy.Assign(&Source);
    // The copy receives the same handler, so a zero here also means that Assign announced nothing
    // through the copied one.
    EXPECT_EQ(SourceEvents, 0);
    EXPECT_EQ(Copy.AllocRowsBy(), 3);
    EXPECT_EQ(Copy.Capacity(), Source.Capacity());
    EXPECT_EQ(Copy.PageCount(), Source.PageCount());
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(Copy.GetRowIndex(r), Source.GetRowIndex(r));
        EXPECT_EQ(Copy.GetRowAttrib(r), Source.GetRowAttrib(r));
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(Copy.GetCell(c, r), Source.GetCell(c, r));
    }
    EXPECT_EQ(Copy.GetColAttrib(1), 0x80);
    EXPECT_TRUE(bool(Copy.OnChange)); // the events are copied too

    // The copied handler still counts into SourceEvents, so it is removed before the copy is
    // changed on its own.
    Copy.OnChange = nullptr;
    Copy.SetCell(1, 1, "changed");
    EXPECT_NE(Source.GetCell(1, 1), "changed");
    // Assigning a table to itself must keep its contents, which clearing the destination before
    // copying would destroy.
    Copy.Assign(&Copy);
    EXPECT_EQ(Copy.GetCell(1, 1), "changed");
    EXPECT_EQ(Copy.CheckConsistency(), "");
}

TEST(StringArray, AssignFromOtherClassesRaisesTheAssignmentError) {
    TStringArray Table;
    TComponent Other;
    EXPECT_THROW(Table.Assign(&Other), EConvertError);
    EXPECT_THROW(Table.Assign(nullptr), EConvertError);
    // EXPECT_THROW checks only the type, so the call is repeated to read the message, which names
    // the source class first and the destination class second.
    try {
        Table.Assign(&Other);
    } catch (const EConvertError& E) {
        EXPECT_STREQ(E.what(), "Cannot assign a TComponent to a TStringArray");
    }
    // A component that is no table cannot take one (and must not bounce it back for ever).
    EXPECT_THROW(Table.AssignTo(&Other), EConvertError);
    EXPECT_THROW(Other.Assign(&Table), EConvertError);
    TStringArray Dest;
    Table.SetCell(1, 1, "x");
    Table.AssignTo(&Dest);
    EXPECT_EQ(Dest.GetCell(1, 1), "x");
}

TEST(StringArray, OwnerFreesTheTable) {
    auto* Owner = new TComponent;
    // The table has to come from new, because its owner deletes it. The test must not delete it as
    // well.
    auto* Table = new TStringArray(Owner);
    EXPECT_EQ(Owner->ComponentCount(), 1);
    EXPECT_EQ(Owner->Components(0), Table);
    EXPECT_EQ(Table->Owner(), Owner);
    delete Owner; // a leak or double free shows under the sanitizers
}

} // namespace
} // namespace qvt
