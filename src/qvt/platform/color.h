/// \file
/// \ref qvt::TColor "TColor": a 32-bit colour. A plain colour is `0x00BBGGRR` (blue in the high
/// byte, red in the low byte); a value with the top bit set is a system colour whose low byte is
/// its index. System colours resolve through a table of classic defaults that an application may
/// change, so that drawing and comparing colours gives the same result on every machine.
///
/// The Qt controls take and give `QColor` as well; `ToQColor` and `FromQColor` (qtcanvas.h)
/// convert.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qvt {

/// A colour: `0x00BBGGRR`, a system colour (top bit set, index in the low byte), #clNone or
/// #clDefault.
using TColor = std::int32_t;

/// \name Composing and taking apart
///@{

/// The system colour of index \p Index (its low byte; a TSysColorIndex).
constexpr TColor SysColor(int Index) {
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(Index & 0xFF));
}
/// Whether \p Color is a system colour (its top bit is set).
constexpr bool IsSysColor(TColor Color) {
    return Color < 0;
}
/// Composes a plain colour from its components, 0 to 255 each (only the low byte of each is
/// taken).
constexpr TColor RGB(int R, int G, int B) {
    return (R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16);
}
/// The red component (the low byte) of a plain colour, 0 to 255.
constexpr int GetRValue(TColor Color) {
    return Color & 0xFF;
}
/// The green component of a plain colour, 0 to 255.
constexpr int GetGValue(TColor Color) {
    return (Color >> 8) & 0xFF;
}
/// The blue component of a plain colour, 0 to 255.
constexpr int GetBValue(TColor Color) {
    return (Color >> 16) & 0xFF;
}
///@}

/// The system colour indices: what each part of a classic desktop is drawn in. Index 25 is
/// unused.
enum TSysColorIndex : int {
    COLOR_SCROLLBAR = 0,                ///< Scroll bar track.
    COLOR_BACKGROUND = 1,               ///< Desktop background.
    COLOR_ACTIVECAPTION = 2,            ///< Title bar of the active window.
    COLOR_INACTIVECAPTION = 3,          ///< Title bar of an inactive window.
    COLOR_MENU = 4,                     ///< Menu background.
    COLOR_WINDOW = 5,                   ///< Window background (the list's cells).
    COLOR_WINDOWFRAME = 6,              ///< Window frame.
    COLOR_MENUTEXT = 7,                 ///< Menu text.
    COLOR_WINDOWTEXT = 8,               ///< Text in windows.
    COLOR_CAPTIONTEXT = 9,              ///< Text of the active title bar.
    COLOR_ACTIVEBORDER = 10,            ///< Border of the active window.
    COLOR_INACTIVEBORDER = 11,          ///< Border of an inactive window.
    COLOR_APPWORKSPACE = 12,            ///< Background of an application workspace.
    COLOR_HIGHLIGHT = 13,               ///< Background of selected items.
    COLOR_HIGHLIGHTTEXT = 14,           ///< Text of selected items.
    COLOR_BTNFACE = 15,                 ///< Face of buttons and headers.
    COLOR_BTNSHADOW = 16,               ///< Shadow edge of buttons.
    COLOR_GRAYTEXT = 17,                ///< Disabled text.
    COLOR_BTNTEXT = 18,                 ///< Text on buttons.
    COLOR_INACTIVECAPTIONTEXT = 19,     ///< Text of an inactive title bar.
    COLOR_BTNHIGHLIGHT = 20,            ///< Light edge of buttons.
    COLOR_3DDKSHADOW = 21,              ///< Dark shadow of 3-D elements.
    COLOR_3DLIGHT = 22,                 ///< Light edge of 3-D elements.
    COLOR_INFOTEXT = 23,                ///< Tooltip text.
    COLOR_INFOBK = 24,                  ///< Tooltip background.
    COLOR_HOTLIGHT = 26,                ///< Hot-tracked item.
    COLOR_GRADIENTACTIVECAPTION = 27,   ///< Gradient end of the active title bar.
    COLOR_GRADIENTINACTIVECAPTION = 28, ///< Gradient end of an inactive title bar.
    COLOR_MENUHILIGHT = 29,             ///< Highlighted menu item.
    COLOR_MENUBAR = 30,                 ///< Menu bar background.
};
/// The number of system colour indices (0 to 30).
inline constexpr int kSysColorCount = 31;

/// \name Plain colours
/// The sixteen basic colours, their two aliases and four extra ones.
///@{
inline constexpr TColor clBlack = 0x000000;      ///< Black.
inline constexpr TColor clMaroon = 0x000080;     ///< Maroon, dark red.
inline constexpr TColor clGreen = 0x008000;      ///< Green, dark.
inline constexpr TColor clOlive = 0x008080;      ///< Olive.
inline constexpr TColor clNavy = 0x800000;       ///< Navy, dark blue.
inline constexpr TColor clPurple = 0x800080;     ///< Purple.
inline constexpr TColor clTeal = 0x808000;       ///< Teal.
inline constexpr TColor clGray = 0x808080;       ///< Grey (the same as #clDkGray).
inline constexpr TColor clSilver = 0xC0C0C0;     ///< Silver, light grey (the same as #clLtGray).
inline constexpr TColor clRed = 0x0000FF;        ///< Red.
inline constexpr TColor clLime = 0x00FF00;       ///< Lime, bright green.
inline constexpr TColor clYellow = 0x00FFFF;     ///< Yellow.
inline constexpr TColor clBlue = 0xFF0000;       ///< Blue.
inline constexpr TColor clFuchsia = 0xFF00FF;    ///< Fuchsia, magenta.
inline constexpr TColor clAqua = 0xFFFF00;       ///< Aqua, cyan.
inline constexpr TColor clLtGray = 0xC0C0C0;     ///< Light grey, an alias of #clSilver.
inline constexpr TColor clDkGray = 0x808080;     ///< Dark grey, an alias of #clGray.
inline constexpr TColor clWhite = 0xFFFFFF;      ///< White.
inline constexpr TColor clMoneyGreen = 0xC0DCC0; ///< Money green, pale green.
inline constexpr TColor clSkyBlue = 0xF0CAA6;    ///< Sky blue, pale blue.
inline constexpr TColor clCream = 0xF0FBFF;      ///< Cream, off-white.
inline constexpr TColor clMedGray = 0xA4A0A0;    ///< Medium grey.
///@}

/// \name Special values
///@{
inline constexpr TColor clNone = 0x1FFFFFFF;    ///< No colour at all: nothing is drawn.
inline constexpr TColor clDefault = 0x20000000; ///< The default of whoever draws.
///@}

/// \name System colours
/// Each resolves through GetSysColor when drawn or compared.
///@{

/// Scroll bar track.
inline constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
/// Desktop background.
inline constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
/// Title bar of the active window.
inline constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
/// Title bar of an inactive window.
inline constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
/// Menu background.
inline constexpr TColor clMenu = SysColor(COLOR_MENU);
/// Window background (the list's cells).
inline constexpr TColor clWindow = SysColor(COLOR_WINDOW);
/// Window frame.
inline constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
/// Menu text.
inline constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
/// Text in windows.
inline constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
/// Text of the active title bar.
inline constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
/// Border of the active window.
inline constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
/// Border of an inactive window.
inline constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
/// Background of an application workspace.
inline constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
/// Background of selected items.
inline constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
/// Text of selected items.
inline constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
/// Face of buttons and headers.
inline constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
/// Shadow edge of buttons.
inline constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
/// Disabled text.
inline constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
/// Text on buttons.
inline constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
/// Text of an inactive title bar.
inline constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
/// Light edge of buttons.
inline constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
/// Dark shadow of 3-D elements.
inline constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
/// Light edge of 3-D elements.
inline constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
/// Tooltip text.
inline constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
/// Tooltip background.
inline constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
/// Hot-tracked item.
inline constexpr TColor clHotLight = SysColor(COLOR_HOTLIGHT);
/// Gradient end of the active title bar.
inline constexpr TColor clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION);
/// Gradient end of an inactive title bar.
inline constexpr TColor clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION);
/// Highlighted menu item.
inline constexpr TColor clMenuHighlight = SysColor(COLOR_MENUHILIGHT);
/// Menu bar background.
inline constexpr TColor clMenuBar = SysColor(COLOR_MENUBAR);
///@}

/// \name The system colour table
/// One table for the whole application, not safe to change while another thread draws.
///@{

/// The current RGB value (`0x00BBGGRR`) of system colour \p Index; 0 for an unknown index.
TColor GetSysColor(int Index);
/// Changes the RGB value of system colour \p Index for the whole application; unknown indices
/// and values with bits above the low 24 are ignored.
void SetSysColor(int Index, TColor RGBValue);
/// Puts every system colour back to its classic default (grey faces, navy highlight, white
/// windows).
void ResetSysColors();

/// A system colour resolved to its current RGB value; any other value is returned unchanged
/// (#clNone and #clDefault included).
TColor ColorToRGB(TColor Color);
///@}

/// \name Colour names
/// How colours are written in files and shown by the colour selector.
///@{

/// The identifier of a named colour (`"clBlack"`, `"clBtnFace"`, `"clNone"`, ...) or nothing.
/// Of two names for one value the basic colour's wins: `"clSilver"`, not `"clLtGray"`.
std::optional<std::string> ColorToIdent(TColor Color);
/// The colour of an identifier, letters compared case-insensitively; nothing for an unknown one.
std::optional<TColor> IdentToColor(const std::string& Ident);
/// The identifier of a named colour, otherwise `"$"` and the value as eight upper-case
/// hexadecimal digits (`"$00EAECE3"`).
std::string ColorToString(TColor Color);
/// The inverse of ColorToString: an identifier, `"$"` or `"0x"` followed by at most 32 bits of
/// hexadecimal digits, or a decimal number (optional sign) within the 32-bit signed range.
/// Nothing for any other text.
std::optional<TColor> StringToColor(const std::string& Text);
///@}

} // namespace qvt
