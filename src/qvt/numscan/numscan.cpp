/*
 * Reads numbers out of plain text in two layers. The scanners take a 1-based position, read as far
 * as their grammar goes and leave the position on the first character they did not take.
 * ParseNumber trims and lower-cases the text, settles the format, runs one scanner and accepts the
 * text when that position has reached the end. Floating-point text runs through a state table that
 * also builds a normalised copy with a point, which the run-time library then converts. Apart from
 * a "C" locale object created once, the functions share no changing state.
 */
#include "qvt/numscan/numscan.h"

#include <algorithm>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "qvt/platform/shortstring.h"

namespace qvt {

// Resolves the setting to a concrete scan mode. A system separator other than a comma counts as a
// point.
int SeparatorMode(TDecPSep Sep, char SystemDecimalSeparator) {
    switch (Sep) {
    case dsDot:
        return kSepDot;
    case dsComma:
        return kSepComma;
    case dsBoth:
        return kSepBoth;
    default:
        return SystemDecimalSeparator == ',' ? kSepComma : kSepDot;
    }
}

// ---------------------------------------------------------------------------------------------
// Integer scans

namespace {

bool InText(std::string_view Text, int Pos) {
    return Pos >= 1 && static_cast<std::size_t>(Pos) <= Text.size();
}

// Does no bounds check: the caller must have established that Pos lies in 1..size.
char At(std::string_view Text, int Pos) {
    return Text[static_cast<std::size_t>(Pos - 1)];
}

// Stops on the last character even when that is a blank, so Pos stays inside the text. Pos must be
// at least 1 on entry.
void SkipBlanks(std::string_view Text, int& Pos) {
    while (static_cast<std::size_t>(Pos) < Text.size() && At(Text, Pos) == ' ')
        ++Pos;
}

// The value of C as a digit of Base, -1 when it is none.
int DigitValue(char C, unsigned Base) {
    C = UpperAZ(C);
    int d = -1;
    if (C >= '0' && C <= '9')
        d = C - '0';
    else if (C >= 'A' && C <= 'F')
        d = C - 'A' + 10;
    return d >= 0 && static_cast<unsigned>(d) < Base ? d : -1;
}

// Digits of Base from Pos on, in wrapping 32-bit arithmetic.
std::uint32_t ScanDigits(std::string_view Text, int& Pos, unsigned Base) {
    std::uint32_t Value = 0;
    while (InText(Text, Pos)) {
        const int d = DigitValue(At(Text, Pos), Base);
        if (d < 0) break;
        // Overflow wraps modulo 2^32 instead of failing: decimal "4294967297" gives 1, and
        // hexadecimal "FFFFFFFF" becomes -1 once the caller casts it to signed.
        Value = Value * Base + static_cast<std::uint32_t>(d);
        ++Pos;
    }
    return Value;
}

std::int32_t ScanBase(std::string_view Text, int& Pos, unsigned Base) {
    if (!InText(Text, Pos)) return 0;
    SkipBlanks(Text, Pos);
    return static_cast<std::int32_t>(ScanDigits(Text, Pos, Base));
}

} // namespace

std::int32_t ScanBinary(std::string_view Text, int& Pos) {
    return ScanBase(Text, Pos, 2);
}

std::int32_t ScanOctal(std::string_view Text, int& Pos) {
    return ScanBase(Text, Pos, 8);
}

std::int32_t ScanHexadecimal(std::string_view Text, int& Pos) {
    if (!InText(Text, Pos)) return 0;
    SkipBlanks(Text, Pos);
    // The "$" is skipped only as the very first character of the text, not after blanks or when
    // scanning starts further on.
    if (Pos == 1 && Text[0] == '$') ++Pos;
    return static_cast<std::int32_t>(ScanDigits(Text, Pos, 16));
}

std::int32_t ScanInteger(std::string_view Text, int& Pos) {
    if (!InText(Text, Pos)) return 0;
    SkipBlanks(Text, Pos);
    bool Negative = false;
    if (InText(Text, Pos) && (At(Text, Pos) == '-' || At(Text, Pos) == '+'))
        Negative = At(Text, Pos++) == '-';
    std::uint32_t Value = ScanDigits(Text, Pos, 10);
    // Negates in unsigned arithmetic, which is defined for every value, so "-2147483648" comes out
    // right without a signed overflow.
    if (Negative) Value = 0u - Value;
    return static_cast<std::int32_t>(Value);
}

// ---------------------------------------------------------------------------------------------
// ScanFloat

namespace {

enum TCharClass {
    ccSeparator,
    ccBlank,
    ccSign,
    ccDigit,
    ccE,
    ccOther
};

constexpr int kFail = -1;
constexpr int kDone = 9;
// No state has the number 0, so it can mark the table entries that depend on AllowExponent.
constexpr int kExpOrDone = 0; // in the table: 6 when an exponent is allowed, else 9

// Next state by state (1..8) and character class.
// clang-format off
constexpr int kNextState[8][6] = {
    //                      sep     blank   sign    digit   E           other
    /* 1 start */          {4,     1,      2,      3,      kFail,      kFail},
    /* 2 after sign */     {4,     kFail,  kFail,  3,      kFail,      kFail},
    /* 3 integer digits */ {4,     kDone,  kDone,  3,      kExpOrDone, kDone},
    /* 4 after separator */{kFail, kDone,  kDone,  5,      kExpOrDone, kDone},
    /* 5 fraction digits */{kFail, kDone,  kDone,  5,      kExpOrDone, kDone},
    /* 6 after "E" */      {kFail, kFail,  7,      8,      kFail,      kDone},
    /* 7 after exp sign */ {kFail, kFail,  kFail,  8,      kFail,      kDone},
    /* 8 exponent digits */{kDone, kDone,  kDone,  8,      kDone,      kDone},
};
// clang-format on

// Exponents stop growing beyond this magnitude; larger ones only overflow or underflow.
constexpr int kMaxExponentText = 4200;

// A position past the end counts as ccOther, which is how the state table sees the end of the
// text. The separator that the mode does not accept is ccOther too.
TCharClass ClassOf(std::string_view Text, int Pos, int SepMode) {
    if (!InText(Text, Pos)) return ccOther;
    const char C = UpperAZ(At(Text, Pos));
    if ((C == '.' && SepMode != kSepComma) ||
        (C == ',' && (SepMode == kSepComma || SepMode == kSepBoth)))
        return ccSeparator;
    if (C == ' ') return ccBlank;
    if (C == '+' || C == '-') return ccSign;
    if (C >= '0' && C <= '9') return ccDigit;
    if (C == 'E') return ccE;
    return ccOther;
}

// The decimal conversion of the run-time library, independent of the process locale (a Qt
// program runs under the user's locale, whose separator may be a comma).
double DecimalTextToDouble(const std::string& Text) {
    // Created on the first call and kept for the life of the process, so later calls reuse it.
    static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(Text.c_str(), nullptr, CLocale);
}

} // namespace

// Walks kNextState one character at a time. "1.5e3" passes through states 3, 4, 5, 6, 8 and ends
// with kDone at the end of the text, with Pos 6 and Number "1.5E3". A failed scan returns 0.
double ScanFloat(std::string_view Text, int& Pos, bool AllowExponent, int SepMode) {
    if (!InText(Text, Pos)) return 0;
    int State = 1;
    std::string Number;
    int Exponent = 0; // the exponent text read as an integer, saturated above the limit
    while (State >= 1 && State <= 8) {
        const TCharClass Class = ClassOf(Text, Pos, SepMode);
        int Next = kNextState[State - 1][Class];
        if (Next == kExpOrDone) Next = AllowExponent ? 6 : kDone;
        // State 8 is entered on digits alone, so the subtraction yields 0..9.
        if (Next == 8) {
            const int Digit = At(Text, Pos) - '0';
            if (State != 8)
                Exponent = Digit;
            else if (Exponent <= kMaxExponentText)
                Exponent = Exponent * 10 + Digit;
        }
        // Exponent digits are dropped once the value passes the limit: "1e42000" is converted as
        // "1E4200", which still overflows, and the clamp below turns the infinity into
        // kNumberLimit. States 1..8 are never entered on ccOther, so At stays within the text
        // here.
        if (Next >= 1 && Next <= 8 && Exponent <= kMaxExponentText) {
            const char C = UpperAZ(At(Text, Pos));
            Number += C == ',' ? '.' : C;
        }
        State = Next;
        ++Pos;
    }
    // The loop also steps past the character that ended the scan; this puts Pos back on it, or on
    // size + 1 at the end of the text.
    --Pos;

    double Value = 0;
    if (State == kDone) {
        if (!Number.empty() && Number.back() == '.') Number += '0';
        Value = DecimalTextToDouble(Number);
    }
    return std::clamp(Value, -kNumberLimit, kNumberLimit);
}

// ---------------------------------------------------------------------------------------------
// ParseNumber

bool ParseNumber(std::string_view Text, TInFormat Format, int SepMode, double& Value) {
    // Empty text is refused with Value untouched, while text of blanks alone is accepted as 0.
    // After any later refusal Value may hold a partial result, as with "12x" under itInt, which
    // leaves 12, so callers must check the return value first.
    if (Text.empty()) return false;
    Value = 0;

    const std::size_t FirstNonBlank = Text.find_first_not_of(' ');
    if (FirstNonBlank == std::string_view::npos) return true;
    std::string S = LowerCaseAZ(Text.substr(FirstNonBlank));
    // Leading blanks are already gone, so this refuses inner and trailing ones: "12 " is not a
    // number here.
    if (S.find(' ') != std::string::npos) return false;

    if (Format == itDynamic) {
        switch (S.front()) {
        case '$':
            Format = itHex;
            break;
        case '%':
            Format = itBin;
            break;
        case '&':
            Format = itOct;
            break;
        default:
            Format = itExp;
            break;
        }
    }

    // A prefix on its own leaves S empty. The scanner then returns 0 with Pos still 1, which
    // equals size + 1, so a lone "%" is accepted as 0 while the user is still typing.
    auto DropPrefix = [&S](char Prefix) {
        if (!S.empty() && S.front() == Prefix) S.erase(0, 1);
    };
    int Pos = 1;
    switch (Format) {
    case itFloat:
    case itFixPoint:
        Value = ScanFloat(S, Pos, false, SepMode);
        break;
    case itInt:
        Value = ScanInteger(S, Pos);
        break;
    case itHex:
        DropPrefix('$');
        Value = ScanHexadecimal(S, Pos);
        break;
    case itOct:
        DropPrefix('&');
        Value = ScanOctal(S, Pos);
        break;
    case itBin:
        DropPrefix('%');
        Value = ScanBinary(S, Pos);
        break;
    default: {
        // A dangling exponent mark ("1e", "1e-") is still being typed: read without it.
        const std::size_t E = S.find('e');
        if (E != std::string::npos) {
            const std::size_t After = S.size() - E - 1;
            if (After == 0 || (After == 1 && (S[E + 1] == '+' || S[E + 1] == '-'))) S.erase(E);
        }
        Value = ScanFloat(S, Pos, true, SepMode);
        break;
    }
    }
    // The whole text must have been consumed. A lone "-" passes as 0, since the scan stops at
    // position 2, whereas "1e5" under itFloat stops on the "e" and is refused.
    return static_cast<std::size_t>(Pos) == S.size() + 1;
}

} // namespace qvt
