/*
 * Converts between calendar fields, TDateTime values and formatted text. A value counts days from
 * 1899-12-30 in its whole part and holds the time of day in the magnitude of its fraction, for
 * negative values too. Encoding checks ranges and then counts days; decoding goes through
 * SplitDateTime, whose rounding to the millisecond is shared by date, time and weekday, so they
 * agree close to midnight. FormatDateTime joins these decoders to WalkDatePattern, which takes a
 * pattern apart and reports the pieces through callbacks. The century window is the one setting
 * kept between calls, without locking.
 */
#include "qvt/platform/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "qvt/platform/exceptions.h"

namespace qvt {

namespace {

// Days from 1970-01-01 to the civil date y-m-d (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years or 146097 days, after which the calendar repeats. Subtracting 399 first
    // makes the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. For 1970-01-01 the era is 4, yoe 369,
    // doy 306 and doe 135080, and 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, again on years that start in March: mp is 0 for March and 11 for
// February, and the last line adds back the year taken from January and February.
void CivilFromDays(std::int64_t z, int& Year, int& Month, int& Day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365, so the last day of a leap year does
    // not spill into the next year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    Year = static_cast<int>(yoe + era * 400 + (Month <= 2 ? 1 : 0));
}

// 1970-01-01 as a TDateTime day number.
constexpr std::int64_t kUnixDateDelta = 25569;
// The first and the last day of the calendar, 0001-01-01 and 9999-12-31.
constexpr std::int64_t kMinDay = -693593;
constexpr std::int64_t kMaxDay = 2958465;

// Splits Value into its day number and the milliseconds into that day, rounding the time to the
// millisecond (a time that rounds up to midnight moves to the next day). False outside the
// calendar.
bool SplitDateTime(TDateTime Value, std::int64_t& DayNumber, std::int64_t& MSecs) {
    if (!std::isfinite(Value)) return false;
    // Bounds the value well outside the calendar, so the conversion to an integer below cannot
    // overflow.
    if (std::fabs(Value) > 1e7) return false;
    const double Whole = std::trunc(Value);
    DayNumber = static_cast<std::int64_t>(Whole);
    // The fraction counts forward from midnight even for negative values: -1.25 is day -1 at
    // 06:00, not day -2 at 18:00.
    MSecs = std::llround(std::fabs(Value - Whole) * kMSecsPerDay);
    if (MSecs >= kMSecsPerDay) {
        MSecs -= kMSecsPerDay;
        ++DayNumber;
    }
    // Tested after the carry, since the last half millisecond of 9999-12-31 rounds into a day
    // outside the calendar. Both outputs are already written when this gives false.
    return DayNumber >= kMinDay && DayNumber <= kMaxDay;
}

// How many years before the current one a two-digit year may reach; the setter keeps it within 0
// to 99.
int GCenturyWindow = 50;

} // namespace

bool IsLeapYear(int Year) {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInMonth(int Year, int Month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the array index; with 0 days, no day of such a month can be valid.
    if (Month < 1 || Month > 12) return 0;
    return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12) return false;
    if (Day < 1 || Day > DaysInMonth(Year, Month)) return false;
    // Date is written only on success. 1970-01-01 gives 25569.
    Date = static_cast<double>(DaysFromCivil(Year, Month, Day) + kUnixDateDelta);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime Result = 0;
    if (!TryEncodeDate(Year, Month, Day, Result))
        throw EConvertError("Invalid argument to date encode");
    return Result;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 ||
        MSec > 999)
        return false;
    // At most 86399999 milliseconds, which fits an int, so the result stays below 1; 12:00 gives
    // 0.5.
    Time = (((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / double(kMSecsPerDay);
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime Result = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, Result))
        throw EConvertError("Invalid argument to time encode");
    return Result;
}

TDateTime ComposeDateTime(TDateTime Date, TDateTime Time) {
    // Before day 0 the time must be subtracted to enlarge the fraction: day -1 at 06:00 is -1.25,
    // whereas adding would give -0.75, which reads as day 0 at 18:00. Date is expected to be a
    // whole day number.
    return Date < 0 ? Date - Time : Date + Time;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
    std::int64_t DayNumber = 0, MSecs = 0;
    if (!SplitDateTime(Value, DayNumber, MSecs)) {
        // Zeros mark a value outside the calendar; no valid date has them.
        Year = Month = Day = 0;
        return;
    }
    CivilFromDays(DayNumber - kUnixDateDelta, Year, Month, Day);
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
    std::int64_t DayNumber = 0, MSecs = 0;
    // SplitDateTime may have stored a time before it failed, so it is reset and the result is
    // midnight.
    if (!SplitDateTime(Value, DayNumber, MSecs)) MSecs = 0;
    MSec = static_cast<int>(MSecs % 1000);
    Sec = static_cast<int>(MSecs / 1000 % 60);
    Min = static_cast<int>(MSecs / 60000 % 60);
    Hour = static_cast<int>(MSecs / 3600000);
}

// Gives 1 for Monday to 7 for Sunday, and 0 outside the calendar. Day 0 gives 5 + 1 = 6, Saturday.
int DayOfTheWeek(TDateTime Value) {
    std::int64_t DayNumber = 0, MSecs = 0;
    if (!SplitDateTime(Value, DayNumber, MSecs)) return 0;
    // Day 0, 1899-12-30, was a Saturday.
    std::int64_t r = (DayNumber + 5) % 7;
    // The remainder of a negative number is negative: day -6 gives -1, corrected to 6, hence
    // Sunday.
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

TDateTime Now() {
    const auto Clock = std::chrono::system_clock::now();
    const std::time_t Seconds = std::chrono::system_clock::to_time_t(Clock);
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    const auto MSecs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock.time_since_epoch()).count() %
        1000;
    const TDateTime Day = EncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
    // A leap second can be reported as 60, which EncodeTime would answer with an exception, so it
    // is held at 59.
    const TDateTime Time =
        EncodeTime(Local.tm_hour, Local.tm_min, Local.tm_sec > 59 ? 59 : Local.tm_sec,
                   static_cast<int>(MSecs));
    return ComposeDateTime(Day, Time);
}

int CurrentYear() {
    const std::time_t Seconds = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    return Local.tm_year + 1900;
}

int TwoDigitYearCenturyWindow() {
    return GCenturyWindow;
}

void SetTwoDigitYearCenturyWindow(int Window) {
    GCenturyWindow = Window < 0 ? 0 : (Window > 99 ? 99 : Window);
}

// Places a two-digit year in the hundred years that start Window years before CurrentYear. With
// 2024 and 50 the span starts at 1974: 74 becomes 1974, while 73 first becomes 1973 and then moves
// to 2073. A Window of 0 simply takes the current century.
int ApplyCenturyWindow(int Year, int CurrentYear, int Window) {
    Year += ((CurrentYear - Window) / 100) * 100;
    if (Window > 0 && Year < CurrentYear - Window) Year += 100;
    return Year;
}

// ---------------------------------------------------------------------------------------------
// Formatting

namespace {

constexpr std::string_view kMonthNames[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
constexpr std::string_view kShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Monday comes first to match DayOfTheWeek, whose result less one is the index.
constexpr std::string_view kDayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
constexpr std::string_view kShortDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

void AppendNumber(std::string& Out, int Value, int MinDigits) {
    // Widened before negating, because the lowest int has no positive counterpart. The sign does
    // not count towards MinDigits: -5 with 2 gives "-05".
    std::string Digits = std::to_string(Value < 0 ? -static_cast<long long>(Value) : Value);
    if (Value < 0) Out += '-';
    for (int i = static_cast<int>(Digits.size()); i < MinDigits; ++i)
        Out += '0';
    Out += Digits;
}

} // namespace

// Case matters: 'M' is the month and 'm' the minute, 'H' the 24-hour and 'h' the 12-hour clock.
// Letters such as 'D' or 'Y' are plain text.
bool IsDateFieldLetter(char C) {
    switch (C) {
    case 'H':
    case 'M':
    case 'd':
    case 'h':
    case 'm':
    case 's':
    case 't':
    case 'y':
        return true;
    default:
        return false;
    }
}

void WalkDatePattern(std::string_view Pattern, const std::function<void(char)>& Literal,
                     const std::function<void(char Letter, std::size_t Run)>& Field) {
    std::size_t i = 0;
    while (i < Pattern.size()) {
        const char C = Pattern[i];
        if (C == '\'') {
            ++i;
            while (i < Pattern.size()) {
                if (Pattern[i] == '\'') {
                    // Inside quotes a doubled quote stands for one quote character, so 'o''clock'
                    // yields o'clock. A quote left open runs to the end of the pattern.
                    if (i + 1 < Pattern.size() && Pattern[i + 1] == '\'') {
                        Literal('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                Literal(Pattern[i++]);
            }
            continue;
        }
        if (!IsDateFieldLetter(C)) {
            Literal(C);
            ++i;
            continue;
        }
        // A field is the longest run of one letter, so "ddMM" reports 'd' with 2 and then 'M' with
        // 2, with no separator needed.
        std::size_t Run = 1;
        while (i + Run < Pattern.size() && Pattern[i + Run] == C)
            ++Run;
        i += Run;
        Field(C, Run);
    }
}

// A value outside the calendar does not fail: numeric date fields come out as zeros, month and
// weekday names are left out, and the time reads as midnight.
std::string FormatDateTime(std::string_view Pattern, TDateTime Value) {
    int Year, Month, Day, Hour, Min, Sec, MSec;
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
    const int Weekday = DayOfTheWeek(Value);

    std::string Out;
    WalkDatePattern(
        Pattern, [&](char C) { Out += C; },
        [&](char C, std::size_t Run) {
            const int Pad = Run >= 2 ? 2 : 1;
            switch (C) {
            case 'd':
                if (Run <= 2)
                    AppendNumber(Out, Day, Pad);
                else if (Weekday > 0)
                    Out += (Run == 3 ? kShortDayNames : kDayNames)[Weekday - 1];
                break;
            case 'M':
                if (Run <= 2)
                    AppendNumber(Out, Month, Pad);
                else if (Month > 0)
                    Out += (Run == 3 ? kShortMonthNames : kMonthNames)[Month - 1];
                break;
            case 'y':
                if (Run == 1)
                    AppendNumber(Out, Year % 10, 1);
                else if (Run == 2)
                    AppendNumber(Out, Year % 100, 2);
                else
                    AppendNumber(Out, Year, 4);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                AppendNumber(Out, Hour % 12 == 0 ? 12 : Hour % 12, Pad);
                break;
            case 'H':
                AppendNumber(Out, Hour, Pad);
                break;
            case 'm':
                AppendNumber(Out, Min, Pad);
                break;
            case 's':
                AppendNumber(Out, Sec, Pad);
                break;
            case 't':
                Out += Hour < 12 ? 'A' : 'P';
                if (Run >= 2) Out += 'M';
                break;
            }
        });
    return Out;
}

} // namespace qvt
