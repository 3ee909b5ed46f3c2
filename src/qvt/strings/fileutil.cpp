// File-name and password utilities.

#include "qvt/platform/random.h"
#include "qvt/strings/stringl.h"

#include <algorithm>
#include <string_view>

namespace qvt {

// ===== StripFileExtension =======================================================================

std::string StripFileExtension(const std::string& Path) {
    // "/" separates directories as well as "\" and ":", so that a dot in a directory name of a
    // path written with forward slashes is left alone too.
    const std::size_t LastSeparator = Path.find_last_of("\\:/");
    const std::size_t NameStart = LastSeparator == std::string::npos ? 0 : LastSeparator + 1;
    const std::size_t Dot = Path.rfind('.');
    if (Dot == std::string::npos || Dot < NameStart) return Path;
    return Path.substr(0, Dot);
}

// ===== MakeRandomPassword =======================================================================

namespace {
constexpr std::string_view kVowels = "aeiouy";
constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxz";
constexpr std::size_t kDigitsAfterLetter = 6;
} // namespace

std::string MakeRandomPassword(int Len, TRandom& Generator) {
    Len = std::clamp(Len, 4, 14);
    auto Vowel = [&] { return kVowels[static_cast<std::size_t>(Generator.Random(6))]; };
    auto Consonant = [&] { return kConsonants[static_cast<std::size_t>(Generator.Random(20))]; };

    std::string Letters;
    if (Len % 2 == 1) Letters += Vowel();
    for (int Pair = 0; Pair < Len / 2 - 1; ++Pair) {
        // Two statements, so the consonant is always drawn before the vowel.
        Letters += Consonant();
        Letters += Vowel();
    }

    const int Number = Generator.Random(100);
    const char Digits[2] = {char('0' + Number / 10), char('0' + Number % 10)};
    const std::size_t At = std::min(kDigitsAfterLetter, Letters.size());
    Letters.insert(At, Digits, 2);
    return Letters;
}

std::string MakeRandomPassword(int Len) {
    return MakeRandomPassword(Len, UnpredictableRandom());
}

} // namespace qvt
