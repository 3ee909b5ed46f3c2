// Date and time encoding, decoding and formatting of the platform.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "qvt/platform/datetime.h"
#include "qvt/platform/exceptions.h"

namespace qvt {
namespace {

// Pins down a date-time number whose whole part counts days from 30 December 1899 and whose
// fraction is the time of day. Encoders build the two parts, ComposeDateTime joins them, and the
// decoders, the weekday function and FormatDateTime read the result back. Impossible parts make an
// encoder raise EConvertError, whereas a number outside years 1 to 9999 decodes to zeros. The
// century window is a setting that outlives a call, so the test that changes it has to put it
// back.
TEST(EncodeDate, KnownDayNumbers) {
    struct {
        int Y, M, D;
        double Expected;
    } Cases[] = {
        {1899, 12, 30, 0},  {1899, 12, 31, 1},       {1900, 1, 1, 2},
        {1900, 3, 1, 61},   {2000, 1, 1, 36526},     {2000, 3, 1, 36586},
        {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1899, 12, 29, -1},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(EncodeDate(c.Y, c.M, c.D), c.Expected) << c.Y << '-' << c.M << '-' << c.D;
}

TEST(EncodeDate, EveryDateOfTheCalendarDecodesBackAndFollowsTheLastOne) {
    // One less than the number of 1 January of year 1 (-693593), so the first date also passes the
    // "previous plus one" check.
    double Previous = -693594;
    int Count = 0;
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const double Day = EncodeDate(y, m, d);
                int Y, M, D;
                DecodeDate(Day, Y, M, D);
                // Stops at the first bad date, since one slip could otherwise repeat for millions
                // of days.
                if (Day != Previous + 1 || Y != y || M != m || D != d) {
                    ADD_FAILURE() << y << '-' << m << '-' << d;
                    return;
                }
                Previous = Day;
                ++Count;
            }
    // From -693593 to 2958465 inclusive is 3652059 days. The count also catches a calendar that
    // ends early, which the step check alone would miss.
    EXPECT_EQ(Count, 3652059);
}

TEST(EncodeDate, ImpossibleDatesRaiseTheConversionError) {
    struct {
        int Y, M, D;
    } Cases[] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},     {10000, 1, 1}, {2020, 0, 1},
                 {2020, 13, 1}, {2020, 1, 0},  {2020, 4, 31}, {-5, 1, 1}};
    for (const auto& c : Cases) {
        try {
            EncodeDate(c.Y, c.M, c.D);
            ADD_FAILURE() << c.Y << '-' << c.M << '-' << c.D << " encoded";
        } catch (const EConvertError& e) {
            // The text is checked as well as the type, which EXPECT_THROW alone would not do.
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
    // 2000 is a leap year because 400 divides it; 1900, refused above, is divisible by 100 only.
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

TEST(EncodeTime, RangeAndMessage) {
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 30, 0, 0), 6.5 / 24);
    // The last millisecond must stay below 1, or adding it to a day number would change the day.
    EXPECT_LT(EncodeTime(23, 59, 59, 999), 1);
    struct {
        int H, M, S, MS;
    } Bad[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& c : Bad) {
        try {
            EncodeTime(c.H, c.M, c.S, c.MS);
            ADD_FAILURE() << c.H << ':' << c.M << ':' << c.S << '.' << c.MS << " encoded";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to time encode");
        }
    }
}

TEST(DecodeTime, EverySecondOfTheDayRoundTrips) {
    for (int s = 0; s < 86400; ++s) {
        // The large day part costs the fraction its lowest bits, so decoding has to round to the
        // millisecond; cutting off could turn a whole second into the one before plus 999 ms.
        const double T = EncodeTime(s / 3600, s / 60 % 60, s % 60, 0) + 43000;
        int H, M, S, MS;
        DecodeTime(T, H, M, S, MS);
        ASSERT_EQ(H * 3600 + M * 60 + S, s);
        ASSERT_EQ(MS, 0);
    }
}

TEST(DecodeTime, RoundingUpToMidnightMovesToTheNextDay) {
    // About 8.6 microseconds before 2 January 2000. Both decoders must round alike: if only the
    // time did, the pair would read 1 January 00:00, a day early.
    const double AlmostNext = 36526 + 0.9999999999;
    int Y, M, D, H, Mi, S, MS;
    DecodeDate(AlmostNext, Y, M, D);
    DecodeTime(AlmostNext, H, Mi, S, MS);
    EXPECT_EQ(D, 2);
    EXPECT_EQ(H + Mi + S + MS, 0);
}

TEST(ComposeDateTime, DaysBeforeTheEpochCountTheTimeForwards) {
    // The fraction is taken away from a negative day: -1 and 0.25 give -1.25. Plain addition would
    // give -0.75, which reads as 18:00 on day 0.
    const double V = ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0));
    EXPECT_DOUBLE_EQ(V, -1.25);
    int Y, M, D, H, Mi, S, MS;
    DecodeDate(V, Y, M, D);
    DecodeTime(V, H, Mi, S, MS);
    EXPECT_EQ(Y * 10000 + M * 100 + D, 18991229);
    EXPECT_EQ(H, 6);
    EXPECT_DOUBLE_EQ(ComposeDateTime(2, 0.5), 2.5);
}

TEST(DecodeDate, OutsideTheCalendarGivesZeros) {
    // The last two values lie one day outside each end of the calendar. NaN, infinity and 1e300
    // cannot be converted to an integer with a defined result, so the range has to be tested on
    // the double.
    for (double V : {std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e300,
                     -693594.0, 2958466.0}) {
        // Starts at ones so that the zeros must come from DecodeDate.
        int Y = 1, M = 1, D = 1;
        DecodeDate(V, Y, M, D);
        EXPECT_EQ(Y + M + D, 0) << V;
        EXPECT_EQ(DayOfTheWeek(V), 0) << V;
    }
}

TEST(DayOfTheWeek, MondayIsOne) {
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2003, 5, 17)), 6); // a Saturday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1900, 1, 1)), 1);
    // Day number -6: a C++ remainder of a negative number is not positive, so the weekday needs
    // adjusting to land in 1 to 7.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1899, 12, 24)), 7);
    EXPECT_EQ(DayOfTheWeek(-1.25), 5); // 1899-12-29, a Friday
}

TEST(CenturyWindow, PlacesTwoDigitYears) {
    struct {
        // A window above 0 starts a hundred-year span that many years before the current one: 2025
        // and 50 give 1975 to 2074, so 75 becomes 1975 and 74 becomes 2074. Window 0 keeps the
        // current century, so 0 becomes 2000.
        int Year, Current, Window, Expected;
    } Cases[] = {
        {74, 2025, 50, 2074}, {75, 2025, 50, 1975}, {0, 2025, 50, 2000}, {99, 2025, 50, 1999},
        {25, 2025, 0, 2025},  {99, 2025, 0, 2099},  {0, 2025, 0, 2000},  {50, 2099, 50, 2050},
        {48, 2099, 50, 2148}, {10, 2000, 99, 1910}, {0, 2000, 99, 2000}, {5, 1999, 20, 2005},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(ApplyCenturyWindow(c.Year, c.Current, c.Window), c.Expected)
            << c.Year << " in " << c.Current << " window " << c.Window;
}

TEST(CenturyWindow, SettingIsKeptInRange) {
    const int Saved = TwoDigitYearCenturyWindow();
    EXPECT_EQ(Saved, 50);
    SetTwoDigitYearCenturyWindow(-4);
    EXPECT_EQ(TwoDigitYearCenturyWindow(), 0);
    SetTwoDigitYearCenturyWindow(300);
    EXPECT_EQ(TwoDigitYearCenturyWindow(), 99);
    // Reached even after a failed check, because EXPECT macros do not leave the test.
    SetTwoDigitYearCenturyWindow(Saved);
}

TEST(Now, IsTodayInTheCurrentYear) {
    int Y, M, D;
    DecodeDate(Now(), Y, M, D);
    EXPECT_EQ(Y, CurrentYear());
    EXPECT_GE(Y, 2024);
}

TEST(FormatDateTime, PickerPatterns) {
    // One-digit month, minute and second show whether a pattern letter pads: "M" gives 5 and "MM"
    // gives 05. Case matters too, as "M" is the month and "m" the minute.
    const double V = ComposeDateTime(EncodeDate(2003, 5, 17), EncodeTime(13, 5, 9, 0));
    const double Midnight = EncodeDate(1999, 1, 2);
    struct {
        double Value;
        const char* Pattern;
        const char* Expected;
    } Cases[] = {
        {V, "yyyy-MM-dd", "2003-05-17"},
        {V, "d.M.yy", "17.5.03"},
        {V, "dddd, d MMMM yyyy", "Saturday, 17 May 2003"},
        {V, "ddd MMM", "Sat May"},
        {V, "HH:mm:ss", "13:05:09"},
        {V, "h:m:s t", "1:5:9 P"},
        {V, "hh:mm tt", "01:05 PM"},
        {V, "'at' HH 'o''clock'", "at 13 o'clock"},
        {V, "y|yyy|yyyyy", "3|2003|2003"},
        {V, "HHH mmm", "13 05"},
        {V, "'unterminated", "unterminated"},
        {Midnight, "hh tt H", "12 AM 0"},
        {Midnight, "", ""},
        {EncodeDate(45, 7, 4), "yyyy/MM/dd", "0045/07/04"},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(FormatDateTime(c.Pattern, c.Value), c.Expected) << c.Pattern;
}

} // namespace
} // namespace qvt
