// Small text routines shared by the other subsystems. None of them raises or fails: every
// input gives a result. Positions are counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

class TRandom;

using TOpenStringArray = std::vector<std::string>;

// Cuts Text at each occurrence of Delimiter (case-sensitive; an empty Delimiter is never
// found) into at most 1000 parts; after 999 cuts the rest, delimiters and all, is the last
// part. Returns the number of parts (1 .. 1000), which is Parts.size().
int SplitString(const std::string& Text, const std::string& Delimiter, TOpenStringArray& Parts);

// The position in Text of the N-th non-overlapping occurrence of SubText, searching from
// StartPos (below 1 counts as 1); 0 when not found, when N <= 0 or SubText is empty.
// IgnoreCase folds only the letters A to Z.
int FindNthOccurrence(const std::string& SubText, const std::string& Text, int StartPos, int N,
                      bool IgnoreCase);

// Reads a signed decimal number at Pos: blanks skipped, an optional sign, then digits, in
// wrapping 32-bit arithmetic. Pos is left on the first character after the number. An empty
// Text, or Pos outside Text, gives 0 and leaves Pos unchanged. When Overflow is given it is set
// to whether the digits exceeded the 32-bit signed range.
std::int32_t ScanDecimal(std::string_view Text, int& Pos, bool* Overflow = nullptr);

// Formats Value in a field of |Width| characters. Decimals >= 0: fixed point with that many
// decimals; -2: scientific with a two-digit exponent ("*" fill beyond E+99); other negative
// values: scientific with a four-digit exponent. A negative Width fills with zeros.
std::string FloatToFixedStr(long double Value, int Width, int Decimals);

// Text with C appended when Text is not empty and does not already end with C.
std::string EnsureTrailingChar(char C, const std::string& Text);

// Path without the extension of its file name; directory names ("\", "/" and ":" separate them)
// are never touched.
std::string StripFileExtension(const std::string& Path);

// A pronounceable password of clamp(Len, 4, 14) characters: alternating lower-case consonants
// and vowels with two decimal digits after the sixth letter (or at the end). Draws from the
// unpredictably seeded generator.
std::string MakeRandomPassword(int Len);
// The same, drawing from Generator: 2 * (L div 2 - 1) + 1 numbers, one more when L is odd.
std::string MakeRandomPassword(int Len, TRandom& Generator);

} // namespace qvt
