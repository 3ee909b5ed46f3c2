// The edit-format language of report columns: which input field the row editor builds for a
// column, how wide, whether read-only, which choices, which date pattern and which value it
// proposes for an empty cell. No Qt.
//
// A format is "[type][width]default": the first bracket group is always the type, the second
// the width in pixels, and everything after the second closing bracket the default text.
// Either group may be missing. Examples: "[i][60]0001", "[l:8][150]red|green|blue",
// "[#dyyyy-MM-dd][120]", "[s][100]$pwd$8".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvt/platform/datetime.h"

namespace qvt {

// The kind of input field a type letter selects.
enum TEditKind : std::uint8_t {
    ekNone,         // a letter outside the language: only the label, never written back
    ekText,         // "s": single-line text edit
    ekComboBox,     // "c": editable drop-down box, free text plus choices
    ekDropDownList, // "l": drop-down list, choices only
    ekDateTime,     // "d": date-time picker
    ekNumber,       // "e", "f", "h", "i": numeric input field (see TypeLetter)
};

inline constexpr int kDefaultEditWidth = 200;

// A format string taken apart.
struct TEditFormat {
    TEditKind Kind = ekText;
    // The type group without its read-only mark; "s" when the format has no type group.
    std::string TypeGroup = "s";
    // Its first character ('\0' when empty). For ekNumber it picks the numeric field's input
    // format: 'e' dynamic, 'f' float, 'h' hexadecimal, 'i' integer.
    char TypeLetter = 's';
    bool ReadOnly = false;
    // Lines the open list of "c" and "l" shows ("[l:8]"); 0 when not given. May be negative
    // when the format says so; callers keep their default for values below 1.
    int DropDownCount = 0;
    std::string DatePattern; // "d": the type group after its letter
    int Width = kDefaultEditWidth;
    std::string DefaultText;
};

// Takes Format apart. Never fails: missing groups give a 200-pixel text edit. An empty type
// group ("[]", "[#]") also counts as a text edit.
TEditFormat ParseEditFormat(const std::string& Format);

// The choices of a "c" or "l" field: DefaultText cut at every "|" (one is appended when it does
// not end with one), empty pieces included; none for an empty text.
std::vector<std::string> EditFormatChoices(const std::string& DefaultText);

// The text proposed for an empty cell of row Row. "s": the default text, or a random password
// when it contains "$pwd$" (length from the number after a leading "$pwd$"); numeric kinds: the
// row number formatted after "rix<n>" when the default text contains "rix", otherwise the
// default text; "d": the default text (to be read with DatePattern); others: empty.
std::string ProposedEditText(const TEditFormat& Format, int Row);

// The picker value for Text read with the format's date pattern in English; the zero date-time
// when the text does not fit the pattern. Impossible dates raise EConvertError.
TDateTime ReadEditDate(const TEditFormat& Format, const std::string& Text);
// Text read with the format's date pattern in English, as ReadEditDate reads it; false, and
// Value untouched, for a text that does not fit the pattern or names an impossible date.
bool TryReadEditDate(const TEditFormat& Format, const std::string& Text, TDateTime& Value);

// Whether the format declares a kind whose texts have a value to sort by: a number ("e", "f",
// "h", "i") or a date ("d" with a pattern).
bool HasSortValue(const TEditFormat& Format);
// The value of a cell text as the format reads it: a number ("h" hexadecimal, with or without
// "0x" or "$"; "i" an integer; "e" and "f" a decimal number, with "." or "," before the
// decimals) between optional blanks, or a date read with the pattern (days as TDateTime). False
// for a text that is no such value, and for every text of a format without a sort value.
bool ReadSortValue(const TEditFormat& Format, std::string_view Text, double& Value);

// The Count (1..8; 0 counts as 1, above 8 as 8) least significant hexadecimal digits of Value,
// upper case, most significant first: (255, 4) gives "00FF", (-1, 8) "FFFFFFFF".
std::string IntToHexDigits(std::int32_t Value, std::uint8_t Count);

// The Count (0 counts as 1) least significant decimal digits of |Value| with leading zeros, and
// "-" in front of a negative Value: (7, 4) gives "0007", (12345, 3) "345", (-5, 3) "-005".
std::string IntToZeroPadded(std::int32_t Value, std::uint8_t Count);

} // namespace qvt
