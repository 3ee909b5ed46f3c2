/*
 * Takes a column's format string apart into a TEditFormat and answers from that record what the
 * field proposes, which choices it offers and how a cell text reads as a date or a sortable
 * number. ParseEditFormat cuts the bracket groups off the front of a working copy, so what is left
 * at the end is the default text. Both date readers run the same pattern reader with English
 * names; ReadEditDate lets EConvertError out, TryReadEditDate turns it into false, and
 * ReadSortValue builds on the latter for dates.
 */
#include "qvt/editformat/editformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "qvt/editformat/dateparse.h"
#include "qvt/platform/exceptions.h"
#include "qvt/strings/stringl.h"

namespace qvt {

namespace {

// Position (1-based) of the first C in Text, 0 when there is none.
int PosOf(char C, const std::string& Text) {
    const std::size_t At = Text.find(C);
    return At == std::string::npos ? 0 : static_cast<int>(At) + 1;
}

// Proposals are cell texts, which hold at most 255 characters; more decimals than that would
// only build a huge text to throw away.
constexpr int kMaxProposalDecimals = 255;

} // namespace

TEditFormat ParseEditFormat(const std::string& Format) {
    TEditFormat Result;
    std::string F = Format;

    // The type group: between the first "[" and the first "]".
    int a = PosOf('[', F), b = PosOf(']', F);
    std::string T = "s";
    // The 1-based position of "[" is also the 0-based offset of the character behind it: `[i][60]`
    // gives a = 1 and b = 3, so one character from offset 1. Without brackets both are 0 and T
    // stays "s".
    if (b > a) T = F.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a - 1));
    // Drops everything up to and including the "]", so the next search finds the second pair; b =
    // 0 leaves F whole.
    F.erase(0, static_cast<std::size_t>(b));

    // The mark has to go before TypeLetter is taken, or "#" itself would be read as the type
    // letter.
    if (!T.empty() && T.front() == '#') {
        Result.ReadOnly = true;
        T.erase(0, 1);
    }

    // The width group: the next bracket pair of what remains.
    a = PosOf('[', F);
    b = PosOf(']', F);
    std::string WidthText;
    if (b > a + 1)
        WidthText = F.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a - 1));
    F.erase(0, static_cast<std::size_t>(b));
    int Pos = 1;
    Result.Width = ScanDecimal(WidthText, Pos);
    if (Result.Width <= 0) Result.Width = kDefaultEditWidth;

    Result.DefaultText = F;
    Result.TypeGroup = T;
    Result.TypeLetter = T.empty() ? 's' : T.front();
    switch (Result.TypeLetter) {
    case 's':
        Result.Kind = ekText;
        break;
    case 'c':
    case 'l': {
        Result.Kind = Result.TypeLetter == 'c' ? ekComboBox : ekDropDownList;
        const int Colon = PosOf(':', T);
        if (Colon > 0) {
            // Colon is 1-based like the scan position: in `l:8` it is 2 and the scan starts at 3,
            // on the "8".
            int LinesPos = Colon + 1;
            Result.DropDownCount = ScanDecimal(T, LinesPos);
        }
        break;
    }
    case 'd':
        Result.Kind = ekDateTime;
        // A bare `d` leaves the pattern empty, and HasSortValue then denies the format a value to
        // sort by.
        Result.DatePattern = T.substr(1);
        break;
    case 'e':
    case 'f':
    case 'h':
    case 'i':
        Result.Kind = ekNumber;
        break;
    default:
        Result.Kind = ekNone;
        break;
    }
    return Result;
}

std::vector<std::string> EditFormatChoices(const std::string& DefaultText) {
    std::vector<std::string> Choices;
    // The closing bar ends the last piece, so the loop needs no extra step after it: "a||b"
    // becomes "a||b|" and gives "a", an empty piece and "b".
    const std::string Text = EnsureTrailingChar('|', DefaultText);
    std::size_t Start = 0;
    for (std::size_t Bar = Text.find('|'); Bar != std::string::npos; Bar = Text.find('|', Start)) {
        Choices.push_back(Text.substr(Start, Bar - Start));
        Start = Bar + 1;
    }
    return Choices;
}

std::string ProposedEditText(const TEditFormat& Format, int Row) {
    const std::string& Default = Format.DefaultText;
    switch (Format.Kind) {
    case ekText:
        if (FindNthOccurrence("$pwd$", Default, 1, 1, true) > 0) {
            // The first position behind a five-character `$pwd$` at the start of the text.
            int Pos = 6;
            return MakeRandomPassword(ScanDecimal(Default, Pos));
        }
        return Default;
    case ekNumber:
        if (FindNthOccurrence("rix", Default, 1, 1, true) > 0) {
            int Pos = 4;
            // Row 12 with `rix4` is proposed as "0012" for `i` and as "000C" for `h`.
            const int n = ScanDecimal(Default, Pos);
            switch (Format.TypeLetter) {
            case 'i':
                return IntToZeroPadded(Row, static_cast<std::uint8_t>(n));
            case 'h':
                return IntToHexDigits(Row, static_cast<std::uint8_t>(n));
            default:
                return FloatToFixedStr(Row, 1, std::min(n, kMaxProposalDecimals));
            }
        }
        return Default;
    case ekDateTime:
        return Default;
    default:
        // For `c` and `l` the default text is the list of choices, so it is not offered as a
        // value.
        return {};
    }
}

TDateTime ReadEditDate(const TEditFormat& Format, const std::string& Text) {
    int Error = 0;
    return ParseDateTimeText(Text, Format.DatePattern, lgEnglish, Error);
}

bool TryReadEditDate(const TEditFormat& Format, const std::string& Text, TDateTime& Value) {
    int Error = 0;
    TDateTime Read = 0;
    try {
        Read = ParseDateTimeText(Text, Format.DatePattern, lgEnglish, Error);
    } catch (const EConvertError&) {
        return false; // an impossible date, such as month 13
    }
    if (Error != kDateParseOk) return false;
    Value = Read;
    return true;
}

bool HasSortValue(const TEditFormat& Format) {
    return Format.Kind == ekNumber || (Format.Kind == ekDateTime && !Format.DatePattern.empty());
}

bool ReadSortValue(const TEditFormat& Format, std::string_view Text, double& Value) {
    if (!HasSortValue(Format)) return false;
    const std::size_t First = Text.find_first_not_of(' ');
    // An all-blank text stops here, before npos could be used as an offset.
    if (First == std::string_view::npos) return false;
    Text = Text.substr(First, Text.find_last_not_of(' ') - First + 1);
    if (Format.Kind == ekDateTime) return TryReadEditDate(Format, std::string(Text), Value);
    const char* Begin = Text.data();
    const char* End = Begin + Text.size();
    if (Format.TypeLetter == 'h') {
        bool Negative = false;
        if (Begin != End && (*Begin == '-' || *Begin == '+')) Negative = *Begin++ == '-';
        // The prefix is skipped only when something follows it. A lone "0x" stays, the conversion
        // stops at the "x", and the text is refused.
        if (End - Begin > 2 && Begin[0] == '0' && (Begin[1] == 'x' || Begin[1] == 'X'))
            Begin += 2;
        else if (Begin != End && *Begin == '$')
            ++Begin;
        std::uint64_t Bits = 0;
        const auto [Ptr, Ec] = std::from_chars(Begin, End, Bits, 16);
        if (Ec != std::errc() || Ptr != End || Begin == End) return false;
        Value = Negative ? -double(Bits) : double(Bits);
        return true;
    }
    if (Begin != End && *Begin == '+') ++Begin; // from_chars takes no plus sign
    if (Format.TypeLetter == 'i') {
        std::int64_t Number = 0;
        const auto [Ptr, Ec] = std::from_chars(Begin, End, Number);
        if (Ec != std::errc() || Ptr != End) return false;
        Value = double(Number);
        return true;
    }
    std::string Decimal(Begin, End);
    // A comma counts as the decimal sign only when there is no point: "1,5" reads as 1.5, while
    // "1,234.5" keeps its comma and is refused.
    if (Decimal.find('.') == std::string::npos)
        std::replace(Decimal.begin(), Decimal.end(), ',', '.');
    const auto [Ptr, Ec] = std::from_chars(Decimal.data(), Decimal.data() + Decimal.size(), Value);
    // from_chars accepts "inf" and "nan", which have no place in a sort order. Value may already
    // be written when this gives false, as for "1.5x".
    return Ec == std::errc() && Ptr == Decimal.data() + Decimal.size() && std::isfinite(Value);
}

std::string IntToHexDigits(std::int32_t Value, std::uint8_t Count) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    const int n = std::clamp<int>(Count, 1, 8);
    // The unsigned copy gives negative values their two's complement digits and makes the shift
    // bring in zeros.
    auto Bits = static_cast<std::uint32_t>(Value);
    std::string Result(static_cast<std::size_t>(n), '0');
    for (int i = n - 1; i >= 0; --i) {
        Result[static_cast<std::size_t>(i)] = Digits[Bits & 0xF];
        Bits >>= 4;
    }
    return Result;
}

std::string IntToZeroPadded(std::int32_t Value, std::uint8_t Count) {
    const int n = Count == 0 ? 1 : Count;
    // Widened before negating, because the magnitude of the smallest 32-bit integer does not fit
    // in 32 bits.
    std::int64_t Magnitude = Value < 0 ? -std::int64_t(Value) : std::int64_t(Value);
    std::string Result(static_cast<std::size_t>(n), '0');
    for (int i = n - 1; i >= 0 && Magnitude > 0; --i) {
        Result[static_cast<std::size_t>(i)] = static_cast<char>('0' + Magnitude % 10);
        Magnitude /= 10;
    }
    return Value < 0 ? "-" + Result : Result;
}

} // namespace qvt
