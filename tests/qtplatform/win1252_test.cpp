/*
 * Checks the conversion between Windows-1252 bytes and QString both ways: all 256 byte values
 * survive a round trip, chosen high bytes give their code page characters, and a character with no
 * byte there becomes one question mark.
 */
#include "qvt/qtplatform/win1252.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    std::string All;
    for (int i = 0; i < 256; ++i)
        All += static_cast<char>(i);
    const QString Unicode = FromWin1252(All);
    // One UTF-16 unit for each byte, the zero byte included: a conversion that stopped there would
    // give an empty string.
    ASSERT_EQ(Unicode.size(), 256);
    EXPECT_EQ(ToWin1252(Unicode), All);
}

TEST(Win1252, HighBytesAreTheCodePagesCharacters) {
    EXPECT_EQ(FromWin1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(FromWin1252("\x85"), QString(QChar(0x2026)));
    EXPECT_EQ(FromWin1252("\x9F"), QString(QChar(0x0178)));
    EXPECT_EQ(FromWin1252("\xE9"), QString(QChar(0x00E9)));
    EXPECT_EQ(ToWin1252(QString::fromUtf8("\xE2\x82\xAC 5")), "\x80 5");
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // The literal is split because a hex escape takes all hex digits that follow it, so "\xADb"
    // would be read as one escape.
    EXPECT_EQ(ToWin1252(QString::fromUtf8("a\xE4\xB8\xAD"
                                          "b")),
              "a?b");
    // A character outside the basic plane is one character, so one byte.
    EXPECT_EQ(ToWin1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");
    EXPECT_EQ(ToWin1252(QString()), "");
}

} // namespace
} // namespace qvt
