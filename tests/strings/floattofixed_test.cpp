// Formatting a number in a fixed-width field: fixed point, and scientific with two- or four-digit
// exponents.

#include "qvt/platform/random.h"
#include "qvt/strings/stringl.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace qvt {
namespace {

// Value is a long double because some rows need its wide exponent range, up to E+4932. Width is
// the smallest field, and a negative one fills it with zeros instead of blanks. Decimals from 0 up
// counts fixed-point decimals. A negative one selects scientific form: -2 gives two exponent
// digits, the other negative values used here give four.
struct FormatCase {
    long double Value;
    int Width;
    int Decimals;
    std::string Expected;
};

// EXPECT rather than ASSERT lets the rows after a mismatch still run. The value is narrowed to
// double only for the message, so width and decimals help to identify the row.
void ExpectFormats(const FormatCase& C) {
    EXPECT_EQ(FloatToFixedStr(C.Value, C.Width, C.Decimals), C.Expected)
        << "value " << double(C.Value) << ", width " << C.Width << ", decimals " << C.Decimals;
}

TEST(FloatToFixedStr, FixedPointRightAlignsInTheField) {
    // Width is a minimum, so a longer number is written in full. Negative zero loses its sign
    // here, while a negative value that merely rounds to zero keeps it (the -0.004 row of the next
    // test).
    const FormatCase Cases[] = {
        {3.14159L, 8, 2, "    3.14"},
        {-3.14159L, 8, 2, "   -3.14"},
        {42, 1, 0, "42"}, // the field grows
        {42, 0, 0, "42"},
        {42, 5, 0, "   42"},
        {0, 0, 3, "0.000"},
        {-0.0L, 0, 2, "0.00"},
        {0.25L, 0, 0, "0"},
        {0.75L, 0, 0, "1"},
        {1234567.5L, 0, 1, "1234567.5"}, // no thousands separators
        {0.001234L, 0, 6, "0.001234"},
        {0.00000123L, 0, 8, "0.00000123"},
        {1e20L, 0, 0, "100000000000000000000"},
        {1e20L, 0, 2, "100000000000000000000.00"},
        {123456789.125L, 12, 3, "123456789.125"},
        {0.1L, 0, 20, "0.10000000000000000000"}, // no binary noise beyond the type's precision
        {7, 4, 1, " 7.0"},
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

// Ties are judged by the decimal digits: 0.15 and 1.005 have no exact binary form, yet must round
// up just like 0.125, which has one. A carry may lengthen the number, as when 99.5 in a field of 3
// becomes "100".
TEST(FloatToFixedStr, FixedPointRoundsHalfAwayFromZero) {
    const FormatCase Cases[] = {
        {2.5L, 0, 0, "3"},      {-2.5L, 0, 0, "-3"},     {0.5L, 0, 0, "1"},
        {0.4999L, 0, 0, "0"},   {0.125L, 0, 2, "0.13"},  {0.15L, 0, 1, "0.2"},
        {1.005L, 0, 2, "1.01"}, {9.995L, 0, 2, "10.00"}, {999.96L, 6, 1, "1000.0"},
        {0.006L, 0, 2, "0.01"}, {0.0049L, 0, 2, "0.00"}, {0.05L, 0, 1, "0.1"},
        {0.0004L, 0, 0, "0"},   {99.5L, 3, 0, "100"},    {-0.004L, 0, 2, "-0.00"},
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

// The zeros go between the sign and the digits. In scientific form they also take the place of the
// blank that stands for a plus sign, so " 1.234E+02" becomes "01.234E+02". The asterisks for an
// exponent that does not fit stay as they are.
TEST(FloatToFixedStr, NegativeWidthFillsWithZeros) {
    const FormatCase Cases[] = {
        {-3.14159L, -8, 2, "-0003.14"},
        {3.14159L, -8, 2, "00003.14"},
        {42, -2, 0, "42"}, // nothing to fill
        {-42, -3, 0, "-42"},
        {-42, -4, 0, "-042"},
        {0, -3, 0, "000"},
        {123.4L, -10, -2, "01.234E+02"}, // the positive sign place is a leading blank
        {-123.4L, -10, -2, "-1.234E+02"},
        {-123.4L, -12, -2, "-1.23400E+02"},
        {-123.4L, -26, -2, "-001.23400000000000000E+02"}, // the "-" moves to the front
        {123.4L, -12, -1, "01.234E+0002"},
        {1.5e123L, -10, -2, "**********"},
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

// The width sets the precision: six places go to the sign, the point and "E+02", and the rest to
// the mantissa. Width 10 leaves 4 digits, hence 1.234. Width 30 would leave 24, but 18 is the
// limit, so the remaining 6 places become blanks.
TEST(FloatToFixedStr, ScientificWithTwoExponentDigits) {
    const FormatCase Cases[] = {
        {123.4L, 10, -2, " 1.234E+02"},
        {-0.05L, 9, -2, "-5.00E-02"},
        {1.5e99L, 10, -2, " 1.500E+99"},
        {1e-99L, 10, -2, " 1.000E-99"},
        {0, 10, -2, " 0.000E+00"},
        {1, 8, -2, " 1.0E+00"},
        {123.4L, 3, -2, " 1.2E+02"}, // at least 8 characters, 2 mantissa digits
        {123.4L, -3, -2, "01.2E+02"},
        {9.9996L, 10, -2, " 1.000E+01"}, // rounding carries into the exponent
        {-9.96L, 8, -2, "-1.0E+01"},
        {1.0L / 3, 30, -2, "       3.33333333333333333E-01"}, // 18 mantissa digits at most
        {2.0L / 3, 24, -2, " 6.66666666666666667E-01"},
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

// The asterisks fill the whole field, at least 8 places. The exponent is judged after rounding:
// 9.9996E+99 cut to 4 mantissa digits becomes 1.000E+100, which needs a third exponent digit.
TEST(FloatToFixedStr, TwoDigitExponentBeyond99GivesAsterisks) {
    const FormatCase Cases[] = {
        {1.5e123L, 10, -2, "**********"},   {-1.5e123L, 10, -2, "**********"},
        {1e100L, 9, -2, "*********"},       {1e-100L, 10, -2, "**********"},
        {9.9996e99L, 10, -2, "**********"}, // rounds up to E+100
        {1e300L, 3, -2, "********"},        // the minimum length still holds
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

// The longer exponent takes eight places besides the mantissa, so width 12 leaves 4 digits.
// INT_MIN as Decimals must work although it cannot be negated in an int. The last row expects the
// 80-bit extended long double; a type with another smallest subnormal gives another text.
TEST(FloatToFixedStr, ScientificWithFourExponentDigits) {
    const FormatCase Cases[] = {
        {123.4L, 12, -1, " 1.234E+0002"},
        {123.4L, 5, -1, " 1.2E+0002"}, // at least 10 characters
        {1.5e123L, 12, -1, " 1.500E+0123"},
        {-1e-300L, 12, -3, "-1.000E-0300"},
        {1e4000L, 12, -7, " 1.000E+4000"},
        {0, 10, -1, " 0.0E+0000"},
        {-2.5L, 11, INT_MIN, "-2.50E+0000"},
        {std::numeric_limits<long double>::max(), 10, -1, " 1.2E+4932"},
        {std::numeric_limits<long double>::min(), 12, -1, " 3.362E-4932"},
        // The smallest subnormal carries a single bit, so its one significant digit is all.
        {std::numeric_limits<long double>::denorm_min(), 12, -1, " 4.000E-4951"},
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

// These texts are padded with blanks even when a negative width asks for zeros. The scientific
// minimum length still applies: width 0 with four exponent digits gives 10 places, six blanks and
// "-INF".
TEST(FloatToFixedStr, NonFiniteValuesKeepTheField) {
    const long double Inf = std::numeric_limits<long double>::infinity();
    const long double NaN = std::numeric_limits<long double>::quiet_NaN();
    const FormatCase Cases[] = {
        {Inf, 6, 2, "   INF"},  {-Inf, 6, 2, "  -INF"},    {NaN, 0, 2, "NAN"},
        {Inf, -6, 2, "   INF"}, {Inf, 9, -2, "      INF"}, {-Inf, 0, -1, "      -INF"},
    };
    for (const FormatCase& C : Cases)
        ExpectFormats(C);
}

TEST(FloatToFixedStr, AbsurdArgumentsGiveBoundedTexts) {
    // INT_MIN has no positive counterpart in an int, so taking the width's absolute value before
    // capping it would overflow.
    for (int Width : {INT_MIN, INT_MIN + 1, -100000, 100000, INT_MAX})
        for (int Decimals : {INT_MIN, -2, 0, 3, INT_MAX}) {
            const std::string Text = FloatToFixedStr(-12.5L, Width, Decimals);
            // The field is capped at 255; at most 255 decimals follow the integer digits.
            const std::size_t Expected =
                Decimals == INT_MAX ? std::string("-12.").size() + 255 : 255;
            EXPECT_EQ(Text.size(), Expected) << Width << ", " << Decimals;
            // A digit of the value must be there, so a field of nothing but fill or asterisks does
            // not pass.
            EXPECT_NE(Text.find_first_of("12"), std::string::npos) << Width << ", " << Decimals;
        }
    // Every integer digit of the largest value is written, but no more.
    const std::string Huge = FloatToFixedStr(std::numeric_limits<long double>::max(), 0, 0);
    // The largest value is about 1.1897E+4932, which has 4932 + 1 integer digits.
    EXPECT_EQ(Huge.size(), 4933u);
    EXPECT_EQ(Huge.substr(0, 5), "11897");
}

// What reading a text back may add on top of the rounding: a few units of the type's precision.
constexpr long double kTypeEpsilon = 4 * std::numeric_limits<long double>::epsilon();

// Reads a formatted text back, leading blanks or zeros and all.
long double ReadBack(const std::string& Text) {
    // std::from_chars does not skip blanks, so reading starts after them. Fill zeros need no such
    // care, being ordinary leading digits.
    const std::size_t First = Text.find_first_not_of(' ');
    long double Value = 0;
    const auto Read = std::from_chars(Text.data() + First, Text.data() + Text.size(), Value);
    // Stopping short of the end would mean stray characters after the number.
    EXPECT_EQ(Read.ptr, Text.data() + Text.size()) << Text;
    return Value;
}

TEST(FloatToFixedStr, FixedPointReadsBackWithinHalfAUnitOfTheLastDecimal) {
    // The fixed seed gives the same 5000 values on each run, so a failure can be repeated.
    TRandom Generator(7);
    for (int i = 0; i < 5000; ++i) {
        // Dividing by 997 gives most values endless decimals, so rounding is really exercised. The
        // magnitudes stay below about 1.1E+7.
        const long double Value = (Generator.Random(2000001) - 1000000) / 997.0L *
                                  std::pow(10.0L, Generator.Random(9) - 4);
        const int Decimals = Generator.Random(9);
        const int Width = Generator.Random(25);
        const std::string Text = FloatToFixedStr(Value, Width, Decimals);
        ASSERT_GE(Text.size(), std::size_t(Width)) << Text;
        // A text longer than its field has grown only as far as the number needs, so it cannot
        // begin with a blank.
        if (Text.size() > std::size_t(Width)) {
            ASSERT_NE(Text[0], ' ') << Text;
        }
        const std::size_t Dot = Text.find('.');
        // With 0 decimals the point itself must be missing too.
        ASSERT_EQ(Dot == std::string::npos ? 0 : Text.size() - Dot - 1, std::size_t(Decimals))
            << Text;
        const long double Unit = std::pow(10.0L, -Decimals);
        // With 2 decimals the unit is 0.01, so the text may be off by 0.005, plus the relative
        // error of reading it back.
        ASSERT_LE(std::fabs(ReadBack(Text) - Value), Unit / 2 + std::fabs(Value) * kTypeEpsilon)
            << double(Value) << " with " << Decimals << " decimals: " << Text;
    }
}

TEST(FloatToFixedStr, ScientificReadsBackWithinHalfAUnitOfTheLastMantissaDigit) {
    TRandom Generator(11);
    for (int i = 0; i < 5000; ++i) {
        // Nonzero magnitudes lie between about 1E-94 and 1.3E+92, so two exponent digits suffice
        // and no asterisks appear.
        const long double Value = (Generator.Random(2000001) - 1000000) / 7919.0L *
                                  std::pow(10.0L, Generator.Random(181) - 90);
        const bool Two = Generator.Random(2) == 0;
        const int Width = Generator.Random(30);
        const std::string Text = FloatToFixedStr(Value, Width, Two ? -2 : -5);
        // Sign place, point, "E", exponent sign and the two or four exponent digits.
        const int Overhead = Two ? 6 : 8;
        const int Mantissa = std::clamp(Width - Overhead, 2, 18);
        ASSERT_EQ(Text.size(), std::size_t(std::max(Width, Overhead + 2))) << Text;
        const std::size_t E = Text.find('E');
        ASSERT_NE(E, std::string::npos) << Text;
        // The 2 taken off stands for "E" and the exponent's sign.
        ASSERT_EQ(Text.size() - E - 2, std::size_t(Two ? 2 : 4)) << Text;
        ASSERT_EQ(E - Text.find('.') - 1, std::size_t(Mantissa - 1)) << Text;
        ASSERT_NE(Text[E - Mantissa - 1], '0') << Text; // the leading digit is never 0 ...
        if (Value == 0) continue;                       // ... except for zero itself
        const int Exp = std::stoi(Text.substr(E + 1));
        // The last mantissa digit's worth: for 1.234E+02, Exp is 2 and Mantissa 4, so the unit is
        // 10^(2 - 3) = 0.1.
        const long double Unit = std::pow(10.0L, Exp - (Mantissa - 1));
        ASSERT_LE(std::fabs(ReadBack(Text) - Value), Unit / 2 + std::fabs(Value) * kTypeEpsilon)
            << double(Value) << " in " << Width << ": " << Text;
    }
}

} // namespace
} // namespace qvt
