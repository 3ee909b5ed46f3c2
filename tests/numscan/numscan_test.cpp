// The scan functions and ParseNumber of the numeric input field.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "qvt/numscan/numscan.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// ----- Integer scans -----------------------------------------------------------------------

using TIntScan = std::int32_t (*)(std::string_view, int&);

struct TIntScanCase {
    const char* Name;
    TIntScan Scan;
    const char* Text;
    int Start;
    std::int32_t Value;
    int EndPos;
};

TEST(IntegerScans, ValueAndEndPosition) {
    const TIntScanCase Cases[] = {
        {"bin", ScanBinary, "101", 1, 5, 4},
        {"bin stops at 2", ScanBinary, "1021", 1, 2, 3},
        {"bin blanks", ScanBinary, "  11x", 1, 3, 5},
        {"bin from middle", ScanBinary, "x110", 2, 6, 5},
        {"bin 32 ones wrap", ScanBinary, "11111111111111111111111111111111", 1, -1, 33},
        {"bin 33 bits wrap", ScanBinary, "100000000000000000000000000000001", 1, 1, 34},
        {"oct", ScanOctal, "777", 1, 511, 4},
        {"oct stops at 8", ScanOctal, "178", 1, 15, 3},
        {"hex mixed case", ScanHexadecimal, "fF", 1, 255, 3},
        {"hex dollar first", ScanHexadecimal, "$1A", 1, 26, 4},
        {"hex dollar not first", ScanHexadecimal, "x$1A", 2, 0, 2},
        {"hex dollar after blanks", ScanHexadecimal, " $1A", 1, 0, 2},
        {"hex stops at g", ScanHexadecimal, "1g", 1, 1, 2},
        {"hex 8 digits wrap", ScanHexadecimal, "FFFFFFFF", 1, -1, 9},
        {"hex 9 digits wrap", ScanHexadecimal, "123456789", 1, 0x23456789, 10},
        {"int", ScanInteger, "123", 1, 123, 4},
        {"int minus", ScanInteger, "-42x", 1, -42, 4},
        {"int plus", ScanInteger, "+7", 1, 7, 3},
        {"int blanks then sign", ScanInteger, "   -5", 1, -5, 6},
        {"int lone sign", ScanInteger, "-", 1, 0, 2},
        {"int two signs", ScanInteger, "--1", 1, 0, 2},
        {"int wraps", ScanInteger, "4294967297", 1, 1, 11},
        {"int min", ScanInteger, "-2147483648", 1, INT32_MIN, 12},
        {"int empty", ScanInteger, "", 1, 0, 1},
        {"bin empty", ScanBinary, "", 1, 0, 1},
        // Blanks are skipped only up to the last character, which then stops the scan.
        {"int only blanks", ScanInteger, "   ", 1, 0, 3},
        {"oct only blanks", ScanOctal, "  ", 1, 0, 2},
        // A position outside the text scans nothing.
        {"int pos beyond", ScanInteger, "12", 5, 0, 5},
        {"hex pos zero", ScanHexadecimal, "12", 0, 0, 0},
        {"bin pos negative", ScanBinary, "1", -3, 0, -3},
    };
    for (const auto& c : Cases) {
        int Pos = c.Start;
        EXPECT_EQ(c.Scan(c.Text, Pos), c.Value) << c.Name;
        EXPECT_EQ(Pos, c.EndPos) << c.Name;
    }
}

// ----- ScanFloat ---------------------------------------------------------------------------

struct TFloatScanCase {
    const char* Text;
    bool Exp;
    int Sep;
    double Value;
    int EndPos;
};

TEST(ScanFloat, StateTable) {
    const TFloatScanCase Cases[] = {
        {"12", true, kSepDot, 12, 3},
        {"1.5", true, kSepDot, 1.5, 4},
        {"1,5", true, kSepComma, 1.5, 4},
        {"1,5", true, kSepDot, 1, 2}, // "," is no separator: it ends the number
        {"1.5", true, kSepComma, 1, 2},
        {"1.5", true, kSepBoth, 1.5, 4},
        {"1,5", true, kSepBoth, 1.5, 4},
        {"  -3.25", true, kSepDot, -3.25, 8},
        {"+.5", true, kSepDot, 0.5, 4},
        {"5.", true, kSepDot, 5, 3}, // a trailing separator reads as ".0"
        {".", true, kSepDot, 0, 2},
        {"1.5e3", true, kSepDot, 1500, 6},
        {"1.5E-2", true, kSepDot, 0.015, 7},
        {"2e+3", true, kSepDot, 2000, 5},
        {"1e", true, kSepDot, 1, 3}, // "E" then the end: done with the mantissa
        {"1e+", true, kSepDot, 1, 4},
        {"1e5", false, kSepDot, 1, 2},  // no exponent: "E" ends the number
        {"1.5.2", true, kSepDot, 0, 4}, // second separator: failure on it
        {"1,5,", true, kSepBoth, 0, 4},
        {"5-", true, kSepDot, 5, 2},    // a sign after a digit ends the number
        {"12 3", true, kSepDot, 12, 3}, // a blank after digits ends it
        {"1e 5", true, kSepDot, 0, 3},  // a blank after "E" fails
        {"1e.5", true, kSepDot, 0, 3},
        {"1ee", true, kSepDot, 0, 3},
        {"1e+-", true, kSepDot, 0, 4},
        {"1e5.", true, kSepDot, 1e5, 4}, // a separator in the exponent ends the number
        {"-", true, kSepDot, 0, 2},      // failure at the end of the text
        {"--", true, kSepDot, 0, 2},
        {"- 1", true, kSepDot, 0, 2},
        {"E5", true, kSepDot, 0, 1},
        {"x", true, kSepDot, 0, 1},
        {"", true, kSepDot, 0, 1},
        {"   ", true, kSepDot, 0, 4},
        {"007", true, kSepDot, 7, 4},
    };
    for (const auto& c : Cases) {
        int Pos = 1;
        EXPECT_DOUBLE_EQ(ScanFloat(c.Text, Pos, c.Exp, c.Sep), c.Value) << '"' << c.Text << '"';
        EXPECT_EQ(Pos, c.EndPos) << '"' << c.Text << '"';
    }
}

TEST(ScanFloat, StartsAtTheGivenPosition) {
    int Pos = 4;
    EXPECT_DOUBLE_EQ(ScanFloat("ab 2.5x", Pos, true, kSepDot), 2.5);
    EXPECT_EQ(Pos, 7);
}

TEST(ScanFloat, HugeAndTinyValuesAreClampedOrVanish) {
    struct {
        const char* Text;
        double Value;
    } Cases[] = {
        {"1e5000", kNumberLimit},
        {"-1e5000", -kNumberLimit},
        {"1.8e308", kNumberLimit},
        {"1.75e308", kNumberLimit},
        {"1.6e308", 1.6e308},
        {"1e-5000", 0},
        {"-1e-400", 0},
    };
    for (const auto& c : Cases) {
        int Pos = 1;
        EXPECT_DOUBLE_EQ(ScanFloat(c.Text, Pos, true, kSepDot), c.Value) << c.Text;
        EXPECT_EQ(Pos, int(std::string(c.Text).size()) + 1) << c.Text;
    }
}

TEST(ScanFloat, ExponentStopsGrowingBeyond4200) {
    // The digits after the exponent passes 4200 are consumed but do not count: 1e4201 and
    // 1e42010000 read the same, and a million exponent digits cost no more than a few.
    const std::string Long = "1e-4201" + std::string(100000, '9');
    int Pos = 1;
    EXPECT_DOUBLE_EQ(ScanFloat(Long, Pos, true, kSepDot), 0);
    EXPECT_EQ(Pos, int(Long.size()) + 1);

    // Leading zeros keep the exponent small, so every digit still counts.
    const std::string Zeros = "1e" + std::string(5000, '0') + "3";
    Pos = 1;
    EXPECT_DOUBLE_EQ(ScanFloat(Zeros, Pos, true, kSepDot), 1000);
}

TEST(ScanFloat, ManyMantissaDigits) {
    const std::string Digits = "0." + std::string(400, '0') + "1e402";
    int Pos = 1;
    EXPECT_DOUBLE_EQ(ScanFloat(Digits, Pos, true, kSepDot), 10);
}

// The conversion must not follow the process locale: a Qt program runs under the user's
// locale, where the C library may expect a comma. When no such locale is installed, one is
// compiled into a temporary directory.
TEST(ScanFloat, IgnoresTheProcessLocale) {
    const char* Old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string Saved = Old ? Old : "C";
    test::TTempDir Dir;
    bool Switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    if (!Switched) {
        const std::string Command =
            "localedef -i de_DE -f UTF-8 '" + Dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(Command.c_str()) == 0) {
            setenv("LOCPATH", Dir.Path().c_str(), 1);
            Switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        }
    }
    if (!Switched) GTEST_SKIP() << "no comma locale available";
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));

    int Pos = 1;
    const double Value = ScanFloat("1.25", Pos, true, kSepDot);
    Pos = 1;
    const double Comma = ScanFloat("1,25", Pos, true, kSepComma);
    std::setlocale(LC_NUMERIC, Saved.c_str());
    unsetenv("LOCPATH");
    EXPECT_DOUBLE_EQ(Value, 1.25);
    EXPECT_DOUBLE_EQ(Comma, 1.25);
}

// ----- ParseNumber -------------------------------------------------------------------------

struct TParseCase {
    const char* Text;
    TInFormat Format;
    int Sep;
    bool Valid;
    double Value;
};

TEST(ParseNumber, EveryFormatAndSeparator) {
    const TParseCase Cases[] = {
        // Blanks: leading ones go, any other makes the text invalid; blanks alone are 0.
        {" 12", itFloat, kSepDot, true, 12},
        {"1 2", itFloat, kSepDot, false, 0},
        {"12 ", itInt, kSepDot, false, 0},
        {"   ", itInt, kSepDot, true, 0},
        // itExp
        {"1.5e3", itExp, kSepDot, true, 1500},
        {"1E3", itExp, kSepDot, true, 1000},
        {"1e", itExp, kSepDot, true, 1},
        {"1e-", itExp, kSepDot, true, 1},
        {"1e+", itExp, kSepDot, true, 1},
        {"1e-2", itExp, kSepDot, true, 0.01},
        {"1e--", itExp, kSepDot, false, 0},
        {"1e5e", itExp, kSepDot, false, 0},
        {"1,5e2", itExp, kSepComma, true, 150},
        {"1.5", itExp, kSepComma, false, 0},
        {"1.5", itExp, kSepBoth, true, 1.5},
        {"1,5", itExp, kSepBoth, true, 1.5},
        {"-", itExp, kSepDot, true, 0},
        {".", itExp, kSepDot, true, 0},
        {",", itExp, kSepDot, false, 0},
        {"1.5.2", itExp, kSepDot, false, 0},
        {"5-", itExp, kSepDot, false, 0},
        {"abc", itExp, kSepDot, false, 0},
        {"1e5000", itExp, kSepDot, true, kNumberLimit},
        // itFloat and itFixPoint: no exponent
        {"1e5", itFloat, kSepDot, false, 0},
        {"1.5.2", itFloat, kSepDot, false, 0},
        {"-2.25", itFloat, kSepDot, true, -2.25},
        {"2,5", itFloat, kSepComma, true, 2.5},
        {"12.345", itFixPoint, kSepDot, true, 12.345},
        {"1e2", itFixPoint, kSepDot, false, 0},
        // itInt
        {"-17", itInt, kSepDot, true, -17},
        {"+", itInt, kSepDot, true, 0},
        {"1.5", itInt, kSepDot, false, 0},
        {"4294967296", itInt, kSepDot, true, 0}, // beyond 32 bits wraps
        {"1-", itInt, kSepDot, false, 0},
        // itHex
        {"$ff", itHex, kSepDot, true, 255},
        {"ff", itHex, kSepDot, true, 255},
        {"FF", itHex, kSepDot, true, 255},
        {"fg", itHex, kSepDot, false, 0},
        {"-1", itHex, kSepDot, false, 0},
        {"$", itHex, kSepDot, true, 0},
        {"ffffffff", itHex, kSepDot, true, -1},
        // itOct, itBin
        {"&17", itOct, kSepDot, true, 15},
        {"17", itOct, kSepDot, true, 15},
        {"18", itOct, kSepDot, false, 0},
        {"%101", itBin, kSepDot, true, 5},
        {"101", itBin, kSepDot, true, 5},
        {"102", itBin, kSepDot, false, 0},
        {"%%1", itBin, kSepDot, false, 0},
        // itDynamic: the first character picks the base
        {"&17", itDynamic, kSepDot, true, 15},
        {"$1A", itDynamic, kSepDot, true, 26},
        {"%11", itDynamic, kSepDot, true, 3},
        {"1.5e3", itDynamic, kSepDot, true, 1500},
        {"abc", itDynamic, kSepDot, false, 0},
        {"1A", itDynamic, kSepDot, false, 0},
        {"&8", itDynamic, kSepDot, false, 0},
        {"%2", itDynamic, kSepDot, false, 0},
        {"  $10", itDynamic, kSepDot, true, 16},
        {"1,5", itDynamic, kSepComma, true, 1.5},
        {"1.5", itDynamic, kSepComma, false, 0},
        {"1,5e1", itDynamic, kSepBoth, true, 15},
        {"$1,5", itDynamic, kSepBoth, false, 0},
        // Separator modes of the other decimal formats; a lone accepted separator is 0.
        {",", itExp, kSepComma, true, 0},
        {",", itFloat, kSepBoth, true, 0},
        {"2,5", itFloat, kSepDot, false, 0},
        {"2.5", itFloat, kSepBoth, true, 2.5},
        {"2,5", itFixPoint, kSepComma, true, 2.5},
        {"2.5", itFixPoint, kSepComma, false, 0},
        {"2,5", itFixPoint, kSepBoth, true, 2.5},
        {"1,5,", itFixPoint, kSepBoth, false, 0},
        // The integer formats ignore the separator mode.
        {"1,5", itInt, kSepComma, false, 0},
        {"17", itOct, kSepBoth, true, 15},
        // Lone prefixes and a lone exponent mark are 0; the prefix is removed once, and the
        // hexadecimal scan itself still takes a "$" at the start of what remains.
        {"&", itOct, kSepDot, true, 0},
        {"%", itBin, kSepDot, true, 0},
        {"e", itExp, kSepDot, true, 0},
        {"$$ff", itHex, kSepDot, true, 255},
        {"&&7", itOct, kSepDot, false, 0},
        {"f f", itHex, kSepDot, false, 0},
    };
    for (const auto& c : Cases) {
        double Value = -999;
        const bool Valid = ParseNumber(c.Text, c.Format, c.Sep, Value);
        EXPECT_EQ(Valid, c.Valid) << '"' << c.Text << "\" format " << int(c.Format);
        if (c.Valid) {
            EXPECT_DOUBLE_EQ(Value, c.Value) << '"' << c.Text << "\" format " << int(c.Format);
        }
    }
}

TEST(ParseNumber, EmptyTextIsInvalidAndLeavesTheValue) {
    for (int f = itExp; f <= itDynamic; ++f) {
        double Value = 42;
        EXPECT_FALSE(ParseNumber("", TInFormat(f), kSepDot, Value));
        EXPECT_EQ(Value, 42);
    }
}

TEST(ParseNumber, SeparatorModeFromTheSetting) {
    EXPECT_EQ(SeparatorMode(dsSystem, ','), kSepComma);
    EXPECT_EQ(SeparatorMode(dsSystem, '.'), kSepDot);
    EXPECT_EQ(SeparatorMode(dsDot, ','), kSepDot);
    EXPECT_EQ(SeparatorMode(dsComma, '.'), kSepComma);
    EXPECT_EQ(SeparatorMode(dsBoth, '.'), kSepBoth);
}

} // namespace
} // namespace qvt
