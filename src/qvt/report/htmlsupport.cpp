/*
 * Writes texts with character references and reads them back, in a classic mode for 8-bit texts
 * and a UTF-8 mode. Both unescape functions look for "&", take the text up to the next ";" and
 * hand it to their mode's decoder, where 0 means that the "&" is plain text. The UTF-8 decoder
 * leaves names to the classic one and differs in how it takes numbers. ReportFileText chooses
 * between the modes and copies only when the content has to change.
 */
#include "qvt/report/htmlsupport_p.h"

#include <array>
#include <cstring>

#include "qvt/platform/charset.h"
#include "qvt/strings/stringl.h"
#include "qvt/strings/utf8.h"

namespace qvt {

namespace {

// Latin-1 entity names for the codes 160 .. 255, in code order.
constexpr std::array<const char*, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

bool NeedsEscape(unsigned char C) {
    return C == '<' || C == '>' || C >= 128;
}

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

} // namespace

void AppendEscapedXMLText(std::string& Out, std::string_view Text) {
    std::size_t Plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const auto C = static_cast<unsigned char>(Text[i]);
        if (!NeedsEscape(C)) continue;
        Out.append(Text.substr(Plain, i - Plain));
        if (C == '<')
            Out += "&lt;";
        else if (C == '>')
            Out += "&gt;";
        else {
            Out += "&#";
            Out += std::to_string(C);
            Out += ';';
        }
        // The next run starts behind the escaped byte, so runs of plain text are appended in one
        // piece.
        Plain = i + 1;
    }
    Out.append(Text.substr(Plain));
}

std::string EscapeXMLText(std::string_view Text) {
    std::string Result;
    AppendEscapedXMLText(Result, Text);
    return Result;
}

std::string UnescapeXMLText(std::string_view Text) {
    std::size_t Amp = Text.find('&');
    if (Amp == std::string_view::npos) return std::string(Text);

    std::string Result(Text.substr(0, Amp));
    std::size_t Semicolon = 0; // the first ";" at or after the current "&", found once per run
    bool SemicolonKnown = false;
    std::size_t i = Amp;
    while (i < Text.size()) {
        if (Text[i] != '&') {
            Result += Text[i++];
            continue;
        }
        // The position is kept while it still lies ahead, so many "&" before one distant ";" do
        // not each search the text again. When there is none, npos is larger than any i and the
        // search is not repeated.
        if (!SemicolonKnown || Semicolon < i) {
            Semicolon = Text.find(';', i);
            SemicolonKnown = true;
        }
        if (Semicolon != std::string_view::npos) {
            const int Code = DecodeCharEntity(Text.substr(i, Semicolon - i + 1));
            if (Code != 0) {
                Result += char(Code);
                i = Semicolon + 1;
                continue;
            }
        }
        // Only the "&" is given up, not the text up to the ";", as a reference may start in
        // between: in "&x&lt;" the whole is not recognised, but "&lt;" is, and the result is
        // "&x<".
        Result += '&';
        ++i;
    }
    return Result;
}

namespace {

// The value of a numeric reference ("&#233;" or "&#xE9;", at least four characters long), as the
// scanners read it: its bits as they stand, for each mode to take what it keeps.
std::uint32_t NumericReferenceValue(std::string_view Ref) {
    const bool Hex = Ref[2] == 'x';
    // Positions are 1-based: the digits of "&#233;" start at 3, those of "&#xE9;" at 4. Only a
    // small "x" marks hexadecimal.
    int Pos = Hex ? 4 : 3;
    return static_cast<std::uint32_t>(Hex ? ScanHex(Ref, Pos) : ScanDecimal(Ref, Pos));
}

} // namespace

int DecodeCharEntity(std::string_view Ref) {
    if (Ref.size() < 4) return 0;
    // The low 8 bits are kept: "&#321;" is 0x141 and gives 0x41, "A". A multiple of 256 gives 0
    // and so counts as not recognised.
    if (Ref[0] == '&' && Ref[1] == '#') return static_cast<int>(NumericReferenceValue(Ref) & 0xFF);
    if (Ref == "&quot;") return '"';
    if (Ref == "&nbsp;") return ' ';
    if (Ref == "&amp;") return '&';
    if (Ref == "&lt;") return '<';
    if (Ref == "&gt;") return '>';
    if (Ref.front() != '&' || Ref.back() != ';') return 0;
    const std::string_view Name = Ref.substr(1, Ref.size() - 2);
    // Starts at 1 because "&nbsp;" was answered above with a plain blank (32), not 160. "eacute"
    // stands at index 73 and gives 233.
    for (std::size_t i = 1; i < kLatin1Entities.size(); ++i)
        if (Name == kLatin1Entities[i]) return static_cast<int>(160 + i);
    return 0;
}

// ----------------------------------------------------------------------------------------------
// UTF-8 texts
// ----------------------------------------------------------------------------------------------

void AppendCharReferenceUtf8(std::string& Out, char32_t C) {
    // The euro sign (U+20AC) has byte 128 and becomes "&#128;"; "é" has byte 233, outside the
    // range tested below, and is written by its code point, also 233.
    const int Byte = Win1252ByteOf(C);
    Out += "&#";
    Out += std::to_string(Byte >= 0x80 && Byte <= 0x9F ? std::uint32_t(Byte) : std::uint32_t(C));
    Out += ';';
}

void AppendEscapedXMLTextUtf8(std::string& Out, std::string_view Text) {
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        const auto C = static_cast<unsigned char>(Text[Pos]);
        if (C < 128) {
            if (C == '<')
                Out += "&lt;";
            else if (C == '>')
                Out += "&gt;";
            else
                Out += char(C);
            ++Pos;
            continue;
        }
        // DecodeUtf8 moves Pos past the sequence it read, so this branch has no step of its own.
        AppendCharReferenceUtf8(Out, DecodeUtf8(Text, Pos));
    }
}

char32_t DecodeCharReferenceUtf8(std::string_view Ref) {
    if (Ref.size() < 4 || Ref[0] != '&' || Ref[1] != '#') {
        // The codes DecodeCharEntity gives for names are ASCII or 160 to 255, where Latin-1 and
        // Unicode agree, so they serve as code points unchanged.
        const int Code = DecodeCharEntity(Ref);
        return char32_t(Code);
    }
    const std::uint32_t Code = NumericReferenceValue(Ref);
    if (Code == 0) return 0;
    // The counterpart of AppendCharReferenceUtf8: "&#128;" comes back as the euro sign. This must
    // be asked before the value is returned as a code point, which would give a control character.
    if (Code >= 0x80 && Code <= 0x9F) return Win1252ToUnicode(static_cast<unsigned char>(Code));
    if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return kUnicodeReplacementChar;
    return char32_t(Code);
}

std::string UnescapeXMLTextUtf8(std::string_view Text) {
    std::string Result;
    Result.reserve(Text.size());
    std::size_t i = 0, Semicolon = 0; // the first ";" at or after the current "&"
    bool SemicolonKnown = false;
    while (i < Text.size()) {
        const std::size_t Amp = Text.find('&', i);
        if (Amp == std::string_view::npos) break;
        Result.append(Text.substr(i, Amp - i));
        // The ";" is remembered as in UnescapeXMLText, so the search stays linear in the length of
        // the text.
        if (!SemicolonKnown || Semicolon < Amp) {
            Semicolon = Text.find(';', Amp);
            SemicolonKnown = true;
        }
        const char32_t C = Semicolon == std::string_view::npos
                               ? 0
                               : DecodeCharReferenceUtf8(Text.substr(Amp, Semicolon - Amp + 1));
        if (C != 0) {
            AppendUtf8(Result, C);
            i = Semicolon + 1;
        } else {
            Result += '&';
            i = Amp + 1;
        }
    }
    // After the last "&" the loop leaves i at the start of the rest, which may be empty.
    Result.append(Text.substr(i));
    return Result;
}

// The result may point into Content or Decoded, so both must outlive it and Decoded must not be
// changed while it is in use.
std::string_view ReportFileText(std::string_view Content, bool HasReference, bool Utf8,
                                std::string& Decoded) {
    if (!Utf8) {
        if (!HasReference) return Content;
        Decoded = UnescapeXMLText(Content);
        return Decoded;
    }
    // The UTF-8 mode's own files are ASCII: raw bytes from 128 on come from the classic mode
    // (which writes column formats as they stand), so they are its characters.
    std::string Raw;
    std::string_view Text = Content;
    for (const char C : Content)
        if (static_cast<unsigned char>(C) >= 0x80) {
            // One high byte is enough to convert the whole content. This comes before the
            // references are decoded, since their characters become UTF-8 bytes that would
            // otherwise be converted a second time.
            Raw = Win1252ToUtf8(Content);
            Text = Raw;
            break;
        }
    if (!HasReference) {
        // Raw is filled only when a high byte was found, so an empty Raw means that Content can be
        // returned uncopied.
        if (Raw.empty()) return Content;
        Decoded = std::move(Raw);
        return Decoded;
    }
    // Text may be a view of the local Raw, so the result has to be built in Decoded before
    // returning.
    Decoded = UnescapeXMLTextUtf8(Text);
    return Decoded;
}

// For "&#xE9;" with Pos 4 it reads "E" and "9", stops at ";" and returns 233 with Pos 6. Without a
// digit the value is 0 and Pos stands behind the blanks.
std::int32_t ScanHex(std::string_view Text, int& Pos) {
    if (Pos < 1) return 0;
    std::size_t i = static_cast<std::size_t>(Pos) - 1;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    std::uint32_t Value = 0;
    for (; i < Text.size(); ++i) {
        const int Digit = HexDigit(Text[i]);
        if (Digit < 0) break;
        // Unsigned arithmetic wraps without undefined behaviour: of more than eight digits the
        // last eight count.
        Value = Value * 16 + static_cast<std::uint32_t>(Digit);
    }
    Pos = static_cast<int>(i + 1);
    return static_cast<std::int32_t>(Value);
}

std::string TrimSpaces(std::string_view Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    if (First == std::string_view::npos) return {};
    // This search cannot fail, as a character other than a blank was found above.
    const std::size_t Last = Text.find_last_not_of(' ');
    return std::string(Text.substr(First, Last - First + 1));
}

} // namespace qvt
