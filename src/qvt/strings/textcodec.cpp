/*
 * Keeps one constant table of conversion functions per encoding and recodes text by way of UTF-8,
 * applying the byte limit last.
 */
#include "qvt/strings/textcodec.h"

#include "qvt/strings/utf8.h"

namespace qvt {

namespace {

std::string KeepBytes(std::string_view Text, std::size_t MaxBytes) {
    return std::string(Text.substr(0, MaxBytes));
}

std::string FromUtf8To1252(std::string_view Utf8) {
    return Utf8ToWin1252(Utf8);
}

std::string SameUtf8(std::string_view Text) {
    return ValidUtf8(Text);
}

// ToUtf8 and FromUtf8 share a signature, so swapping these entries would still compile.
constexpr TTextCodec kWin1252Codec = {teWindows1252, KeepBytes, Win1252ToUtf8, FromUtf8To1252};
constexpr TTextCodec kUtf8Codec = {teUtf8, Utf8Cut, SameUtf8, SameUtf8};

bool IsAscii(std::string_view Text) {
    for (const char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80) return false;
    return true;
}

} // namespace

const TTextCodec& TextCodec(TTextEncoding Encoding) {
    return Encoding == teUtf8 ? kUtf8Codec : kWin1252Codec;
}

std::string RecodeText(std::string_view Text, TTextEncoding From, TTextEncoding To,
                       std::size_t MaxBytes) {
    // ASCII bytes are the same in both encodings, so Keep alone is enough.
    if (From == To || IsAscii(Text)) return TextCodec(To).Keep(Text, MaxBytes);
    // The cut follows the conversion because lengths change: the single byte 0xE9 becomes two in
    // UTF-8.
    return TextCodec(To).Keep(TextCodec(To).FromUtf8(TextCodec(From).ToUtf8(Text)), MaxBytes);
}

} // namespace qvt
