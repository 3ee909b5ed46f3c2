/// \file
/// Reading numbers for the numeric input field (qvt::TNumIO): the scan functions and
/// qvt::ParseNumber under an input format and a decimal-separator choice. No Qt.
///
/// The scans take a 1-based position: on entry where to start, on return the position of the
/// first character that does not belong to the number (length + 1 when the text ends inside
/// it). A position outside 1..length scans nothing: the result is 0 and the position stays.
/// Blanks are spaces.
#pragma once

#include <cstdint>
#include <string_view>

namespace qvt {

/// The input format of a numeric field.
enum TInFormat : std::uint8_t {
    itExp,      ///< Decimal number, optional separator, optional exponent.
    itFloat,    ///< Decimal number, optional separator, no exponent.
    itFixPoint, ///< Decimal number that the field rewrites with a fixed number of decimals.
    itInt,      ///< Optional `"+"` or `"-"`, decimal digits.
    itHex,      ///< Optional leading `"$"`, hexadecimal digits.
    itOct,      ///< Optional leading `"&"`, octal digits.
    itBin,      ///< Optional leading `"%"`, binary digits.
    /// The first character picks: `"$"` hex, `"%"` binary, `"&"` octal, otherwise #itExp.
    itDynamic,
};

/// The accepted decimal separator.
enum TDecPSep : std::uint8_t {
    dsSystem, ///< `","` when the system's decimal separator is a comma, otherwise `"."`.
    dsDot,    ///< `"."` only.
    dsComma,  ///< `","` only.
    dsBoth,   ///< `"."` and `","` alike.
};

/// \name Separator modes of ScanFloat
///@{
inline constexpr int kSepDot = 1;   ///< `"."` separates the decimals.
inline constexpr int kSepComma = 2; ///< `","` separates the decimals.
inline constexpr int kSepBoth = 3;  ///< Either separates the decimals.
///@}

/// Values beyond this magnitude are clamped to it.
inline constexpr double kNumberLimit = 1.7e308;

/// The ScanFloat mode (#kSepDot, #kSepComma or #kSepBoth) for \p Sep, given the system's
/// decimal separator.
int SeparatorMode(TDecPSep Sep, char SystemDecimalSeparator);

/// \name Integer scans
/// Leading blanks, then digits of the base in wrapping 32-bit arithmetic. No digits give 0.
///@{

/// Binary digits.
std::int32_t ScanBinary(std::string_view Text, int& Pos);
/// Octal digits.
std::int32_t ScanOctal(std::string_view Text, int& Pos);
/// Hexadecimal digits, either case; also takes a `"$"` that is the first character of the
/// text.
std::int32_t ScanHexadecimal(std::string_view Text, int& Pos);
/// Decimal digits after one `"+"` or `"-"` after the blanks.
std::int32_t ScanInteger(std::string_view Text, int& Pos);
///@}

/// A decimal number: leading blanks, optional sign, digits, optional separator (\p SepMode 1
/// `"."`, 2 `","`, 3 both) and fraction digits, and, when \p AllowExponent, `"E"` or `"e"` with
/// optional sign and digits. The result is 0 when the scan fails; it is clamped to
/// `+-kNumberLimit`. The process locale plays no part.
double ScanFloat(std::string_view Text, int& Pos, bool AllowExponent, int SepMode);

/// Reads \p Text under \p Format with the separator mode \p SepMode; returns whether the whole
/// text is a number, \p Value then being its value.
///
/// An empty text is invalid and leaves \p Value alone; any other invalid text leaves in
/// \p Value what the scan read before it stopped. Leading blanks are ignored, any other blank
/// makes the text invalid; a text of blanks, a lone sign and a lone separator or prefix are
/// valid as 0. A trailing exponent mark still being typed (`"1e"`, `"1e-"`) is read without
/// it. Letters count in either case.
bool ParseNumber(std::string_view Text, TInFormat Format, int SepMode, double& Value);

} // namespace qvt
