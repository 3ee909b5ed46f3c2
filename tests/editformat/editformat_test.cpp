// Taking column edit-format strings apart, their choices and proposals, and the integer
// formatters.
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "qvt/editformat/editformat.h"
#include "qvt/platform/datetime.h"
#include "qvt/platform/exceptions.h"

namespace qvt {
namespace {

// Follows an edit-format string from its raw text to what a cell is offered and how typed text is
// read. ParseEditFormat comes first and splits the string into kind, letter, read-only mark, width
// and default text; the choices, proposals and date readers work from those parts. The two integer
// formatters are tested on their own at the end, with the same digit rules that the "rix"
// proposals show. Passwords are random, so their tests check length and shape instead of fixed
// texts.
struct TFormatCase {
    const char* Format;
    TEditKind Kind;
    // Holds the letter even when the kind is ekNone, so an unknown type such as "S" can still be
    // told apart. A leading "#" is removed first.
    char Letter;
    bool ReadOnly;
    int Width;
    const char* Default;
    // Rows of other kinds leave out the last two fields, yet the loop still checks that the parser
    // gives 0 and an empty pattern for them.
    int Lines = 0;
    const char* Pattern = "";
};

TEST(ParseEditFormat, TypeWidthAndDefault) {
    // In these rows the default text is what follows the second "]", or the only "]", or the whole
    // string if there is none. So "[s]abc[40]" loses "abc", which stands before the second "]",
    // while "[s][100]a]b" keeps its later bracket.
    const TFormatCase Cases[] = {
        {"", ekText, 's', false, 200, ""},
        {"abc", ekText, 's', false, 200, "abc"},
        {"[#s][80]n/a", ekText, 's', true, 80, "n/a"},
        // The first bracket group is always the type.
        {"[120]x", ekNone, '1', false, 200, "x"},
        {"[l:8][150]red|green|blue", ekDropDownList, 'l', false, 150, "red|green|blue", 8},
        {"[#l:5]", ekDropDownList, 'l', true, 200, "", 5},
        {"[c:12][90]a|b", ekComboBox, 'c', false, 90, "a|b", 12},
        {"[c][90]a|b", ekComboBox, 'c', false, 90, "a|b", 0},
        {"[l:x][100]", ekDropDownList, 'l', false, 100, "", 0},
        {"[l:-3]", ekDropDownList, 'l', false, 200, "", -3},
        {"[i][60]0001", ekNumber, 'i', false, 60, "0001"},
        {"[e]", ekNumber, 'e', false, 200, ""},
        {"[f][80]rix2", ekNumber, 'f', false, 80, "rix2"},
        {"[#h][40]", ekNumber, 'h', true, 40, ""},
        {"[l][200]$request$", ekDropDownList, 'l', false, 200, "$request$"},
        {"[dyyyy-MM-dd][120]", ekDateTime, 'd', false, 120, "", 0, "yyyy-MM-dd"},
        {"[#dHH:mm][70]12:00", ekDateTime, 'd', true, 70, "12:00", 0, "HH:mm"},
        {"[d][70]", ekDateTime, 'd', false, 70, "", 0, ""},
        // Widths: missing, empty, zero, negative or not a number mean 200.
        {"[h][0]x", ekNumber, 'h', false, 200, "x"},
        {"[h][-5]x", ekNumber, 'h', false, 200, "x"},
        {"[h][abc]x", ekNumber, 'h', false, 200, "x"},
        {"[h][ 75px]x", ekNumber, 'h', false, 75, "x"},
        {"[s][]x", ekText, 's', false, 200, "x"},
        {"[s][100]a]b", ekText, 's', false, 100, "a]b"},
        {"[s][100][50]", ekText, 's', false, 100, "[50]"},
        // Letters are case-sensitive; only one "#" is a mark.
        {"[S][50]", ekNone, 'S', false, 50, ""},
        {"[##s]", ekNone, '#', true, 200, ""},
        {"[q]x", ekNone, 'q', false, 200, "x"},
        // An empty type group counts as a text edit.
        {"[]", ekText, 's', false, 200, ""},
        {"[#][30]z", ekText, 's', true, 30, "z"},
        // Brackets out of order are taken literally by position.
        {"[x]]y", ekNone, 'x', false, 200, "y"},
        {"]s[60]z", ekText, 's', false, 60, "z"},
        {"i]60]z", ekNumber, 'i', false, 60, "z"},
        {"[s]abc[40]", ekText, 's', false, 40, ""},
        {"[s", ekText, 's', false, 200, "[s"},
    };
    for (const auto& c : Cases) {
        const TEditFormat F = ParseEditFormat(c.Format);
        EXPECT_EQ(F.Kind, c.Kind) << c.Format;
        EXPECT_EQ(F.TypeLetter, c.Letter) << c.Format;
        EXPECT_EQ(F.ReadOnly, c.ReadOnly) << c.Format;
        // Leading blanks are skipped and reading ends at the first non-digit, so " 75px" gives 75.
        EXPECT_EQ(F.Width, c.Width) << c.Format;
        EXPECT_EQ(F.DefaultText, c.Default) << c.Format;
        // Unlike the width, a bad count has no substitute: "l:x" gives 0 and "l:-3" passes -3 on,
        // so users of the field must expect values below 1.
        EXPECT_EQ(F.DropDownCount, c.Lines) << c.Format;
        EXPECT_EQ(F.DatePattern, c.Pattern) << c.Format;
    }
}

TEST(EditFormatChoices, CutAtEveryBar) {
    using V = std::vector<std::string>;
    // A bar ends a choice instead of separating two. Hence "a||b" keeps its empty middle, a final
    // bar adds nothing, "|" is one empty choice and the empty text has none.
    const struct {
        const char* Text;
        V Choices;
    } Cases[] = {
        {"France|Austria", {"France", "Austria"}},
        {"France|Austria|", {"France", "Austria"}},
        {"", {}},
        {"x", {"x"}},
        {"a||b", {"a", "", "b"}},
        {"|", {""}},
        {"||", {"", ""}},
        {"|a", {"", "a"}},
        {"$request$", {"$request$"}},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(EditFormatChoices(c.Text), c.Choices) << c.Text;

    // No cap on the number of choices.
    std::string Many;
    // Each number is followed by a bar, the last one included, so the result is 1500 choices and
    // not 1501.
    for (int i = 0; i < 1500; ++i)
        Many += std::to_string(i) + "|";
    const V Choices = EditFormatChoices(Many);
    // Must be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(Choices.size(), 1500u);
    EXPECT_EQ(Choices.back(), "1499");
}

// The choices come from the default text that is left once both groups are taken off.
TEST(EditFormatChoices, FromAWholeFormat) {
    using V = std::vector<std::string>;
    const struct {
        const char* Format;
        V Choices;
    } Cases[] = {
        {"[l:8][150]red|green|blue", {"red", "green", "blue"}},
        {"[c][90]France|Austria|", {"France", "Austria"}},
        {"[l][200]$request$", {"$request$"}},
        {"[l][200]", {}},
        {"[c]a|[b]|c", {"", "c"}}, // "[b]" is the width group: "a|" before it is dropped
    };
    for (const auto& c : Cases)
        EXPECT_EQ(EditFormatChoices(ParseEditFormat(c.Format).DefaultText), c.Choices) << c.Format;
}

TEST(ProposedEditText, RowNumbersAndDefaults) {
    // For "i" and "h" the number after "rix" counts digits: 12345 with 4 keeps the low "2345", and
    // a minus sign comes on top, as in "-007". A missing count means one digit, so 300, hex 12C,
    // gives "C". For "f" and "e" it counts decimals instead.
    const struct {
        const char* Format;
        int Row;
        // List kinds propose nothing, since their default text holds the choices and is not a
        // value.
        const char* Expected;
    } Cases[] = {
        {"[i][60]rix4", 5, "0005"},
        {"[i][60]rix4", 12345, "2345"},
        {"[i][60]RiX3", -7, "-007"},
        {"[#i][60]rix3", 5, "005"},
        {"[i][60]rix260", 5, "0005"}, // the count is taken modulo 256
        {"[i][60]xrix4", 5, "5"},     // "rix" anywhere, the count always from position 4
        {"[h][60]rix4", 5, "0005"},
        {"[h][60]rix4", 12, "000C"},
        {"[h][60]rix", 300, "C"},
        {"[f][80]rix2", 5, "5.00"},
        {"[e][80]RIX1", 3, "3.0"},
        {"[f][80]rix0", 3, "3"},
        {"[i][60]0001", 5, "0001"},
        {"[e][60]", 5, ""},
        {"[s][100]hello", 5, "hello"},
        {"[s][100]rix4", 5, "rix4"}, // "rix" means nothing to a text edit
        {"abc", 5, "abc"},
        {"[c][90]a|b", 5, ""},
        {"[l][90]a|b", 5, ""},
        {"[dyyyy-MM-dd][90]2003-05-17", 5, "2003-05-17"},
        {"[q][90]x", 5, ""},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(ProposedEditText(ParseEditFormat(c.Format), c.Row), c.Expected) << c.Format;
}

TEST(ProposedEditText, HugeDecimalCountsStayWithinACellText) {
    const std::string Text = ProposedEditText(ParseEditFormat("[f]rix999999999"), 5);
    // Taken literally, the format would ask for almost a gigabyte of zeros, so the decimals have
    // to be capped.
    EXPECT_LE(Text.size(), 300u);
    EXPECT_EQ(Text.substr(0, 4), "5.00");
}

// The shape of a password: letters alternate consonant and vowel, two digits after the sixth
// letter or at the end.
bool IsPassword(const std::string& P, std::size_t Len) {
    // Also protects the indexing below. Len must be at least 2, because Len - 2 is unsigned and
    // would wrap.
    if (P.size() != Len) return false;
    std::string Letters, Digits;
    for (std::size_t i = 0; i < P.size(); ++i) {
        if (P[i] >= '0' && P[i] <= '9') {
            Digits += P[i];
            // The digits sit at indexes 6 and 7, or at the last two places of a shorter password:
            // length 12 allows 6 and 7, length 4 allows 2 and 3.
            if (i != std::min<std::size_t>(6, Len - 2) && i != std::min<std::size_t>(7, Len - 1))
                return false;
        } else if (P[i] >= 'a' && P[i] <= 'z') {
            Letters += P[i];
        } else {
            return false;
        }
    }
    // The position test only forbids digits elsewhere; this count makes sure that both are there.
    return Digits.size() == 2 && Letters.size() == Len - 2;
}

TEST(ProposedEditText, PasswordsOfTheGivenLength) {
    // The length is held between 4 and 14: 99 gives 14, and a missing one gives 4. Text before the
    // mark, as in "x$pwd$9", still yields a password, but its length is not picked up and 4
    // applies.
    const struct {
        const char* Format;
        std::size_t Length;
    } Cases[] = {
        {"[s][100]$pwd$8", 8},   {"[s][100]$pwd$", 4},   {"[s][100]$PWD$12", 12},
        {"[s][100]$pwd$99", 14}, {"[s][100]x$pwd$9", 4}, {"$Pwd$9", 9},
        {"[#s][100]$pwd$6", 6},
    };
    for (const auto& c : Cases) {
        const TEditFormat F = ParseEditFormat(c.Format);
        // Repeated because the output is random and a single draw could fit the shape by luck.
        for (int i = 0; i < 20; ++i) {
            const std::string P = ProposedEditText(F, 1);
            EXPECT_TRUE(IsPassword(P, c.Length)) << c.Format << " gave " << P;
        }
    }
    // Two proposals differ (the generator is not reseeded per call).
    const TEditFormat F = ParseEditFormat("[s][100]$pwd$14");
    std::string First = ProposedEditText(F, 1), Other;
    // The empty Other forces a first draw, and equal draws are repeated up to ten times, so a
    // chance match does not fail the test.
    for (int i = 0; i < 10 && (Other.empty() || Other == First); ++i)
        Other = ProposedEditText(F, 1);
    EXPECT_NE(First, Other);
}

TEST(ReadEditDate, ReadsWithThePatternInEnglish) {
    const TEditFormat F = ParseEditFormat("[dd MMMM yyyy][120]");
    EXPECT_EQ(ReadEditDate(F, "17 May 2003"), EncodeDate(2003, 5, 17));
    EXPECT_EQ(ReadEditDate(F, "17 Mai 2003"), 0); // not English: the zero date-time
    EXPECT_EQ(ReadEditDate(F, ""), 0);
    // "32" fits "dd", so the text is read and the failure comes only when the date is encoded.
    // Text that does not fit the pattern gives 0 instead, which is also the number of 30 December
    // 1899.
    EXPECT_THROW(ReadEditDate(F, "32 May 2003"), EConvertError);
}

TEST(TryReadEditDate, AnswersFalseForWhatThePatternCannotReadOrEncode) {
    struct TCase {
        const char* Format;
        const char* Text;
        bool Read;
        TDateTime Value;
    };
    const TCase Cases[] = {
        {"[dd MMMM yyyy]", "17 May 2003", true, EncodeDate(2003, 5, 17)},
        {"[dd MMMM yyyy]", "17 Mai 2003", false, -1}, // not English
        {"[dyyyy-MM-dd]", "hello", false, -1},
        {"[dyyyy-MM-dd]", "2004-13-45", false, -1}, // month 13: would raise when read plainly
        {"[dMM/yyyy]", "05/2024", false, -1},       // no day: day 0
        {"[dHH:mm]", "24:00", false, -1},
        {"[dyyyy-MM-dd]", "2004-02-29", true, EncodeDate(2004, 2, 29)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Format) + " " + Case.Text);
        // Starts at -1, not 0, so that writing the zero date-time on failure would be noticed.
        TDateTime Value = -1;
        EXPECT_EQ(TryReadEditDate(ParseEditFormat(Case.Format), Case.Text, Value), Case.Read);
        EXPECT_EQ(Value, Case.Value) << "untouched when false";
    }
}

TEST(IntToHexDigits, CountDigitsWithLeadingZeros) {
    const struct {
        std::int32_t Value;
        // At least 1 and at most 8 digits come out: 0 gives "F" for 255, and 20 gives "000000FF".
        // Negative values show their two's complement bits.
        int Count;
        const char* Expected;
    } Cases[] = {
        {255, 4, "00FF"},
        {-1, 8, "FFFFFFFF"},
        {0x1234ABCD, 8, "1234ABCD"},
        {0x1234ABCD, 3, "BCD"},
        {255, 0, "F"},
        {255, 20, "000000FF"},
        {0, 1, "0"},
        {INT_MIN, 8, "80000000"},
        {0xABC, 260, "0ABC"},
        {10, 257, "A"},
    };
    // The cast wraps the table's int before the call: 260 arrives as 4 and 257 as 1.
    for (const auto& c : Cases)
        EXPECT_EQ(IntToHexDigits(c.Value, static_cast<std::uint8_t>(c.Count)), c.Expected)
            << c.Value << ' ' << c.Count;
}

TEST(IntToZeroPadded, CountDigitsAndSign) {
    // The sign is not counted, so -5 with 3 is "-005". The magnitude of INT_MIN, 2147483648, does
    // not fit a 32-bit int, so it cannot be had by negating in that type. Unlike hex digits, the
    // padding goes on up to 255.
    const struct {
        std::int32_t Value;
        int Count;
        std::string Expected;
    } Cases[] = {
        {7, 4, "0007"},
        {12345, 3, "345"},
        {-5, 3, "-005"},
        {0, 0, "0"},
        {5, 0, "5"},
        {42, 1, "2"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MIN, 12, "-002147483648"},
        {INT_MAX, 256, "7"}, // 256 is taken modulo 256: 0, which counts as 1
        {123, 255, std::string(252, '0') + "123"},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(IntToZeroPadded(c.Value, static_cast<std::uint8_t>(c.Count)), c.Expected)
            << c.Value << ' ' << c.Count;
}

} // namespace
} // namespace qvt
