// Conversion between the library's 8-bit texts (Windows-1252 bytes) and Qt's Unicode strings.
// Every text that reaches the screen or comes from an input widget passes through here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qvt {

// Every byte maps to one character; the five bytes the code page leaves undefined map to the
// control characters of the same value.
QString FromWin1252(std::string_view Text);
// Every character maps to one byte; characters the code page cannot show become "?".
std::string ToWin1252(const QString& Text);

} // namespace qvt
