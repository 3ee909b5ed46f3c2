/*
 * Resolves 32-bit colour values and converts them to and from text. A system colour carries only
 * an index, which ColorToRGB looks up in one process-wide table; that table starts as a copy of
 * the classic defaults and is rewritten by SetSysColor and ResetSysColors. Text conversion does
 * not touch the table: names come from a linear search through a constant list, with hexadecimal
 * notation as the fallback, so a system colour is written by its identity and not by its current
 * RGB value.
 */
#include "qvt/platform/color.h"

#include <array>
#include <cstdio>

#include "qvt/platform/shortstring.h"

namespace qvt {

namespace {

// The classic desktop scheme: grey button faces, navy captions and highlight, white windows.
constexpr std::array<TColor, kSysColorCount> kClassicSysColors = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop background
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(192, 192, 192), // 3-D light
    RGB(0, 0, 0),       // tool tip text
    RGB(255, 255, 225), // tool tip background
    RGB(180, 180, 180), // (unused index 25)
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // gradient of the active caption
    RGB(181, 181, 181), // gradient of the inactive caption
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

// Hands out the live table by reference, so a write through it shows in later lookups. As a
// function-local static it is built on the first call, which lets static initialisers in other
// source files use system colours before main.
std::array<TColor, kSysColorCount>& SysColors() {
    static std::array<TColor, kSysColorCount> Colors = kClassicSysColors;
    return Colors;
}

// Color holds the unresolved value: clBtnFace is stored as 0x8000000F and so never matches
// clSilver, although both show as 0xC0C0C0 by default.
struct TColorIdent {
    TColor Color;
    const char* Name;
};

// Named colours, in the order a lookup by value prefers them (clSilver before clLtGray).
constexpr TColorIdent kColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

// Gives 0 to 15 for a digit of either case and -1 for anything else. The base is unknown here, so
// the caller must itself turn down 'a' to 'f' in a decimal number.
int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    C = LowerAZ(C);
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

} // namespace

TColor GetSysColor(int Index) {
    // ColorToRGB can pass any low byte up to 255; the check keeps such an index from reading past
    // the table and yields black.
    if (Index < 0 || Index >= kSysColorCount) return 0;
    return SysColors()[static_cast<std::size_t>(Index)];
}

void SetSysColor(int Index, TColor RGBValue) {
    if (Index < 0 || Index >= kSysColorCount) return;
    // Refusing a non-zero high byte keeps system colours, clNone and clDefault out of the table,
    // so each entry is a plain colour and ColorToRGB needs a single lookup.
    if ((static_cast<std::uint32_t>(RGBValue) & 0xFF000000u) != 0) return;
    SysColors()[static_cast<std::size_t>(Index)] = RGBValue;
}

void ResetSysColors() {
    SysColors() = kClassicSysColors;
}

TColor ColorToRGB(TColor Color) {
    // In the classic scheme clBtnFace, 0x8000000F, masks to index 15 and resolves to 0x00C0C0C0.
    if (IsSysColor(Color)) return GetSysColor(Color & 0xFF);
    return Color;
}

std::optional<std::string> ColorToIdent(TColor Color) {
    // The first match wins, so list order decides between equal values: 0x808080 gives "clGray"
    // because "clDkGray" stands at the end.
    for (const TColorIdent& Entry : kColorIdents)
        if (Entry.Color == Color) return std::string(Entry.Name);
    return std::nullopt;
}

std::optional<TColor> IdentToColor(const std::string& Ident) {
    for (const TColorIdent& Entry : kColorIdents)
        if (SameTextAZ(Ident, Entry.Name)) return Entry.Color;
    return std::nullopt;
}

std::string ColorToString(TColor Color) {
    if (auto Ident = ColorToIdent(Color)) return *Ident;
    char Buffer[16];
    // The text takes nine characters and a terminator. A system colour without a name keeps its
    // top bit: index 25 is written as "$80000019", which StringToColor reads back to the same
    // value.
    std::snprintf(Buffer, sizeof Buffer, "$%08X", static_cast<unsigned>(Color));
    return Buffer;
}

std::optional<TColor> StringToColor(const std::string& Text) {
    if (auto Color = IdentToColor(Text)) return Color;
    std::size_t Pos = 0;
    int Base = 10;
    if (!Text.empty() && Text[0] == '$') {
        Pos = 1;
        Base = 16;
    } else if (Text.size() > 1 && Text[0] == '0' && LowerAZ(Text[1]) == 'x') {
        Pos = 2;
        Base = 16;
    }
    bool Negative = false;
    // A sign belongs to decimal notation only; "$-1" fails later because '-' is not a digit.
    if (Base == 10 && Pos < Text.size() && (Text[Pos] == '-' || Text[Pos] == '+')) {
        Negative = Text[Pos] == '-';
        ++Pos;
    }
    // Catches text with no digits at all: empty, "$", "0x" or a lone sign.
    if (Pos >= Text.size()) return std::nullopt;
    std::uint64_t Value = 0;
    for (; Pos < Text.size(); ++Pos) {
        const int Digit = HexDigit(Text[Pos]);
        if (Digit < 0 || Digit >= Base) return std::nullopt;
        Value = Value * static_cast<std::uint64_t>(Base) + static_cast<std::uint64_t>(Digit);
        // Checking after every digit keeps Value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot wrap however long the text is.
        if (Value > 0xFFFFFFFFu) return std::nullopt;
    }
    if (Base == 10) {
        const std::int64_t Signed =
            Negative ? -static_cast<std::int64_t>(Value) : static_cast<std::int64_t>(Value);
        // Decimal text is held to the signed range: "-2147483648" passes, "2147483648" does not.
        if (Signed < INT32_MIN || Signed > INT32_MAX) return std::nullopt;
        return static_cast<TColor>(Signed);
    }
    // Hexadecimal text gives the bit pattern, so "$8000000F" becomes the negative value of
    // clBtnFace.
    return static_cast<TColor>(static_cast<std::uint32_t>(Value));
}

} // namespace qvt
