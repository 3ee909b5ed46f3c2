// Splitting at a delimiter, finding the n-th occurrence, appending a missing trailing character.

#include "qvt/strings/stringl.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace qvt {
namespace {

// Zero or negative Times gives an empty string.
std::string Repeat(const std::string& Piece, int Times) {
    std::string Result;
    for (int i = 0; i < Times; ++i)
        Result += Piece;
    return Result;
}

// ----- SplitString ------------------------------------------------------------------------------

struct SplitCase {
    // Rows holding a null character need an explicit length, because a plain literal would end at
    // it.
    std::string Text;
    std::string Delimiter;
    std::vector<std::string> Parts;
};

TEST(SplitString, CutsAtEveryDelimiter) {
    // Each cut adds one part, so n cuts give n + 1 parts, and parts at either end or between
    // neighbouring delimiters may be empty. An empty text therefore still gives one empty part,
    // not none.
    const SplitCase Cases[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;b;", ";", {"a", "b", ""}},
        {";a", ";", {"", "a"}},
        {";;", ";", {"", "", ""}},
        {"abc", ";", {"abc"}},
        {"", ";", {""}},
        {"a;b", "", {"a;b"}}, // an empty delimiter is never found
        {"", "", {""}},
        {"one<>two<>three", "<>", {"one", "two", "three"}},
        {"aXbxc", "x", {"aXb", "c"}}, // case-sensitive
        {"aaa", "aa", {"", "a"}},     // the search goes on after the whole delimiter
        {"line 1\r\nline 2", "\r\n", {"line 1", "line 2"}},
        {std::string("a\0b", 3), std::string(1, '\0'), {"a", "b"}},
    };
    for (const SplitCase& C : Cases) {
        TOpenStringArray Parts;
        EXPECT_EQ(SplitString(C.Text, C.Delimiter, Parts), int(C.Parts.size()))
            << '"' << C.Text << "\" at \"" << C.Delimiter << '"';
        EXPECT_EQ(Parts, C.Parts) << '"' << C.Text << "\" at \"" << C.Delimiter << '"';
    }
}

// The limit is 1000 parts. What follows the 999th cut stays whole in the last part, delimiters
// included: of 1500 delimiters 999 are used up, which leaves 501 times "p;" and then "end".
TEST(SplitString, StopsAfter999Cuts) {
    struct {
        int Delimiters;
        int Parts;
        std::string LastPart;
    } const Cases[] = {
        {998, 999, "end"},
        {999, 1000, "end"},
        {1000, 1000, "p;end"},
        {1500, 1000, Repeat("p;", 501) + "end"},
    };
    for (const auto& C : Cases) {
        TOpenStringArray Parts;
        const std::string Text = Repeat("p;", C.Delimiters) + "end";
        EXPECT_EQ(SplitString(Text, ";", Parts), C.Parts) << C.Delimiters;
        // This has to stop the test on a wrong size, since back() on an empty array is undefined.
        ASSERT_EQ(Parts.size(), std::size_t(C.Parts));
        EXPECT_EQ(Parts.back(), C.LastPart) << C.Delimiters;
        // Comparing i + 1 with the size leaves out the last part without subtracting from an
        // unsigned size.
        for (std::size_t i = 0; i + 1 < Parts.size(); ++i)
            ASSERT_EQ(Parts[i], "p") << i;
    }
}

TEST(SplitString, ReplacesWhatPartsHeld) {
    // Five old elements against two new ones show both that the result is not appended and that no
    // old element is left behind.
    TOpenStringArray Parts(5, "old");
    EXPECT_EQ(SplitString("x|y", "|", Parts), 2);
    EXPECT_EQ(Parts, (std::vector<std::string>{"x", "y"}));
}

TEST(SplitString, InputMayBeAnElementOfTheOutput) {
    // A multi-line cell split again into its lines: Text and Delimiter live inside Parts.
    TOpenStringArray Parts = {"first line of a text long enough to live on the heap|second", "|"};
    // Both inputs are elements of the array being replaced, so they must stay readable until the
    // last cut is made. Clearing the array first would destroy them.
    EXPECT_EQ(SplitString(Parts[0], Parts[1], Parts), 2);
    EXPECT_EQ(Parts, (std::vector<std::string>{
                         "first line of a text long enough to live on the heap", "second"}));
}

// ----- FindNthOccurrence ------------------------------------------------------------------------

struct FindCase {
    // StartPos and Expected count characters from 1, which leaves 0 free to mean "not found".
    std::string SubText;
    std::string Text;
    int StartPos;
    int N;
    bool IgnoreCase;
    int Expected;
};

TEST(FindNthOccurrence, CountsNonOverlappingMatchesFromStartPos) {
    // In "xabyabzab" the matches are at 2, 5 and 8, and N counts only those from StartPos on: from
    // 3, the first is at 5. After a match the search resumes behind it, so "aa" in "aaaa" is found
    // at 1 and 3 but not at 2, unless the search starts there.
    const FindCase Cases[] = {
        {"ab", "xabyabzab", 1, 1, false, 2}, {"ab", "xabyabzab", 1, 2, false, 5},
        {"ab", "xabyabzab", 1, 3, false, 8}, {"ab", "xabyabzab", 1, 4, false, 0},
        {"ab", "xabyabzab", 3, 1, false, 5}, {"ab", "xabyabzab", 3, 2, false, 8},
        {"ab", "xabyabzab", 2, 1, false, 2}, // a match right at StartPos counts
        {"ab", "xabyabzab", 8, 1, false, 8}, // and so does one at the very end
        {"ab", "xabyabzab", 9, 1, false, 0}, // a match may not start before StartPos
        {"aa", "aaaa", 1, 2, false, 3},      {"aa", "aaaa", 1, 3, false, 0},
        {"aa", "aaaa", 2, 1, false, 2},      {"abc", "ab", 1, 1, false, 0},
        {"x", "x", 1, 1, false, 1},
    };
    for (const FindCase& C : Cases)
        EXPECT_EQ(FindNthOccurrence(C.SubText, C.Text, C.StartPos, C.N, C.IgnoreCase), C.Expected)
            << '"' << C.SubText << "\" in \"" << C.Text << "\" from " << C.StartPos << " #" << C.N;
}

TEST(FindNthOccurrence, AnswersZeroForNothingToFind) {
    // An empty SubText matches nowhere, not even in an empty text, and an N below 1 finds nothing.
    // StartPos may lie just past the end (4 in "abc") or as far off as INT_MAX, where adding a
    // length to it would overflow an int.
    const FindCase Cases[] = {
        {"", "abc", 1, 1, false, 0},    {"", "", 1, 1, false, 0},
        {"a", "", 1, 1, false, 0},      {"a", "abc", 1, 0, false, 0},
        {"a", "abc", 1, -1, false, 0},  {"c", "abc", 4, 1, false, 0},
        {"c", "abc", 100, 1, false, 0}, {"c", "abc", INT_MAX, 1, false, 0},
    };
    for (const FindCase& C : Cases)
        EXPECT_EQ(FindNthOccurrence(C.SubText, C.Text, C.StartPos, C.N, C.IgnoreCase), 0)
            << '"' << C.SubText << "\" in \"" << C.Text << "\" from " << C.StartPos << " #" << C.N;
}

TEST(FindNthOccurrence, StartPosBelowOneCountsAsOne) {
    // INT_MIN has to be raised to 1 before it is turned into a zero-based index, as subtracting 1
    // from it would overflow.
    for (int StartPos : {1, 0, -1, INT_MIN}) {
        EXPECT_EQ(FindNthOccurrence("ab", "abab", StartPos, 1, false), 1) << StartPos;
        EXPECT_EQ(FindNthOccurrence("ab", "abab", StartPos, 2, false), 3) << StartPos;
    }
}

TEST(FindNthOccurrence, IgnoreCaseFoldsOnlyAToZ) {
    // Folding by flipping the bit worth 32 would wrongly join "[" and "{", so only the letters may
    // be folded. Bytes above 127 must match exactly: \xC4 finds \xC4 but not \xE4.
    const FindCase Cases[] = {
        {"ABC", "xabc", 1, 1, true, 2},
        {"ABC", "xabc", 1, 1, false, 0},
        {"abc", "xABcAbC", 1, 2, true, 5},
        {"A-[", "za-[", 1, 1, true, 2},
        // "[" is not the upper-case form of "{" even though they are 32 apart.
        {"[", "{", 1, 1, true, 0},
        {"\xC4", "x\xE4", 1, 1, true, 0}, // Windows-1252 A and a with diaeresis stay apart
        {"\xC4", "x\xC4", 1, 1, true, 2},
        {"\xE4", "x\xE4", 1, 1, true, 2},
    };
    for (const FindCase& C : Cases)
        EXPECT_EQ(FindNthOccurrence(C.SubText, C.Text, C.StartPos, C.N, C.IgnoreCase), C.Expected)
            << '"' << C.SubText << "\" in \"" << C.Text << '"';
}

TEST(FindNthOccurrence, LeavesItsArgumentsAlone) {
    const std::string Sub = "AB", Text = "xAbab";
    // The matches are "Ab" at 2 and "ab" at 4. Both arguments need folding here, so folding them
    // in place would show up in the checks below.
    EXPECT_EQ(FindNthOccurrence(Sub, Text, 1, 2, true), 4);
    EXPECT_EQ(Sub, "AB");
    EXPECT_EQ(Text, "xAbab");
}

// ----- EnsureTrailingChar -----------------------------------------------------------------------

TEST(EnsureTrailingChar, AppendsOnlyAMissingCharacter) {
    // An empty text stays empty although the character is missing. The comparison is
    // case-sensitive, so "A" still gets its "a". A null character is appended like any other, and
    // the expected text needs its explicit length of 2 to hold it.
    const struct {
        char C;
        std::string Text;
        std::string Expected;
    } Cases[] = {
        {'|', "a|b|", "a|b|"},
        {'|', "a|b", "a|b|"},
        {'|', "", ""},
        {'|', "|", "|"},
        {'\\', "C:\\x", "C:\\x\\"},
        {'a', "A", "Aa"},
        {'\0', "x", std::string("x\0", 2)},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(EnsureTrailingChar(C.C, C.Text), C.Expected) << C.Text;
}

} // namespace
} // namespace qvt
