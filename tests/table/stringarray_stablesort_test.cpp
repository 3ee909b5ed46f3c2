// The stable sort of the string table, checked against std::stable_sort of the same keys: equal
// keys keep their order in both directions, texts with a value sort first by value, the sort-key
// hook is asked once per row, and a tie-break column decides between equal keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "qvt/platform/random.h"
#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

// Column 0 the original row, column 1 Keys, column 2 Seconds (when given).
void Load(TStringArray& Table, const std::vector<std::string>& Keys,
          const std::vector<std::string>& Seconds = {}) {
    ASSERT_TRUE(Table.Resize(2, int(Keys.size())));
    for (int r = 1; r <= int(Keys.size()); ++r) {
        Table.SetCell(0, r, std::to_string(r));
        Table.SetCell(1, r, Keys[std::size_t(r - 1)]);
        if (!Seconds.empty()) Table.SetCell(2, r, Seconds[std::size_t(r - 1)]);
    }
}

std::string Column(const TStringArray& Table, int Col) {
    std::string Result;
    for (int r = 1; r <= Table.NrOfRows(); ++r)
        Result += (r > 1 ? " " : "") + Table.GetCell(Col, r);
    return Result;
}

bool Integer(std::string_view Text, double& Value) {
    long long N = 0;
    const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), N);
    if (Ec != std::errc() || Ptr != Text.data() + Text.size()) return false;
    Value = double(N);
    return true;
}

TEST(StringArrayStableSort, KeepsTheOrderOfEqualKeysInBothDirections) {
    struct TCase {
        bool Ascending;
        bool Values;
        const char* Rows; // column 0 afterwards
    };
    // Keys: "b", "A", "a", "10", "9", "B", "9", "".
    const TCase Cases[] = {
        {true, false, "8 4 5 7 2 3 1 6"},  // "" "10" "9" "9" "A" "a" "b" "B"
        {false, false, "1 6 2 3 5 7 4 8"}, // ties keep their order also descending
        {true, true, "5 7 4 8 2 3 1 6"},   // 9 9 10, then the texts
        {false, true, "4 5 7 1 6 2 3 8"},  // 10 9 9, then the texts descending
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Ascending ? "up" : "down") + (C.Values ? " values" : ""));
        TStringArray Table;
        Load(Table, {"b", "A", "a", "10", "9", "B", "9", ""});
        Table.SortStable(1, -1, C.Ascending,
                         C.Values ? TStringArray::TSortValueReader(Integer)
                                  : TStringArray::TSortValueReader());
        EXPECT_EQ(Column(Table, 0), C.Rows);
        EXPECT_EQ(Table.CheckConsistency(), "");
    }
}

TEST(StringArrayStableSort, AgreesWithStdStableSortOnARandomTableAndAgainAfterASecondSort) {
    TRandom Random(7);
    std::vector<std::string> Keys, Seconds;
    for (int i = 0; i < 3000; ++i) {
        Keys.push_back(Random.Random(3) == 0 ? "x" + std::to_string(Random.Random(5))
                                             : std::to_string(int(Random.Random(50)) - 10));
        Seconds.push_back(std::string(1, char('a' + Random.Random(4))));
    }
    TStringArray Table;
    Load(Table, Keys, Seconds);
    // Sort by column 2 first, then stably by column 1 by value: ties on column 1 stay in
    // column 2's order.
    Table.SortStable(2, -1, true);
    Table.SortStable(1, -1, false, Integer);
    std::vector<int> Expected(Keys.size());
    for (std::size_t i = 0; i < Expected.size(); ++i)
        Expected[i] = int(i);
    std::stable_sort(Expected.begin(), Expected.end(), [&](int A, int B) {
        return Seconds[std::size_t(A)] < Seconds[std::size_t(B)];
    });
    auto Key = [&](int Row, double& Value) { return Integer(Keys[std::size_t(Row)], Value); };
    std::stable_sort(Expected.begin(), Expected.end(), [&](int A, int B) {
        double Va = 0, Vb = 0;
        const bool Na = Key(A, Va), Nb = Key(B, Vb);
        if (Na != Nb) return Na;
        if (Na) return Va > Vb;
        return Keys[std::size_t(A)] > Keys[std::size_t(B)];
    });
    for (int r = 1; r <= Table.NrOfRows(); ++r)
        ASSERT_EQ(Table.GetCell(0, r), std::to_string(Expected[std::size_t(r - 1)] + 1)) << r;
    EXPECT_EQ(Table.CheckConsistency(), "");
}

TEST(StringArrayStableSort, KeepsTheOrderOfManyEqualKeysAsStdStableSortDoes) {
    struct TCase {
        const char* Name;
        int Distinct; // keys drawn from this many texts, folded case mixed in
        int Rows;     // beyond the size sorted without buckets
    };
    const TCase Cases[] = {{"few keys", 3, 9000}, {"one key", 1, 9000}, {"two rows", 1, 2}};
    for (const TCase& C : Cases) {
        for (const bool Ascending : {true, false}) {
            SCOPED_TRACE(std::string(C.Name) + (Ascending ? " up" : " down"));
            TRandom Random(11);
            std::vector<std::string> Keys;
            for (int i = 0; i < C.Rows; ++i) {
                const std::string Key = "key" + std::to_string(Random.Random(C.Distinct));
                Keys.push_back(Random.Random(2) ? Key : "KEY" + Key.substr(3));
            }
            TStringArray Table;
            Load(Table, Keys);
            Table.SortStable(1, -1, Ascending);
            std::vector<int> Expected(Keys.size());
            for (std::size_t i = 0; i < Expected.size(); ++i)
                Expected[i] = int(i);
            auto Folded = [&](int Row) { return Keys[std::size_t(Row)].substr(3); };
            std::stable_sort(Expected.begin(), Expected.end(), [&](int A, int B) {
                return Ascending ? Folded(A) < Folded(B) : Folded(A) > Folded(B);
            });
            for (int r = 1; r <= Table.NrOfRows(); ++r)
                ASSERT_EQ(Table.GetCell(0, r), std::to_string(Expected[std::size_t(r - 1)] + 1))
                    << r;
            EXPECT_EQ(Table.CheckConsistency(), "");
        }
    }
}

TEST(StringArrayStableSort, BreaksTiesByTheSecondColumnWithoutAHookInBothDirections) {
    for (const bool Ascending : {true, false}) {
        SCOPED_TRACE(Ascending ? "up" : "down");
        TStringArray Table;
        Load(Table, {"k2", "k1", "k2", "k1", "k1"}, {"b", "z", "a", "y", "Y"});
        Table.SortStable(1, 2, Ascending);
        // k1 before k2; within each, by column 2 ("y" and "Y" equal: their order kept).
        EXPECT_EQ(Column(Table, 0), Ascending ? "4 5 2 3 1" : "1 3 2 4 5");
        EXPECT_EQ(Table.CheckConsistency(), "");
    }
}

TEST(StringArrayStableSort, AsksTheHookOncePerRowAndBreaksTiesByTheSecondColumn) {
    TStringArray Table;
    Load(Table, {"k2", "k1", "k2", "k1"}, {"b", "z", "a", "y"});
    int Asked = 0;
    Table.OnBeforeSortExchange = [&](TObject*, const std::string& In, std::string& Out) {
        ++Asked;
        Out = In == "k1" ? "9" : In == "k2" ? "10" : In; // numbers through the hook
    };
    std::vector<int> Progress;
    Table.OnPercentDone = [&](TObject*, int P) { Progress.push_back(P); };
    int Changes = 0;
    Table.OnChange = [&](TObject*) { ++Changes; };
    Table.SortStable(1, 2, true, Integer);
    EXPECT_EQ(Column(Table, 0), "4 2 3 1"); // 9 9 10 10, ties by column 2
    EXPECT_EQ(Asked, 8);                    // each row's key and its tie-break once
    EXPECT_EQ(Progress, (std::vector<int>{0, 100}));
    EXPECT_EQ(Changes, 1);
}

} // namespace
} // namespace qvt
