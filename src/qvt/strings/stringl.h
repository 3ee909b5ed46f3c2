/// \file
/// Small text routines shared by the other subsystems. None of them raises or fails: every
/// input gives a result. Positions are counted from 1. Letters are the bytes A to Z and a to z;
/// other bytes pass as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

class TRandom;

/// A list of texts, the parts SplitString gives.
using TOpenStringArray = std::vector<std::string>;

/// Cuts \p Text at each occurrence of \p Delimiter into at most 1000 parts, in \p Parts.
///
/// The search is case-sensitive; an empty \p Delimiter is never found. After 999 cuts the
/// rest, delimiters and all, is the last part. Returns the number of parts (1 to 1000), which
/// is `Parts.size()`. \p Text or \p Delimiter may be one of the old \p Parts.
int SplitString(const std::string& Text, const std::string& Delimiter, TOpenStringArray& Parts);

/// The position in \p Text (from 1) of the \p N-th non-overlapping occurrence of \p SubText,
/// searching from \p StartPos (below 1 counts as 1); 0 when not found, when `N <= 0` or
/// \p SubText is empty. \p IgnoreCase folds only the letters A to Z.
int FindNthOccurrence(const std::string& SubText, const std::string& Text, int StartPos, int N,
                      bool IgnoreCase);

/// Reads a signed decimal number at \p Pos (from 1): blanks skipped, an optional sign, then
/// digits, in wrapping 32-bit arithmetic.
///
/// \p Pos is left on the first character after the number (`Text.size() + 1` at the end). An
/// empty \p Text, or \p Pos outside \p Text, gives 0 and leaves \p Pos unchanged; a text
/// without digits gives 0. When \p Overflow is given it is set to whether the digits exceeded
/// the 32-bit signed range.
std::int32_t ScanDecimal(std::string_view Text, int& Pos, bool* Overflow = nullptr);

/// Formats \p Value right-aligned in a field of `|Width|` characters (at most 255); a longer
/// text is not cut.
///
/// \p Decimals >= 0: fixed point with that many decimals, rounded half away from zero as the
/// value was written (0.125 gives `"0.13"`); -2: scientific with a two-digit exponent (the field
/// filled with `"*"` beyond E+99); other negative values: scientific with a four-digit exponent.
/// A negative \p Width fills with zeros instead of blanks. Not-a-number and the infinities
/// give `"NAN"`, `"INF"` and `"-INF"`.
std::string FloatToFixedStr(long double Value, int Width, int Decimals);

/// \p Text with \p C appended when \p Text is not empty and does not already end with \p C.
std::string EnsureTrailingChar(char C, const std::string& Text);

/// \p Path without the extension of its file name (the last `"."` and what follows it);
/// directory names (`\`, `/` and `:` separate them) are never touched.
std::string StripFileExtension(const std::string& Path);

/// A pronounceable password of `clamp(Len, 4, 14)` characters: alternating lower-case
/// consonants and vowels (a vowel first when the length is odd) with two decimal digits after
/// the sixth letter (or at the end). Draws from the unpredictably seeded generator
/// (UnpredictableRandom).
std::string MakeRandomPassword(int Len);
/// The same, drawing from \p Generator: `2 * (L div 2 - 1) + 1` numbers for the clamped length
/// `L`, one more when `L` is odd; so a generator with a fixed seed gives a fixed password.
std::string MakeRandomPassword(int Len, TRandom& Generator);

} // namespace qvt
