// Character references of the report file: escaping on writing, decoding on reading, and the
// little scanners the reader shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvt {

// "<" -> "&lt;", ">" -> "&gt;", codes 128..255 -> "&#<code>;"; everything else unchanged.
std::string EscapeXMLText(std::string_view Text);
// The same, appended to Out.
void AppendEscapedXMLText(std::string& Out, std::string_view Text);

// Replaces every recognised reference ("&" .. ";") by its character; the rest stays as it is.
std::string UnescapeXMLText(std::string_view Text);

// The character code (1..255) of a reference running from "&" to ";" inclusive, 0 when it is
// not recognised: numeric references (&#65; &#x41;, low 8 bits), &quot; &nbsp; (a plain blank)
// &amp; &lt; &gt; and the Latin-1 entity names from &iexcl; to &yuml;.
int DecodeCharEntity(std::string_view Ref);

// UTF-8 texts in the report file, which stays ASCII: a character from 128 on is written as a
// numeric reference, the Windows-1252 byte for the characters the code page holds at 128 .. 159
// (so that a file the classic mode can read gives it the same characters), its code point for
// every other; an ill-formed sequence is written as U+FFFD.
void AppendEscapedXMLTextUtf8(std::string& Out, std::string_view Text);
// The reference for one character (at least 128) as above, appended to Out.
void AppendCharReferenceUtf8(std::string& Out, char32_t C);

// The character of a reference as the UTF-8 reader takes it, 0 when not recognised: numeric
// references give their whole value (128 .. 159 the Windows-1252 character of that byte, as
// browsers read them; a surrogate or a value past U+10FFFF U+FFFD), names as DecodeCharEntity.
char32_t DecodeCharReferenceUtf8(std::string_view Ref);
// UnescapeXMLText for UTF-8 text: every recognised reference becomes its character's UTF-8.
std::string UnescapeXMLTextUtf8(std::string_view Text);

// The text of an element's content, as the data object of the encoding stores it. Windows-1252:
// the references decoded (when HasReference), the other bytes as they are. UTF-8: raw bytes
// from 128 on are read as Windows-1252 characters (the UTF-8 mode writes none), and the
// references decoded as above. The result is Content itself or a view of Decoded.
std::string_view ReportFileText(std::string_view Content, bool HasReference, bool Utf8,
                                std::string& Decoded);

// Reads hexadecimal digits at Pos (1-based) after leading blanks; Pos is left after them.
std::int32_t ScanHex(std::string_view Text, int& Pos);

// Text without leading and trailing blanks (code 32 only).
std::string TrimSpaces(std::string_view Text);

} // namespace qvt
