// Reading numbers for the numeric input field: the scan functions and ParseNumber under an input
// format and a decimal-separator choice. No Qt.
//
// The scans take a 1-based position: on entry where to start, on return the position of the
// first character that does not belong to the number (length + 1 when the text ends inside it).
// A position outside 1..length scans nothing: the result is 0 and the position stays.
#pragma once

#include <cstdint>
#include <string_view>

namespace qvt {

// The input format of a numeric field.
enum TInFormat : std::uint8_t {
    itExp,      // decimal number, optional separator, optional exponent
    itFloat,    // decimal number, optional separator, no exponent
    itFixPoint, // decimal number that the field rewrites with a fixed number of decimals
    itInt,      // optional "+" or "-", decimal digits
    itHex,      // optional leading "$", hexadecimal digits
    itOct,      // optional leading "&", octal digits
    itBin,      // optional leading "%", binary digits
    itDynamic,  // the first character picks: "$" hex, "%" binary, "&" octal, otherwise itExp
};

// The accepted decimal separator.
enum TDecPSep : std::uint8_t {
    dsSystem, // "," when the system's decimal separator is a comma, otherwise "."
    dsDot,
    dsComma,
    dsBoth,
};

// Separator modes of ScanFloat.
inline constexpr int kSepDot = 1;
inline constexpr int kSepComma = 2;
inline constexpr int kSepBoth = 3;

// Values beyond this magnitude are clamped to it.
inline constexpr double kNumberLimit = 1.7e308;

// The ScanFloat mode for Sep, given the system's decimal separator.
int SeparatorMode(TDecPSep Sep, char SystemDecimalSeparator);

// Integer scans: leading blanks, then digits of the base in wrapping 32-bit arithmetic.
// ScanHexadecimal also takes a "$" that is the first character of the text; ScanInteger one
// "+" or "-" after the blanks.
std::int32_t ScanBinary(std::string_view Text, int& Pos);
std::int32_t ScanOctal(std::string_view Text, int& Pos);
std::int32_t ScanHexadecimal(std::string_view Text, int& Pos);
std::int32_t ScanInteger(std::string_view Text, int& Pos);

// A decimal number: leading blanks, optional sign, digits, optional separator (SepMode 1 ".",
// 2 ",", 3 both) and fraction digits, and, when AllowExponent, "E" or "e" with optional sign
// and digits. The result is 0 when the scan fails; it is clamped to +-kNumberLimit.
double ScanFloat(std::string_view Text, int& Pos, bool AllowExponent, int SepMode);

// Reads Text under Format with the separator mode SepMode. Returns whether the whole text is a
// number; Value is then its value. An empty text is invalid and leaves Value alone; any other
// invalid text leaves in Value what the scan read before it stopped. Leading blanks are ignored,
// any other blank makes the text invalid; a text of blanks, a lone sign and a lone separator or
// prefix are valid as 0.
bool ParseNumber(std::string_view Text, TInFormat Format, int SepMode, double& Value);

} // namespace qvt
