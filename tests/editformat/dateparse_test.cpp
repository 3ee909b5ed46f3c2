// Reading date-time texts against picker patterns in the five name languages.
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "qvt/editformat/dateparse.h"
#include "qvt/platform/datetime.h"
#include "qvt/platform/exceptions.h"

namespace qvt {
namespace {

// Checks ParseDateTimeText, which reads a text by a picker pattern in one of five name languages
// and returns a day count with the time as its fraction, plus an error code by reference. Tables
// of texts and patterns cover what can be read, the codes -1 to -3 for what does not fit, and the
// exception for components that fit but make no date or time. A round trip through FormatDateTime
// and a name-by-name check of the month and day tables follow. The century window is shared state,
// which the test that changes it puts back to 50.
double DateTime(int Y, int Mo, int D, int H = 0, int Mi = 0, int S = 0) {
    const double Time = EncodeTime(H, Mi, S, 0);
    // Year 0 stands for a time without a date and skips EncodeDate, which refuses year 0.
    // DateTime(0, 0, 0, 12, 30) is thus the bare fraction 750 / 1440 of a day.
    return Y == 0 ? Time : ComposeDateTime(EncodeDate(Y, Mo, D), Time);
}

// One text that must be read without error; Text holds Windows-1252 bytes, one per character.
struct TParseCase {
    const char* Text;
    const char* Pattern;
    TLanguage Language;
    double Expected;
};

TEST(ParseDateTimeText, ReadsDatesAndTimes) {
    // Some literals are split after an escape because a hex escape takes in all the hex digits
    // that follow: \xE9 and the c of "dec" would become one escape. In the 12-hour rows, 12 AM
    // becomes hour 0, 01 pm becomes 13 and 12 PM stays 12.
    const TParseCase Cases[] = {
        {"2003-05-17", "yyyy-MM-dd", lgEnglish, DateTime(2003, 5, 17)},
        {"2003-05-17T10", "yyyy-MM-dd", lgEnglish, DateTime(2003, 5, 17)}, // rest ignored
        {"17.05.2003 10:20:30", "dd.MM.yyyy HH:mm:ss", lgEnglish,
         DateTime(2003, 5, 17, 10, 20, 30)},
        // German, French and Spanish names, Windows-1252
        {"17. M\xE4rz 2003", "d'. 'MMMM yyyy", lgGerman, DateTime(2003, 3, 17)},
        {"1. J\xE4nner 2001", "d'. 'MMMM yyyy", lgGerman, DateTime(2001, 1, 1)},
        {"3 ao\xFBt 2020", "d MMMM yyyy", lgFrench, DateTime(2020, 8, 3)},
        {"3 AO\xFBT 2020", "d MMMM yyyy", lgFrench, DateTime(2020, 8, 3)}, // A to Z folded
        {"24 d\xE9"
         "c 2020",
         "d MMM yyyy", lgFrench, DateTime(2020, 12, 24)},
        {"mercredi 5 mai 2021", "dddd d MMMM yyyy", lgFrench, DateTime(2021, 5, 5)},
        {"Mi, 5. Mai 2021", "ddd, d. MMMM yyyy", lgGerman, DateTime(2021, 5, 5)},
        {"mi\xE9rcoles 5 Abr 2021", "dddd d MMM yyyy", lgSpanish, DateTime(2021, 4, 5)},
        {"M07/3/2022", "MMMM/d/yyyy", lgUnknown, DateTime(2022, 7, 3)},
        // The weekday is only skipped, never compared with the date.
        {"Monday, 2003-05-17", "dddd, yyyy-MM-dd", lgEnglish, DateTime(2003, 5, 17)},
        {"fri 2003-05-17", "ddd yyyy-MM-dd", lgEnglish, DateTime(2003, 5, 17)},
        // AM and PM
        {"12:30 AM", "hh:mm tt", lgEnglish, DateTime(0, 0, 0, 0, 30)},
        {"01:15 pm", "hh:mm tt", lgGerman, DateTime(0, 0, 0, 13, 15)},
        {"12:30 PM", "hh:mm tt", lgEnglish, DateTime(0, 0, 0, 12, 30)},
        {"11:05 a", "hh:mm t", lgEnglish, DateTime(0, 0, 0, 11, 5)},
        {"11:05 p", "h:mm t", lgEnglish, DateTime(0, 0, 0, 23, 5)},
        {"11:05 x", "h:mm t", lgEnglish, DateTime(0, 0, 0, 23, 5)}, // anything but "a" is PM
        {"12:30", "HH:mm", lgEnglish, DateTime(0, 0, 0, 12, 30)},
        {"12:30 PM", "HH:mm tt", lgEnglish, DateTime(0, 0, 0, 12, 30)}, // 24-hour ignores it
        // Single-letter fields take blanks, a sign and any number of digits.
        {" 5/ 7/2020", "M/d/yyyy", lgEnglish, DateTime(2020, 5, 7)},
        {"5/007/2020", "M/d/yyyy", lgEnglish, DateTime(2020, 5, 7)},
        {"+5/7/2020", "M/d/yyyy", lgEnglish, DateTime(2020, 5, 7)},
        // A single-letter field that finds no number reads its own letter.
        {"d", "d", lgEnglish, 0},
        {"h12", "hH", lgEnglish, DateTime(0, 0, 0, 12)},
        // Four-digit fields on a short text read what there is.
        {"5-1-20", "d-M-yyyy", lgEnglish, DateTime(20, 1, 5)},
        // Quoted literals, a quote inside one, and literals next to fields.
        {"5 o'clock", "h 'o''clock'", lgEnglish, DateTime(0, 0, 0, 5)},
        {"Date: 2003-05-17", "'Date: 'yyyy-MM-dd", lgEnglish, DateTime(2003, 5, 17)},
        {"at 10h20", "'at' HH'h'mm", lgEnglish, DateTime(0, 0, 0, 10, 20)},
        {"x", "", lgEnglish, 0},
        // A language outside the enumeration reads like lgUnknown.
        {"M02 2020 1", "MMMM yyyy d", TLanguage(9), DateTime(2020, 2, 1)},
    };
    for (const auto& c : Cases) {
        // 99 is none of the parser's codes, so a 0 afterwards shows that the parser set it itself.
        int Error = 99;
        const double Value = ParseDateTimeText(c.Text, c.Pattern, c.Language, Error);
        EXPECT_EQ(Error, 0) << c.Text << " / " << c.Pattern;
        EXPECT_DOUBLE_EQ(Value, c.Expected) << c.Text << " / " << c.Pattern;
    }
}

TEST(ParseDateTimeText, ErrorCodes) {
    // The rows are grouped by code. "x" gives -1 with "d" but "5x" gives -3 with "MM": a
    // single-letter field that finds no number falls back to matching its own letter, which fails
    // like a literal, while a two-letter field insists on two digits.
    const struct {
        const char* Text;
        const char* Pattern;
        TLanguage Language;
        int Error;
    } Cases[] = {
        // -1: a literal does not match, a field that read nothing, an empty quoted literal
        {"2003/05/17", "yyyy-MM-dd", lgEnglish, -1},
        {"x", "d", lgEnglish, -1},
        {"", "d", lgEnglish, -1},
        {"", "-", lgEnglish, -1},
        {"abc", "''", lgEnglish, -1},
        {"12", "HH''", lgEnglish, -1},
        {"ab", "'AB'", lgEnglish, -1}, // literals are case-sensitive
        // The French February carries a trailing blank, so the blank after it in the pattern
        // has nothing left to match.
        {"17 f\xE9vrier 2003", "d MMMM yyyy", lgFrench, -1},
        // -2: letter runs that are no field
        {"2003", "yyy", lgEnglish, -2},
        {"2003", "y", lgEnglish, -2},
        {"10", "HHH", lgEnglish, -2},
        {"10", "mmm", lgEnglish, -2},
        {"Monday", "ddddd", lgEnglish, -2},
        {"January", "MMMMM", lgEnglish, -2},
        {"AM", "ttt", lgEnglish, -2},
        {"1", "sss", lgEnglish, -2},
        // -3: numbers and names that cannot be read
        {"ab-05-17", "yyyy-MM-dd", lgEnglish, -3},
        {"", "MM", lgEnglish, -3},
        {"5x", "MM", lgEnglish, -3},
        {"5 ", "dd", lgEnglish, -3},
        {"Foo 2003", "MMM yyyy", lgEnglish, -3},
        {"17. M\xE4rz 2003", "d'. 'MMMM yyyy", lgEnglish, -3},
        {"juin 2020", "MMM yyyy", lgFrench, -3}, // a four-letter short name never matches
        {"Funday", "dddd", lgEnglish, -3},
        {"", "tt", lgEnglish, -3},
        {"", "yyyy", lgEnglish, -3},
    };
    for (const auto& c : Cases) {
        int Error = 0;
        const double Value = ParseDateTimeText(c.Text, c.Pattern, c.Language, Error);
        EXPECT_EQ(Error, c.Error) << c.Text << " / " << c.Pattern;
        // An error discards what was read before it: "2003/05/17" fails only at the first
        // separator, after the year, and still returns 0.
        EXPECT_EQ(Value, 0) << c.Text << " / " << c.Pattern;
    }
}

TEST(ParseDateTimeText, StopsAtTheFirstError) {
    // "yyy" would give -2, but the literal before it fails first.
    int Error = 0;
    // The "-" is compared with the "2" and fails before "yyy" is looked at; checking the whole
    // pattern up front would give -2 instead.
    ParseDateTimeText("2003", "-yyy", lgEnglish, Error);
    EXPECT_EQ(Error, -1);
    // And an impossible month after the error raises nothing.
    EXPECT_NO_THROW(ParseDateTimeText("13/x", "MM/d", lgEnglish, Error));
    // MM takes 13, the slash matches, and "d" fails on "x". The date is encoded only once the
    // whole pattern has been read, so month 13 never gets as far as raising.
    EXPECT_EQ(Error, -1);
}

TEST(ParseDateTimeText, ImpossibleComponentsRaiseTheConversionError) {
    // These texts all fit their patterns, so the refusal comes from encoding the components and
    // not as an error code. "-5" is read as day -5 because a single-letter field accepts a sign,
    // and a pattern with time fields alone fails with the time message, since no date is encoded
    // for it.
    const struct {
        const char* Text;
        const char* Pattern;
        const char* Message;
    } Cases[] = {
        {"13/2024", "MM/yyyy", "Invalid argument to date encode"},
        {"05/2024", "MM/yyyy", "Invalid argument to date encode"}, // day 0
        {"2023-02-29", "yyyy-MM-dd", "Invalid argument to date encode"},
        {"0000-01-01", "yyyy-MM-dd", "Invalid argument to date encode"},
        {"-5", "d", "Invalid argument to date encode"},
        {"24:00", "HH:mm", "Invalid argument to time encode"},
        {"10:60", "HH:mm", "Invalid argument to time encode"},
        {"10:00:60", "HH:mm:ss", "Invalid argument to time encode"},
        {"13:00 PM", "hh:mm tt", "Invalid argument to time encode"}, // 13 + 12
        {"2020-01-01 25", "yyyy-MM-dd HH", "Invalid argument to time encode"},
    };
    for (const auto& c : Cases) {
        int Error = 0;
        try {
            ParseDateTimeText(c.Text, c.Pattern, lgEnglish, Error);
            // Reached only when nothing was thrown; without it a call that simply returned would
            // pass.
            ADD_FAILURE() << c.Text << " / " << c.Pattern << " did not raise";
        } catch (const EConvertError& e) {
            // Date and time refusals share one exception type, so the message is what tells them
            // apart.
            EXPECT_STREQ(e.what(), c.Message) << c.Text;
        }
    }
    // The counterpart of the 2023-02-29 row above: the same day is accepted in a leap year.
    int Error = 0;
    EXPECT_DOUBLE_EQ(ParseDateTimeText("2024-02-29", "yyyy-MM-dd", lgEnglish, Error),
                     DateTime(2024, 2, 29));
}

TEST(ParseDateTimeText, TwoDigitYearsFollowTheCenturyWindow) {
    // With the default window of 50, years 2000 to 2049 place "00" in 2000 and "99" in 1999.
    int Error = 0;
    // The window is global and the expected years below hold only for 50, so the test stops here
    // if another value is in force. In 2030, for example, the window would run from 1980 to 2079,
    // which puts 04 in 2004 and 99 in 1999.
    ASSERT_EQ(TwoDigitYearCenturyWindow(), 50);
    EXPECT_DOUBLE_EQ(ParseDateTimeText("Fri, 05 Mar 04", "ddd, dd MMM yy", lgEnglish, Error),
                     DateTime(2004, 3, 5));
    EXPECT_DOUBLE_EQ(ParseDateTimeText("00-01-01", "yy-MM-dd", lgEnglish, Error),
                     DateTime(2000, 1, 1));
    EXPECT_DOUBLE_EQ(ParseDateTimeText("99-01-01", "yy-MM-dd", lgEnglish, Error),
                     DateTime(1999, 1, 1));

    // A window of 0 keeps every two-digit year in the current century.
    SetTwoDigitYearCenturyWindow(0);
    // The result is kept and the window put back before anything is compared, so later tests find
    // the 50 they count on.
    const double NinetyNine = ParseDateTimeText("99-01-01", "yy-MM-dd", lgEnglish, Error);
    SetTwoDigitYearCenturyWindow(50);
    // The integer division drops the year within the century: 2031 / 100 * 100 + 99 is 2099.
    EXPECT_DOUBLE_EQ(NinetyNine, DateTime(CurrentYear() / 100 * 100 + 99, 1, 1));
}

TEST(ParseDateTimeText, ReadsBackWhatFormatDateTimeWrites) {
    // To give the value back, a pattern must hold the full date with a four-digit year, the time
    // down to the second, and an AM or PM mark if its hours are 12-hour ones. The last pattern
    // quotes the letters h and m, which would otherwise be read as fields.
    const char* Patterns[] = {
        "dd.MM.yyyy HH:mm:ss",
        "d MMMM yyyy h:mm:ss tt",
        "ddd, dd MMM yyyy hh:mm:ss t",
        "dddd d M yyyy H m s",
        "'Day' d 'of' MMMM',' yyyy 'at' HH'h'mm'm'ss",
    };
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 Random(4711);
    // The day range goes below 0, so dates with a negative day count make the round trip too.
    std::uniform_int_distribution<int> Day(-693593, 2958465), Second(0, 86399);
    for (int i = 0; i < 2000; ++i) {
        // Seconds since midnight, split below into hour, minute and second: 45296 gives 12, 754 %
        // 60 = 34 and 56. The largest, 86399, gives 23:59:59, so EncodeTime never refuses one.
        const int s = Second(Random);
        const double Value =
            ComposeDateTime(Day(Random), EncodeTime(s / 3600, s / 60 % 60, s % 60, 0));
        for (const char* Pattern : Patterns) {
            const std::string Text = FormatDateTime(Pattern, Value);
            int Error = 99;
            const double Back = ParseDateTimeText(Text, Pattern, lgEnglish, Error);
            ASSERT_EQ(Error, 0) << Text << " / " << Pattern;
            // 1e-9 of a day is under a tenth of a millisecond: enough for rounding in the
            // fraction, but far less than one lost second, about 1.2e-5. ASSERT stops at the first
            // mismatch instead of reporting up to 10000.
            ASSERT_NEAR(Back, Value, 1e-9) << Text << " / " << Pattern;
        }
    }
}

// The name tables as the system defines them, letter by letter, in Windows-1252. Each name is
// read back through its field, and a "|" after it checks that exactly the name was consumed
// (the French February keeps its trailing blank).
TEST(NameTables, EveryNameReadsAsItsMonthOrDay) {
    // The rows of all four tables follow the values of TLanguage, as the loop below uses l for
    // both. A new language needs a row in each table at its own position; a row left out at the
    // end would still compile, as null pointers.
    const std::array<std::array<const char*, 12>, kLanguageCount> Months = {{
        {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"},
        {"J\xE4nner", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September",
         "Oktober", "November", "Dezember"},
        {"janvier", "f\xE9vrier ", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt",
         "septembre", "octobre", "novembre",
         "d\xE9"
         "cembre"},
        {"enero", "febrero", "marzo", "abril", "mai", "junio", "julio", "agosto", "septiembre",
         "octubre", "noviembre", "diciembre"},
    }};
    // French "juin" is the one entry here with four characters, and so the one for which Readable
    // is false below.
    const std::array<std::array<const char*, 12>, kLanguageCount> ShortMonths = {{
        {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"J\xE4n", "Feb", "M\xE4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
        {"jan", "f\xE9v", "mar", "avr", "mai", "juin", "jul", "ao\xFB", "sep", "oct", "nov",
         "d\xE9"
         "c"},
        {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
    }};
    const std::array<std::array<const char*, 7>, kLanguageCount> Days = {{
        {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
        {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
        {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
        {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
        {"lunes", "martes", "mi\xE9rcoles", "jueves", "viernes",
         "s\xE1"
         "bado",
         "domingo"},
    }};
    // The German names have two letters and must still be read by "ddd", so that field goes by the
    // length of the name, unlike "MMM" with its fixed three characters.
    const std::array<std::array<const char*, 7>, kLanguageCount> ShortDays = {{
        {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
        {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
        {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
        {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
        {"lun", "mar", "mie", "jue", "vie", "sab", "dom"},
    }};
    // A Friday. The same date follows all seven day names below, which shows that the name has no
    // influence on the result.
    const double May2020 = DateTime(2020, 5, 1);
    for (int l = 0; l < kLanguageCount; ++l) {
        const TLanguage Language = TLanguage(l);
        // Sets Error back to 99 before each call, so that a 0 left by the read before cannot pass
        // for success. Error belongs to the latest call, so it has to be checked before the next
        // Read.
        auto Read = [Language](const std::string& Text, const char* Pattern, int& Error) {
            Error = 99;
            return ParseDateTimeText(Text, Pattern, Language, Error);
        };
        int Error = 0;
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(MonthNames[l][m], Months[l][m]) << l << ' ' << m;
            EXPECT_EQ(ShortMonthNames[l][m], ShortMonths[l][m]) << l << ' ' << m;
            const double Expected = DateTime(2020, m + 1, 1);
            const std::string Long = std::string(Months[l][m]) + "|1|2020";
            EXPECT_DOUBLE_EQ(Read(Long, "MMMM|d|yyyy", Error), Expected) << Long;
            EXPECT_EQ(Error, 0) << Long;
            // "MMM" compares three characters, so a four-letter short name is never read.
            const std::string Short = std::string(ShortMonths[l][m]) + "|1|2020";
            // size() counts bytes, which equals characters in Windows-1252: the French short
            // August is 3 long here but would be 4 in UTF-8.
            const bool Readable = std::string(ShortMonths[l][m]).size() == 3;
            // For "juin|1|2020" the month is not recognised, so the value must be 0 and the code
            // -3.
            EXPECT_DOUBLE_EQ(Read(Short, "MMM|d|yyyy", Error), Readable ? Expected : 0) << Short;
            EXPECT_EQ(Error, Readable ? 0 : -3) << Short;
        }
        for (int d = 0; d < 7; ++d) {
            EXPECT_EQ(DayNames[l][d], Days[l][d]) << l << ' ' << d;
            EXPECT_EQ(ShortDayNames[l][d], ShortDays[l][d]) << l << ' ' << d;
            const std::string Long = std::string(Days[l][d]) + "|2020-05-01";
            EXPECT_DOUBLE_EQ(Read(Long, "dddd|yyyy-MM-dd", Error), May2020) << Long;
            EXPECT_EQ(Error, 0) << Long;
            const std::string Short = std::string(ShortDays[l][d]) + "|2020-05-01";
            EXPECT_DOUBLE_EQ(Read(Short, "ddd|yyyy-MM-dd", Error), May2020) << Short;
            EXPECT_EQ(Error, 0) << Short;
        }
    }
}

TEST(NameTables, FitTheirCapacitiesAndHoldWindows1252) {
    for (int l = 0; l < kLanguageCount; ++l) {
        for (int m = 0; m < 12; ++m) {
            // The longest names fill the limit exactly: "septiembre" here and "Donnerstag" among
            // the days both have 10 characters.
            EXPECT_LE(MonthNames[l][m].size(), 10u) << l << ' ' << m;
            EXPECT_LE(ShortMonthNames[l][m].size(), 4u) << l << ' ' << m;
        }
        for (int d = 0; d < 7; ++d) {
            EXPECT_LE(DayNames[l][d].size(), 10u) << l << ' ' << d;
            EXPECT_LE(ShortDayNames[l][d].size(), 3u) << l << ' ' << d;
        }
    }
    // The length limits alone would not reveal another encoding, so a few accented names are
    // compared byte by byte; the blank at the end belongs to the name.
    EXPECT_EQ(MonthNames[lgFrench][1], "f\xE9vrier ");
    EXPECT_EQ(MonthNames[lgFrench][11], std::string("d\xE9") + "cembre");
    EXPECT_EQ(ShortMonthNames[lgFrench][11], std::string("d\xE9") + "c");
    EXPECT_EQ(DayNames[lgSpanish][5], std::string("s\xE1") + "bado");
}

} // namespace
} // namespace qvt
