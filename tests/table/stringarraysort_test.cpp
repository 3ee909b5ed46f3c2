// Sorting of the string table: order, comparison rules, tie-breaking, progress values and the
// sort-key hook. Every sort is run both without a hook (the fast path) and with a hook that
// leaves the keys unchanged, which must give identical results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

// A one-column table holding Keys in column 1 and the original row number in column 0.
void Load(TStringArray& Table, const std::vector<std::string>& Keys) {
    ASSERT_TRUE(Table.Resize(2, int(Keys.size())));
    for (int r = 1; r <= int(Keys.size()); ++r) {
        Table.SetCell(0, r, std::to_string(r));
        Table.SetCell(1, r, Keys[std::size_t(r - 1)]);
    }
}

std::vector<std::string> Column(const TStringArray& Table, int Col) {
    std::vector<std::string> Result;
    for (int r = 1; r <= Table.NrOfRows(); ++r)
        Result.push_back(Table.GetCell(Col, r));
    return Result;
}

enum class TPath {
    Fast,
    Hooked
};

void PrintTo(TPath Path, std::ostream* Out) {
    *Out << (Path == TPath::Fast ? "fast" : "hooked");
}

class SortTest : public ::testing::TestWithParam<TPath> {
protected:
    void Prepare(TStringArray& Table) {
        if (GetParam() == TPath::Hooked)
            Table.OnBeforeSortExchange = [this](TObject*, const std::string&, std::string&) {
                ++HookCalls;
            };
    }
    int HookCalls = 0;
};

TEST_P(SortTest, FoldsOnlyAToZAndComparesByCharacterCode) {
    TStringArray Table;
    Prepare(Table);
    Load(Table, {"b", "A", "C", "a"});
    Table.SortByColumn(1, 0, true);
    auto Keys = Column(Table, 1);
    EXPECT_EQ(Keys[2], "b");
    EXPECT_EQ(Keys[3], "C");
    std::sort(Keys.begin(), Keys.begin() + 2);
    EXPECT_EQ(Keys[0], "A");
    EXPECT_EQ(Keys[1], "a");

    Load(Table, {"10", "9", "100", "", "1"});
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"", "1", "10", "100", "9"}));
    Table.SortByColumn(1, 0, false);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"9", "100", "10", "1", ""}));

    // Codes above 127 are not folded and sort after ASCII letters; "Z" folds to "z" < "{".
    Load(Table, {"\xE4", "{", "Z", "\xC4", "abcdefghij", "abcdefghiJk", "ABCDEFGH"});
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"ABCDEFGH", "abcdefghij", "abcdefghiJk",
                                                          "Z", "{", "\xC4", "\xE4"}));
}

TEST_P(SortTest, TextsWithZeroBytesSortByLengthAfterTheirCommonPart) {
    TStringArray Table;
    Prepare(Table);
    const std::string A("a", 1), A0("a\0", 2), A0B("a\0b", 3);
    Load(Table, {A0B, A0, A});
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{A, A0, A0B}));
}

TEST_P(SortTest, LongKeysAreComparedPastTheirFirstSixteenCharacters) {
    TStringArray Table;
    Prepare(Table);
    const std::string Common = "Sixteen-letters!"; // exactly 16 characters
    const std::string Zero8("abcdefgh\0", 9);
    Load(Table, {Common + "b", Common + "A", Common, Common + "a", Common.substr(0, 15),
                 Common + "A" + "z", Zero8, "abcdefgh"});
    Table.SortByColumn(1, 0, true);
    const auto Keys = Column(Table, 1);
    EXPECT_EQ(Keys[0], "abcdefgh");
    EXPECT_EQ(Keys[1], Zero8);
    EXPECT_EQ(Keys[2], Common.substr(0, 15));
    EXPECT_EQ(Keys[3], Common);
    EXPECT_TRUE((Keys[4] == Common + "A" && Keys[5] == Common + "a") ||
                (Keys[4] == Common + "a" && Keys[5] == Common + "A"));
    EXPECT_EQ(Keys[6], Common + "Az");
    EXPECT_EQ(Keys[7], Common + "b");
}

TEST_P(SortTest, TiesAreBrokenByTheSecondColumnOnlyWhenGiven) {
    TStringArray Table;
    Prepare(Table);
    ASSERT_TRUE(Table.Resize(3, 2));
    Table.SetCell(1, 1, "same");
    Table.SetCell(1, 2, "SAME");
    Table.SetCell(2, 1, "b");
    Table.SetCell(2, 2, "a");
    Table.SortByColumn(1, 2, true);
    EXPECT_EQ(Table.GetCell(2, 1), "a");
    Table.SortByColumn(1, 2, false);
    EXPECT_EQ(Table.GetCell(2, 1), "b");
    Table.Unsort();
    Table.SortByColumn(1, 0, true); // equal keys are never exchanged
    EXPECT_EQ(Table.GetRowIndex(1), 1);
    Table.SortByColumn(1, -1, false);
    EXPECT_EQ(Table.GetRowIndex(1), 1);
    Table.SortByColumn(1, 3, true); // column 3 is empty in both rows: still a tie
    EXPECT_EQ(Table.GetRowIndex(1), 1);
}

TEST_P(SortTest, RowAttributesTravelWithTheirRowsButColumnAttributesStay) {
    TStringArray Table;
    Prepare(Table);
    Load(Table, {"c", "a", "b"});
    Table.SetRowAttrib(1, 0x80); // "c"
    Table.SetRowAttrib(2, 0x40); // "a"
    Table.SetColAttrib(1, 0x80);
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Table.GetRowAttrib(1), 0x40);
    EXPECT_EQ(Table.GetRowAttrib(3), 0x80);
    EXPECT_EQ(Table.GetColAttrib(1), 0x80);
    EXPECT_EQ(Table.GetRowIndex(1), 2);
    Table.Unsort();
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Table.GetRowAttrib(1), 0x80);
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST_P(SortTest, LargeRandomTableEndsSortedAsAPermutation) {
    TStringArray Table;
    Prepare(Table);
    std::vector<std::string> Keys;
    std::uint32_t Seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        Seed = Seed * 1103515245u + 12345u;
        std::string Key;
        for (int k = 0; k < int(Seed >> 28) + 1; ++k)
            Key += char('A' + (Seed >> (k + 3)) % 6);
        Keys.push_back(Key);
    }
    Load(Table, Keys);
    Table.SortByColumn(1, 0, false);
    const auto Sorted = Column(Table, 1);
    for (std::size_t i = 1; i < Sorted.size(); ++i)
        EXPECT_GE(Sorted[i - 1], Sorted[i]) << i;
    EXPECT_EQ(Table.CheckConsistency(), "");
    // Column 0 still names the original row of each record.
    for (int r = 1; r <= Table.NrOfRows(); ++r)
        EXPECT_EQ(Table.GetCell(0, r), std::to_string(Table.GetRowIndex(r)));
}

TEST_P(SortTest, ProgressRunsFromZeroOverEveryPassToOneHundred) {
    TStringArray Table;
    Prepare(Table);
    Load(Table, {"j", "i", "h", "g", "f", "e", "d", "c", "b", "a"});
    std::vector<int> Progress;
    int Changes = 0;
    Table.OnPercentDone = [&](TObject* Sender, int Percent) {
        EXPECT_EQ(Sender, &Table);
        Progress.push_back(Percent);
    };
    Table.OnChange = [&](TObject*) { ++Changes; };
    Table.SortByColumn(1, 0, true);
    // Ten rows: T = 42; the gaps 7, 5, 3, 2, 1, 1, ... give comparison counts 3, 8, 15, 23, 32,
    // and the gap-1 passes repeat until one makes no exchange.
    ASSERT_GE(Progress.size(), 7u);
    EXPECT_EQ(Progress.front(), 0);
    EXPECT_EQ(Progress.back(), 100);
    const std::vector<int> FirstPasses = {7, 19, 36, 55, 76}; // 3/42, 8/42, 15/42, 23/42, 32/42
    EXPECT_EQ(std::vector<int>(Progress.begin() + 1, Progress.begin() + 6), FirstPasses);
    for (std::size_t i = 6; i + 1 < Progress.size(); ++i)
        EXPECT_EQ(Progress[i], int(std::nearbyint((32.0 + 9.0 * double(i - 5)) / 42.0 * 100.0)));
    EXPECT_EQ(Changes, 1);

    // Already in order: one pass per gap and a single clean gap-1 pass.
    Progress.clear();
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Progress, (std::vector<int>{0, 7, 19, 36, 55, 76, 100}));
}

TEST_P(SortTest, OneRowReportsProgressOnlyAndCallsNothingElse) {
    TStringArray Table;
    Prepare(Table);
    Table.SetCell(1, 1, "x");
    std::vector<int> Progress;
    int Changes = 0;
    Table.OnPercentDone = [&](TObject*, int Percent) { Progress.push_back(Percent); };
    Table.OnChange = [&](TObject*) { ++Changes; };
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Progress, (std::vector<int>{0, 100}));
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(HookCalls, 0);
}

TEST_P(SortTest, OutOfRangeColumnsSortNothing) {
    TStringArray Table;
    Prepare(Table);
    Load(Table, {"b", "a"});
    Table.SortByColumn(7, 0, true);
    Table.SortByColumn(-3, 0, true);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"b", "a"}));
    Table.SortByColumn(0, 0, false); // column 0 is a column like the others
    EXPECT_EQ(Column(Table, 0), (std::vector<std::string>{"2", "1"}));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SortTest, ::testing::Values(TPath::Fast, TPath::Hooked),
                         [](const auto& Info) {
                             return Info.param == TPath::Fast ? std::string("Fast")
                                                              : std::string("Hooked");
                         });

TEST(SortKeyHook, IsCalledForEveryKeyOfEveryComparison) {
    TStringArray Table;
    Load(Table, {"b", "a", "b", "a", "c"});
    std::vector<std::string> Seen;
    Table.OnBeforeSortExchange = [&](TObject* Sender, const std::string& In, std::string& Out) {
        EXPECT_EQ(Sender, &Table);
        EXPECT_EQ(Out, In); // arrives holding the cell text
        Seen.push_back(In);
    };
    Table.SortByColumn(1, 2, true);
    // Gap 3 compares (1,4) and exchanges b/a, (2,5); gap 2 compares three pairs and gap 1 four,
    // without exchange: 9 comparisons, two keys each. The gap-1 pass meets two ties (a/a and
    // b/b), which ask for the (empty) keys of column 2 as well.
    const auto Empty = std::count(Seen.begin(), Seen.end(), std::string());
    EXPECT_EQ(Seen.size() - std::size_t(Empty), 18u);
    EXPECT_EQ(Empty, 4);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"a", "a", "b", "b", "c"}));
}

TEST(SortKeyHook, ReplacedKeysDecideTheOrder) {
    TStringArray Table;
    Load(Table, {"10", "9", "100", "1"});
    Table.OnBeforeSortExchange = [](TObject*, const std::string& In, std::string& Out) {
        Out = std::string(8 - In.size(), '0') + In; // numeric order through padding
    };
    Table.SortByColumn(1, 0, true);
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"1", "9", "10", "100"}));
}

TEST(SortKeyHook, FastAndHookedPathsGiveTheSameOrderOnEqualKeys) {
    // The comb sort is not stable; both paths must still make the very same exchanges.
    std::vector<std::string> Keys;
    for (int i = 0; i < 500; ++i)
        Keys.push_back(std::string(1, char('a' + (i * 7) % 5)));
    TStringArray Fast, Hooked;
    Load(Fast, Keys);
    Load(Hooked, Keys);
    Hooked.OnBeforeSortExchange = [](TObject*, const std::string&, std::string&) {};
    Fast.SortByColumn(1, 0, true);
    Hooked.SortByColumn(1, 0, true);
    for (int r = 1; r <= 500; ++r)
        ASSERT_EQ(Fast.GetRowIndex(r), Hooked.GetRowIndex(r)) << r;
}

TEST(SortKeyHook, SortingASortedTableSortsItsCurrentOrderAgain) {
    TStringArray Table;
    Load(Table, {"b", "c", "a"});
    Table.SortByColumn(1, 0, true);
    Table.SortByColumn(0, 0, false); // column 0 holds the original row numbers
    EXPECT_EQ(Column(Table, 1), (std::vector<std::string>{"a", "c", "b"}));
}

} // namespace
} // namespace qvt
