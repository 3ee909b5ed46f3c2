// The QColor properties: each beside the integer colour of the same name (capitalised), both
// reading and writing the one setting, through the setter with its repaint and setup event; and
// setColor() of each role marks that role, and no other, as the application's.
#include <QMetaProperty>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

#include "listview/listview_fixture.h"
#include "qvt/qtplatform/qtcanvas.h"

namespace qvt::test {
namespace {

class ListViewColorProperties : public TListViewFixture {};

TEST_F(ListViewColorProperties, EachQColorPropertyIsItsIntegerTwin) {
    const QMetaObject* Meta = LV.metaObject();
    int Found = 0;
    for (int i = 0; i < Meta->propertyCount(); ++i) {
        const QMetaProperty P = Meta->property(i);
        if (P.metaType() != QMetaType::fromType<QColor>()) continue;
        ++Found;
        std::string Twin = P.name();
        Twin[0] = char(std::toupper(static_cast<unsigned char>(Twin[0])));
        SCOPED_TRACE(Twin);
        ASSERT_GE(Meta->indexOfProperty(Twin.c_str()), 0) << "no integer colour of that name";
        // A colour of its own for every property, so that a property wired to another setting
        // shows.
        const QColor Colour(0x10 + Found, 0x80, 0xF0 - Found);
        Log();
        Mark();
        ASSERT_TRUE(LV.setProperty(P.name(), Colour));
        EXPECT_EQ(LV.property(Twin.c_str()).toInt(), FromQColor(Colour));
        EXPECT_EQ(LV.property(P.name()).value<QColor>(), Colour);
        EXPECT_NE(Take().find("setup"), std::string::npos) << "went through the setter";
        // And the other way: a system colour written as an integer reads as its RGB value.
        ASSERT_TRUE(LV.setProperty(Twin.c_str(), int(clBtnFace)));
        EXPECT_EQ(LV.property(P.name()).value<QColor>(), ToQColor(clBtnFace));
    }
    EXPECT_EQ(Found, TReportListView::EmptyMsgColor + 1) << "one for every colour setting";
    // Under the native look a colour set through its QColor property is the application's and
    // wins over the palette, as one set through its setter.
    LV.SetNativeLook(true);
    LV.UnsetColor(TReportListView::HighColor);
    ASSERT_FALSE(LV.IsColorSet(TReportListView::HighColor));
    ASSERT_TRUE(LV.setProperty("colorHigh", QColor(0x12, 0x34, 0x56)));
    EXPECT_TRUE(LV.IsColorSet(TReportListView::HighColor));
    EXPECT_EQ(LV.EffectiveColor(TReportListView::HighColor), QColor(0x12, 0x34, 0x56));
    LV.SetNativeLook(false);
    // A colour that fails: an invalid QColor is clNone.
    ASSERT_TRUE(LV.setProperty("colorEmptyMsg", QColor()));
    EXPECT_EQ(LV.ColorEmptyMsg(), clNone);
}

TEST_F(ListViewColorProperties, SettingAColourMarksItsOwnRoleAndNoOther) {
    constexpr int kRoles = TReportListView::EmptyMsgColor + 1;
    for (int Role = 0; Role < kRoles; ++Role) {
        SCOPED_TRACE(Role);
        for (int Other = 0; Other < kRoles; ++Other)
            LV.UnsetColor(TReportListView::ColorRole(Other));
        const QColor Colour(0x10 + Role, 0x40, 0x70);
        LV.setColor(TReportListView::ColorRole(Role), Colour);
        EXPECT_EQ(LV.color(TReportListView::ColorRole(Role)), Colour);
        for (int Other = 0; Other < kRoles; ++Other)
            EXPECT_EQ(LV.IsColorSet(TReportListView::ColorRole(Other)), Other == Role) << Other;
    }
}

} // namespace
} // namespace qvt::test
