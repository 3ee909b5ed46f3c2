// The sort without a hook on tables large enough to take every way its keys are ranked: the
// first characters' buckets, groups larger than the ranking's cache split character by
// character, long shared prefixes, large groups of equal keys, texts of zero to two bytes, and a
// tie-break column with large groups of its own. Its row order must be the very one the sort
// with a hook (which asks for every key afresh) gives, ascending and descending, and from an
// order left by an earlier sort.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

constexpr int kRows = 40000;

struct TKeyCase {
    const char* Name;
    // The texts of columns 1 and 2 of row Row (0-based), from a draw of the row.
    std::function<std::string(int Col, std::uint32_t Draw)> Key;
};

void PrintTo(const TKeyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string Pick(const std::vector<std::string>& Texts, std::uint32_t Draw) {
    return Texts[Draw % Texts.size()];
}

const TKeyCase kCases[] = {
    {"SharedLongPrefix",
     [](int, std::uint32_t Draw) {
         std::string Key = "Common-Prefix-Of-Thirty-Chars-";
         for (std::uint32_t k = 0; k < Draw % 4; ++k)
             Key += "aAbB[_"[(Draw >> (3 * k + 2)) % 6];
         return Key;
     }},
    {"FewDistinct",
     [](int Col, std::uint32_t Draw) {
         return Col == 1 ? Pick({"Schmidt", "SCHMIDT", "Schneider", "Schulz", "Schul", "Bauer",
                                 "Schneider-Zimmermann-Ost", "Schneider-Zimmermann-West"},
                                Draw >> 4)
                         : Pick({"Anna", "anna", "Uwe", "", "Peter-Paul-Maria-Johannes"}, Draw);
     }},
    {"ShortBytes",
     [](int, std::uint32_t Draw) {
         const char Bytes[] = {'\0', 'A', 'a', '[', 'z', '\xff', 'Z', '0'};
         std::string Key;
         for (std::uint32_t k = 0; k < Draw % 3; ++k)
             Key += Bytes[(Draw >> (3 * k + 2)) % 8];
         return Key;
     }},
    {"OneKeyManySeconds",
     [](int Col, std::uint32_t Draw) {
         return Col == 1 ? std::string(Draw % 2 ? "Same" : "sAME") : std::to_string(Draw % 5003);
     }},
    {"ScatteredNumbers",
     [](int Col, std::uint32_t Draw) {
         return Col == 1 ? std::to_string(Draw % 1000003) : std::to_string(Draw % 7);
     }},
};

class LargeSort : public ::testing::TestWithParam<TKeyCase> {
protected:
    // Columns 1 and 2 from the case, column 3 a scattered number to sort by first.
    static void Load(TStringArray& Table) {
        ASSERT_TRUE(Table.Resize(3, kRows));
        std::uint32_t Draw = 2463534242u;
        for (int r = 1; r <= kRows; ++r) {
            Draw ^= Draw << 13;
            Draw ^= Draw >> 17;
            Draw ^= Draw << 5;
            for (int c = 1; c <= 2; ++c)
                Table.SetCell(c, r, GetParam().Key(c, Draw * std::uint32_t(c)));
            Table.SetCell(3, r, std::to_string(Draw % 977));
        }
    }
};

TEST_P(LargeSort, GivesTheOrderOfTheSortThatAsksForEveryKey) {
    TStringArray Fast, Hooked;
    Load(Fast);
    Load(Hooked);
    Hooked.OnBeforeSortExchange = [](TObject*, const std::string&, std::string&) {};
    struct TStep {
        int Col, SecondCol;
        bool Ascending;
    };
    for (const TStep Step : {TStep{1, 0, true}, TStep{1, 2, false}, TStep{3, 0, true},
                             TStep{1, 2, true}, TStep{2, 1, false}}) {
        Fast.SortByColumn(Step.Col, Step.SecondCol, Step.Ascending);
        Hooked.SortByColumn(Step.Col, Step.SecondCol, Step.Ascending);
        for (int r = 1; r <= kRows; ++r)
            ASSERT_EQ(Fast.GetRowIndex(r), Hooked.GetRowIndex(r))
                << "row " << r << " after sorting by " << Step.Col << ", " << Step.SecondCol;
    }
    EXPECT_EQ(Fast.CheckConsistency(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, LargeSort, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace qvt
