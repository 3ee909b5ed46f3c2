/*
 * Checks how a colour value resolves to RGB and converts to and from text. A system colour has
 * 0x80 in its high byte and a table index in its low byte. That table is shared and can be
 * changed, so the tests that resolve system colours reset it first, and the one that changes it
 * also resets it at the end.
 */
#include "qvt/platform/color.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

TEST(Color, SystemColorsResolveThroughTheClassicTable) {
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clHighlight), 0x800000);
    EXPECT_EQ(ColorToRGB(clInactiveCaption), 0x808080);
    // Plain and special values pass unchanged.
    EXPECT_EQ(ColorToRGB(0x94BAED), 0x94BAED);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clDefault);
    // Only the low byte of a system colour is its index.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80FFFF0F)), 0xC0C0C0);
    // An index past the end of the table gives 0, which is black, instead of failing.
    EXPECT_EQ(ColorToRGB(SysColor(200)), 0);
}

TEST(Color, AnApplicationCanChangeASystemColour) {
    ResetSysColors();
    SetSysColor(COLOR_BTNFACE, 0xE3ECEA);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xE3ECEA);
    // Neither call changes the button face: a table entry may not itself be a system colour, and
    // 99 is outside the table.
    SetSysColor(COLOR_BTNFACE, static_cast<TColor>(0x80000005)); // not an RGB value
    SetSysColor(99, 0x123456);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xE3ECEA);
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
}

TEST(Color, ColourToText) {
    struct TCase {
        TColor Color;
        const char* Text;
    };
    // Where two names share a value, one of them wins. A value without a name becomes $ and eight
    // hex digits, even in the system range.
    const TCase Cases[] = {
        {clBlack, "clBlack"},
        {0xC0C0C0, "clSilver"}, // not clLtGray
        {0x808080, "clGray"},
        {clMedGray, "clMedGray"},
        {clBtnFace, "clBtnFace"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {0xEAECE3, "$00EAECE3"},
        {0x94BAED, "$0094BAED"},
        {static_cast<TColor>(0x800000FE), "$800000FE"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ColorToString(C.Color), C.Text) << C.Text;
}

TEST(Color, TextToColour) {
    EXPECT_EQ(StringToColor("clwindow"), clWindow);
    EXPECT_EQ(StringToColor("CLLTGRAY"), clLtGray);
    EXPECT_EQ(StringToColor("$00EAECE3"), 0xEAECE3);
    EXPECT_EQ(StringToColor("0x8000000F"), clBtnFace);
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
    // Refused are a prefix without digits, an unknown name, a stray character and a value beyond
    // 32 bits.
    for (const char* Bad : {"", "$", "0x", "clNoSuchColor", "$1G", "12a", "$100000000"})
        EXPECT_FALSE(StringToColor(Bad).has_value()) << Bad;
    // Every name reads back as itself.
    for (TColor C : {clBlack, clAqua, clWindowText, clMenuBar, clNone, clDefault})
        EXPECT_EQ(StringToColor(ColorToString(C)), C);
}

} // namespace
} // namespace qvt
