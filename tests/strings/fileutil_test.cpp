// Stripping a file name's extension, and random pronounceable passwords.

#include "qvt/platform/random.h"
#include "qvt/strings/stringl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace qvt {
namespace {

// ----- StripFileExtension -----------------------------------------------------------------------

TEST(StripFileExtension, RemovesOnlyTheFileNamesLastExtension) {
    const struct {
        std::string Path;
        std::string Expected;
    } Cases[] = {
        {"C:\\x\\a.b.xml", "C:\\x\\a.b"},
        {"C:\\x\\.xml", "C:\\x\\"},
        {"C:\\x\\file.", "C:\\x\\file"},
        {"C:\\data.old\\report", "C:\\data.old\\report"},
        {"C:report.xml", "C:report"},
        {"C:\\x\\report", "C:\\x\\report"},
        {"report.xml", "report"},
        {"report", "report"},
        {".", ""},
        {"", ""},
        {"x.y:z", "x.y:z"},
        {"/home/user/data.old/report", "/home/user/data.old/report"},
        {"/home/user/data.old/report.xml", "/home/user/data.old/report"},
        {"./report", "./report"},
        {"../a.b/", "../a.b/"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(StripFileExtension(C.Path), C.Expected) << C.Path;
}

// ----- MakeRandomPassword -----------------------------------------------------------------------

constexpr std::string_view kVowels = "aeiouy";
constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";

bool IsVowel(char C) {
    return kVowels.find(C) != std::string_view::npos;
}
bool IsConsonant(char C) {
    return kConsonants.find(C) != std::string_view::npos;
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// Checks the password's shape for the clamped length L: Len - 2 letters alternating, a vowel
// first when L is odd, the two digits after the sixth letter or at the end.
void ExpectShape(const std::string& Password, int L) {
    ASSERT_EQ(Password.size(), std::size_t(L)) << Password;
    const std::size_t DigitsAt = std::min<std::size_t>(6, std::size_t(L - 2));
    ASSERT_TRUE(IsDigit(Password[DigitsAt]) && IsDigit(Password[DigitsAt + 1])) << Password;
    std::string Letters = Password;
    Letters.erase(DigitsAt, 2);
    for (std::size_t i = 0; i < Letters.size(); ++i) {
        const bool VowelHere = (L % 2 == 1) == (i % 2 == 0);
        ASSERT_TRUE(VowelHere ? IsVowel(Letters[i]) : IsConsonant(Letters[i]))
            << Password << " at " << i;
    }
}

TEST(MakeRandomPassword, ClampsTheLengthAndKeepsItsShape) {
    TRandom Generator(3);
    for (int Len : {INT_MIN, -1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, INT_MAX}) {
        const int L = std::clamp(Len, 4, 14);
        for (int i = 0; i < 50; ++i)
            ExpectShape(MakeRandomPassword(Len, Generator), L);
        ExpectShape(MakeRandomPassword(Len), L);
    }
}

TEST(MakeRandomPassword, DrawsConsonantBeforeVowelThenTheNumber) {
    // A twin generator replays the draws consonant, vowel, ..., number: the result must match, and
    // both generators must then be at the same point, so no draw is missing or extra.
    for (int Len = 4; Len <= 14; ++Len)
        for (std::uint64_t Seed : {1u, 99u, 12345u}) {
            TRandom Generator(Seed), Twin(Seed);
            std::string Letters;
            if (Len % 2 == 1) Letters += kVowels[std::size_t(Twin.Random(6))];
            for (int Pair = 0; Pair < Len / 2 - 1; ++Pair) {
                Letters += kConsonants[std::size_t(Twin.Random(20))];
                Letters += kVowels[std::size_t(Twin.Random(6))];
            }
            const int N = Twin.Random(100);
            const std::string Digits = {char('0' + N / 10), char('0' + N % 10)};
            const std::string Expected = Letters.size() >= 6
                                             ? Letters.substr(0, 6) + Digits + Letters.substr(6)
                                             : Letters + Digits;
            EXPECT_EQ(MakeRandomPassword(Len, Generator), Expected) << Len << ", seed " << Seed;
            EXPECT_EQ(Generator.Next(), Twin.Next()) << Len << ", seed " << Seed;
        }
}

TEST(MakeRandomPassword, WritesSmallNumbersWithALeadingZero) {
    std::set<std::string> DigitPairs;
    TRandom Generator(5);
    for (int i = 0; i < 3000; ++i)
        DigitPairs.insert(MakeRandomPassword(4, Generator).substr(2));
    EXPECT_EQ(DigitPairs.size(), 100u); // "00" to "99", all two characters wide
    EXPECT_EQ(*DigitPairs.begin(), "00");
    EXPECT_EQ(*DigitPairs.rbegin(), "99");
}

TEST(MakeRandomPassword, DoesNotDrawFromTheProgramGenerator) {
    // The sample data's fixed-seed sequence must neither feed nor be disturbed by passwords.
    TRandom Before = ProgramRandom();
    TRandom FixedSeed(kProgramSeed);
    std::string FromDefault, FromFixedSeed;
    for (int i = 0; i < 4; ++i) {
        FromDefault += MakeRandomPassword(14);
        FromFixedSeed += MakeRandomPassword(14, FixedSeed);
    }
    EXPECT_EQ(Before.Next(), ProgramRandom().Next());
    EXPECT_NE(FromDefault, FromFixedSeed);
}

} // namespace
} // namespace qvt
