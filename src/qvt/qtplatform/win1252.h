/// \file
/// Conversion between the library's 8-bit texts (Windows-1252 bytes) and Qt's Unicode strings.
/// Every text that reaches the screen or comes from an input widget passes through here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "qvt/strings/textcodec.h"

namespace qvt {

/// \p Text as a Qt string. Every byte maps to one character; the five bytes the code page
/// leaves undefined map to the control characters of the same value.
QString FromWin1252(std::string_view Text);
/// \p Text as Windows-1252 bytes. Every character maps to one byte; characters the code page
/// cannot show become "?" (a character outside the Basic Multilingual Plane becomes one "?").
std::string ToWin1252(const QString& Text);

/// The same for a text stored in \p Encoding: Windows-1252 as `FromWin1252`, UTF-8 decoded (a
/// malformed sequence becomes U+FFFD). A value other than `teUtf8` reads Windows-1252.
QString FromStoredText(std::string_view Text, TTextEncoding Encoding);
/// A Qt string as a text stored in \p Encoding: Windows-1252 as `ToWin1252`, UTF-8 lossless (a
/// lone surrogate in \p Text becomes U+FFFD). A value other than `teUtf8` writes Windows-1252.
std::string ToStoredText(const QString& Text, TTextEncoding Encoding);

/// Characters as a reader counts them: in Windows-1252 every byte, in UTF-8 every grapheme
/// cluster (a letter with its combining marks, an emoji sequence, a surrogate pair), found by
/// Qt's boundary finder.
std::size_t CharacterCount(std::string_view Text, TTextEncoding Encoding);
/// The number of bytes of the first \p Count characters of \p Text, characters counted as
/// `CharacterCount` counts them (all of it when it has fewer).
std::size_t LeadingCharacterBytes(std::string_view Text, std::size_t Count, TTextEncoding Encoding);

} // namespace qvt
