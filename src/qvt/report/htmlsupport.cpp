#include "qvt/report/htmlsupport_p.h"

#include <array>
#include <cstring>

#include "qvt/strings/stringl.h"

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
        Result += '&';
        ++i;
    }
    return Result;
}

int DecodeCharEntity(std::string_view Ref) {
    if (Ref.size() < 4) return 0;
    if (Ref[0] == '&' && Ref[1] == '#') {
        int Pos;
        std::int32_t Value;
        if (Ref[2] == 'x') {
            Pos = 4;
            Value = ScanHex(Ref, Pos);
        } else {
            Pos = 3;
            Value = ScanDecimal(Ref, Pos);
        }
        return static_cast<int>(static_cast<std::uint32_t>(Value) & 0xFF);
    }
    if (Ref == "&quot;") return '"';
    if (Ref == "&nbsp;") return ' ';
    if (Ref == "&amp;") return '&';
    if (Ref == "&lt;") return '<';
    if (Ref == "&gt;") return '>';
    if (Ref.front() != '&' || Ref.back() != ';') return 0;
    const std::string_view Name = Ref.substr(1, Ref.size() - 2);
    for (std::size_t i = 1; i < kLatin1Entities.size(); ++i)
        if (Name == kLatin1Entities[i]) return static_cast<int>(160 + i);
    return 0;
}

std::int32_t ScanHex(std::string_view Text, int& Pos) {
    if (Pos < 1) return 0;
    std::size_t i = static_cast<std::size_t>(Pos) - 1;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    std::uint32_t Value = 0;
    for (; i < Text.size(); ++i) {
        const int Digit = HexDigit(Text[i]);
        if (Digit < 0) break;
        Value = Value * 16 + static_cast<std::uint32_t>(Digit);
    }
    Pos = static_cast<int>(i + 1);
    return static_cast<std::int32_t>(Value);
}

std::string TrimSpaces(std::string_view Text) {
    const std::size_t First = Text.find_first_not_of(' ');
    if (First == std::string_view::npos) return {};
    const std::size_t Last = Text.find_last_not_of(' ');
    return std::string(Text.substr(First, Last - First + 1));
}

} // namespace qvt
