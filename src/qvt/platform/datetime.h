// Dates and times of the run-time library: a TDateTime is a count of days since 30 December 1899,
// 00:00, with the time of day as its fraction. Before that day the integer part counts backwards
// and the fraction still runs forwards from midnight: -1.25 is 29 December 1899, 06:00.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qvt {

using TDateTime = double;

// The calendar runs from 0001-01-01 (day -693593) to 9999-12-31 (day 2958465).
inline constexpr int kMSecsPerDay = 24 * 60 * 60 * 1000;

bool IsLeapYear(int Year);

// Number of days of Month in Year; 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);

// The date Year-Month-Day (year 1..9999) at 00:00. The Try form answers false for an impossible
// date and leaves Date alone; EncodeDate raises EConvertError "Invalid argument to date encode".
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
TDateTime EncodeDate(int Year, int Month, int Day);

// The time of day Hour:Min:Sec.MSec as a fraction of a day (hour 0..23, minute and second 0..59,
// milliseconds 0..999). EncodeTime raises EConvertError "Invalid argument to time encode".
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);

// Date (a whole day number) at the time of day Time, following the convention for days before
// 1899-12-30, where the fraction is subtracted.
TDateTime ComposeDateTime(TDateTime Date, TDateTime Time);

// The calendar date of Value; all three are 0 when Value lies outside years 1..9999 or is not a
// number.
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);

// The time of day of Value, rounded to the millisecond; all four are 0 when Value is not a
// number or lies outside the calendar.
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);

// Weekday of Value, 1 for Monday to 7 for Sunday; 0 outside the calendar.
int DayOfTheWeek(TDateTime Value);

// The current local date and time, and its year.
TDateTime Now();
int CurrentYear();

// The two-digit-year century window: with a Window above 0, a two-digit year is placed in the
// hundred years that begin Window years before the current year; with 0, in the current
// century. 50 unless set; values are kept within 0..99.
int TwoDigitYearCenturyWindow();
void SetTwoDigitYearCenturyWindow(int Window);

// Places the two-digit year Year (0..99) in the century window: Year + ((CurrentYear - Window)
// div 100) * 100, plus 100 more when Window > 0 and the result is below CurrentYear - Window.
int ApplyCenturyWindow(int Year, int CurrentYear, int Window);

// Writes Value after Pattern in the language of date-time picker display formats, with English
// month and day names. Fields are runs of one letter (case-sensitive):
//   d dd ddd dddd   day, day with two digits, short and long weekday name
//   M MM MMM MMMM   month, month with two digits, short and long month name
//   y yy yyy yyyy   last digit, last two digits, full year (yyy and longer)
//   h hh H HH       hour on the 12-hour clock (12 for 0), on the 24-hour clock; two letters pad
//   m mm s ss       minute and second
//   t tt            "A" or "P", "AM" or "PM"
// Longer runs of h, H, m, s, d or M write like the longest form listed. Text in single quotes
// is copied ('' inside stands for one quote); every other character is copied as it stands.
std::string FormatDateTime(std::string_view Pattern, TDateTime Value);

// Walks Pattern as FormatDateTime reads it: Literal for every character copied as it stands
// (quotes removed, '' inside quotes giving one quote), Field for every run of one field letter
// with the run's length.
void WalkDatePattern(std::string_view Pattern, const std::function<void(char)>& Literal,
                     const std::function<void(char Letter, std::size_t Run)>& Field);

// Whether C starts a field of a date-time pattern (d M y h H m s t); every other character is
// a literal.
bool IsDateFieldLetter(char C);

} // namespace qvt
