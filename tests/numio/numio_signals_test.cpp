// The numeric field's Qt surface: changed() right after OnChange, for accepted texts only, and
// the enum properties Designer and QML see.
#include <QMetaEnum>
#include <QMetaProperty>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "qvt/numio/numio.h"

namespace qvt {
namespace {

TEST(NumIOSignals, ChangedFollowsOnChangeForAcceptedTextsOnly) {
    TNumIO Field;
    Field.SetRangeHigh(1000);
    std::vector<std::string> Both;
    Field.OnChange = [&](TObject*) { Both.push_back("E " + Field.text().toStdString()); };
    QObject::connect(&Field, &TNumIO::changed,
                     [&] { Both.push_back("S " + Field.text().toStdString()); });
    Field.setText("12");
    Field.setText("12x"); // rejected: the text goes back to "12", neither fires
    Field.setText("999");
    EXPECT_EQ(Both, (std::vector<std::string>{"E 12", "S 12", "E 999", "S 999"}));

    EXPECT_TRUE(Field.setProperty("InputFormat", TNumIO::FormatHex));
    EXPECT_EQ(Field.InputFormat(), itHex);
    EXPECT_TRUE(Field.setProperty("DecPlaceSep", TNumIO::SeparatorComma));
    EXPECT_EQ(Field.DecPlaceSep(), dsComma);
    const QMetaProperty Format =
        Field.metaObject()->property(Field.metaObject()->indexOfProperty("InputFormat"));
    ASSERT_TRUE(Format.isEnumType());
    EXPECT_STREQ(Format.enumerator().valueToKey(itFixPoint), "FormatFixPoint");
}

} // namespace
} // namespace qvt
