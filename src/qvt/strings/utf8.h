/// \file
/// UTF-8 texts beside the library's Windows-1252 ones: decoding and encoding characters,
/// validation, cutting at a character boundary and conversion between the two encodings.
/// No Qt. None of these raises on any input; an ill-formed sequence is never passed through.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qvt {

/// U+FFFD, the character that stands for an ill-formed sequence.
inline constexpr char32_t kUnicodeReplacementChar = 0xFFFD;

/// The character that starts at \p Pos (from 0, below `Text.size()`), and \p Pos moved past it.
///
/// An ill-formed sequence (a byte that starts none, an overlong form, a surrogate, a value
/// beyond U+10FFFF, a sequence cut short) gives U+FFFD and moves past its maximal subpart only,
/// so that every bad sequence gives one U+FFFD and a good character after it is kept.
char32_t DecodeUtf8(std::string_view Text, std::size_t& Pos);

/// Appends the UTF-8 form of \p C to \p Out; a surrogate or a value beyond U+10FFFF appends
/// U+FFFD.
void AppendUtf8(std::string& Out, char32_t C);

/// Whether \p Text is well-formed UTF-8 (a BOM and noncharacters are characters like any
/// other).
bool IsValidUtf8(std::string_view Text);

/// \p Text with U+FFFD in place of each ill-formed sequence; well-formed text comes back as it
/// is.
std::string ValidUtf8(std::string_view Text);

/// The length of the longest prefix of at most \p MaxBytes bytes that ends on a character
/// boundary: for well-formed text it never splits a character.
std::size_t Utf8CutLength(std::string_view Text, std::size_t MaxBytes);

/// \p Text made well-formed, then cut to at most \p MaxBytes bytes at a character boundary.
std::string Utf8Cut(std::string_view Text, std::size_t MaxBytes);

/// Whether the byte \p C starts a character (is not a continuation byte).
constexpr bool IsUtf8Lead(char C) {
    return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
}

/// Windows-1252 bytes as UTF-8: lossless; the five undefined bytes become the control
/// characters of the same value, so that they come back as they were.
std::string Win1252ToUtf8(std::string_view Text);

/// UTF-8 as Windows-1252 bytes: each character the code page cannot hold, and each ill-formed
/// sequence, becomes \p Replacement. Win1252ToUtf8 followed by this gives back every byte.
std::string Utf8ToWin1252(std::string_view Text, char Replacement = '?');

/// The Windows-1252 byte of a character, or -1 when the code page has none (U+0081 and the
/// other four undefined bytes' controls give their own byte).
int Win1252ByteOf(char32_t C);

} // namespace qvt
