// Reading single elements of the report file, and whole reports large enough that elements
// straddle the reader's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/platform/textfile.h"
#include "qvt/report/reportxml_p.h"
#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// What one call of ReadXMLTag gave: the position in ReportTags or rtInvalid, and the raw texts
// between the name and ">" and between the start and end tags.
struct TElement {
    int Index;
    std::string Attributes, Content;
};

// Reads Bytes through a real file until the report's end tag or rtInvalid. That last answer is
// stored before the loop ends, so the result is never empty and back() may be used on it.
std::vector<TElement> ReadAll(const std::string& Bytes) {
    test::TTempDir Dir;
    test::WriteWholeFile(Dir.File("t.xml"), Bytes);
    TTextFile F;
    F.Reset(Dir.File("t.xml"));
    std::vector<TElement> Result;
    for (;;) {
        TElement E;
        E.Index = ReadXMLTag(F, ReportTags.data(), int(ReportTags.size()), E.Attributes, E.Content);
        Result.push_back(E);
        if (E.Index == rtInvalid || E.Index == rtEndReport) break;
    }
    return Result;
}

TEST(ReadXMLTag, TakesElementsApartAsTheReaderNeedsThem) {
    // The comment holds a ">" of its own, which must not end it. CELL is closed by Cell, so names
    // match without regard to case. The ">" inside the content is plain text, and the line break
    // stays in it.
    const auto Elements = ReadAll("text <!-- skipped > still skipped --> <!x>"
                                  "<CELL  ix=\"1\" iy=\"2\"  >a\r\nb > c</Cell>"
                                  "<checkedcolumn ix=\"3\"  />"
                                  "<numcols/>"
                                  "<comment></comment>"
                                  "<colname ix=\"1\">x</colname  >"
                                  "</replist>");
    // Five elements and the rtInvalid that ends the run: the open colname takes in "</replist>" as
    // well, so rtEndReport is not seen.
    ASSERT_EQ(Elements.size(), 6u);
    EXPECT_EQ(Elements[0].Index, rtCell);
    EXPECT_EQ(Elements[0].Attributes, "ix=\"1\" iy=\"2\"");
    EXPECT_EQ(Elements[0].Content, "a\r\nb > c");
    EXPECT_EQ(Elements[1].Index, rtCheckedColumn);
    EXPECT_EQ(Elements[1].Attributes, "ix=\"3\"");
    EXPECT_EQ(Elements[1].Content, "");
    EXPECT_EQ(Elements[2].Index, rtNumCols);
    EXPECT_EQ(Elements[3].Index, rtComment);
    // "</colname  >" is no end tag of colname: the content runs on to the end of the file.
    EXPECT_EQ(Elements[4].Index, rtColName);
    EXPECT_EQ(Elements[4].Content, "x</colname  ></replist>");
    EXPECT_EQ(Elements[5].Index, rtInvalid);
}

TEST(ReadXMLTag, UnknownNamesAndTheEndOfTheFileGiveTheLastIndex) {
    // Unknown names, an empty file, text without elements and tags or comments left open all end
    // in the same answer, so a caller can't tell them apart by the index alone.
    for (const char* Bytes :
         {"<foo>x</foo>", "", "no element at all", "<cell ix=\"1\"", "<!-- open comment", "<>"}) {
        const auto Elements = ReadAll(Bytes);
        EXPECT_EQ(Elements.back().Index, rtInvalid) << Bytes;
    }
}

// A report of some hundred kilobytes, whose elements cross the boundaries of the reader's
// buffer here and there; each must still come back whole.
TEST(ReportXML, LargeReportsRoundTripAcrossBufferBoundaries) {
    test::TTempDir Dir;
    TRLData Source;
    Source.SetNrOfColumns(3);
    const int Rows = 3000;
    Source.SetNrOfRows(Rows);
    Source.SetCheckMode(2, cmBox);
    for (int r = 1; r <= Rows; ++r) {
        // The length runs from 0 to 60. As 7 and 61 share no factor, 61 rows in a row have 61
        // different lengths, which shifts the elements against the buffer. Row 1 gets seven "b".
        const std::string Filler(std::size_t(r * 7 % 61), char('a' + r % 26));
        Source.SetCell(0, r, std::to_string(r));
        Source.SetCell(1, r, Filler + "<x> & \xE9" + std::to_string(r));
        Source.SetCell(2, r, r % 3 ? Filler : std::string());
        // The text is empty in every third row and the check is set in every second, so row 6 has
        // a check and no text: the check must be kept without a text to carry it.
        Source.SetCellChecked(2, r, r % 2 == 0);
        // Up to 254 ">", which take four bytes each once escaped, so one cell can fill about a
        // kilobyte of the file. Row 255 gives an empty text again.
        Source.SetCell(3, r, std::string(std::size_t(r % 255), '>'));
    }
    Source.StoreXMLFile(Dir.File("big.xml"), "big");
    TRLData Data;
    ASSERT_TRUE(Data.LoadXMLFile(Dir.File("big.xml"), "big"));
    ASSERT_EQ(Data.NrOfRows(), Rows);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 0; c <= 3; ++c) {
            // ASSERT stops at the first difference; a shift by one row would otherwise report
            // thousands.
            ASSERT_EQ(Data.GetCell(c, r), Source.GetCell(c, r)) << c << "/" << r;
            ASSERT_EQ(Data.IsCellChecked(c, r), Source.IsCellChecked(c, r)) << c << "/" << r;
        }
}

// The writer's own attribute form is read by a shortcut; every other spelling must give what
// the general search gives.
TEST(ReportXML, CellAttributesReadTheSameInEveryShape) {
    // Found tells whether the text reaches column 1, row 2, and Checked whether that cell is then
    // checked.
    struct TCase {
        const char* Attributes;
        bool Found, Checked;
    };
    // Blanks, a plus sign, leading zeros and another order are accepted. Only an empty checked
    // value counts as a check. Without iy, or with a number too large for 32 bits, the cell is
    // passed over, yet the load as a whole succeeds.
    const TCase Cases[] = {
        {"ix=\"1\" iy=\"2\"", true, false},
        {"ix=\"1\" iy=\"2\" checked=\"\"", true, true},
        {"ix=\" 1\" iy=\"+2\"", true, false},
        {"iy=\"2\" ix=\"1\"", true, false},
        {"ix=\"1\"  iy=\"2\"   checked=\"\"", true, true},
        {"checked=\"\" ix=\"1\" iy=\"2\"", true, true},
        {"ix=\"1\" iy=\"2\" checked=\"x\"", true, false},
        {"ix=\"0000000001\" iy=\"02\"", true, false},
        {"ix=\"1\" iy=\"2\"checked=\"\"", true, true},
        {"ix=\"1\"", false, false},
        {"ix=\"1\" iy=\"99999999999\"", false, false},
    };
    test::TTempDir Dir;
    for (const TCase& Case : Cases) {
        // The counts come first so that cell (1, 2) exists, and column 1 becomes a check column
        // before the cell is read.
        test::WriteWholeFile(Dir.File("a.xml"),
                             std::string("<replist sig=\"QvtWidget\" id=\"a\">\r\n"
                                         "<numcols>1</numcols><numrows>2</numrows>"
                                         "<checkedcolumn ix=\"1\" /><cell ") +
                                 Case.Attributes + ">t</cell></replist>");
        TRLData Data;
        ASSERT_TRUE(Data.LoadXMLFile(Dir.File("a.xml"), "")) << Case.Attributes;
        EXPECT_EQ(Data.GetCell(1, 2), Case.Found ? "t" : "") << Case.Attributes;
        EXPECT_EQ(Data.IsCellChecked(1, 2), Case.Checked) << Case.Attributes;
    }
}

// One element placed across the first buffer boundary at every offset of its text.
TEST(ReportXML, AnElementSplitAnywhereByTheBufferReadsTheSame) {
    test::TTempDir Dir;
    const std::string Head = "<replist sig=\"QvtWidget\" id=\"s\">\r\n"
                             "<numcols>1</numcols><numrows>2</numrows>";
    const std::string Element = "<cell ix=\"1\" iy=\"2\" checked=\"\">a &lt;b&gt; c</CELL>";
    // This must equal the size the reader really uses. With another value the test would still
    // pass but no longer split the element at the boundary.
    constexpr std::size_t kBuffer = 1 << 16; // the reader's buffer size
    for (std::size_t Split = 0; Split <= Element.size(); ++Split) {
        // Head and padding together fill the buffer up to Split bytes, so the first Split bytes of
        // the element end it and the rest opens the next one. At 0 the element starts on the
        // boundary, at its full size it ends there; in between the cut passes through attributes,
        // references and the end tag.
        const std::string Padding(kBuffer - Head.size() - Split, ' ');
        test::WriteWholeFile(Dir.File("s.xml"), Head + Padding + Element + "</replist>");
        TRLData Data;
        ASSERT_TRUE(Data.LoadXMLFile(Dir.File("s.xml"), "")) << Split;
        ASSERT_EQ(Data.GetCell(1, 2), "a <b> c") << Split;
    }
}

} // namespace
} // namespace qvt
