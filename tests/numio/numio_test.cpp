// TNumIO typed into as a user would: offscreen, with synthetic key events.
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "qvt/numio/numio.h"
#include "qvt/platform/exceptions.h"

namespace qvt {
namespace {

// A field as the row editor sets it up: full range written low bound first, then the format.
class NumIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        Field.SetRangeLow(-1.7e308);
        Field.SetRangeHigh(1.7e308);
        Field.OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Sender, static_cast<TObject*>(&Field));
            Changes.push_back(Field.text().toStdString());
        };
    }

    void Prepare(TInFormat Format, double Low, double High) {
        Field.SetInputFormat(Format);
        Field.SetRangeLow(Low);
        Field.SetRangeHigh(High);
        Field.SetRangeLow(Low); // the order of writes matters; this pins both bounds
        ASSERT_EQ(Field.RangeLow(), Low);
        ASSERT_EQ(Field.RangeHigh(), High);
        Changes.clear();
    }

    void Type(const char* Keys) { QTest::keyClicks(&Field, QString::fromLatin1(Keys)); }
    std::string Text() const { return Field.text().toStdString(); }

    TNumIO Field;
    std::vector<std::string> Changes; // text() seen by each OnChange
};

TEST_F(NumIOTest, StartsEmptyWithItsDefaults) {
    TNumIO Fresh;
    EXPECT_EQ(Fresh.text(), QString());
    EXPECT_EQ(Fresh.InputFormat(), itDynamic);
    EXPECT_EQ(Fresh.FixPointDecPlaces(), 2);
    EXPECT_EQ(Fresh.DecPlaceSep(), dsSystem);
    EXPECT_EQ(Fresh.RangeLow(), 0);
    EXPECT_EQ(Fresh.RangeHigh(), 0);
    EXPECT_FALSE(Fresh.Beep());
    EXPECT_TRUE(Fresh.LastValidText().isEmpty());
}

TEST_F(NumIOTest, RuntimeFieldAcceptsOnlyZeroUntilBothBoundsAreWritten) {
    TNumIO Fresh;
    QTest::keyClicks(&Fresh, "5");
    EXPECT_EQ(Fresh.text(), QString());
    QTest::keyClicks(&Fresh, "0");
    EXPECT_EQ(Fresh.text(), QString("0"));
}

TEST_F(NumIOTest, RejectedInputRestoresTheLastTextWithTheCaretOneBack) {
    Prepare(itInt, -10, 10);
    Type("1");
    EXPECT_EQ(Text(), "1");
    Type("5"); // 15 is out of range
    EXPECT_EQ(Text(), "1");
    EXPECT_EQ(Field.cursorPosition(), 1);
    EXPECT_EQ(Changes, std::vector<std::string>{"1"});

    // Inserting in the middle: the caret steps back from where the rejected key left it.
    Field.setText("-5");
    Field.setCursorPosition(1);
    Changes.clear();
    Type("x");
    EXPECT_EQ(Text(), "-5");
    EXPECT_EQ(Field.cursorPosition(), 1);
    EXPECT_TRUE(Changes.empty());
}

TEST(NumIOTyping, SequencesPerFormat) {
    struct {
        TInFormat Format;
        double Low, High;
        const char* Keys;
        const char* Shown;
    } Cases[] = {
        {itInt, -10, 10, "-", "-"}, // a lone sign is accepted
        {itInt, 5, 10, "0", "0"},   // zero is accepted outside the range
        {itInt, 5, 10, "07", "07"},
        {itInt, 5, 10, "3", ""},
        {itHex, 0, 1000, "$ff", "$ff"},
        {itHex, 0, 1000, "fg", "f"},
        {itHex, -5, 1000, "-1", "1"},
        {itBin, 0, 100, "%101", "%101"},
        {itBin, 0, 100, "102", "10"},
        {itOct, 0, 100, "&178", "&17"},
        {itDynamic, 0, 1e9, "1.5e3", "1.5e3"}, // "1.5e" is accepted on the way
        {itDynamic, 0, 1e9, "abc", ""},
        {itDynamic, 0, 1e9, "%12", "%1"},
        {itFloat, 0, 100, "1e5", "15"},
        {itFloat, 0, 100, "1.5.2", "1.52"},
        {itFloat, -100, 100, "1 2", "12"},
        {itExp, 0, 1e9, "2e3", "2e3"},
    };
    for (const auto& c : Cases) {
        TNumIO Field;
        Field.SetRangeHigh(c.High);
        Field.SetRangeLow(c.Low);
        Field.SetDecPlaceSep(dsDot);
        Field.SetInputFormat(c.Format);
        QTest::keyClicks(&Field, QString::fromLatin1(c.Keys));
        EXPECT_EQ(Field.text().toStdString(), c.Shown) << c.Keys;
    }
}

TEST_F(NumIOTest, DeletingEverythingBringsTheLastTextBack) {
    Prepare(itInt, -100, 100);
    Type("42");
    Field.selectAll();
    QTest::keyClick(&Field, Qt::Key_Delete);
    EXPECT_EQ(Text(), "42");
}

// The caret steps back by one but never below the start of the text.
TEST_F(NumIOTest, RejectedEditsKeepTheCaretInsideTheText) {
    Prepare(itInt, -100, 100);
    Type("42");
    Field.selectAll();
    QTest::keyClick(&Field, Qt::Key_Delete); // empty: rejected, caret was at 0
    EXPECT_EQ(Text(), "42");
    EXPECT_EQ(Field.cursorPosition(), 0);

    Field.selectAll();
    Type("x"); // "x" replaces the selection, caret 1, then one back
    EXPECT_EQ(Text(), "42");
    EXPECT_EQ(Field.cursorPosition(), 0);

    Field.setCursorPosition(2);
    Field.insert("3 "); // a pasted blank inside the number; caret 4 - 1 lies past the end
    EXPECT_EQ(Text(), "42");
    EXPECT_EQ(Field.cursorPosition(), 2);
    EXPECT_EQ(Changes, (std::vector<std::string>{"4", "42"}));
}

TEST_F(NumIOTest, TextWrittenFromCodeIsValidated) {
    Prepare(itInt, 0, 100);
    Field.setText("50");
    EXPECT_EQ(Text(), "50");
    Field.setText("500");
    EXPECT_EQ(Text(), "50");
    Field.setText("abc");
    EXPECT_EQ(Text(), "50");
    EXPECT_EQ(Changes, std::vector<std::string>{"50"});
}

TEST_F(NumIOTest, SetTextSilentlySkipsValidationOnce) {
    Prepare(itInt, 0, 100);
    Field.SetTextSilently("not a number");
    EXPECT_EQ(Text(), "not a number");
    EXPECT_TRUE(Changes.empty());
    // The flag was used up: the next change is validated and restores the last valid text.
    Field.setText("7");
    EXPECT_EQ(Text(), "7");
    Field.SetTextSilently("7"); // unchanged: sets no flag
    Field.setText("x");
    EXPECT_EQ(Text(), "7");
}

TEST_F(NumIOTest, SilentWriteThatTheEditSwallowsLeavesNoFlagBehind) {
    Prepare(itInt, 0, 1000);
    Field.setText("12");
    Field.setMaxLength(2);
    Field.SetTextSilently("123"); // cut to "12": no change, no notification
    EXPECT_EQ(Text(), "12");
    Field.setMaxLength(10);
    Field.setText("abc"); // must be validated
    EXPECT_EQ(Text(), "12");
}

// ----- Fixed point -------------------------------------------------------------------------

TEST_F(NumIOTest, FixPointRewritesWithItsDecimals) {
    Prepare(itFixPoint, 0, 100);
    Type("7");
    EXPECT_EQ(Text(), "7.00");
    EXPECT_EQ(Field.cursorPosition(), 0);
    // OnChange saw the text as typed, before the rewrite.
    EXPECT_EQ(Changes, std::vector<std::string>{"7"});
    EXPECT_EQ(Field.LastValidText(), QString("7"));
}

TEST_F(NumIOTest, FixPointRoundsWhatIsTypedAfterTheDecimals) {
    Prepare(itFixPoint, 0, 100);
    Field.setText("1.25");
    Field.setCursorPosition(4);
    Type("7");
    EXPECT_EQ(Text(), "1.26");
}

TEST_F(NumIOTest, FixPointDeletingThePointJoinsTheDigits) {
    Prepare(itFixPoint, 0, 1e6);
    Field.setText("123.45");
    EXPECT_EQ(Text(), "123.45");
    Field.setCursorPosition(4);
    QTest::keyClick(&Field, Qt::Key_Backspace);
    EXPECT_EQ(Text(), "12345.00");
    // The caret goes to where the point was.
    EXPECT_EQ(Field.cursorPosition(), 3);
}

TEST_F(NumIOTest, FixPointSecondPointIsRejectedWithTheCaretBeforeThePoint) {
    Prepare(itFixPoint, 0, 100);
    Field.setText("12.50");
    Field.setCursorPosition(1);
    Type(".");
    EXPECT_EQ(Text(), "12.50");
    // Caret := position of the point (3), then one back for the rejection.
    EXPECT_EQ(Field.cursorPosition(), 2);
}

// The rewrite always writes a point, so the field must read a point back whatever its
// separator; otherwise with a comma separator every edit after the first rewrite is rejected.
TEST_F(NumIOTest, FixPointAlwaysUsesThePoint) {
    Prepare(itFixPoint, 0, 100);
    Field.SetDecPlaceSep(dsComma);
    Field.setText("2,5");
    EXPECT_EQ(Text(), "2.50");
    Field.setCursorPosition(4);
    Type("9"); // "2.509"
    EXPECT_EQ(Text(), "2.51");
    Field.SetFixPointDecPlaces(3);
    Field.setText("2.5");
    EXPECT_EQ(Text(), "2.500");
}

TEST_F(NumIOTest, FixPointRewriteEqualToTheTextSetsNoFlag) {
    Prepare(itFixPoint, 0, 100);
    Field.setText("1.50"); // the rewrite "1.50" changes nothing
    EXPECT_EQ(Text(), "1.50");
    Field.setText("1.5x");
    EXPECT_EQ(Text(), "1.50");
}

TEST_F(NumIOTest, FixPointOutOfRangeIsRejected) {
    Prepare(itFixPoint, 0, 100);
    Type("5");
    EXPECT_EQ(Text(), "5.00");
    Field.setCursorPosition(1);
    Type("5"); // 55.00
    EXPECT_EQ(Text(), "55.00");
    Field.setCursorPosition(2);
    Type("5"); // 555.00, out of range: back to the last accepted text as typed
    EXPECT_EQ(Text(), "55.00");
}

TEST_F(NumIOTest, FixPointDecPlacesAreClamped) {
    struct {
        int In, Stored;
    } Cases[] = {{0, 1}, {12, 8}, {-3, 1}, {5, 5}};
    for (const auto& c : Cases) {
        Field.SetFixPointDecPlaces(c.In);
        EXPECT_EQ(Field.FixPointDecPlaces(), c.Stored) << c.In;
    }
}

// ----- Settings revalidate ------------------------------------------------------------------

TEST_F(NumIOTest, FormatChangeRevalidatesTheText) {
    Prepare(itDynamic, -1e9, 1e9);
    Field.setText("1.5");
    Field.SetInputFormat(itInt); // "1.5" is no integer
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(Field.LastValidText().isEmpty());

    Field.setText("12");
    Field.SetInputFormat(itHex); // still valid, as 18
    EXPECT_EQ(Text(), "12");
    EXPECT_EQ(Field.LastValidText(), QString("12"));

    Field.SetInputFormat(itFixPoint);
    EXPECT_EQ(Text(), "12.00");
}

TEST_F(NumIOTest, SameFormatChangesNothing) {
    Prepare(itInt, 0, 100);
    Field.SetTextSilently("junk");
    Field.SetInputFormat(itInt);
    EXPECT_EQ(Text(), "junk");
}

TEST_F(NumIOTest, RangeChangeRevalidatesTheText) {
    Prepare(itInt, 0, 100);
    Field.setText("50");
    Field.SetRangeHigh(40);
    EXPECT_EQ(Text(), "");
    Field.setText("30");
    Field.SetRangeHigh(35); // still in range, kept
    EXPECT_EQ(Text(), "30");
    EXPECT_EQ(Field.LastValidText(), QString("30"));
}

TEST_F(NumIOTest, SeparatorChangeRevalidatesTheText) {
    Prepare(itFloat, 0, 100);
    Field.SetDecPlaceSep(dsBoth);
    Field.setText("2,5");
    EXPECT_EQ(Text(), "2,5");
    Field.SetDecPlaceSep(dsDot);
    EXPECT_EQ(Text(), "");
    Field.setText("2.5");
    Field.SetDecPlaceSep(dsComma);
    EXPECT_EQ(Text(), "");
}

TEST_F(NumIOTest, SystemSeparatorFollowsTheLocale) {
    Field.SetDecPlaceSep(dsSystem);
    const int Expected = TNumIO::SystemDecimalSeparator() == ',' ? kSepComma : kSepDot;
    EXPECT_EQ(Field.SeparatorMode(), Expected);
}

// ----- Range write order -------------------------------------------------------------------

TEST(NumIORange, WriteOrderDecidesTheBounds) {
    enum {
        Low,
        High
    };
    struct TWrite {
        int Which;
        double Value;
    };
    struct {
        const char* Name;
        std::vector<TWrite> Writes;
        double ExpectLow, ExpectHigh;
    } Cases[] = {
        {"low 5 from 0..0", {{Low, 5}}, 0, 5},
        {"low 5 then high 10", {{Low, 5}, {High, 10}}, 0, 10},
        {"high 10 then low 5", {{High, 10}, {Low, 5}}, 5, 10},
        {"row editor order", {{Low, -1.7e308}, {High, 1.7e308}}, -1.7e308, 1.7e308},
        {"high -5 from 0..100", {{High, 100}, {High, -5}}, -5, 0},
        {"low equal to high", {{High, 10}, {Low, 10}}, 10, 10},
        {"high equal to low", {{High, 10}, {Low, 5}, {High, 5}}, 5, 5},
        {"low above high", {{High, 10}, {Low, 20}}, 10, 20},
        {"high below low", {{High, 10}, {Low, 5}, {High, 1}}, 1, 5},
    };
    for (const auto& c : Cases) {
        TNumIO Field;
        for (const TWrite& w : c.Writes) {
            if (w.Which == Low)
                Field.SetRangeLow(w.Value);
            else
                Field.SetRangeHigh(w.Value);
            EXPECT_LE(Field.RangeLow(), Field.RangeHigh()) << c.Name;
        }
        EXPECT_EQ(Field.RangeLow(), c.ExpectLow) << c.Name;
        EXPECT_EQ(Field.RangeHigh(), c.ExpectHigh) << c.Name;
    }
}

TEST(NumIORange, NaNBoundIsIgnored) {
    TNumIO Field;
    Field.SetRangeHigh(10);
    Field.SetRangeLow(std::numeric_limits<double>::quiet_NaN());
    Field.SetRangeHigh(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Field.RangeLow(), 0);
    EXPECT_EQ(Field.RangeHigh(), 10);
}

// ----- Assignment and properties -----------------------------------------------------------

TEST(NumIOAssign, CopiesTheSettingsWithoutTheirEffects) {
    TNumIO Source, Dest;
    Source.SetRangeHigh(50);
    Source.SetRangeLow(-20);
    Source.SetInputFormat(itHex);
    Source.SetDecPlaceSep(dsComma);
    Source.SetBeep(true);
    Source.SetFixPointDecPlaces(6);
    Source.setText("1f");

    Dest.SetTextSilently("not a number");
    Dest.Assign(&Source);
    EXPECT_EQ(Dest.InputFormat(), itHex);
    EXPECT_EQ(Dest.DecPlaceSep(), dsComma);
    EXPECT_TRUE(Dest.Beep());
    EXPECT_EQ(Dest.RangeLow(), -20);
    EXPECT_EQ(Dest.RangeHigh(), 50);
    EXPECT_EQ(Dest.FixPointDecPlaces(), 2);
    EXPECT_EQ(Dest.text(), QString("not a number")); // not copied and not validated

    TNumIO Other;
    Source.AssignTo(&Other);
    EXPECT_EQ(Other.InputFormat(), itHex);
    EXPECT_EQ(Other.RangeHigh(), 50);
}

TEST(NumIOAssign, OtherClassesAreRefused) {
    TNumIO Field;
    TPersistent Plain;
    EXPECT_THROW(Field.Assign(&Plain), EConvertError);
    EXPECT_THROW(Field.AssignTo(&Plain), EConvertError);
    EXPECT_THROW(Field.Assign(nullptr), EConvertError);
}

TEST(NumIOProperties, WritableThroughTheMetaObject) {
    TNumIO Field;
    EXPECT_TRUE(Field.setProperty("RangeHigh", 100.0));
    EXPECT_TRUE(Field.setProperty("InputFormat", QVariant::fromValue(itHex)));
    EXPECT_TRUE(Field.setProperty("DecPlaceSep", QVariant::fromValue(dsBoth)));
    EXPECT_TRUE(Field.setProperty("FixPointDecPlaces", 4));
    EXPECT_TRUE(Field.setProperty("Beep", true));
    EXPECT_EQ(Field.InputFormat(), itHex);
    EXPECT_EQ(Field.DecPlaceSep(), dsBoth);
    EXPECT_EQ(Field.RangeHigh(), 100);
    EXPECT_EQ(Field.FixPointDecPlaces(), 4);
    EXPECT_TRUE(Field.Beep());
    EXPECT_EQ(Field.property("InputFormat").value<TInFormat>(), itHex);

    // A form stores enumerations as numbers.
    EXPECT_TRUE(Field.setProperty("InputFormat", int(itBin)));
    EXPECT_TRUE(Field.setProperty("DecPlaceSep", int(dsComma)));
    EXPECT_EQ(Field.InputFormat(), itBin);
    EXPECT_EQ(Field.DecPlaceSep(), dsComma);
    EXPECT_EQ(Field.property("InputFormat").toInt(), int(itBin));
}

} // namespace
} // namespace qvt
