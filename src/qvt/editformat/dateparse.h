/// \file
/// Reading date-time texts against patterns in the style of date-time picker display formats,
/// with month and day names in five languages. No Qt. qvt::FormatDateTime (datetime.h) writes what
/// this reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "qvt/platform/datetime.h"

namespace qvt {

/// The language of month and day names; the row of the name tables.
enum TLanguage : std::uint8_t {
    lgUnknown, ///< No language: the names are placeholders, `"M01"` to `"M12"`, `"D01"` to `"D07"`.
    lgEnglish, ///< English.
    lgGerman,  ///< German.
    lgFrench,  ///< French.
    lgSpanish, ///< Spanish.
};

/// The number of languages, lgUnknown included: the rows of each name table.
inline constexpr int kLanguageCount = 5;

/// \name Name tables
/// One row per language (a TLanguage), Windows-1252 bytes. Months run January to December, days
/// Monday to Sunday. Capacities: month names 10 characters, short month names 4, day names 10,
/// short day names 3. Names are compared with A to Z folded.
///@{

/// Twelve month names per language.
using TMonthNameTable = std::array<std::array<std::string_view, 12>, kLanguageCount>;
/// Seven day names per language.
using TDayNameTable = std::array<std::array<std::string_view, 7>, kLanguageCount>;

// clang-format off
/// The month names `MMMM` reads.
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

/// The short month names `MMM` reads: always three characters of the text are compared.
inline constexpr TMonthNameTable ShortMonthNames = {{
    {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"J\xE4" "n", "Feb", "M\xE4" "r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov",
     "Dez"},
    {"jan", "f\xE9" "v", "mar", "avr", "mai", "juin", "jul", "ao\xFB", "sep", "oct", "nov",
     "d\xE9" "c"},
    {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
}};

/// The day names `dddd` reads (and skips: the weekday does not change the date).
inline constexpr TDayNameTable DayNames = {{
    {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
    {"lunes", "martes", "mi\xE9" "rcoles", "jueves", "viernes", "s\xE1" "bado", "domingo"},
}};

/// The short day names `ddd` reads (and skips).
inline constexpr TDayNameTable ShortDayNames = {{
    {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
    {"lun", "mar", "mie", "jue", "vie", "sab", "dom"},
}};
// clang-format on
///@}

/// \name Error codes of ParseDateTimeText
///@{
inline constexpr int kDateParseOk = 0;               ///< The text fits the pattern.
inline constexpr int kDateParseLiteralMismatch = -1; ///< A literal (or empty field) does not match.
inline constexpr int kDateParseUnknownField = -2;    ///< A letter run that is no known field.
inline constexpr int kDateParseUnreadable = -3;      ///< A number or name cannot be read.
///@}

/// Reads \p Text after \p Pattern with the names of \p Language.
///
/// The pattern holds the fields `d dd ddd dddd M MM MMM MMMM yy yyyy h hh H HH m mm s ss t tt`
/// and quoted and plain literals. Two letters read exactly two characters, one letter as many
/// digits as there are (none: the letter itself must follow, as a literal); `yy` places the
/// year in the century window (ApplyCenturyWindow). \p Error is set to 0 on success or to one
/// of the codes above, and the result is then 0. Characters of \p Text beyond the pattern are
/// ignored. A pattern without a date gives a time of day alone. Impossible components (month
/// 13, day 0, hour 24...) raise EConvertError from the date and time encoding. A \p Language
/// outside the enumeration reads names as lgUnknown.
TDateTime ParseDateTimeText(std::string Text, std::string Pattern, TLanguage Language, int& Error);

} // namespace qvt
