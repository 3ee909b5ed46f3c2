/// \file
/// The edit-format language of report columns: which input field the row editor builds for a
/// column, how wide, whether read-only, which choices, which date pattern and which value it
/// proposes for an empty cell. No Qt.
///
/// A format is `[type][width]default`: the first bracket group is always the type, the second
/// the width in pixels, and everything after the second closing bracket the default text.
/// Either group may be missing. A `#` in front of the type makes the field read-only.
///
/// - `[i][60]0001`: an integer field 60 pixels wide, proposing 0001.
/// - `[l:8][150]red|green|blue`: a drop-down list of three choices, eight lines open.
/// - `[#dyyyy-MM-dd][120]`: a read-only date picker showing the pattern `yyyy-MM-dd`.
/// - `[s][100]$pwd$8`: a text field proposing a random password of 8 characters.
///
/// The type letters: `s` text, `c` combo box (free text and choices), `l` drop-down list, `d`
/// date (the pattern follows the letter), `e` `f` `h` `i` numbers (dynamic, float, hexadecimal,
/// integer). qvt::TRLData::SetColumnFormat stores a column's format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvt/platform/datetime.h"

namespace qvt {

/// The kind of input field a type letter selects.
enum TEditKind : std::uint8_t {
    ekNone,         ///< A letter outside the language: only the label, never written back.
    ekText,         ///< `s`: single-line text edit.
    ekComboBox,     ///< `c`: editable drop-down box, free text plus choices.
    ekDropDownList, ///< `l`: drop-down list, choices only.
    ekDateTime,     ///< `d`: date-time picker.
    ekNumber,       ///< `e`, `f`, `h`, `i`: numeric input field (see TEditFormat::TypeLetter).
};

/// The width in pixels of a field whose format gives none (or one below 1).
inline constexpr int kDefaultEditWidth = 200;

/// A format string taken apart by ParseEditFormat.
struct TEditFormat {
    TEditKind Kind = ekText; ///< The field the type letter selects.
    /// The type group without its read-only mark; `"s"` when the format has no type group.
    std::string TypeGroup = "s";
    /// Its first character (`s` when the group is empty). For #ekNumber it picks the numeric
    /// field's input format: `e` dynamic, `f` float, `h` hexadecimal, `i` integer.
    char TypeLetter = 's';
    bool ReadOnly = false; ///< The type group began with `#`: the field shows, but takes no input.
    /// Lines the open list of `c` and `l` shows (`[l:8]`); 0 when not given. May be negative
    /// when the format says so; callers keep their default for values below 1.
    int DropDownCount = 0;
    std::string DatePattern;       ///< `d`: the type group after its letter, for FormatDateTime.
    int Width = kDefaultEditWidth; ///< The field's width in pixels.
    /// Everything after the second group: the proposal for an empty cell, or the choices of
    /// `c` and `l` (EditFormatChoices).
    std::string DefaultText;
};

/// Takes \p Format apart. Never fails: missing groups give a 200-pixel text edit. An empty
/// type group (`[]`, `[#]`) also counts as a text edit.
TEditFormat ParseEditFormat(const std::string& Format);

/// The choices of a `c` or `l` field: \p DefaultText cut at every `|` (one is appended when it
/// does not end with one), empty pieces included; none for an empty text.
std::vector<std::string> EditFormatChoices(const std::string& DefaultText);

/// The text proposed for an empty cell of row \p Row (from 1).
///
/// - `s`: the default text, or a random password when it contains `$pwd$` (length 4 to 14
///   from the number after a leading `$pwd$`, 4 without one).
/// - Numbers: the row number formatted after `rix<n>` when the default text contains `rix`
///   (`i` \p n digits with leading zeros, `h` \p n hexadecimal digits, `e` and `f` \p n
///   decimals), otherwise the default text.
/// - `d`: the default text (to be read with TEditFormat::DatePattern).
/// - Others: empty.
///
/// `$pwd$` and `rix` are found in any case; the number is read only right after them at the
/// start of the text.
std::string ProposedEditText(const TEditFormat& Format, int Row);

/// The picker value for \p Text read with the format's date pattern in English; the zero
/// date-time when the text does not fit the pattern. Impossible dates raise EConvertError.
TDateTime ReadEditDate(const TEditFormat& Format, const std::string& Text);
/// \p Text read with the format's date pattern in English, as ReadEditDate reads it; false, and
/// \p Value untouched, for a text that does not fit the pattern or names an impossible date.
bool TryReadEditDate(const TEditFormat& Format, const std::string& Text, TDateTime& Value);

/// Whether the format declares a kind whose texts have a value to sort by: a number (`e`, `f`,
/// `h`, `i`) or a date (`d` with a pattern).
bool HasSortValue(const TEditFormat& Format);
/// The value of a cell text as the format reads it, for a sort by value.
///
/// A number (`h` hexadecimal, with or without `0x` or `$`; `i` an integer; `e` and `f` a
/// decimal number, with `.` or `,` before the decimals), with an optional sign, between
/// optional blanks; or a date read with the pattern (days as TDateTime). False for a text that
/// is no such value, and for every text of a format without a sort value.
bool ReadSortValue(const TEditFormat& Format, std::string_view Text, double& Value);

/// The \p Count (1..8; 0 counts as 1, above 8 as 8) least significant hexadecimal digits of
/// \p Value, upper case, most significant first: (255, 4) gives `"00FF"`, (-1, 8)
/// `"FFFFFFFF"`.
std::string IntToHexDigits(std::int32_t Value, std::uint8_t Count);

/// The \p Count (0 counts as 1) least significant decimal digits of `|Value|` with leading
/// zeros, and `"-"` in front of a negative \p Value: (7, 4) gives `"0007"`, (12345, 3)
/// `"345"`, (-5, 3) `"-005"`.
std::string IntToZeroPadded(std::int32_t Value, std::uint8_t Count);

} // namespace qvt
