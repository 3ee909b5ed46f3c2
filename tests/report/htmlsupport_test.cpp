// Character references of the report file.
#include <gtest/gtest.h>

#include <string>

#include "qvt/report/htmlsupport_p.h"

namespace qvt {
namespace {

TEST(EscapeXMLText, EscapesAngleBracketsAndHighCodesOnly) {
    EXPECT_EQ(EscapeXMLText("a<b>c"), "a&lt;b&gt;c");
    // The byte counts as unsigned, 0xE4 = 228. Where char is signed, using it without a cast would
    // give a negative number.
    EXPECT_EQ(EscapeXMLText("\xE4"), "&#228;");
    EXPECT_EQ(EscapeXMLText("\x80\xFF"), "&#128;&#255;");
    // An ampersand with no reference after it, quotes, control characters and 0x7F pass unchanged;
    // references begin at 0x80.
    EXPECT_EQ(EscapeXMLText("& \"quoted\" \t\x01\x7F"), "& \"quoted\" \t\x01\x7F");
    EXPECT_EQ(EscapeXMLText(""), "");
}

TEST(UnescapeXMLText, DecodesRecognisedReferences) {
    struct TCase {
        const char* In;
        std::string Out;
    };
    // A number counts by its low byte: 321 is 256 + 65 and gives "A", while 256 leaves 0, which
    // means "unknown", so "&#256;" stays as text. Names and the "x" of a hex number must match in
    // case. Decoded text is not scanned again, so "&amp;lt;" ends as "&lt;" and not as "<".
    const TCase Cases[] = {
        {"&#x41;", "A"},
        {"&#65;", "A"},
        {"&#X41;", "&#X41;"},
        {"&#321;", "A"},
        {"&auml;", "\xE4"},
        {"&Auml;", "\xC4"},
        {"&nbsp;", " "},
        {"&foo;", "&foo;"},
        {"a & b", "a & b"},
        {"&amp;lt;", "&lt;"},
        {"&lt;&gt;", "<>"},
        {"&quot;", "\""},
        {"&iexcl;&yuml;", "\xA1\xFF"},
        {"&AUML;", "&AUML;"},
        {"&#256;", "&#256;"},
        {"&#;", "&#;"},
        {"&#0065;x", "Ax"},
        {"&& &lt;", "&& <"},
        {"&#xfF;", "\xFF"},
        {"&# 66;", "B"},
        {"&#x;", "&#x;"},
        {"x&lt", "x&lt"},
        {"&a;&lt;", "&a;<"},
        {"&#97;&#98;", "ab"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(UnescapeXMLText(Case.In), Case.Out) << Case.In;
}

TEST(UnescapeXMLText, RoundTripsEveryCharacterCode) {
    std::string All;
    // In code order "&" is followed by "'" and the next ";" comes after the digits and ":", so
    // that stretch is no known reference and stays as it is.
    for (int c = 1; c < 256; ++c)
        All += char(c);
    // "&" stays unescaped when written; it decodes back only where no reference follows it.
    EXPECT_EQ(UnescapeXMLText(EscapeXMLText(All)), All);
}

TEST(UnescapeXMLText, LongRunsOfAmpersandsStayLinear) {
    // Each "&" looks for the next ";": without reuse of that search this is quadratic.
    const std::string Text = std::string(2000000, '&') + ";";
    EXPECT_EQ(UnescapeXMLText(Text), Text);
}

TEST(DecodeCharEntity, AnswersZeroForWhatItDoesNotKnow) {
    EXPECT_EQ(DecodeCharEntity("&lt"), 0); // shorter than four characters
    EXPECT_EQ(DecodeCharEntity("&#0;"), 0);
    EXPECT_EQ(DecodeCharEntity("&#x100;"), 0);
    EXPECT_EQ(DecodeCharEntity("&nbsp;"), 32);
    EXPECT_EQ(DecodeCharEntity("&iexcl;"), 161);
    EXPECT_EQ(DecodeCharEntity("&thorn;"), 254);
}

TEST(ScanHex, SkipsBlanksAndStopsAtTheFirstOtherCharacter) {
    int Pos = 1;
    // Pos counts from 1. Blanks at 1 and 2 are skipped, "1aF" is read from 3 to 5, and Pos is left
    // at 6, on the "z".
    EXPECT_EQ(ScanHex("  1aFz", Pos), 0x1AF);
    EXPECT_EQ(Pos, 6);
    Pos = 3;
    EXPECT_EQ(ScanHex("xyz", Pos), 0);
    EXPECT_EQ(Pos, 3);
    // A start beyond the end of the text reads nothing and leaves Pos alone.
    Pos = 9;
    EXPECT_EQ(ScanHex("ab", Pos), 0);
    EXPECT_EQ(Pos, 9);
}

TEST(TrimSpaces, RemovesOnlyBlanks) {
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimSpaces(""), "");
}

} // namespace
} // namespace qvt
