// Conversion between the library's 8-bit texts (Windows-1252 bytes) and Qt's Unicode strings.
// Every text that reaches the screen or comes from an input widget passes through here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "qvt/strings/textcodec.h"

namespace qvt {

// Every byte maps to one character; the five bytes the code page leaves undefined map to the
// control characters of the same value.
QString FromWin1252(std::string_view Text);
// Every character maps to one byte; characters the code page cannot show become "?".
std::string ToWin1252(const QString& Text);

// The same for a text stored in Encoding: Windows-1252 as above, UTF-8 lossless (a lone
// surrogate in Text becomes U+FFFD).
QString FromStoredText(std::string_view Text, TTextEncoding Encoding);
std::string ToStoredText(const QString& Text, TTextEncoding Encoding);

// Characters as a reader counts them: in Windows-1252 every byte, in UTF-8 every grapheme
// cluster (a letter with its combining marks, an emoji sequence, a surrogate pair), found by
// Qt's boundary finder.
std::size_t CharacterCount(std::string_view Text, TTextEncoding Encoding);
// The number of bytes of the first Count characters of Text (all of it when it has fewer).
std::size_t LeadingCharacterBytes(std::string_view Text, std::size_t Count,
                                  TTextEncoding Encoding);

} // namespace qvt
