// Texts that must come back from a save and a load exactly as they were: character references
// typed as plain text, column formats holding markup, and report identifiers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qvt/platform/exceptions.h"
#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadWholeFile;
using test::TTempDir;
using test::WriteWholeFile;

// Saves Source and loads it into a fresh data object.
void RoundTrip(const TRLData& Source, TRLData& Loaded, const TTempDir& Dir,
               const std::string& Id = "") {
    const std::string Name = Dir.File("texts.xml");
    Source.StoreXMLFile(Name, Id);
    // ASSERT needs a function that returns void, which is why the result comes back through
    // Loaded. On failure it leaves only this helper; the caller's own checks still run. The empty
    // identifier accepts the report under whatever Id it was saved.
    ASSERT_TRUE(Loaded.LoadXMLFile(Name, "")) << ReadWholeFile(Name);
}

// Label becomes part of the test's name and Text is what must survive. Text is a C string, so it
// can't hold a zero byte.
struct TTextCase {
    const char* Label;
    const char* Text;
};

// Texts holding references as plain text, next to ones that already came back before.
const TTextCase kTexts[] = {
    {"named", "&lt;"},
    {"amp", "&amp;"},
    {"numeric", "&#65;"},
    {"hex", "&#x41;"},
    {"latin1", "&eacute; and &nbsp;"},
    {"unknown", "&bogus;"},
    {"plain", "AT&T"},
    {"trailing", "a &"},
    {"doubled", "&&lt;;"},
    {"reference then escape", "&#1<"},
    {"reference then high", "&#1\xE9;"},
    {"escaped inside", "&x<y;"},
    {"chain", "&amp;amp;&lt;&#38;&#x26;"},
    {"semicolon first", "; &lt; ;"},
};

// Each entry of kTexts becomes a test of its own, so one failing text does not hide the others.
class ReportTexts : public testing::TestWithParam<TTextCase> {};

TEST_P(ReportTexts, EveryKindOfTextComesBackAsItWas) {
    const std::string Text = GetParam().Text;
    TTempDir Dir;
    TRLData Source;
    Source.SetNrOfColumns(2);
    Source.SetNrOfRows(1);
    // The same text goes into every place that holds text, since they are not all written alike: a
    // format keeps most of its markup, while a cell has its angle brackets escaped.
    Source.SetCell(1, 1, Text);
    Source.SetCell(0, 1, Text);
    Source.SetCheckMode(2, cmBox);
    Source.SetCell(2, 1, Text);
    Source.SetColumnName(1, Text);
    Source.SetColumnFormat(1, Text);
    Source.Comment = Text;
    Source.SetCommonHeader(Text);
    TRLData Loaded;
    RoundTrip(Source, Loaded, Dir);
    EXPECT_EQ(Loaded.GetCell(1, 1), Text);
    EXPECT_EQ(Loaded.GetCell(0, 1), Text);
    EXPECT_EQ(Loaded.GetCell(2, 1), Text);
    EXPECT_EQ(Loaded.GetColumnName(1), Text);
    EXPECT_EQ(Loaded.GetColumnFormat(1), Text);
    EXPECT_EQ(Loaded.Comment, Text);
    EXPECT_EQ(Loaded.CommonHeader(), Text);
}

// Test names may hold only letters, digits and underscores and must differ from each other.
// "reference then escape" becomes "reference_then_escape"; a new label must stay unique after this
// change and use no other signs.
INSTANTIATE_TEST_SUITE_P(Texts, ReportTexts, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TTextCase>& Info) {
                             std::string Name;
                             for (const char* C = Info.param.Label; *C; ++C)
                                 Name += (*C == ' ') ? '_' : *C;
                             return Name;
                         });

// Texts that read back unchanged before keep their bytes; a reference gets its "&" escaped.
TEST(ReportTextBytes, OnlyTheAmpersandsThatWouldDecodeAreEscaped) {
    // "&#1<" has no ";" of its own, but the escape of "<" brings one: written as "&#1&lt;" it
    // would be read as a number reference. Its "&" is therefore judged by what follows in the
    // written text. In "<&>" the same neighbour does no harm, as "&&gt;" still reads back as "&>".
    struct {
        const char* Text;
        const char* Written;
    } const Cases[] = {
        {"AT&T", "AT&T"},     {"a & b; c", "a & b; c"},   {"&bogus;", "&bogus;"},
        {"&lt;", "&amp;lt;"}, {"x&#65;y", "x&amp;#65;y"}, {"&#1<", "&amp;#1&lt;"},
        {"<&>", "&lt;&&gt;"},
    };
    for (const auto& Case : Cases) {
        TTempDir Dir;
        TRLData Data;
        // A new data object already has column 1, so only the row must be made.
        Data.SetNrOfRows(1);
        Data.SetCell(1, 1, Case.Text);
        Data.StoreXMLFile(Dir.File("b.xml"), "b");
        // The tags and the line end are part of the searched text, so a match proves the whole
        // content and not just a piece of it.
        const std::string Line =
            std::string("<cell ix=\"1\" iy=\"1\">") + Case.Written + "</cell>\r\n";
        EXPECT_NE(ReadWholeFile(Dir.File("b.xml")).find(Line), std::string::npos) << Case.Text;
    }
}

TEST(ReportTextBytes, AFormatIsEscapedOnlyWhereTheReaderWouldCutOrMisreadIt) {
    // A "<" is escaped only where it starts a complete end tag of columnformat, in either case, or
    // a report start. Without its ">" the end tag is harmless and stays. An "&" follows the same
    // rule as in cells, so "&amp;<" changes in its "&" alone.
    struct {
        const char* Format;
        const char* Written;
    } const Cases[] = {
        {"e<|>", "e<|>"},
        {"a</columnformat>b", "a&lt;/columnformat>b"},
        {"a</ColumnFormat>b", "a&lt;/ColumnFormat>b"},
        {"</columnformat", "</columnformat"},
        {"x<replist qvtwidget", "x&lt;replist qvtwidget"},
        {"&amp;<", "&amp;amp;<"},
        {"AT&T <b>", "AT&T <b>"},
    };
    for (const auto& Case : Cases) {
        TTempDir Dir;
        TRLData Data;
        Data.SetColumnFormat(1, Case.Format);
        Data.StoreXMLFile(Dir.File("f.xml"), "f");
        const std::string File = ReadWholeFile(Dir.File("f.xml"));
        const std::string Line =
            std::string("<columnformat ix=\"1\">") + Case.Written + "</columnformat>\r\n";
        EXPECT_NE(File.find(Line), std::string::npos) << Case.Format << "\n" << File;
        // The exact bytes are only half of it: the format must also read back as it was set.
        TRLData Loaded;
        ASSERT_TRUE(Loaded.LoadXMLFile(Dir.File("f.xml"), "f")) << Case.Format;
        EXPECT_EQ(Loaded.GetColumnFormat(1), Case.Format);
    }
}

// A format holding a report start would otherwise be taken for a report when the reader looks
// for another identifier after it.
TEST(ReportTextBytes, AFormatThatLooksLikeAReportStartIsNotFoundAsOne) {
    TTempDir Dir;
    TRLData Data;
    // "other" occurs nowhere but in this format, so a load by that identifier can succeed only if
    // the reader takes the format for a report.
    Data.SetColumnFormat(1, "<replist sig=\"QvtWidget\" id=\"other\">");
    Data.StoreXMLFile(Dir.File("s.xml"), "first");
    TRLData Loaded;
    EXPECT_FALSE(Loaded.LoadXMLFile(Dir.File("s.xml"), "other"));
    ASSERT_TRUE(Loaded.LoadXMLFile(Dir.File("s.xml"), "first"));
    EXPECT_EQ(Loaded.GetColumnFormat(1), Data.GetColumnFormat(1));
}

TEST(ReportIdentifier, AnIdentifierWithBlanksLoadsByTheNameItWasSavedUnder) {
    TTempDir Dir;
    for (const std::string Id : {"  Padded Id ", " x", "y  ", "Mixed Case"}) {
        TRLData Data;
        Data.SetNrOfRows(1);
        Data.SetCell(1, 1, "c");
        Data.StoreXMLFile(Dir.File("id.xml"), Id);
        TRLData Loaded;
        ASSERT_TRUE(Loaded.LoadXMLFile(Dir.File("id.xml"), Id)) << "[" << Id << "]";
        EXPECT_EQ(Loaded.GetCell(1, 1), "c");
        // One more letter must miss, which shows that the identifier is compared to its end and
        // not as a prefix.
        EXPECT_FALSE(Loaded.LoadXMLFile(Dir.File("id.xml"), Id + "z"));
    }
}

TEST(ReportIdentifier, AnIdentifierThatCannotReadBackIsRefusedBeforeAnythingIsWritten) {
    TTempDir Dir;
    const std::string Name = Dir.File("keep.xml");
    WriteWholeFile(Name, "previous");
    // A quote would end the attribute early, angle brackets are markup, and a line feed would end
    // the root line, which is read as a single line.
    for (const std::string Id : {"a\"b", "<id", "id>", "two\r\nlines", "line\n"}) {
        TRLData Data;
        // Counts the progress calls. Zero at the end shows that the refusal comes before the
        // writing starts.
        int Progress = 0;
        Data.OnPercentDone = [&](TObject*, int) { ++Progress; };
        try {
            Data.StoreXMLFile(Name, Id);
            // Reached only when the save did not throw.
            ADD_FAILURE() << Id;
        } catch (const EInOutError& E) {
            EXPECT_NE(std::string(E.what()).find("identifier"), std::string::npos) << E.what();
        }
        // Through the object's own identifier, too.
        Data.Id = Id;
        // With an empty argument the object's own Id is used, so it has to pass the same check.
        EXPECT_THROW(Data.StoreXMLFile(Name, ""), EInOutError);
        EXPECT_EQ(Progress, 0);
        EXPECT_EQ(ReadWholeFile(Name), "previous");
        // The listing shows that no temporary file was left beside the old one.
        EXPECT_EQ(Dir.Listing(), "keep.xml");
    }
}

// Random reports over an alphabet rich in the characters the file treats specially.
TEST(ReportRoundTrip, RandomReportsComeBackCellForCell) {
    // The letters are chosen so that chance can spell whole references such as "&lt;", "&gt;",
    // "&amp;" or "&#x1A;", as well as broken ones. The last two bytes are above 0x7F and must be
    // written as numbers.
    const std::string Alphabet = "&;#x<>/aAlgtmp0123 \"'\xE9\xFF";
    // The fixed seed gives the same reports on each run. The engine's sequence is set by the
    // standard, and taking remainders keeps it so, whereas the library's distributions may differ
    // between platforms.
    std::mt19937 Random(20261222);
    // The length runs from 0 to MaxLength inclusive, so empty texts occur too.
    auto RandomText = [&](std::size_t MaxLength) {
        std::string Text(Random() % (MaxLength + 1), ' ');
        for (char& C : Text)
            C = Alphabet[Random() % Alphabet.size()];
        return Text;
    };
    TTempDir Dir;
    for (int Round = 0; Round < 30; ++Round) {
        TRLData Source;
        // One to four columns and zero to five rows: a report without rows must come back as well.
        const int Cols = 1 + int(Random() % 4), Rows = int(Random() % 6);
        Source.SetNrOfColumns(Cols);
        Source.SetNrOfRows(Rows);
        Source.Comment = RandomText(40);
        Source.SetCommonHeader(RandomText(40));
        for (int c = 1; c <= Cols; ++c) {
            Source.SetColumnName(c, RandomText(50));
            Source.SetColumnFormat(c, RandomText(80));
        }
        for (int r = 1; r <= Rows; ++r)
            for (int c = 0; c <= Cols; ++c)
                Source.SetCell(c, r, RandomText(255));
        TRLData Loaded;
        RoundTrip(Source, Loaded, Dir, "r");
        // The counts are checked first and stop the test if they differ, since the loops below run
        // over the source's columns and rows.
        ASSERT_EQ(Loaded.NrOfColumns(), Cols);
        ASSERT_EQ(Loaded.NrOfRows(), Rows);
        EXPECT_EQ(Loaded.Comment, Source.Comment);
        EXPECT_EQ(Loaded.CommonHeader(), Source.CommonHeader());
        for (int c = 1; c <= Cols; ++c) {
            // Round in the message, together with the fixed seed, is enough to find the failing
            // report again.
            EXPECT_EQ(Loaded.GetColumnName(c), Source.GetColumnName(c)) << Round;
            EXPECT_EQ(Loaded.GetColumnFormat(c), Source.GetColumnFormat(c)) << Round;
        }
        // Cells start at column 0, which has neither a name nor a format in this test but keeps
        // text like the others.
        for (int r = 1; r <= Rows; ++r)
            for (int c = 0; c <= Cols; ++c)
                ASSERT_EQ(Loaded.GetCell(c, r), Source.GetCell(c, r)) << Round << " " << c << r;
    }
}

} // namespace
} // namespace qvt
