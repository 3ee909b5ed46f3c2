/// \file
/// Folding texts for searches and case-insensitive sorts. Windows-1252: the code page's own
/// letters (A to Z, À to Þ, Š, Œ, Ž, Ÿ), or, when asked, A to Z alone. UTF-8: Unicode's simple
/// case folding (ICU's), so "ŁÓDŹ", "ΑΘΗΝΑ" and "МОСКВА" fold as a reader expects (a Turkish
/// dotless ı stays apart from i, as Unicode's default rules have it). Ignoring accents, a letter
/// with accents folds to its base letter (its canonical decomposition without the combining
/// marks), and a combining mark on its own is left out: "Kölner" folds as "kolner".
#pragma once

#include <string>
#include <string_view>

#include "qvt/strings/textcodec.h"

namespace qvt {

/// How a text is folded: its encoding and what else counts as equal.
struct TFoldRules {
    TTextEncoding Encoding = teWindows1252; ///< The encoding of the texts folded.
    /// Accented letters fold to their base letters (both encodings). In Windows-1252 it folds
    /// every letter of the code page, whatever CodePageLetters says.
    bool IgnoreAccents = false;
    /// Windows-1252: fold every letter of the code page, not only A-Z (no effect in UTF-8).
    bool CodePageLetters = true;
};

/// Appends the folded form of \p Text (in `Rules.Encoding`) to \p Out, in the same encoding;
/// two texts that fold alike are equal for a search.
///
/// Windows-1252 folds byte by byte, so the folded text has the length of \p Text. Folding
/// never breaks a UTF-8 character, so a match in folded UTF-8 bytes always starts and ends on a
/// character boundary; an ill-formed sequence folds as U+FFFD.
void AppendFolded(std::string& Out, std::string_view Text, const TFoldRules& Rules);
/// The folded form of \p Text, as AppendFolded appends it.
std::string FoldedText(std::string_view Text, const TFoldRules& Rules);

/// The folded byte of a Windows-1252 byte by \p Rules (whose encoding is not asked); a byte
/// that folds to nothing the code page holds stays as it is.
unsigned char FoldWin1252(unsigned char Byte, const TFoldRules& Rules);

} // namespace qvt
