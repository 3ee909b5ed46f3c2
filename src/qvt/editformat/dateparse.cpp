#include "qvt/editformat/dateparse.h"

#include <algorithm>
#include <limits>

#include "qvt/platform/shortstring.h"
#include "qvt/strings/stringl.h"

namespace qvt {

namespace {

// The run-time library's integer conversion: optional leading blanks, an optional sign, then
// one or more decimal digits and nothing else, within the 32-bit range.
bool TryTextToInt(std::string_view Text, int& Value) {
    std::size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    bool Negative = false;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) Negative = Text[i++] == '-';
    if (i == Text.size()) return false;
    std::int64_t Magnitude = 0;
    for (; i < Text.size(); ++i) {
        if (Text[i] < '0' || Text[i] > '9') return false;
        Magnitude = Magnitude * 10 + (Text[i] - '0');
        if (Magnitude > std::int64_t(std::numeric_limits<int>::max()) + 1) return false;
    }
    const std::int64_t Signed = Negative ? -Magnitude : Magnitude;
    if (Signed > std::numeric_limits<int>::max()) return false;
    Value = static_cast<int>(Signed);
    return true;
}

// Whether Text begins with Name, both folded A to Z.
bool BeginsWithAZ(std::string_view Text, std::string_view Name) {
    return Text.size() >= Name.size() && SameTextAZ(Text.substr(0, Name.size()), Name);
}

// One step of the pattern: a field (a run of one field letter) or a literal.
struct TPatternStep {
    bool IsField = false;
    std::string Text; // the letters of the field, or the literal
};

// Takes the next step off the front of Pattern. False when the pattern holds an empty quoted
// literal.
bool NextStep(std::string_view& Pattern, TPatternStep& Step) {
    const char First = Pattern.front();
    Step.Text.clear();
    if (IsDateFieldLetter(First)) {
        std::size_t Run = 1;
        while (Run < Pattern.size() && Pattern[Run] == First)
            ++Run;
        Step.IsField = true;
        Step.Text.assign(Pattern.substr(0, Run));
        Pattern.remove_prefix(Run);
        return true;
    }
    Step.IsField = false;
    if (First == '\'') {
        std::size_t i = 1;
        while (i < Pattern.size()) {
            if (Pattern[i] == '\'') {
                if (i + 1 < Pattern.size() && Pattern[i + 1] == '\'') {
                    Step.Text += '\'';
                    i += 2;
                    continue;
                }
                ++i; // the closing quote
                break;
            }
            Step.Text += Pattern[i++];
        }
        Pattern.remove_prefix(i);
        return !Step.Text.empty();
    }
    std::size_t Len = 0;
    while (Len < Pattern.size() && Pattern[Len] != '\'' && !IsDateFieldLetter(Pattern[Len]))
        ++Len;
    Step.Text.assign(Pattern.substr(0, Len));
    Pattern.remove_prefix(Len);
    return true;
}

struct TDateFields {
    int Year = 0, Month = 0, Day = 0, Minute = 0, Second = 0;
    std::int64_t Hour = 0; // wide: the 12-hour adjustment may add 12 to any scanned value
    bool Hour24 = true;
    bool AM = true;
};

// Applies the field Step to the front of Text. Returns the error code and sets Used to the
// number of characters consumed.
int ApplyField(const std::string& Step, std::string_view Text, TLanguage Language, TDateFields& F,
               std::size_t& Used) {
    Used = 0;
    const char Letter = Step.front();
    const std::size_t Run = Step.size();

    // Two-digit and four-digit numbers: the integer value of that many characters.
    auto ReadFixed = [&](std::size_t Count, int& Value) {
        if (Text.empty() || !TryTextToInt(Text.substr(0, Count), Value))
            return kDateParseUnreadable;
        Used = std::min(Count, Text.size());
        return kDateParseOk;
    };

    if (Letter == 'y') {
        if (Run == 4) return ReadFixed(4, F.Year);
        if (Run == 2) {
            const int Err = ReadFixed(2, F.Year);
            if (Err == kDateParseOk)
                F.Year = ApplyCenturyWindow(F.Year, CurrentYear(), TwoDigitYearCenturyWindow());
            return Err;
        }
        return kDateParseUnknownField;
    }
    if (Letter == 'M' && Run == 4) {
        for (int i = 0; i < 12; ++i) {
            const std::string_view Name = MonthNames[Language][i];
            if (BeginsWithAZ(Text, Name)) {
                F.Month = i + 1;
                Used = Name.size();
                return kDateParseOk;
            }
        }
        return kDateParseUnreadable;
    }
    if (Letter == 'M' && Run == 3) {
        if (Text.size() >= 3) {
            for (int i = 0; i < 12; ++i) {
                if (SameTextAZ(ShortMonthNames[Language][i], Text.substr(0, 3))) {
                    F.Month = i + 1;
                    Used = 3;
                    return kDateParseOk;
                }
            }
        }
        return kDateParseUnreadable;
    }
    if (Letter == 'd' && (Run == 3 || Run == 4)) {
        const TDayNameTable& Table = Run == 4 ? DayNames : ShortDayNames;
        for (int i = 0; i < 7; ++i) {
            const std::string_view Name = Table[Language][i];
            if (BeginsWithAZ(Text, Name)) {
                Used = Name.size();
                return kDateParseOk;
            }
        }
        return kDateParseUnreadable;
    }
    if (Letter == 't' && Run <= 2) {
        // A marker that is missing altogether cannot be read.
        if (Text.empty()) return kDateParseUnreadable;
        if (Run == 1) {
            F.AM = LowerAZ(Text[0]) == 'a';
            Used = 1;
        } else {
            F.AM = Text.size() >= 2 && LowerAZ(Text[0]) == 'a' && LowerAZ(Text[1]) == 'm';
            Used = std::min<std::size_t>(2, Text.size());
        }
        return kDateParseOk;
    }
    if (Letter == 't' || Run > 2) return kDateParseUnknownField;

    // The numeric fields M m H h d s, one or two letters.
    int Value = 0;
    if (Run == 2) {
        const int Err = ReadFixed(2, Value);
        if (Err != kDateParseOk) return Err;
    } else {
        int Pos = 1;
        Value = ScanDecimal(Text, Pos);
        Used = static_cast<std::size_t>(Pos - 1);
        if (Used == 0) {
            // Nothing to read: the letter stands for itself.
            if (Text.empty() || Text[0] != Letter) return kDateParseLiteralMismatch;
            Used = 1;
            return kDateParseOk;
        }
    }
    switch (Letter) {
    case 'M':
        F.Month = Value;
        break;
    case 'm':
        F.Minute = Value;
        break;
    case 'H':
        F.Hour = Value;
        break;
    case 'h':
        F.Hour = Value;
        F.Hour24 = false;
        break;
    case 'd':
        F.Day = Value;
        break;
    case 's':
        F.Second = Value;
        break;
    }
    return kDateParseOk;
}

} // namespace

TDateTime ParseDateTimeText(std::string Text, std::string Pattern, TLanguage Language, int& Error) {
    if (Language >= kLanguageCount) Language = lgUnknown;
    Error = kDateParseOk;
    TDateFields F;
    std::string_view Rest = Text;
    std::string_view Pat = Pattern;
    TPatternStep Step;
    while (!Pat.empty() && Error == kDateParseOk) {
        if (!NextStep(Pat, Step)) {
            Error = kDateParseLiteralMismatch;
            break;
        }
        std::size_t Used = 0;
        if (Step.IsField) {
            Error = ApplyField(Step.Text, Rest, Language, F, Used);
        } else if (Rest.substr(0, Step.Text.size()) == Step.Text) {
            Used = Step.Text.size();
        } else {
            Error = kDateParseLiteralMismatch;
        }
        Rest.remove_prefix(std::min(Used, Rest.size()));
    }

    if (!F.Hour24) {
        if (F.AM) {
            if (F.Hour == 12) F.Hour = 0;
        } else if (F.Hour != 12) {
            F.Hour += 12;
        }
    }
    if (Error != kDateParseOk) return 0;

    // An hour beyond the int range is as impossible as 24; keep it impossible when narrowing.
    const int Hour = static_cast<int>(std::clamp<std::int64_t>(F.Hour, -1, 24));
    if (F.Year == 0 && F.Month == 0 && F.Day == 0) return EncodeTime(Hour, F.Minute, F.Second, 0);
    const TDateTime Date = EncodeDate(F.Year, F.Month, F.Day);
    return ComposeDateTime(Date, EncodeTime(Hour, F.Minute, F.Second, 0));
}

} // namespace qvt
