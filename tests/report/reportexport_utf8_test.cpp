// The CSV export's UTF-8: the default in both encodings (a classic report's bytes converted),
// with a byte-order mark when asked, read back by Python's csv module as UTF-8; and the HTML
// export of a UTF-8 report, every character a reference.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/report/reportexport.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"
#include "support/pythoncsv.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadCSVWithPython;
using test::ReadWholeFile;
using test::TTempDir;

const std::vector<std::vector<std::string>> kTexts = {
    {"Łucja \"Łu\"", "Wróblewska, Łódź", "東京\r\n大阪"},
    {"Ελένη", "Москва;СПб", "القاهرة"},
    {"נועה", "😀 e\xCC\x81", "Köln € ß"},
};

// A report of the texts in Encoding (what the code page cannot hold becomes "?").
void Fill(TRLData& D, TTextEncoding Encoding) {
    D.SetTextEncoding(Encoding);
    D.SetNrOfColumns(3);
    D.SetNrOfRows(int(kTexts.size()));
    for (int r = 1; r <= D.NrOfRows(); ++r)
        for (int c = 1; c <= 3; ++c) {
            const std::string& T = kTexts[std::size_t(r - 1)][std::size_t(c - 1)];
            D.SetCell(c, r, Encoding == teUtf8 ? T : Utf8ToWin1252(T));
        }
}

// What a reader of the CSV should get: the names, then every row, as UTF-8.
std::vector<std::vector<std::string>> Expected(const TRLData& D) {
    std::vector<std::vector<std::string>> Records;
    const auto Utf8 = [&](const std::string& T) {
        return D.TextEncoding() == teUtf8 ? T : Win1252ToUtf8(T);
    };
    Records.push_back({"C-1", "C-2", "C-3"});
    for (int r = 1; r <= D.NrOfRows(); ++r)
        Records.push_back({Utf8(D.GetCell(1, r)), Utf8(D.GetCell(2, r)), Utf8(D.GetCell(3, r))});
    return Records;
}

TEST(CSVUtf8, TheDefaultIsUtf8InBothModesWithABomWhenAsked) {
    TTempDir Dir;
    for (const TTextEncoding Encoding : {teWindows1252, teUtf8}) {
        SCOPED_TRACE(Encoding == teUtf8 ? "UTF-8" : "Windows-1252");
        TRLData D;
        Fill(D, Encoding);
        for (const char Separator : {',', ';', '\t', '\xA7'}) {
            SCOPED_TRACE(int(static_cast<unsigned char>(Separator)));
            if (Encoding == teUtf8 && static_cast<unsigned char>(Separator) >= 0x80) continue;
            ExportCSVFile(D, Dir.File("r.csv"), Separator);
            const std::string Bytes = ReadWholeFile(Dir.File("r.csv"));
            EXPECT_TRUE(IsValidUtf8(Bytes));
            EXPECT_NE(Bytes.rfind("\xEF\xBB\xBF", 0), 0u); // no mark unless asked
            EXPECT_EQ(ReadCSVWithPython(Dir.File("r.csv"), Separator, "utf-8"), Expected(D));

            TExportLayout WithMark;
            WithMark.CSVByteOrderMark = true;
            ExportCSVFile(D, Dir.File("m.csv"), Separator, WithMark);
            EXPECT_EQ(ReadWholeFile(Dir.File("m.csv")), "\xEF\xBB\xBF" + Bytes);
            // The codec that skips the mark also writes one before each field it hands back.
            auto Records = ReadCSVWithPython(Dir.File("m.csv"), Separator, "utf-8-sig");
            for (auto& Record : Records)
                for (std::string& Field : Record)
                    if (Field.rfind("\xEF\xBB\xBF", 0) == 0) Field.erase(0, 3);
            EXPECT_EQ(Records, Expected(D));
        }
    }
}

TEST(CSVUtf8, TheStoredBytesStayAsTheyAreWhenAsked) {
    TTempDir Dir;
    TRLData D;
    Fill(D, teWindows1252);
    TExportLayout Stored;
    Stored.CSVText = ctStoredBytes;
    Stored.CSVByteOrderMark = true; // no mark on bytes that are not UTF-8
    ExportCSVFile(D, Dir.File("s.csv"), ',', Stored);
    const std::string Bytes = ReadWholeFile(Dir.File("s.csv"));
    EXPECT_NE(Bytes.find("K\xF6ln \x80 \xDF"), std::string::npos);
    EXPECT_NE(Bytes.rfind("\xEF\xBB\xBF", 0), 0u);
    std::vector<std::vector<std::string>> Latin;
    for (const auto& Record : Expected(D)) {
        Latin.emplace_back();
        for (const std::string& Field : Record)
            Latin.back().push_back(Utf8ToWin1252(Field));
    }
    EXPECT_EQ(ReadCSVWithPython(Dir.File("s.csv"), ',', "cp1252"), Latin);
}

TEST(HTMLUtf8, EveryCharacterOfAUtf8ReportIsAReference) {
    TTempDir Dir;
    TRLData D;
    Fill(D, teUtf8);
    ExportHTMLFile(D, Dir.File("r.html"));
    const std::string Html = ReadWholeFile(Dir.File("r.html"));
    for (const char C : Html)
        ASSERT_LT(static_cast<unsigned char>(C), 0x80);
    EXPECT_NE(Html.find("<td>&#917;&#955;&#941;&#957;&#951;</td>"), std::string::npos)
        << Html;
    EXPECT_NE(Html.find("&#128512; e&#769;"), std::string::npos);
    EXPECT_NE(Html.find("K&#246;ln &#8364; &#223;"), std::string::npos);
}

} // namespace
} // namespace qvt
