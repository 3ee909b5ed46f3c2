/// \file
/// The text encoding of a data object, as one small policy object: the few places where texts
/// enter a report, leave it, are compared or drawn ask the object's codec instead of testing a
/// flag. Windows-1252 is the classic encoding and the default; UTF-8 is the one a program opts
/// into to show any language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qvt {

/// The encoding of the texts a data object stores (TRLData::TextEncoding).
enum TTextEncoding {
    teWindows1252, ///< One byte a character, every byte a character; the default.
    teUtf8         ///< Well-formed UTF-8 only: a bad sequence is stored as U+FFFD.
};

/// What an encoding does to texts: three conversions, the same for every data object of that
/// encoding. Get one from TextCodec; the two codecs live as long as the program.
struct TTextCodec {
    TTextEncoding Encoding; ///< The encoding these conversions belong to.
    /// What a field of at most \p MaxBytes bytes keeps of \p Text. Windows-1252: the first
    /// \p MaxBytes bytes. UTF-8: \p Text made well-formed, cut at a character boundary.
    std::string (*Keep)(std::string_view Text, std::size_t MaxBytes);
    /// A stored text as UTF-8 (Windows-1252: every character kept; UTF-8: made well-formed).
    std::string (*ToUtf8)(std::string_view Stored);
    /// UTF-8 as a stored text (Windows-1252: `"?"` for a character the code page lacks; UTF-8:
    /// made well-formed).
    std::string (*FromUtf8)(std::string_view Utf8);
};

/// The codec of an encoding; a value outside the enumeration gives Windows-1252's.
const TTextCodec& TextCodec(TTextEncoding Encoding);

/// Stored text of one encoding as the other: Windows-1252 to UTF-8 keeps every character,
/// UTF-8 to Windows-1252 replaces what the code page cannot hold by `"?"`; then cut to
/// \p MaxBytes as the target's TTextCodec::Keep cuts.
std::string RecodeText(std::string_view Text, TTextEncoding From, TTextEncoding To,
                       std::size_t MaxBytes);

} // namespace qvt
