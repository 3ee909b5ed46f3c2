// Reading date-time texts against patterns in the style of date-time picker display formats,
// with month and day names in five languages. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "qvt/platform/datetime.h"

namespace qvt {

enum TLanguage : std::uint8_t {
    lgUnknown,
    lgEnglish,
    lgGerman,
    lgFrench,
    lgSpanish,
};

inline constexpr int kLanguageCount = 5;

// Name tables, one row per language, Windows-1252 bytes. Months run January to December, days
// Monday to Sunday. Capacities: month names 10 characters, short month names 4, day names 10,
// short day names 3.
using TMonthNameTable = std::array<std::array<std::string_view, 12>, kLanguageCount>;
using TDayNameTable = std::array<std::array<std::string_view, 7>, kLanguageCount>;

// clang-format off
inline constexpr TMonthNameTable MonthNames = {{
    {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"J\xE4" "nner", "Februar", "M\xE4" "rz", "April", "Mai", "Juni", "Juli", "August",
     "September", "Oktober", "November", "Dezember"},
    {"janvier", "f\xE9" "vrier ", "mars", "avril", "mai", "juin", "juillet", "ao\xFB" "t",
     "septembre", "octobre", "novembre", "d\xE9" "cembre"},
    {"enero", "febrero", "marzo", "abril", "mai", "junio", "julio", "agosto", "septiembre",
     "octubre", "noviembre", "diciembre"},
}};

inline constexpr TMonthNameTable ShortMonthNames = {{
    {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"J\xE4" "n", "Feb", "M\xE4" "r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov",
     "Dez"},
    {"jan", "f\xE9" "v", "mar", "avr", "mai", "juin", "jul", "ao\xFB", "sep", "oct", "nov",
     "d\xE9" "c"},
    {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
}};

inline constexpr TDayNameTable DayNames = {{
    {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
    {"lunes", "martes", "mi\xE9" "rcoles", "jueves", "viernes", "s\xE1" "bado", "domingo"},
}};

inline constexpr TDayNameTable ShortDayNames = {{
    {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
    {"lun", "mar", "mie", "jue", "vie", "sab", "dom"},
}};
// clang-format on

// Error codes of ParseDateTimeText.
inline constexpr int kDateParseOk = 0;
inline constexpr int kDateParseLiteralMismatch = -1; // a literal (or empty field) does not match
inline constexpr int kDateParseUnknownField = -2;    // a letter run that is no known field
inline constexpr int kDateParseUnreadable = -3;      // a number or name cannot be read

// Reads Text after Pattern (fields d dd ddd dddd M MM MMM MMMM yy yyyy h hh H HH m mm s ss t tt,
// quoted and plain literals) with the names of Language. Error is set to 0 on success or to one
// of the codes above, and the result is then 0. Characters of Text beyond the pattern are
// ignored. Impossible components (month 13, day 0, hour 24...) raise EConvertError from the
// date and time encoding. A Language outside the enumeration reads names as lgUnknown.
TDateTime ParseDateTimeText(std::string Text, std::string Pattern, TLanguage Language, int& Error);

} // namespace qvt
