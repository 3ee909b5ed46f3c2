/// \file
/// Dates and times of the run-time library: a \ref qvt::TDateTime "TDateTime" is a count of days
/// since 30 December 1899, 00:00, with the time of day as its fraction. Before that day the integer
/// part counts backwards and the fraction still runs forwards from midnight: -1.25 is 29 December
/// 1899, 06:00.
///
/// The calendar is the proleptic Gregorian one and runs from 0001-01-01 (day -693593) to
/// 9999-12-31 (day 2958465); a value outside it decodes to zeros. Times are local, without time
/// zones or leap seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qvt {

/// A date and time: days since 1899-12-30 00:00, the time of day as the fraction.
using TDateTime = double;

/// The milliseconds in a day, the unit a TDateTime fraction is rounded to.
inline constexpr int kMSecsPerDay = 24 * 60 * 60 * 1000;

/// \name The calendar
///@{

/// Whether \p Year is a leap year of the Gregorian calendar (divisible by 4, and by 400 when it
/// is by 100).
bool IsLeapYear(int Year);

/// Number of days of \p Month (1 for January) in \p Year; 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);
///@}

/// \name Composing and taking apart
///@{

/// The date \p Year - \p Month - \p Day (year 1..9999) at 00:00, in \p Date; false for an
/// impossible date, which leaves \p Date alone.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
/// The date \p Year - \p Month - \p Day at 00:00, as TryEncodeDate reads it; raises
/// EConvertError `"Invalid argument to date encode"` for an impossible date.
TDateTime EncodeDate(int Year, int Month, int Day);

/// The time of day `Hour:Min:Sec.MSec` as a fraction of a day, in \p Time (hour 0..23, minute
/// and second 0..59, milliseconds 0..999); false, and \p Time untouched, outside those ranges.
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
/// The time of day `Hour:Min:Sec.MSec` as TryEncodeTime reads it; raises EConvertError
/// `"Invalid argument to time encode"` outside its ranges.
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);

/// \p Date (a whole day number) at the time of day \p Time, following the convention for days
/// before 1899-12-30, where the fraction is subtracted.
TDateTime ComposeDateTime(TDateTime Date, TDateTime Time);

/// The calendar date of \p Value; all three are 0 when \p Value lies outside years 1..9999 or
/// is not a number.
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);

/// The time of day of \p Value, rounded to the millisecond (a time that rounds to midnight is
/// 00:00 of the next day); all four are 0 when \p Value is not a number or lies outside the
/// calendar.
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);

/// Weekday of \p Value, 1 for Monday to 7 for Sunday; 0 outside the calendar.
int DayOfTheWeek(TDateTime Value);
///@}

/// \name The clock
///@{

/// The current local date and time, to the millisecond.
TDateTime Now();
/// The current local year.
int CurrentYear();
///@}

/// \name Two-digit years
/// The two-digit-year century window: with a window above 0, a two-digit year is placed in the
/// hundred years that begin that many years before the current year; with 0, in the current
/// century. One setting for the whole application.
///@{

/// The century window, 0..99; 50 unless set.
int TwoDigitYearCenturyWindow();
/// Sets the century window; values are kept within 0..99.
void SetTwoDigitYearCenturyWindow(int Window);

/// Places the two-digit year \p Year (0..99) in the century window: `Year + ((CurrentYear -
/// Window) div 100) * 100`, plus 100 more when `Window > 0` and the result is below
/// `CurrentYear - Window`.
int ApplyCenturyWindow(int Year, int CurrentYear, int Window);
///@}

/// \name Patterns
///@{

/// Writes \p Value after \p Pattern in the language of date-time picker display formats, with
/// English month and day names.
///
/// Fields are runs of one letter (case-sensitive):
///
/// | Field | Writes |
/// |---|---|
/// | `d` `dd` `ddd` `dddd` | day, day with two digits, short and long weekday name |
/// | `M` `MM` `MMM` `MMMM` | month, month with two digits, short and long month name |
/// | `y` `yy` `yyy` `yyyy` | last digit, last two digits, full year (`yyy` and longer) |
/// | `h` `hh` `H` `HH` | hour on the 12-hour clock (12 for 0), on the 24-hour clock |
/// | `m` `mm` `s` `ss` | minute and second |
/// | `t` `tt` | `"A"` or `"P"`, `"AM"` or `"PM"` |
///
/// Two letters pad a number to two digits. Longer runs of h, H, m, s, d or M write like the
/// longest form listed. Text in single quotes is copied (two quotes inside stand for one);
/// every other character is copied as it stands.
/// `FormatDateTime("yyyy-MM-dd HH:mm", EncodeDate(2024, 3, 9))` gives `"2024-03-09 00:00"`.
std::string FormatDateTime(std::string_view Pattern, TDateTime Value);

/// Walks \p Pattern as FormatDateTime reads it: \p Literal for every character copied as it
/// stands (quotes removed, two quotes inside quotes giving one), \p Field for every run of one
/// field letter with the run's length.
void WalkDatePattern(std::string_view Pattern, const std::function<void(char)>& Literal,
                     const std::function<void(char Letter, std::size_t Run)>& Field);

/// Whether \p C starts a field of a date-time pattern (`d M y h H m s t`); every other
/// character is a literal.
bool IsDateFieldLetter(char C);
///@}

} // namespace qvt
