// The colour selector: its palette, how SelColor finds or makes an entry, the bounds of its
// settings, the user's picks, loading from a form and the drawing of an item.
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "qvt/colsel/colsel.h"
#include "qvt/qtplatform/recordingcanvas.h"

namespace qvt {
namespace {

// Every test starts from the classic system colours and leaves them so.
class ColSel : public ::testing::Test {
protected:
    // Sel is a member, so it is built before this body runs and sees whatever system colours were
    // left behind; the reset in the destructor keeps those classic from one test of this fixture
    // to the next.
    ColSel() { ResetSysColors(); }
    ~ColSel() override { ResetSysColors(); }

    std::vector<std::string> ItemTexts() const {
        std::vector<std::string> Result;
        for (int I = 0; I < Sel.count(); ++I)
            Result.push_back(Sel.itemText(I).toStdString());
        return Result;
    }

    // GoogleTest builds a new fixture for each test, so every test gets a selector with an
    // untouched palette and no items until it writes NumColors itself.
    TColSel Sel;
};

// The palette is filled from construction even though the combo box holds no items yet, so Colors
// and Names can be checked without writing NumColors first.
TEST_F(ColSel, StartsWithTheStandardColoursAndAnEmptyList) {
    struct TEntry {
        int Entry;
        // Unsigned, because the system colours have the top bit set: 0x8000000F does not fit a
        // 32-bit int, and a braced initialiser refuses such a narrowing.
        std::uint32_t Color;
        const char* Name;
    };
    // Plain colours hold red in the lowest byte, so clRed is 0x000000FF and clBlue 0x00FF0000.
    // Entries 1 to 47 are checked one by one; 48, 200 and 255 stand for the rest of the palette,
    // which is black.
    const TEntry Table[] = {
        {1, 0x00000000, "clBlack"},
        {2, 0x00000080, "clMaroon"},
        {3, 0x00008000, "clGreen"},
        {4, 0x00008080, "clOlive"},
        {5, 0x00800000, "clNavy"},
        {6, 0x00800080, "clPurple"},
        {7, 0x00808000, "clTeal"},
        {8, 0x00808080, "clGray"},
        {9, 0x00C0C0C0, "clSilver"},
        {10, 0x000000FF, "clRed"},
        {11, 0x0000FF00, "clLime"},
        {12, 0x0000FFFF, "clYellow"},
        {13, 0x00FF0000, "clBlue"},
        {14, 0x00FF00FF, "clFuchsia"},
        {15, 0x00FFFF00, "clAqua"},
        {16, 0x00FFFFFF, "clWhite"},
        {17, 0x00C0DCC0, "clMoneyGreen"},
        {18, 0x00F0CAA6, "clSkyBlue"},
        {19, 0x00F0FBFF, "clCream"},
        {20, 0x00A4A0A0, "clMedGray"},
        {21, 0x8000000A, "clActiveBorder"},
        {22, 0x80000002, "clActiveCaption"},
        {23, 0x8000000C, "clAppWorkSpace"},
        {24, 0x80000001, "clBackground"},
        {25, 0x8000000F, "clBtnFace"},
        {26, 0x80000014, "clBtnHighlight"},
        {27, 0x80000010, "clBtnShadow"},
        {28, 0x80000012, "clBtnText"},
        {29, 0x80000009, "clCaptionText"},
        {30, 0x20000000, "clDefault"},
        {31, 0x80000011, "clGrayText"},
        {32, 0x8000000D, "clHighlight"},
        {33, 0x8000000E, "clHighlightText"},
        {34, 0x8000000B, "clInactiveBorder"},
        {35, 0x80000003, "clInactiveCaption"},
        {36, 0x80000013, "clInactiveCaptionText"},
        {37, 0x80000018, "clInfoBk"},
        {38, 0x80000017, "clInfoText"},
        {39, 0x80000004, "clMenu"},
        {40, 0x80000007, "clMenuText"},
        {41, 0x1FFFFFFF, "clNone"},
        {42, 0x80000000, "clScrollBar"},
        {43, 0x80000015, "cl3DDkShadow"},
        {44, 0x80000016, "cl3DLight"},
        {45, 0x80000005, "clWindow"},
        {46, 0x80000006, "clWindowFrame"},
        {47, 0x80000008, "clWindowText"},
        {48, 0x00000000, "clBlack"},
        {200, 0x00000000, "clBlack"},
        {255, 0x00000000, "clBlack"},
    };
    for (const TEntry& E : Table) {
        EXPECT_EQ(static_cast<std::uint32_t>(Sel.Colors(E.Entry)), E.Color) << "entry " << E.Entry;
        EXPECT_EQ(Sel.Names(E.Entry), E.Name) << "entry " << E.Entry;
    }
    // 0 and 256 lie just outside the palette's range of 1 to 255 and give an empty name rather
    // than that of a neighbouring entry.
    EXPECT_EQ(Sel.Names(0), "");
    EXPECT_EQ(Sel.Names(256), "");
    EXPECT_EQ(Sel.ColorBarWidth(), 30);
    EXPECT_EQ(Sel.NumColors(), 20);
    EXPECT_EQ(Sel.SelIndex(), 1);
    EXPECT_TRUE(Sel.Enabled());
    EXPECT_EQ(Sel.SelColor(), clBlack);
    EXPECT_EQ(Sel.count(), 0) << "a selector made in code has no items until NumColors is written";
    EXPECT_FALSE(Sel.isEditable());
}

// One write of SelColor from a known state: the entry it lands on and what that entry holds.
struct TSelColorCase {
    const char* Name;
    int NumColors;
    int ButtonFace; // RGB for the button face system colour, -1 for the classic one
    TColor Written;
    // Expected entry, counted from 1; the combo box's own index for it is one less.
    int SelIndex;
    // Can differ from Written when an existing entry matches by RGB: writing clBtnFace selects the
    // silver entry, and SelColor then reads clSilver.
    TColor EntryColor;
    const char* EntryName;
    int Renames; // calls of OnColorNameChange

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // messages instead of the bytes of the struct.
    friend void PrintTo(const TSelColorCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ColSelSelColor : public ColSel, public ::testing::WithParamInterface<TSelColorCase> {};

// Each case starts with entry 1 selected, because SetNumColors selects it. A colour that no
// offered entry matches therefore lands in entry 1.
TEST_P(ColSelSelColor, SelectsTheFirstEqualEntryOrReplacesTheSelectedOne) {
    const TSelColorCase& Case = GetParam();
    // Set before the colour is written, since a system colour is matched by the RGB it stands for
    // at that moment.
    if (Case.ButtonFace >= 0) SetSysColor(COLOR_BTNFACE, Case.ButtonFace);
    Sel.SetNumColors(Case.NumColors);
    int Renames = 0;
    Sel.OnColorNameChange = [&](TObject*, std::string&) { ++Renames; };
    Sel.SetSelColor(Case.Written);
    EXPECT_EQ(Sel.SelIndex(), Case.SelIndex);
    EXPECT_EQ(Sel.currentIndex(), Case.SelIndex - 1);
    EXPECT_EQ(Sel.SelColor(), Case.EntryColor);
    EXPECT_EQ(Sel.Names(Case.SelIndex), Case.EntryName);
    EXPECT_EQ(Sel.itemText(Case.SelIndex - 1).toStdString(), Case.EntryName);
    EXPECT_EQ(Renames, Case.Renames);
    // A second write of the same colour finds the entry and renames nothing.
    const int Before = Renames;
    Sel.SetSelColor(Case.Written);
    EXPECT_EQ(Sel.SelIndex(), Case.SelIndex);
    EXPECT_EQ(Renames, Before);
}

// Matching goes by RGB and takes the first offered entry. Classic clBtnFace is 0x00C0C0C0, so with
// 20 colours it finds entry 9, clSilver. With 8 colours entry 9 is not offered: entry 1 takes
// clBtnFace itself but is named after its plain twin, clSilver. With a button face of 0x00ECE9D8
// no plain colour is equal, so the name is the hex of the RGB. clWindow is white and meets entry
// 16 before its own entry 45. clNone is found at 41 when 47 are offered, and otherwise replaces
// entry 1 under its own name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColSelSelColor,
    ::testing::Values(
        TSelColorCase{"PlainBlue", 20, -1, 0x00FF0000, 13, 0x00FF0000, "clBlue", 0},
        TSelColorCase{"CustomColourTakesEntry1", 20, -1, 0x00EAECE3, 1, 0x00EAECE3, "$00EAECE3", 1},
        TSelColorCase{"ButtonFaceFindsSilver", 20, -1, clBtnFace, 9, clSilver, "clSilver", 0},
        TSelColorCase{"ButtonFaceWithoutPlainMatch", 20, 0x00ECE9D8, clBtnFace, 1, clBtnFace,
                      "$00ECE9D8", 1},
        TSelColorCase{"SystemColourNamedByItsPlainTwin", 8, -1, clBtnFace, 1, clBtnFace, "clSilver",
                      1},
        TSelColorCase{"PlainFindsSystemEntryByRGB", 47, -1, 0x00E1FFFF, 37, clInfoBk, "clInfoBk",
                      0},
        TSelColorCase{"SystemColourPrefersEarlierPlainEntry", 47, -1, clWindow, 16, clWhite,
                      "clWhite", 0},
        TSelColorCase{"NoneOffered", 47, -1, clNone, 41, clNone, "clNone", 0},
        TSelColorCase{"DefaultOffered", 47, -1, clDefault, 30, clDefault, "clDefault", 0},
        TSelColorCase{"NoneNotOffered", 20, -1, clNone, 1, clNone, "clNone", 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ColSel, RenameHandlerSeesTheHexNameAndMayChangeIt) {
    Sel.SetNumColors(20);
    std::vector<std::string> Seen;
    // The name arrives by reference already filled with the default text, and what the handler
    // leaves in it becomes both the palette name and the item text.
    Sel.OnColorNameChange = [&](TObject* Sender, std::string& Name) {
        EXPECT_EQ(Sender, &Sel);
        Seen.push_back(Name);
        Name = "Shade";
    };
    // This also moves the selection to entry 13, so the custom colour written next must land there
    // and not in entry 1.
    Sel.SetSelColor(clBlue); // found: no rename
    EXPECT_TRUE(Seen.empty());
    Sel.SetSelColor(0x00EAECE3);
    ASSERT_EQ(Seen, std::vector<std::string>{"$00EAECE3"});
    EXPECT_EQ(Sel.SelIndex(), 13) << "the custom colour replaces the selected entry";
    EXPECT_EQ(Sel.Names(13), "Shade");
    EXPECT_EQ(Sel.itemText(12).toStdString(), "Shade");
    EXPECT_EQ(Sel.SelColor(), 0x00EAECE3);
    EXPECT_EQ(Sel.count(), 20);
}

// Both paths are taken: clWhite is found in the palette, while 0x00123456 replaces the selected
// entry. Neither counts as a pick by the user.
TEST_F(ColSel, WritingSelColorRaisesNoChangeOrClick) {
    Sel.SetNumColors(20);
    int Events = 0;
    Sel.OnChange = [&](TObject*) { ++Events; };
    Sel.OnClick = [&](TObject*) { ++Events; };
    Sel.SetSelColor(clWhite);
    Sel.SetSelColor(0x00123456);
    EXPECT_EQ(Events, 0);
}

TEST_F(ColSel, NumColorsOutsideOneTo255ChangesNothing) {
    Sel.SetNumColors(30);
    // Selects entry 16, so that a rebuild of the list would show: an accepted NumColors puts the
    // selection back to entry 1.
    Sel.SetSelColor(clWhite);
    for (int Value : {0, -1, 256, INT_MIN, INT_MAX}) {
        Sel.SetNumColors(Value);
        EXPECT_EQ(Sel.NumColors(), 30) << Value;
        EXPECT_EQ(Sel.count(), 30) << Value;
        EXPECT_EQ(Sel.SelIndex(), 16) << Value;
    }
}

TEST_F(ColSel, NumColorsRebuildsTheListAndSelectsEntry1) {
    for (int Value : {1, 47, 255, 20}) {
        // Moves the selection off entry 1 so that its return there can be seen. With a single
        // entry offered, clGreen would not be found and would overwrite entry 1 instead, hence the
        // guard; it skips the step before 47, when NumColors is 1.
        if (Sel.NumColors() >= 3) Sel.SetSelColor(clGreen);
        Sel.SetNumColors(Value);
        EXPECT_EQ(Sel.SelIndex(), 1) << Value;
        EXPECT_EQ(Sel.currentIndex(), 0) << Value;
        ASSERT_EQ(Sel.count(), Value);
        for (int I = 0; I < Value; ++I)
            ASSERT_EQ(Sel.itemText(I).toStdString(), Sel.Names(I + 1)) << Value << " item " << I;
    }
    Sel.SetNumColors(47);
    EXPECT_EQ(Sel.itemText(24).toStdString(), "clBtnFace") << "47 offers the system colours";
}

TEST_F(ColSel, EntriesBeyondNumColorsKeepTheirCustomColour) {
    Sel.SetNumColors(47);
    Sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Sel));
    Sel.setFocus();
    // Entry 47 is reached by key, as a write of SelColor selects the first equal entry and could
    // stop at an earlier one.
    QTest::keyClick(&Sel, Qt::Key_End);
    ASSERT_EQ(Sel.SelIndex(), 47);
    Sel.SetSelColor(0x00563412);
    ASSERT_EQ(Sel.SelIndex(), 47);
    Sel.SetNumColors(20);
    EXPECT_EQ(Sel.count(), 20);
    // The rebuild takes colours and names from the palette, which keeps all its entries when fewer
    // are offered; the custom entry 47 is therefore back with its hex name.
    Sel.SetNumColors(47);
    EXPECT_EQ(Sel.Colors(47), 0x00563412);
    EXPECT_EQ(Sel.itemText(46).toStdString(), "$00563412");
    // The rebuild selected entry 1, so landing on 47 shows that the colour was found there and not
    // written into the selected entry.
    Sel.SetSelColor(0x00563412);
    EXPECT_EQ(Sel.SelIndex(), 47);
}

TEST_F(ColSel, NegativeBarWidthIsIgnored) {
    // The values build on one another: -1 leaves the default 30, 0 is accepted, and INT_MIN leaves
    // the 50 written just before it.
    for (auto [Value, Expected] : {std::pair{-1, 30}, {0, 0}, {50, 50}, {INT_MIN, 50}}) {
        Sel.SetColorBarWidth(Value);
        EXPECT_EQ(Sel.ColorBarWidth(), Expected) << Value;
    }
}

TEST_F(ColSel, UserPicksRaiseClickThenChangeWhenTheSelectionMoves) {
    Sel.SetNumColors(20);
    Sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Sel));
    Sel.setFocus();
    std::vector<std::string> Log;
    // Both handlers log SelIndex as they see it, which shows that the selection has already moved
    // when the click is raised, ahead of the change.
    Sel.OnClick = [&](TObject* S) {
        EXPECT_EQ(S, &Sel);
        Log.push_back("click " + std::to_string(Sel.SelIndex()));
    };
    Sel.OnChange = [&](TObject* S) {
        EXPECT_EQ(S, &Sel);
        Log.push_back("change " + std::to_string(Sel.SelIndex()));
    };
    QTest::keyClick(&Sel, Qt::Key_Down);
    QTest::keyClick(&Sel, Qt::Key_Down);
    EXPECT_EQ(Sel.SelIndex(), 3);
    EXPECT_EQ(Sel.SelColor(), clGreen);
    // The same item picked again: a click, no change.
    emit Sel.activated(2);
    // activated carries the item's index from 0, so the emitted 2 is entry 3, already selected by
    // the two key presses; it adds only the last click.
    EXPECT_EQ(Log,
              (std::vector<std::string>{"click 2", "change 2", "click 3", "change 3", "click 3"}));
}

TEST_F(ColSel, DropsDownBelowTheBoxEightItemsHigh) {
    Sel.SetNumColors(20);
    Sel.resize(153, 22);
    Sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Sel));
    int DropDowns = 0;
    Sel.OnDropDown = [&](TObject* S) {
        EXPECT_EQ(S, &Sel);
        ++DropDowns;
    };
    Sel.showPopup();
    QWidget* Popup = Sel.view()->window();
    ASSERT_TRUE(Popup->isVisible());
    EXPECT_EQ(DropDowns, 1);
    // Both sides are screen coordinates; the popup may overlap the bottom edge of the box by one
    // pixel.
    EXPECT_GE(Popup->geometry().top(), Sel.mapToGlobal(QPoint(0, Sel.height())).y() - 1)
        << "below the box, not over it";
    // Only whole rows count, by integer division. With 20 items in the list, 8 is the limit on the
    // popup's height and not the end of the list.
    const int Rows = Sel.view()->viewport()->height() / TColSel::kItemHeight;
    EXPECT_EQ(Rows, 8);
    Sel.hidePopup();
}

TEST_F(ColSel, EnabledReachesTheComboBox) {
    Sel.SetEnabled(false);
    EXPECT_FALSE(Sel.Enabled());
    EXPECT_FALSE(Sel.isEnabled());
    Sel.SetEnabled(true);
    EXPECT_TRUE(Sel.isEnabled());
}

// A form writes ColorBarWidth, Enabled, NumColors and SelColor in that order, then ends loading.
TEST_F(ColSel, LoadingInTheStoredOrderPutsAStoredCustomColourInEntry1) {
    struct TCase {
        TColor Stored;
        int Item;
        const char* Text;
    };
    for (const TCase& Case : {TCase{0x00EAECE3, 0, "$00EAECE3"}, TCase{clWhite, 15, "clWhite"},
                              TCase{clNavy, 4, "clNavy"}}) {
        // A new selector for each case, because a custom colour stays in entry 1 and would spoil
        // the check of clBlack there.
        TColSel Loaded;
        // setProperty returns true only for a property the class declares; for an unknown name it
        // adds a dynamic property and returns false, so these assertions also guard the property
        // names.
        ASSERT_TRUE(Loaded.setProperty("ColorBarWidth", 30));
        ASSERT_TRUE(Loaded.setProperty("Enabled", true));
        ASSERT_TRUE(Loaded.setProperty("NumColors", 20));
        // Must follow NumColors, which rebuilds the list and selects entry 1, undoing a selection
        // made earlier.
        ASSERT_TRUE(Loaded.setProperty("SelColor", Case.Stored));
        Loaded.Loaded();
        ASSERT_EQ(Loaded.count(), 20);
        EXPECT_EQ(Loaded.currentIndex(), Case.Item) << Case.Text;
        EXPECT_EQ(Loaded.currentText().toStdString(), Case.Text);
        EXPECT_EQ(Loaded.SelColor(), Case.Stored);
        EXPECT_EQ(Loaded.itemText(0).toStdString(), Case.Item == 0 ? Case.Text : "clBlack");
    }
}

// ---- Drawing ---------------------------------------------------------------------------------

// The recording canvas measures 13 pixels per line, so text in a 16-pixel item sits at y + 1.
TEST_F(ColSel, DrawsBarAndNameWhenEnabled) {
    TRecordingCanvas C;
    // Marker colours that the drawing itself does not use, so the checks at the end can tell that
    // brush and font were put back.
    C.Brush().Color = 0x111111;
    C.Font().Color = 0x222222;
    C.Pen().Color = clBlack;
    Sel.SetColor(0x00F0F0F0);
    Sel.DrawItem(C, 9, Rect(10, 20, 163, 36)); // entry 10, clRed
    ASSERT_EQ(C.Calls.size(), 2u) << C.Dump();
    const TCanvasCall& Bar = C.Calls[0];
    EXPECT_EQ(Bar.Kind, TCanvasCall::ckRectangle);
    // The bar starts 3 pixels in and is inset 2 at top and bottom: left 10 + 3 = 13, right 13 + 30
    // = 43, top 20 + 2 = 22, bottom 36 - 2 = 34.
    EXPECT_EQ(Bar.Rect, Rect(13, 22, 43, 34));
    EXPECT_EQ(Bar.BrushColor, clRed);
    EXPECT_EQ(Bar.PenColor, clBlack);
    const TCanvasCall& Text = C.Calls[1];
    EXPECT_EQ(Text.Kind, TCanvasCall::ckTextRect);
    // The name's rectangle runs from the bar's right edge to the end of the item. The text starts
    // 3 pixels further on, at 46, and is centred vertically: 20 + (16 - 13) / 2 = 21.
    EXPECT_EQ(Text.Rect, Rect(43, 20, 163, 36));
    EXPECT_EQ(Text.To, (TPoint{46, 21}));
    EXPECT_EQ(Text.Text, "clRed");
    EXPECT_EQ(Text.FontColor, clBlack);
    EXPECT_EQ(Text.BrushColor, 0x00F0F0F0);
    EXPECT_EQ(C.Brush().Color, 0x111111);
    EXPECT_EQ(C.Font().Color, 0x222222);
}

TEST_F(ColSel, DrawsASilverBarWithAGreyFrameWhenDisabled) {
    TRecordingCanvas C;
    C.Brush().Color = 0x111111;
    C.Font().Color = 0x222222;
    Sel.SetEnabled(false);
    Sel.DrawItem(C, 0, Rect(0, 0, 153, 17));
    ASSERT_EQ(C.Calls.size(), 3u) << C.Dump();
    // When disabled, a silver rectangle is drawn first, reaching one pixel past the item at left,
    // top and bottom and ending at the bar's right edge, 3 + 30 = 33. The grey-framed bar then
    // goes on top of it.
    EXPECT_EQ(C.Calls[0].Rect, Rect(-1, -1, 33, 18));
    EXPECT_EQ(C.Calls[0].PenColor, clSilver);
    EXPECT_EQ(C.Calls[0].BrushColor, clSilver);
    EXPECT_EQ(C.Calls[1].Rect, Rect(3, 2, 33, 15));
    EXPECT_EQ(C.Calls[1].PenColor, clGray);
    EXPECT_EQ(C.Calls[1].BrushColor, clSilver);
    EXPECT_EQ(C.Calls[2].Kind, TCanvasCall::ckTextRect);
    EXPECT_EQ(C.Calls[2].To, (TPoint{36, 2})) << "(17 - 13) / 2 = 2";
    EXPECT_EQ(C.Calls[2].FontColor, clGray);
    EXPECT_EQ(C.Calls[2].BrushColor, clSilver);
    EXPECT_EQ(C.Pen().Color, clGray) << "the pen stays grey";
    EXPECT_EQ(C.Brush().Color, 0x111111);
    EXPECT_EQ(C.Font().Color, 0x222222);
}

TEST_F(ColSel, DrawsNoBarAtWidthZeroAndStartsTheNameSixPixelsIn) {
    TRecordingCanvas C;
    C.LineHeight = 20; // taller than the item: the text starts above it, rounding toward zero
    Sel.SetColorBarWidth(0);
    Sel.DrawItem(C, 12, Rect(0, 0, 100, 15));
    ASSERT_EQ(C.Calls.size(), 1u) << C.Dump();
    // With no bar the name's rectangle still starts 3 pixels in and the text 3 more, at 6.
    // Vertically (15 - 20) / 2 gives -2, where rounding down would give -3.
    EXPECT_EQ(C.Calls[0].Rect, Rect(3, 0, 100, 15));
    EXPECT_EQ(C.Calls[0].To, (TPoint{6, -2}));
    EXPECT_EQ(C.Calls[0].Text, "clBlue");
}

TEST_F(ColSel, AHugeBarWidthDoesNotWrap) {
    TRecordingCanvas C;
    Sel.SetColorBarWidth(INT_MAX);
    // Adding the item's left edge and the margin to INT_MAX would overflow an int. The checks ask
    // only for the order of the edges, not for exact values: a bar that runs rightwards and a name
    // rectangle with no width.
    Sel.DrawItem(C, 0, Rect(10, 0, 100, 16));
    ASSERT_EQ(C.Calls.size(), 2u) << C.Dump();
    EXPECT_GT(C.Calls[0].Rect.Right, C.Calls[0].Rect.Left);
    EXPECT_GE(C.Calls[1].Rect.Left, C.Calls[1].Rect.Right) << "no room left for the name";
}

// The closed box on screen: the bar shows the selected colour.
TEST_F(ColSel, TheClosedBoxShowsTheSelectedColour) {
    Sel.resize(153, 22);
    Sel.SetNumColors(20);
    Sel.SetSelColor(clRed);
    Sel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Sel));
    const QImage Image = Sel.grab().toImage();
    int Red = 0;
    // Counts the pure red pixels along the middle row; the first 60 columns are wide enough for
    // the margin and the whole bar.
    for (int X = 0; X < 60; ++X)
        if (Image.pixelColor(X, Image.height() / 2) == QColor(255, 0, 0)) ++Red;
    EXPECT_GE(Red, 20) << "a bar of 30 pixels, less its frame";
}

TEST_F(ColSel, UnderNativeLookACustomColourIsNamedAsQtNamesColours) {
    struct TCase {
        bool Native;
        TColor Color;
        const char* Name;
    };
    // The hex name follows the stored value with blue first, while Qt's form puts red first:
    // 0x00C0E0FF has red FF, green E0 and blue C0, which gives #FFE0C0. The last case has leading
    // zeros in each byte, which must be kept.
    const TCase Cases[] = {
        {false, 0x00C0E0FF, "$00C0E0FF"},
        {true, 0x00C0E0FF, "#FFE0C0"},
        {true, 0x000A0B0C, "#0C0B0A"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TColSel S;
        S.SetNumColors(20);
        S.SetNativeLook(C.Native);
        std::string Seen;
        S.OnColorNameChange = [&](TObject*, std::string& Name) { Seen = Name; };
        S.SetSelColor(C.Color);
        EXPECT_EQ(Seen, C.Name); // what the rename handler sees
        EXPECT_EQ(S.Names(1), C.Name);
        EXPECT_EQ(S.itemText(0).toStdString(), C.Name);
        EXPECT_EQ(S.SelColor(), C.Color);
        // Standard entries keep their names.
        EXPECT_EQ(S.Names(2), "clMaroon");
    }
}

} // namespace
} // namespace qvt
