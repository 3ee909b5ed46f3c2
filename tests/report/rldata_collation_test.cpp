// Sorting a report by a locale's collation, checked against ICU's own comparison for several
// locales in both encodings, and by Unicode's case folding in UTF-8 mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unicode/ucol.h>
#include <vector>

#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"

namespace qvt {
namespace {

const std::vector<std::string> kNames = {
    "Zoë",    "Émile",  "Emile",  "emile",   "Erik",          "Åsa",        "Asa",
    "Ärger",  "Apfel",  "Öl",     "Oskar",   "Ødegaard",      "Łucja",      "Lucja",
    "Łódź",   "Yılmaz", "Yilmaz", "İzmir",   "Izmir",         "Ελένη",      "Άλφα",
    "Москва", "Мария",  "東京",   "大阪",    "とうきょう",    "トウキョウ", "القاهرة",
    "تل",     "שלום",   "אביב",   "😀 smile", "e\xCC\x81mile", "straße",     "Strasse",
    "",       "  ",     "123",    "12",      "a-b",           "ab",         "Ab",
    "aB"};

// The order ICU's own collator gives (stable for equal texts).
std::vector<std::string> IcuOrder(std::vector<std::string> Texts, const char* Locale,
                                  bool Ascending) {
    UErrorCode Error = U_ZERO_ERROR;
    UCollator* C = ucol_open(Locale, &Error);
    EXPECT_FALSE(U_FAILURE(Error));
    std::stable_sort(Texts.begin(), Texts.end(), [&](const std::string& A, const std::string& B) {
        UErrorCode E = U_ZERO_ERROR;
        const UCollationResult R =
            ucol_strcollUTF8(C, A.data(), int32_t(A.size()), B.data(), int32_t(B.size()), &E);
        return Ascending ? R == UCOL_LESS : R == UCOL_GREATER;
    });
    ucol_close(C);
    return Texts;
}

std::vector<std::string> Column(const TRLData& D, int Col) {
    std::vector<std::string> Texts;
    for (int r = 1; r <= D.NrOfRows(); ++r)
        Texts.push_back(D.GetCell(Col, r));
    return Texts;
}

void Fill(TRLData& D, const std::vector<std::string>& Utf8, TTextEncoding Encoding) {
    D.SetTextEncoding(Encoding);
    D.SetNrOfRows(int(Utf8.size()));
    for (int r = 1; r <= D.NrOfRows(); ++r)
        D.SetCell(1, r, Encoding == teUtf8 ? Utf8[r - 1] : Utf8ToWin1252(Utf8[r - 1]));
}

TEST(SortCollation, OrdersAsIcuItselfForEveryLocale) {
    for (const char* Locale :
         {"de", "sv_SE", "fr_FR", "pl", "tr", "el", "ru", "ja", "ar", "he", "en_US", "root"}) {
        for (const bool Ascending : {true, false}) {
            SCOPED_TRACE(std::string(Locale) + (Ascending ? " ascending" : " descending"));
            TRLData D;
            Fill(D, kNames, teUtf8);
            D.SetSortCollation(Locale);
            EXPECT_EQ(D.SortCollation(), Locale);
            D.SortRows(1, 0, Ascending);
            EXPECT_EQ(Column(D, 1), IcuOrder(kNames, Locale, Ascending));
            EXPECT_EQ(D.StringTable()->CheckConsistency(), "");
        }
    }
}

// The same in Windows-1252: the texts the code page holds, sorted by their characters.
TEST(SortCollation, AClassicReportSortsByTheSameRules) {
    std::vector<std::string> Held;
    for (const std::string& Name : kNames)
        if (Utf8ToWin1252(Name, '\0').find('\0') == std::string::npos) Held.push_back(Name);
    ASSERT_GT(Held.size(), 20u);
    for (const char* Locale : {"de", "sv_SE", "fr_FR"}) {
        SCOPED_TRACE(Locale);
        TRLData D;
        Fill(D, Held, teWindows1252);
        D.SetSortCollation(Locale);
        D.SortRows(1, 0, true);
        std::vector<std::string> Sorted;
        for (const std::string& Text : Column(D, 1))
            Sorted.push_back(Win1252ToUtf8(Text));
        EXPECT_EQ(Sorted, IcuOrder(Held, Locale, true));
    }
}

// What a reader of each language expects, beside ICU's word for it.
TEST(SortCollation, NamesSortWhereTheirReadersExpectThem) {
    auto Sorted = [](std::vector<std::string> Texts, const char* Locale) {
        TRLData D;
        Fill(D, Texts, teUtf8);
        D.SetSortCollation(Locale);
        D.SortRows(1, 0, true);
        return Column(D, 1);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(Sorted({"Zoë", "Émile", "Erik", "Emile"}, "fr_FR"),
              (V{"Emile", "Émile", "Erik", "Zoë"}));
    EXPECT_EQ(Sorted({"Åsa", "Zoë", "Anna", "Örjan"}, "sv_SE"), (V{"Anna", "Zoë", "Åsa", "Örjan"}));
    EXPECT_EQ(Sorted({"Birne", "Ärger", "Apfel", "Zoe"}, "de"),
              (V{"Apfel", "Ärger", "Birne", "Zoe"}));
}

TEST(SortCollation, Utf8WithoutACollationFoldsCaseByUnicodesRules) {
    TRLData D;
    Fill(D, {"łódź", "b", "ÉMILE", "a", "ŁÓDŹ", "émile", "Σοφία", "σοφία", "B"}, teUtf8);
    std::vector<int> Seen;
    D.StringTable()->OnPercentDone = [&](TObject*, int P) { Seen.push_back(P); };
    int Hooked = 0;
    D.OnBeforeSortExchange = [&](TObject*, const std::string& In, std::string& Out) {
        ++Hooked;
        Out = In;
    };
    D.SortRows(1, 0, true);
    // Equal folded texts keep their order; the order is that of the folded characters.
    EXPECT_EQ(Column(D, 1), (std::vector<std::string>{"a", "b", "B", "ÉMILE", "émile", "łódź",
                                                      "ŁÓDŹ", "Σοφία", "σοφία"}));
    EXPECT_EQ(Hooked, 9); // once per row, not per comparison
    EXPECT_EQ(Seen, (std::vector<int>{0, 100}));
}

TEST(SortCollation, TiesGoToTheSecondColumnAndTheClassicSortStaysTheDefault) {
    TRLData D;
    D.SetTextEncoding(teUtf8);
    D.SetNrOfColumns(2);
    D.SetNrOfRows(4);
    const char* Rows[4][2] = {{"Émile", "3"}, {"emile", "1"}, {"Zoë", "0"}, {"EMILE", "2"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c)
            D.SetCell(c, r, Rows[r - 1][c - 1]);
    D.SetSortCollation("fr");
    D.SortRows(1, 2, false);
    EXPECT_EQ(Column(D, 2), (std::vector<std::string>{"0", "3", "2", "1"}));
    D.SetSortCollation("");
    EXPECT_EQ(D.SortCollation(), "");

    // A classic report without a collation: the table's own sort, A to Z folded, byte order.
    TRLData Classic;
    Fill(Classic, {"Émile", "Zoë", "emile"}, teWindows1252);
    Classic.SortRows(1, 0, true);
    EXPECT_EQ(Column(Classic, 1), (std::vector<std::string>{"emile", "Zo\xEB", "\xC9mile"}));
}

// Larger reports: a column of repeated names (each distinct text keyed once) and one whose texts
// hardly repeat at first and then do (keyed without looking up after the first few thousand),
// in both encodings; the order is ICU's, and rows with equal texts keep their order.
TEST(SortCollation, RepeatedAndDistinctTextsInLargeReportsSortAsIcuSays) {
    const int Rows = 12000;
    std::vector<std::string> Names, Items;
    for (int r = 0; r < Rows; ++r) {
        Names.push_back(kNames[std::size_t(r * 7919) % kNames.size()]);
        Items.push_back((r % 3 ? "Émile " : "emile ") + std::to_string(r < 6000 ? r : r % 50));
    }
    for (const TTextEncoding Encoding : {teUtf8, teWindows1252})
        for (const std::vector<std::string>* Texts : {&Names, &Items}) {
            if (Encoding == teWindows1252 && Texts == &Names) continue; // not all in the code page
            SCOPED_TRACE(Encoding == teUtf8 ? "UTF-8" : "Windows-1252");
            TRLData D;
            Fill(D, *Texts, Encoding);
            for (int r = 1; r <= Rows; ++r)
                D.SetCell(0, r, std::to_string(r));
            D.SetSortCollation("de");
            D.SortRows(1, 0, true);
            // ICU's order of the rows, stable: their texts and their numbers.
            UErrorCode Error = U_ZERO_ERROR;
            UCollator* C = ucol_open("de", &Error);
            ASSERT_FALSE(U_FAILURE(Error));
            std::vector<int> Index(std::size_t(Rows), 0);
            for (int r = 0; r < Rows; ++r)
                Index[std::size_t(r)] = r;
            std::stable_sort(Index.begin(), Index.end(), [&](int A, int B) {
                const std::string& X = (*Texts)[std::size_t(A)];
                const std::string& Y = (*Texts)[std::size_t(B)];
                UErrorCode E = U_ZERO_ERROR;
                return ucol_strcollUTF8(C, X.data(), int32_t(X.size()), Y.data(), int32_t(Y.size()),
                                        &E) == UCOL_LESS;
            });
            ucol_close(C);
            std::vector<std::string> Expected, ExpectedIds;
            for (const int i : Index) {
                Expected.push_back((*Texts)[std::size_t(i)]);
                ExpectedIds.push_back(std::to_string(i + 1));
            }
            std::vector<std::string> Sorted;
            for (const std::string& Text : Column(D, 1))
                Sorted.push_back(Encoding == teUtf8 ? Text : Win1252ToUtf8(Text));
            EXPECT_EQ(Sorted, Expected);
            EXPECT_EQ(Column(D, 0), ExpectedIds);
        }
}

} // namespace
} // namespace qvt
