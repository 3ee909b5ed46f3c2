// The text encoding of a data object, as one small policy object: the few places where texts
// enter a report, leave it, are compared or drawn ask the object's codec instead of testing a
// flag. Windows-1252 is the classic encoding and the default; UTF-8 is the one a program opts
// into to show any language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qvt {

enum TTextEncoding {
    teWindows1252, // one byte a character, every byte a character
    teUtf8         // well-formed UTF-8 only: a bad sequence is stored as U+FFFD
};

struct TTextCodec {
    TTextEncoding Encoding;
    // What a field of at most MaxBytes bytes keeps of Text. Windows-1252: the first MaxBytes
    // bytes. UTF-8: Text made well-formed, cut at a character boundary.
    std::string (*Keep)(std::string_view Text, std::size_t MaxBytes);
    // A stored text as UTF-8, and UTF-8 as a stored text (Windows-1252: "?" for a character
    // the code page lacks).
    std::string (*ToUtf8)(std::string_view Stored);
    std::string (*FromUtf8)(std::string_view Utf8);
};

// The codec of an encoding; a value outside the enumeration gives Windows-1252's.
const TTextCodec& TextCodec(TTextEncoding Encoding);

// Stored text of one encoding as the other: Windows-1252 to UTF-8 keeps every character,
// UTF-8 to Windows-1252 replaces what the code page cannot hold by "?"; then cut to MaxBytes.
std::string RecodeText(std::string_view Text, TTextEncoding From, TTextEncoding To,
                       std::size_t MaxBytes);

} // namespace qvt
