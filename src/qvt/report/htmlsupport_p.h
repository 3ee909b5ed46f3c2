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

// Reads hexadecimal digits at Pos (1-based) after leading blanks; Pos is left after them.
std::int32_t ScanHex(std::string_view Text, int& Pos);

// Text without leading and trailing blanks (code 32 only).
std::string TrimSpaces(std::string_view Text);

} // namespace qvt
