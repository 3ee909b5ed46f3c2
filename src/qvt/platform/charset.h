/// \file
/// Windows-1252, the 8-bit character set of every text in the library (unless a data object opts
/// into UTF-8): the Unicode character of each byte.
#pragma once

#include <array>

namespace qvt {

/// The characters of the bytes 0x80 to 0x9F, entry 0 for 0x80; every other byte is the Latin-1
/// character of the same value.
///
/// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own
/// value, a C1 control character, so that a conversion to Unicode and back loses nothing.
inline constexpr std::array<char16_t, 32> kWin1252HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

/// The Unicode character of a Windows-1252 byte (an undefined byte gives the C1 control of its
/// value).
constexpr char16_t Win1252ToUnicode(unsigned char Byte) {
    if (Byte >= 0x80 && Byte <= 0x9F) return kWin1252HighControls[Byte - 0x80];
    return Byte;
}

} // namespace qvt
