// The filter's folding in both encodings: a table of needles and texts, with and without the
// code page's letters and accents, through the data object's FilterRows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/report/rldata.h"
#include "qvt/report/rowfilter.h"
#include "qvt/strings/utf8.h"

namespace qvt {
namespace {

struct TFoldCase {
    const char* Needle; // UTF-8; the Windows-1252 cases use its code page form
    const char* Text;
    bool AToZ;     // Windows-1252 folding A to Z alone (CodePageLetters off)
    bool CodePage; // Windows-1252 as by default, the code page's letters folded
    bool Accents;  // with IgnoreAccents
};

bool Found(TTextEncoding Encoding, const TFoldCase& Case, TFoldRules Rules) {
    TRLData Data;
    Data.SetTextEncoding(Encoding);
    Data.SetNrOfRows(1);
    const bool Utf8 = Encoding == teUtf8;
    Data.SetCell(1, 1, Utf8 ? Case.Text : Utf8ToWin1252(Case.Text));
    const std::string Needle = Utf8 ? Case.Needle : Utf8ToWin1252(Case.Needle);
    return FilterRows(Data, Needle, {1}, {}, Rules).size() == 1;
}

// Texts the code page can hold, searched in both modes.
TEST(FilterFolding, BothModesFoldAsTheirRulesSay) {
    const TFoldCase Cases[] = {
        {"ber", "BERLIN", true, true, true},
        {"köln", "KÖLN", false, true, true},
        {"KÖLN", "köln", false, true, true},
        {"kolner", "Kölner", false, false, true},
        {"emile", "Émile Zoë", false, false, true},
        {"zoe", "Émile Zoë", false, false, true},
        {"ÉMILE", "émile", false, true, true},
        {"straße", "STRASSE", false, false, false}, // simple folding keeps ß apart from ss
        {"œuvre", "ŒUVRE", false, true, true},
        {"šiška", "ŠIŠKA", false, true, true},
        {"ÿ", "Ÿ", false, true, true},
        {"ø", "o", false, false, false}, // ø has no decomposition: not an accented o
        {"x", "abc", false, false, false},
    };
    for (const TFoldCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Needle) + " in " + Case.Text);
        // Windows-1252: the code page's letters unless asked for A to Z alone; UTF-8: Unicode's
        // folding, which covers the code page's letters.
        EXPECT_EQ(Found(teWindows1252, Case, {}), Case.CodePage);
        EXPECT_EQ(Found(teWindows1252, Case, {teWindows1252, false, true}), Case.CodePage);
        EXPECT_EQ(Found(teWindows1252, Case, {teWindows1252, false, false}), Case.AToZ);
        EXPECT_EQ(Found(teWindows1252, Case, {teWindows1252, true, false}), Case.Accents);
        EXPECT_EQ(Found(teUtf8, Case, {}), Case.CodePage);
        EXPECT_EQ(Found(teUtf8, Case, {teUtf8, true, false}), Case.Accents);
    }
}

// Scripts the code page cannot hold, in UTF-8 mode.
TEST(FilterFolding, Utf8FoldsEveryScriptByUnicodesRules) {
    const TFoldCase Cases[] = {
        // Needle, text, found with case folding (first flag), (unused), found ignoring accents.
        {"łódź", "ŁÓDŹ", true, true, true},
        {"lodz", "Łódź", false, false, false}, // ł is a letter of its own, not an accented l
        {"odz", "ŁÓDŹ", false, false, true},
        {"αθήνα", "ΑΘΉΝΑ", true, true, true},
        {"αθηνα", "Αθήνα", false, false, true},
        {"σ", "Σ", true, true, true},
        {"москва", "МОСКВА", true, true, true},
        {"ёлка", "Ёлка", true, true, true},
        {"елка", "Ёлка", false, false, true},
        {"yılmaz", "YILMAZ", false, false, false}, // dotless ı stays apart from i
        {"yilmaz", "YILMAZ", true, true, true},
        {"東京", "東京都", true, true, true},
        {"東京", "京都", false, false, false},
        {"e", "e\xCC\x81", true, true, true},    // a combining acute after the e
        {"é", "e\xCC\x81", false, false, true},  // decomposed form found ignoring accents
        {"\xE2\x84\xAA", "k", true, true, true}, // the Kelvin sign folds to k
        {"k", "\xE2\x84\xAA", true, true, true}, // and k finds it
        {"😀", "a😀b", true, true, true},
        {"القاهرة", "مدينة القاهرة", true, true, true},
        {"אביב", "תל אביב", true, true, true},
    };
    for (const TFoldCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Needle) + " in " + Case.Text);
        EXPECT_EQ(Found(teUtf8, Case, {}), Case.AToZ);
        EXPECT_EQ(Found(teUtf8, Case, {teUtf8, true, false}), Case.Accents);
    }
}

} // namespace
} // namespace qvt
