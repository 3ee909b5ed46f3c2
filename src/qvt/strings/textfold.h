// Folding texts for searches and case-insensitive sorts. Windows-1252: the code page's own letters
// (A to Z, À to Þ, Š, Œ, Ž, Ÿ), or, when asked, A to Z alone. UTF-8: Unicode's simple case folding
// (ICU's), so "ŁÓDŹ", "ΑΘΗΝΑ" and "МОСКВА" fold as a reader expects (a Turkish dotless ı stays
// apart from i, as Unicode's default rules have it). Ignoring accents, a letter with accents folds
// to its base letter (its canonical decomposition without the combining marks), and a combining
// mark on its own is left out: "Kölner" folds as "kolner".
#pragma once

#include <string>
#include <string_view>

#include "qvt/strings/textcodec.h"

namespace qvt {

struct TFoldRules {
    TTextEncoding Encoding = teWindows1252;
    bool IgnoreAccents = false;  // accented letters fold to their base letters (both encodings)
    bool CodePageLetters = true; // Windows-1252: fold every letter of the code page, not only A-Z
};

// Appends the folded form of Text (in Rules.Encoding) to Out, in the same encoding; two texts
// that fold alike are equal for a search. Folding never breaks a UTF-8 character, so a match
// in folded UTF-8 bytes always starts and ends on a character boundary.
void AppendFolded(std::string& Out, std::string_view Text, const TFoldRules& Rules);
std::string FoldedText(std::string_view Text, const TFoldRules& Rules);

// The folded byte of a Windows-1252 byte by Rules (whose encoding is not asked).
unsigned char FoldWin1252(unsigned char Byte, const TFoldRules& Rules);

} // namespace qvt
