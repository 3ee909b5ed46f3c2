// Splitting, searching, number scanning and number formatting on 8-bit texts.
//
// Every routine takes its inputs by const reference but never writes through anything that could
// alias them until its result is complete, so a caller may pass an element of the output (for
// example one of the Parts of an earlier split) as the input.

#include "qvt/strings/stringl.h"

#include "qvt/platform/shortstring.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace qvt {

// ===== SplitString ==============================================================================

namespace {
constexpr std::size_t kMaxSplitParts = 1000;
} // namespace

int SplitString(const std::string& Text, const std::string& Delimiter, TOpenStringArray& Parts) {
    // Built aside and moved in at the end: Text or Delimiter may be one of the old Parts.
    TOpenStringArray Result;
    std::size_t Start = 0;
    if (!Delimiter.empty()) {
        while (Result.size() < kMaxSplitParts - 1) {
            const std::size_t Found = Text.find(Delimiter, Start);
            if (Found == std::string::npos) break;
            Result.push_back(Text.substr(Start, Found - Start));
            Start = Found + Delimiter.size();
        }
    }
    Result.push_back(Text.substr(Start));
    Parts = std::move(Result);
    return static_cast<int>(Parts.size());
}

// ===== FindNthOccurrence ========================================================================

int FindNthOccurrence(const std::string& SubText, const std::string& Text, int StartPos, int N,
                      bool IgnoreCase) {
    if (SubText.empty() || N <= 0) return 0;

    std::string FoldedSub, FoldedText;
    std::string_view Sub = SubText, Hay = Text;
    if (IgnoreCase) {
        FoldedSub = LowerCaseAZ(SubText);
        FoldedText = LowerCaseAZ(Text);
        Sub = FoldedSub;
        Hay = FoldedText;
    }

    // Offsets are 0-based here; StartPos is 1-based and anything below 1 means the beginning.
    std::size_t From = StartPos < 1 ? 0 : static_cast<std::size_t>(StartPos) - 1;
    for (int Count = 1;; ++Count) {
        const std::size_t Found = Hay.find(Sub, From);
        if (Found == std::string_view::npos) return 0;
        if (Count == N) return Found < static_cast<std::size_t>(INT_MAX) ? int(Found) + 1 : 0;
        From = Found + Sub.size(); // occurrences do not overlap
    }
}

// ===== ScanDecimal ==============================================================================

std::int32_t ScanDecimal(std::string_view Text, int& Pos, bool* Overflow) {
    if (Overflow) *Overflow = false;
    // Pos must stay representable one past the last character it may reach.
    if (Text.size() >= static_cast<std::size_t>(INT_MAX)) Text = Text.substr(0, INT_MAX - 1);
    const std::size_t Len = Text.size();
    if (Len == 0 || Pos < 1 || static_cast<std::size_t>(Pos) > Len) return 0;

    std::size_t P = static_cast<std::size_t>(Pos); // 1-based, like Pos
    auto At = [&](std::size_t I) { return Text[I - 1]; };

    // The last character is never skipped as a blank: Pos then stays on it.
    while (P < Len && At(P) == ' ')
        ++P;

    bool Negative = false;
    if (At(P) == '-') {
        Negative = true;
        ++P;
    } else if (At(P) == '+') {
        ++P;
    }

    std::uint32_t Value = 0; // wraps modulo 2^32, as 32-bit arithmetic does
    const std::size_t FirstDigit = P;
    while (P <= Len && At(P) >= '0' && At(P) <= '9') {
        Value = Value * 10u + static_cast<unsigned>(At(P) - '0');
        ++P;
    }

    // Nine digits always fit; only longer numbers need their exact magnitude.
    if (Overflow && P - FirstDigit > 9) {
        std::uint64_t Magnitude = 0; // saturates, only to tell whether Value wrapped
        constexpr std::uint64_t kSaturated = std::uint64_t(1) << 40;
        for (std::size_t I = FirstDigit; I < P; ++I)
            Magnitude = std::min(Magnitude * 10 + static_cast<unsigned>(At(I) - '0'), kSaturated);
        *Overflow = Magnitude > (Negative ? 2147483648ULL : 2147483647ULL);
    }
    Pos = static_cast<int>(P);
    return static_cast<std::int32_t>(Negative ? 0u - Value : Value);
}

// ===== FloatToFixedStr ==========================================================================
//
// The value is first turned into the shortest decimal digits that read back as the same
// long double, and then rounded half away from zero in decimal. So a value read from "0.125" is
// formatted as "0.13" with two decimals, as a person who typed 0.125 would expect, and digits
// beyond the precision of the type come out as zeros instead of binary noise.

namespace {

// A non-negative number d1.d2d3... x 10^Exp. Digits is "0" (with Exp 0) for zero and otherwise
// starts with a non-zero digit.
struct TDecimalDigits {
    std::string Digits;
    int Exp = 0;
};

TDecimalDigits ShortestDigits(long double Magnitude) {
    char Buffer[64];
    const auto Written =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Magnitude, std::chars_format::scientific);
    const std::string_view Text(Buffer, static_cast<std::size_t>(Written.ptr - Buffer));

    TDecimalDigits Result;
    const std::size_t E = Text.find('e');
    for (char C : Text.substr(0, E))
        if (C != '.') Result.Digits += C;
    std::string_view ExpText = Text.substr(E + 1);
    if (!ExpText.empty() && ExpText.front() == '+') ExpText.remove_prefix(1);
    std::from_chars(ExpText.data(), ExpText.data() + ExpText.size(), Result.Exp);
    if (Result.Digits == "0") Result.Exp = 0;
    return Result;
}

// Keeps the first Keep digits, rounding half away from zero; Keep <= 0 leaves at most a carry.
void RoundToDigits(TDecimalDigits& D, int Keep) {
    if (Keep >= static_cast<int>(D.Digits.size())) return;
    if (Keep < 0) {
        D = TDecimalDigits{"0", 0};
        return;
    }
    const bool Up = D.Digits[static_cast<std::size_t>(Keep)] >= '5';
    D.Digits.resize(static_cast<std::size_t>(Keep));
    if (Up) {
        int I = Keep - 1;
        while (I >= 0 && D.Digits[static_cast<std::size_t>(I)] == '9')
            D.Digits[static_cast<std::size_t>(I--)] = '0';
        if (I < 0) {
            D.Digits.insert(D.Digits.begin(), '1');
            ++D.Exp;
        } else {
            ++D.Digits[static_cast<std::size_t>(I)];
        }
    }
    if (D.Digits.empty()) D = TDecimalDigits{"0", 0};
}

// The digit at decimal place 10^Place, or '0' outside the stored digits.
char DigitAt(const TDecimalDigits& D, long long Place) {
    const long long Index = D.Exp - Place;
    return (Index >= 0 && Index < static_cast<long long>(D.Digits.size()))
               ? D.Digits[static_cast<std::size_t>(Index)]
               : '0';
}

std::string FixedText(long double Value, int Decimals) {
    TDecimalDigits D = ShortestDigits(std::fabs(Value));
    RoundToDigits(D, D.Exp + Decimals + 1);

    std::string Text;
    if (Value < 0) Text += '-';
    if (D.Exp < 0 || D.Digits == "0") {
        Text += '0';
    } else {
        for (long long Place = D.Exp; Place >= 0; --Place)
            Text += DigitAt(D, Place);
    }
    if (Decimals > 0) {
        Text += '.';
        for (long long Place = -1; Place >= -static_cast<long long>(Decimals); --Place)
            Text += DigitAt(D, Place);
    }
    return Text;
}

// Sign place, Mantissa digits as d.ddd, "E", exponent sign and ExpDigits digits. Returns an empty
// text when the exponent does not fit in ExpDigits digits.
std::string ScientificText(long double Value, int Mantissa, int ExpDigits) {
    TDecimalDigits D = ShortestDigits(std::fabs(Value));
    RoundToDigits(D, Mantissa);
    D.Digits.resize(static_cast<std::size_t>(Mantissa), '0');

    std::string ExpText = std::to_string(std::abs(D.Exp));
    if (static_cast<int>(ExpText.size()) > ExpDigits) return {};
    ExpText.insert(0, static_cast<std::size_t>(ExpDigits) - ExpText.size(), '0');

    std::string Text;
    Text += Value < 0 ? '-' : ' ';
    Text += D.Digits[0];
    Text += '.';
    Text.append(D.Digits, 1);
    Text += 'E';
    Text += D.Exp < 0 ? '-' : '+';
    Text += ExpText;
    return Text;
}

std::string NonFiniteText(long double Value) {
    if (std::isnan(Value)) return "NAN";
    return Value < 0 ? "-INF" : "INF";
}

std::string RightAligned(const std::string& Text, std::size_t Width) {
    if (Text.size() >= Width) return Text;
    return std::string(Width - Text.size(), ' ') + Text;
}

// Leading blanks become zeros; a "-" right after them moves to the front.
void FillWithZeros(std::string& Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    if (First == std::string::npos || First == 0) return;
    std::fill_n(Text.begin(), First, '0');
    if (Text[First] == '-') {
        Text[0] = '-';
        Text[First] = '0';
    }
}

// No field or decimal count beyond what a short string can hold makes sense here; the cap keeps
// absurd arguments from asking for gigabytes.
constexpr long long kMaxFieldWidth = static_cast<long long>(kShortStringMax);

} // namespace

std::string FloatToFixedStr(long double Value, int Width, int Decimals) {
    const int W =
        static_cast<int>(std::min(std::llabs(static_cast<long long>(Width)), kMaxFieldWidth));

    std::size_t Length;
    std::string Text;
    if (Decimals >= 0) {
        Length = static_cast<std::size_t>(W);
        const int Places = static_cast<int>(std::min<long long>(Decimals, kMaxFieldWidth));
        Text = std::isfinite(Value) ? FixedText(Value, Places) : NonFiniteText(Value);
    } else {
        const bool TwoDigitExponent = Decimals == -2;
        const int Overhead = TwoDigitExponent ? 6 : 8; // sign, ".", "E", exponent sign and digits
        const int Mantissa = std::clamp(W - Overhead, 2, 18);
        Length = static_cast<std::size_t>(std::max(W, Overhead + 2));
        if (!std::isfinite(Value)) {
            Text = NonFiniteText(Value);
        } else {
            Text = ScientificText(Value, Mantissa, TwoDigitExponent ? 2 : 4);
            if (Text.empty()) return std::string(Length, '*'); // exponent beyond E+99 / E-99
        }
    }

    const bool Numeric = std::isfinite(Value);
    Text = RightAligned(Text, Length);
    if (Width < 0 && Numeric) FillWithZeros(Text);
    return Text;
}

// ===== EnsureTrailingChar =======================================================================

std::string EnsureTrailingChar(char C, const std::string& Text) {
    if (Text.empty() || Text.back() == C) return Text;
    return Text + C;
}

} // namespace qvt
