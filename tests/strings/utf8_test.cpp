// UTF-8 helpers: the table of hostile input, cutting at a boundary, the two encodings.

#include "qvt/strings/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "qvt/platform/random.h"

namespace qvt {
namespace {

const std::string FFFD = "\xEF\xBF\xBD";

std::string Times(const std::string& Piece, int N) {
    std::string Result;
    for (int i = 0; i < N; ++i)
        Result += Piece;
    return Result;
}

// ----- Validation --------------------------------------------------------------------------------

struct HostileCase {
    const char* What;
    std::string Input;
    std::string Stored; // what ValidUtf8 makes of it
};

// Every kind of ill-formed sequence gives one U+FFFD per maximal subpart (Unicode's practice,
// also that of browsers and Python); every well-formed character, odd as it may be, is kept.
TEST(Utf8Validation, ReplacesEveryBadSequenceAndKeepsEveryCharacter) {
    const HostileCase Cases[] = {
        {"ASCII", "plain", "plain"},
        {"two-byte", "\xC3\xA9", "\xC3\xA9"},
        {"three-byte", "\xE6\x9D\xB1", "\xE6\x9D\xB1"},
        {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"highest character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"BOM is kept", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
        {"noncharacter U+FFFE", "\xEF\xBF\xBE", "\xEF\xBF\xBE"},
        {"noncharacter U+FDD0", "\xEF\xB7\x90", "\xEF\xB7\x90"},
        {"noncharacter U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"U+FFFD itself", FFFD, FFFD},
        {"NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"lone continuation", "a\x80z", "a" + FFFD + "z"},
        {"continuations", "\x80\xBF", FFFD + FFFD},
        {"lead C0 (overlong)", "\xC0\xAF", FFFD + FFFD},
        {"lead C1 (overlong)", "\xC1\xBF", FFFD + FFFD},
        {"overlong 3-byte slash", "\xE0\x80\xAF", FFFD + FFFD + FFFD},
        {"overlong 4-byte", "\xF0\x80\x80\xAF", FFFD + FFFD + FFFD + FFFD},
        {"high surrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD},
        {"low surrogate", "\xED\xBF\xBF", FFFD + FFFD + FFFD},
        {"surrogate pair in CESU form", "\xED\xA0\xBD\xED\xB8\x80", Times(FFFD, 6)},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Times(FFFD, 4)},
        {"lead F5", "\xF5\x80\x80\x80", Times(FFFD, 4)},
        {"lead FE, FF", "\xFE\xFF", FFFD + FFFD},
        {"2-byte cut short", "\xC3", FFFD},
        {"2-byte cut before ASCII", "\xC3z", FFFD + "z"},
        {"3-byte cut short", "\xE6\x9D", FFFD},
        {"4-byte cut short", "\xF0\x9F\x98", FFFD},
        {"4-byte cut before a good one", "\xF0\x9F\x98\xC3\xA9", FFFD + "\xC3\xA9"},
        // Unicode's own example (table 3-8 of the standard).
        {"standard's example",
         "a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         "a" + FFFD + FFFD + FFFD + "b" + FFFD + "c" + FFFD + FFFD + "d"},
        {"Windows-1252 bytes", "K\xF6ln", "K" + FFFD + "ln"},
    };
    for (const HostileCase& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(ValidUtf8(C.Input), C.Stored);
        EXPECT_EQ(IsValidUtf8(C.Input), C.Input == C.Stored);
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(C.Input)));
    }
}

// Random bytes: the result is always well-formed, and decoding and encoding agree with it.
TEST(Utf8Validation, RandomBytesAlwaysComeOutWellFormed) {
    TRandom Random(17);
    for (int Round = 0; Round < 2000; ++Round) {
        std::string Bytes(std::size_t(Random.Random(40)), '\0');
        for (char& B : Bytes)
            B = char(Random.Random(Round % 2 ? 256 : 64) + (Round % 2 ? 0 : 0x80));
        const std::string Valid = ValidUtf8(Bytes);
        ASSERT_TRUE(IsValidUtf8(Valid));
        std::string Again;
        for (std::size_t Pos = 0; Pos < Bytes.size();)
            AppendUtf8(Again, DecodeUtf8(Bytes, Pos));
        ASSERT_EQ(Again, Valid);
    }
}

TEST(Utf8Encoding, EncodesEveryCharacterAndRefusesSurrogates) {
    for (const char32_t C : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string Out;
        AppendUtf8(Out, C);
        std::size_t Pos = 0;
        EXPECT_EQ(DecodeUtf8(Out, Pos), C);
        EXPECT_EQ(Pos, Out.size());
    }
    for (const char32_t C : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        std::string Out;
        AppendUtf8(Out, C);
        EXPECT_EQ(Out, FFFD);
    }
}

// ----- Cutting at a boundary ---------------------------------------------------------------------

struct CutCase {
    const char* What;
    std::string Input;
    std::string Kept; // what a 255-byte field keeps
};

// A cell keeps 255 bytes; the cut moves back to the start of the character it falls in. A
// combining sequence or an emoji sequence may lose its later characters, never half of one.
TEST(Utf8Cut, CutsAt255BytesOnACharacterBoundary) {
    const std::string A254 = Times("a", 254), A253 = Times("a", 253), A252 = Times("a", 252);
    const std::string Family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"; // man ZWJ woman
    const CutCase Cases[] = {
        {"ASCII", Times("a", 300), Times("a", 255)},
        {"exactly 255", A253 + "\xC3\xA9", A253 + "\xC3\xA9"},
        {"2-byte across the cut", A254 + "\xC3\xA9", A254},
        {"3-byte across the cut", A253 + "\xE6\x9D\xB1", A253},
        {"3-byte across the cut by 2", A254 + "\xE6\x9D\xB1", A254},
        {"4-byte across the cut", A252 + "\xF0\x9F\x98\x80", A252},
        {"4-byte ends at the cut", Times("a", 251) + "\xF0\x9F\x98\x80z",
         Times("a", 251) + "\xF0\x9F\x98\x80"},
        {"combining mark after the cut", A254 + "e\xCC\x81", A254 + "e"},
        {"emoji sequence across the cut", Times("a", 248) + Family,
         Times("a", 248) + Family.substr(0, 7)},
        {"bad byte at the cut",
         A254 + "\xFF"
                "bc",
         A254},
        {"bad byte before the cut",
         A252 + "\xFF"
                "bc",
         A252 + FFFD},
        {"cut sequence at the end", A254 + "\xE6\x9D", A254},
        {"BOM across the cut", A253 + "\xEF\xBB\xBF", A253},
    };
    for (const CutCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::string Kept = Utf8Cut(C.Input, 255);
        EXPECT_EQ(Kept, C.Kept);
        EXPECT_LE(Kept.size(), 255u);
        EXPECT_TRUE(IsValidUtf8(Kept));
    }
}

TEST(Utf8Cut, EveryLimitOfAMixedTextGivesAWellFormedPrefix) {
    const std::string Text = "Ł\xC3\xB3"
                             "d\xC5\xBA 東京 \xF0\x9F\x98\x80 e\xCC\x81";
    for (std::size_t Max = 0; Max <= Text.size() + 1; ++Max) {
        const std::string Kept = Utf8Cut(Text, Max);
        EXPECT_LE(Kept.size(), Max);
        EXPECT_TRUE(IsValidUtf8(Kept)) << Max;
        EXPECT_EQ(Text.compare(0, Kept.size(), Kept), 0);
        // Nothing more than the one character across the limit is lost.
        if (Kept.size() < Text.size()) {
            EXPECT_GT(Kept.size() + 4, Max);
        }
    }
}

// ----- The two encodings -------------------------------------------------------------------------

TEST(Utf8Win1252, EveryByteGoesToUtf8AndBackUnchanged) {
    std::string All;
    for (int B = 0; B < 256; ++B)
        All += char(B);
    const std::string Utf8 = Win1252ToUtf8(All);
    EXPECT_TRUE(IsValidUtf8(Utf8));
    EXPECT_EQ(Utf8ToWin1252(Utf8), All);
    EXPECT_EQ(Win1252ToUtf8("\x80 \xE9 \x9F \x81"), "€ é Ÿ \xC2\x81");
}

TEST(Utf8Win1252, CharactersTheCodePageLacksBecomeTheReplacement) {
    EXPECT_EQ(Utf8ToWin1252("Łódź"), "?\xF3"
                                     "d?");
    EXPECT_EQ(Utf8ToWin1252("Yılmaz"), "Y?lmaz");
    EXPECT_EQ(Utf8ToWin1252("東京 \xF0\x9F\x98\x80"), "?? ?"); // one byte a character
    EXPECT_EQ(Utf8ToWin1252("K\xF6ln"), "K?ln");               // an ill-formed byte
    EXPECT_EQ(Utf8ToWin1252("€uro", '_'), "\x80uro");
    EXPECT_EQ(Utf8ToWin1252(FFFD, '_'), "_");
}

} // namespace
} // namespace qvt
