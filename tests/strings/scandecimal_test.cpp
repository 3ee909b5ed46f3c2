// Reading a signed decimal number at a position.

#include "qvt/strings/stringl.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace qvt {
namespace {

struct ScanCase {
    std::string Text;
    int Pos;
    std::int32_t Value;
    int PosAfter;
    bool Overflow;
};

void ExpectScan(const ScanCase& C) {
    int Pos = C.Pos;
    bool Overflow = !C.Overflow;
    EXPECT_EQ(ScanDecimal(C.Text, Pos, &Overflow), C.Value) << '"' << C.Text << "\" at " << C.Pos;
    EXPECT_EQ(Pos, C.PosAfter) << '"' << C.Text << "\" at " << C.Pos;
    EXPECT_EQ(Overflow, C.Overflow) << '"' << C.Text << "\" at " << C.Pos;
}

TEST(ScanDecimal, ReadsBlanksSignAndDigits) {
    const ScanCase Cases[] = {
        {"  -42x", 1, -42, 6, false}, {"42", 1, 42, 3, false},     {"+7;", 1, 7, 3, false},
        {"007", 1, 7, 4, false},      {"ab12cd", 3, 12, 5, false}, {"1 2", 1, 1, 2, false},
        {"x  12", 2, 12, 6, false},   {"&#65;", 3, 65, 5, false},  {"-0", 1, 0, 3, false},
    };
    for (const ScanCase& C : Cases)
        ExpectScan(C);
}

TEST(ScanDecimal, WithoutDigitsAnswersZeroAndStopsAfterBlanksAndSign) {
    const ScanCase Cases[] = {
        {"abc", 1, 0, 1, false}, {"  x", 1, 0, 3, false}, {"-", 1, 0, 2, false},
        {"- 5", 1, 0, 2, false}, // no blanks between the sign and the digits
        {"+-5", 1, 0, 2, false}, // one sign only
        {"   ", 1, 0, 3, false}, // the last character is not skipped as a blank
        {" ", 1, 0, 1, false},   {"\t5", 1, 0, 1, false}, // only the space is a blank
    };
    for (const ScanCase& C : Cases)
        ExpectScan(C);
}

TEST(ScanDecimal, PosOutsideTextAnswersZeroAndStays) {
    const ScanCase Cases[] = {
        {"12", 5, 0, 5, false},
        {"12", 3, 0, 3, false},
        {"12", 0, 0, 0, false},
        {"12", -4, 0, -4, false},
        {"12", INT_MIN, 0, INT_MIN, false},
        {"", 1, 0, 1, false},
        {"", 0, 0, 0, false},
    };
    for (const ScanCase& C : Cases)
        ExpectScan(C);
}

TEST(ScanDecimal, WrapsIn32BitsAndReportsOverflow) {
    const ScanCase Cases[] = {
        {"2147483647", 1, INT32_MAX, 11, false},
        {"-2147483648", 1, INT32_MIN, 12, false},
        {"2147483648", 1, INT32_MIN, 11, true},
        {"-2147483649", 1, INT32_MAX, 12, true},
        {"4294967296", 1, 0, 11, true},
        {"4294967297", 1, 1, 11, true},
        {"99999999999", 1, 1215752191, 12, true},            // 99999999999 mod 2^32
        {std::string(40, '9') + "!", 1, -1, 41, true},       // 10^40 - 1 = -1 mod 2^32
        {"0000000000002147483647", 1, INT32_MAX, 23, false}, // leading zeros are harmless
    };
    for (const ScanCase& C : Cases)
        ExpectScan(C);
}

TEST(ScanDecimal, OverflowIsOptional) {
    int Pos = 1;
    EXPECT_EQ(ScanDecimal("4294967301", Pos), 5);
    EXPECT_EQ(Pos, 11);
}

TEST(ScanDecimal, ReadsAViewWithoutATerminator) {
    // The digits go on past the view in memory, but not in the view.
    const std::string Backing = "12345";
    int Pos = 1;
    EXPECT_EQ(ScanDecimal(std::string_view(Backing).substr(0, 3), Pos), 123);
    EXPECT_EQ(Pos, 4);
}

} // namespace
} // namespace qvt
