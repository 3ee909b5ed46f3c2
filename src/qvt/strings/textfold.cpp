#include "qvt/strings/textfold.h"

#include <array>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "qvt/platform/charset.h"
#include "qvt/strings/utf8.h"

namespace qvt {

namespace {

// The character of a code point without its accents: the first character of its canonical
// decomposition, when the rest are combining marks.
char32_t BaseLetter(char32_t C) {
    UErrorCode Error = U_ZERO_ERROR;
    const icu::Normalizer2* Nfd = icu::Normalizer2::getNFDInstance(Error);
    if (U_FAILURE(Error)) return C;
    icu::UnicodeString Decomposed;
    if (!Nfd->getDecomposition(UChar32(C), Decomposed) || Decomposed.isEmpty()) return C;
    return char32_t(Decomposed.char32At(0));
}

bool IsCombiningMark(char32_t C) {
    return u_getIntPropertyValue(UChar32(C), UCHAR_GENERAL_CATEGORY_MASK) & U_GC_M_MASK;
}

char32_t FoldCharacter(char32_t C, bool IgnoreAccents) {
    C = char32_t(u_foldCase(UChar32(C), U_FOLD_CASE_DEFAULT));
    if (IgnoreAccents) C = char32_t(u_foldCase(UChar32(BaseLetter(C)), U_FOLD_CASE_DEFAULT));
    return C;
}

// The folded bytes of Windows-1252, by folding each byte's character as Unicode does and
// keeping the result where the code page holds it.
struct TWin1252Folds {
    std::array<unsigned char, 256> AZ{}, Case{}, Accents{};
    const std::array<unsigned char, 256>& Of(const TFoldRules& Rules) const {
        return Rules.IgnoreAccents ? Accents : Rules.CodePageLetters ? Case : AZ;
    }
    TWin1252Folds() {
        for (int B = 0; B < 256; ++B) {
            AZ[std::size_t(B)] = static_cast<unsigned char>(B >= 'A' && B <= 'Z' ? B + 32 : B);
            const char32_t U = Win1252ToUnicode(static_cast<unsigned char>(B));
            for (const bool Ignore : {false, true}) {
                // The code page's undefined bytes are no letters: they stay as they are.
                const bool Letter = B < 0x80 || (U != char32_t(B) || B >= 0xA0);
                const int Folded = Letter ? Win1252ByteOf(FoldCharacter(U, Ignore)) : -1;
                (Ignore ? Accents : Case)[std::size_t(B)] =
                    static_cast<unsigned char>(Folded < 0 ? B : Folded);
            }
        }
    }
};

const TWin1252Folds& Win1252Folds() {
    static const TWin1252Folds Folds;
    return Folds;
}

// A cache of the folds of the first code points (Latin, Greek, Cyrillic, Hebrew, Arabic...),
// filled once: most characters of most texts are found here without asking ICU.
constexpr char32_t kCachedBelow = 0x800;
struct TUnicodeFolds {
    std::array<char32_t, kCachedBelow> Case{}, Accents{};
    std::array<bool, kCachedBelow> Mark{};
    TUnicodeFolds() {
        for (char32_t C = 0; C < kCachedBelow; ++C) {
            Case[C] = FoldCharacter(C, false);
            Accents[C] = FoldCharacter(C, true);
            Mark[C] = IsCombiningMark(C);
        }
    }
};

const TUnicodeFolds& UnicodeFolds() {
    static const TUnicodeFolds Folds;
    return Folds;
}

} // namespace

unsigned char FoldWin1252(unsigned char Byte, const TFoldRules& Rules) {
    return Win1252Folds().Of(Rules)[Byte];
}

void AppendFolded(std::string& Out, std::string_view Text, const TFoldRules& Rules) {
    if (Rules.Encoding != teUtf8) {
        const auto& Table = Win1252Folds().Of(Rules);
        const std::size_t Start = Out.size();
        Out.resize(Start + Text.size());
        for (std::size_t i = 0; i < Text.size(); ++i)
            Out[Start + i] = char(Table[static_cast<unsigned char>(Text[i])]);
        return;
    }
    const TUnicodeFolds& Cache = UnicodeFolds();
    std::size_t Pos = 0;
    while (Pos < Text.size()) {
        const auto B = static_cast<unsigned char>(Text[Pos]);
        if (B < 0x80) {
            Out += char(B >= 'A' && B <= 'Z' ? B + 32 : B);
            ++Pos;
            continue;
        }
        const char32_t C = DecodeUtf8(Text, Pos);
        if (C < kCachedBelow) {
            if (Rules.IgnoreAccents && Cache.Mark[C]) continue;
            AppendUtf8(Out, Rules.IgnoreAccents ? Cache.Accents[C] : Cache.Case[C]);
            continue;
        }
        if (Rules.IgnoreAccents && IsCombiningMark(C)) continue;
        AppendUtf8(Out, FoldCharacter(C, Rules.IgnoreAccents));
    }
}

std::string FoldedText(std::string_view Text, const TFoldRules& Rules) {
    std::string Out;
    Out.reserve(Text.size());
    AppendFolded(Out, Text, Rules);
    return Out;
}

} // namespace qvt
