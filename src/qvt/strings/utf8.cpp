#include "qvt/strings/utf8.h"

#include "qvt/platform/charset.h"

namespace qvt {

namespace {

constexpr bool IsContinuation(unsigned char B) {
    return (B & 0xC0) == 0x80;
}

// The range the second byte of a sequence must lie in, by its lead byte (Unicode's table of
// well-formed sequences): this rules out overlong forms, surrogates and values past U+10FFFF.
struct TLeadRule {
    int Length; // 0: the byte starts no sequence
    unsigned char Low, High;
};

constexpr TLeadRule LeadRule(unsigned char B) {
    if (B < 0x80) return {1, 0, 0};
    if (B < 0xC2) return {0, 0, 0}; // a continuation byte, or C0/C1 (always overlong)
    if (B < 0xE0) return {2, 0x80, 0xBF};
    if (B == 0xE0) return {3, 0xA0, 0xBF};
    if (B == 0xED) return {3, 0x80, 0x9F};
    if (B < 0xF0) return {3, 0x80, 0xBF};
    if (B == 0xF0) return {4, 0x90, 0xBF};
    if (B < 0xF4) return {4, 0x80, 0xBF};
    if (B == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

char32_t DecodeUtf8(std::string_view Text, std::size_t& Pos) {
    const auto Lead = static_cast<unsigned char>(Text[Pos]);
    ++Pos;
    if (Lead < 0x80) return Lead;
    const TLeadRule Rule = LeadRule(Lead);
    if (Rule.Length == 0) return kUnicodeReplacementChar;
    char32_t C = Lead & (0xFF >> (Rule.Length + 1));
    for (int k = 1; k < Rule.Length; ++k) {
        if (Pos >= Text.size()) return kUnicodeReplacementChar;
        const auto B = static_cast<unsigned char>(Text[Pos]);
        const bool Fits = k == 1 ? (B >= Rule.Low && B <= Rule.High) : IsContinuation(B);
        // The byte that breaks the sequence is not consumed: it may start the next character.
        if (!Fits) return kUnicodeReplacementChar;
        C = (C << 6) | (B & 0x3F);
        ++Pos;
    }
    return C;
}

void AppendUtf8(std::string& Out, char32_t C) {
    if ((C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) C = kUnicodeReplacementChar;
    if (C < 0x80) {
        Out += char(C);
    } else if (C < 0x800) {
        Out += char(0xC0 | (C >> 6));
        Out += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += char(0xE0 | (C >> 12));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    } else {
        Out += char(0xF0 | (C >> 18));
        Out += char(0x80 | ((C >> 12) & 0x3F));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    }
}

bool IsValidUtf8(std::string_view Text) {
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        if (static_cast<unsigned char>(Text[Pos]) < 0x80) {
            ++Pos;
            continue;
        }
        const std::size_t Start = Pos;
        if (DecodeUtf8(Text, Pos) == kUnicodeReplacementChar) {
            // U+FFFD itself, spelled right, is a character like any other.
            if (Text.substr(Start, Pos - Start) != "\xEF\xBF\xBD") return false;
        }
    }
    return true;
}

std::string ValidUtf8(std::string_view Text) {
    if (IsValidUtf8(Text)) return std::string(Text);
    std::string Out;
    Out.reserve(Text.size() + 8);
    std::size_t Pos = 0;
    while (Pos < Text.size())
        AppendUtf8(Out, DecodeUtf8(Text, Pos));
    return Out;
}

std::size_t Utf8CutLength(std::string_view Text, std::size_t MaxBytes) {
    if (Text.size() <= MaxBytes) return Text.size();
    std::size_t Cut = MaxBytes;
    // Back up over continuation bytes to the lead byte of the character the cut falls in.
    while (Cut > 0 && !IsUtf8Lead(Text[Cut]))
        --Cut;
    return Cut;
}

std::string Utf8Cut(std::string_view Text, std::size_t MaxBytes) {
    std::string Valid = ValidUtf8(Text);
    Valid.resize(Utf8CutLength(Valid, MaxBytes));
    return Valid;
}

std::string Win1252ToUtf8(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (const char B : Text)
        AppendUtf8(Out, Win1252ToUnicode(static_cast<unsigned char>(B)));
    return Out;
}

int Win1252ByteOf(char32_t C) {
    if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return int(C);
    for (std::size_t i = 0; i < kWin1252HighControls.size(); ++i)
        if (kWin1252HighControls[i] == C) return int(0x80 + i);
    return -1;
}

std::string Utf8ToWin1252(std::string_view Text, char Replacement) {
    std::string Out;
    Out.reserve(Text.size());
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        const auto B = static_cast<unsigned char>(Text[Pos]);
        if (B < 0x80) {
            Out += char(B);
            ++Pos;
            continue;
        }
        const std::size_t Start = Pos;
        const char32_t C = DecodeUtf8(Text, Pos);
        const bool Bad =
            C == kUnicodeReplacementChar && Text.substr(Start, Pos - Start) != "\xEF\xBF\xBD";
        const int Byte = Bad ? -1 : Win1252ByteOf(C);
        Out += Byte < 0 ? Replacement : char(Byte);
    }
    return Out;
}

} // namespace qvt
