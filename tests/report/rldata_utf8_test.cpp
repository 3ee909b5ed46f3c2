// The UTF-8 text mode of the data object: what cells, names and formats keep, the conversion
// of a filled report, and the report file in both modes and across them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/platform/random.h"
#include "qvt/platform/textfile.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadWholeFile;
using test::TTempDir;

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string FFFD = "\xEF\xBF\xBD";

std::string Times(const std::string& Piece, int N) {
    std::string Result;
    for (int i = 0; i < N; ++i)
        Result += Piece;
    return Result;
}

// The report id is always "r", so a load of such a file has to ask for the same id.
std::string Store(const TRLData& Data, const TTempDir& Dir, const std::string& Name) {
    const std::string File = Dir.File(Name);
    Data.StoreXMLFile(File, "r");
    return File;
}

// Everything a report file holds, field by field; empty when equal.
std::string Difference(const TRLData& A, const TRLData& B) {
    // Sizes are compared first, because the loops below use A's sizes to index both objects. The
    // encodings are not compared: texts are matched byte by byte, so both objects should be in the
    // same mode.
    if (A.NrOfColumns() != B.NrOfColumns() || A.NrOfRows() != B.NrOfRows()) return "sizes";
    if (A.Comment != B.Comment) return "comment";
    if (A.CommonHeader() != B.CommonHeader()) return "common header";
    for (int c = 1; c <= A.NrOfColumns(); ++c) {
        if (A.GetColumnName(c) != B.GetColumnName(c)) return "name " + std::to_string(c);
        if (A.GetColumnFormat(c) != B.GetColumnFormat(c))
            return "format " + std::to_string(c) + ": \"" + A.GetColumnFormat(c) + "\" / \"" +
                   B.GetColumnFormat(c) + "\"";
        if (A.GetCheckMode(c) != B.GetCheckMode(c)) return "mode " + std::to_string(c);
    }
    // Column 0 is included, and the check state is compared apart from the text because GetCell
    // leaves the mark out.
    for (int r = 1; r <= A.NrOfRows(); ++r)
        for (int c = 0; c <= A.NrOfColumns(); ++c)
            if (A.GetCell(c, r) != B.GetCell(c, r) ||
                A.IsCellChecked(c, r) != B.IsCellChecked(c, r))
                return "cell " + std::to_string(c) + "," + std::to_string(r) + ": \"" +
                       A.GetCell(c, r) + "\" / \"" + B.GetCell(c, r) + "\"";
    return {};
}

// ----- What a UTF-8 report keeps -----------------------------------------------------------------

struct TKeepCase {
    const char* What;
    std::string Input;
};

// Every hostile text, set as a cell (plain and check column), a name, a format and the common
// header: stored well-formed, within its limit of bytes, as the longest well-formed prefix of
// the text with U+FFFD in place of each bad sequence that fits.
TEST(Utf8Report, EveryTextIsStoredWellFormedAndCutAtACharacterBoundary) {
    // The repeated texts are longer than the cell, name and format limits and have characters of
    // different widths, so the cut falls at different places. "a" plus seventy 4-byte characters
    // is 281 bytes: at 255 the cell can hold 1 + 63 x 4 = 253 of them.
    const TKeepCase Cases[] = {
        {"scripts", "Łódź Yılmaz Ελλάδα Москва القاهرة תל אביב 東京 大阪 😀"},
        {"overlong and surrogates", "a\xC0\xAF\xE0\x80\xAF\xED\xA0\x80z"},
        {"cut sequences", "\xC3\xE6\x9D\xF0\x9F\x98"},
        {"BOM and noncharacters", "\xEF\xBB\xBF\xEF\xBF\xBE\xEF\xBF\xBF"},
        {"Windows-1252 bytes", "K\xF6ln \x80"},
        {"2-byte across every limit", Times("\xC3\xA9", 200)},
        {"3-byte across every limit", Times("東", 100)},
        {"emoji across every limit", Times("👨‍👩‍👧", 20)},
        {"combining marks across every limit", Times("e\xCC\x81", 100)},
        {"odd start then 4-byte", "a" + Times("😀", 70)},
    };
    for (const TKeepCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TRLData D;
        // The encoding is set before the texts, so each setter below checks and cuts in UTF-8
        // mode.
        D.SetTextEncoding(teUtf8);
        D.SetNrOfColumns(2);
        D.SetNrOfRows(1);
        D.SetCheckBoxColumn(2, true);
        D.SetCell(1, 1, Case.Input);
        D.SetCell(2, 1, Case.Input);
        D.SetCellChecked(2, 1, true);
        D.SetColumnName(1, Case.Input);
        D.SetColumnFormat(1, Case.Input);
        D.SetCommonHeader(Case.Input);
        // Bad sequences are replaced before the cut, so the limit counts the bytes after
        // replacement: one bad byte may turn into three.
        const std::string Valid = ValidUtf8(Case.Input);
        const struct {
            std::string Stored;
            std::size_t Limit;
        } Kept[] = {{D.GetCell(1, 1), 255},
                    {D.GetCell(2, 1), 254},
                    {D.GetColumnName(1), 50},
                    {D.GetColumnFormat(1), 80},
                    {D.CommonHeader(), 100000}};
        // The last limit is far above the length of these inputs, so the common header must come
        // back whole. The check column's limit is 254, since the mark takes one byte of the cell.
        for (const auto& K : Kept) {
            SCOPED_TRACE(K.Limit);
            EXPECT_TRUE(IsValidUtf8(K.Stored));
            EXPECT_LE(K.Stored.size(), K.Limit);
            // What is kept must be a prefix of the corrected text; nothing may be dropped from its
            // middle.
            EXPECT_EQ(Valid.compare(0, K.Stored.size(), K.Stored), 0);
            // Only the character across the limit is dropped, never more.
            if (K.Stored.size() < Valid.size()) {
                // A UTF-8 character has at most 4 bytes, so a cut loses at most 3 bytes of room.
                // The cut goes by code point, not by visible character: the family emoji takes 18
                // bytes, and whole ones would fill 36 of the name's 50 bytes, which this check
                // rejects.
                EXPECT_GT(K.Stored.size() + 4, K.Limit);
            }
        }
        // Cutting the long text must leave the mark in front of it alone.
        EXPECT_TRUE(D.IsCellChecked(2, 1));
    }
}

TEST(Utf8Report, TheClassicModeStoresBytesAsBefore) {
    TRLData D;
    EXPECT_EQ(D.TextEncoding(), teWindows1252);
    D.SetNrOfRows(1);
    // 255 is odd, so the cut falls inside a two-byte pair. This mode takes each byte as a
    // character and keeps the stray one.
    const std::string Long = Times("\xC3\xA9", 200); // UTF-8 bytes, cut at 255 as ever
    D.SetCell(1, 1, Long);
    EXPECT_EQ(D.GetCell(1, 1), Long.substr(0, 255));
    D.SetColumnName(1, "a\xC0\xAF\xFF");
    EXPECT_EQ(D.GetColumnName(1), "a\xC0\xAF\xFF");
}

// ----- Changing the encoding of a filled report --------------------------------------------------

TEST(Utf8Report, ChangingTheEncodingConvertsEveryText) {
    TRLData D;
    D.SetNrOfColumns(2);
    D.SetNrOfRows(2);
    D.SetCheckBoxColumn(2, true);
    std::string All;
    // Byte 0 is left out. All[i] holds the byte i + 1, so the cells below get 1 to 127, 128 to 191
    // and 192 to 255.
    for (int B = 1; B < 256; ++B)
        All += char(B);
    D.SetCell(0, 1, All.substr(0, 127));
    // The bytes are spread over three cells because those above 127 grow to two or three bytes in
    // UTF-8. Here 64 bytes become at most 192, so nothing is cut and the way back can be exact.
    D.SetCell(1, 1, All.substr(127, 64));
    D.SetCell(0, 2, All.substr(191));
    D.SetCell(2, 1, "K\xD6LN");
    D.SetCellChecked(2, 1, true);
    D.SetCell(1, 2, Times("\xE9", 255));
    // The literal is split because "\xDF" followed by "e" would be read as one longer hex escape.
    D.SetColumnName(1, "Stra\xDF"
                       "e \x80");
    D.SetColumnFormat(2, "t\xE9");
    D.SetCommonHeader("Caf\xE9");
    D.Comment = "\x93quoted\x94";
    int Changes = 0;
    D.StringTable()->OnChange = [&](TObject*) { ++Changes; };

    D.SetTextEncoding(teUtf8);
    EXPECT_EQ(D.TextEncoding(), teUtf8);
    // The whole conversion is reported as one change, not one for each cell.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(D.GetCell(0, 1), Win1252ToUtf8(All.substr(0, 127)));
    EXPECT_EQ(D.GetCell(1, 1), Win1252ToUtf8(All.substr(127, 64)));
    EXPECT_EQ(D.GetCell(0, 2), Win1252ToUtf8(All.substr(191)));
    EXPECT_EQ(D.GetCell(2, 1), "KÖLN");
    // The mark is not part of the converted text and must survive beside it.
    EXPECT_TRUE(D.IsCellChecked(2, 1));
    EXPECT_EQ(D.GetCell(1, 2), Times("é", 127)); // 255 characters no longer fit in 255 bytes
    EXPECT_EQ(D.GetColumnName(1), "Straße €");
    EXPECT_EQ(D.GetColumnFormat(2), "té");
    EXPECT_EQ(D.CommonHeader(), "Café");
    EXPECT_EQ(D.Comment, "“quoted”");

    D.SetTextEncoding(teWindows1252);
    // This includes bytes such as 0x81, to which Windows-1252 assigns no character: they travel as
    // the code point of the same number and so come back unchanged.
    EXPECT_EQ(D.GetCell(0, 1), All.substr(0, 127)); // every byte back as it was
    EXPECT_EQ(D.GetCell(1, 1), All.substr(127, 64));
    EXPECT_EQ(D.GetCell(0, 2), All.substr(191));
    EXPECT_EQ(D.GetColumnName(1), "Stra\xDF"
                                  "e \x80");
    EXPECT_EQ(D.Comment, "\x93quoted\x94");

    D.SetTextEncoding(teUtf8);
    D.SetCell(1, 1, "Łódź, Yılmaz, 東京");
    D.SetTextEncoding(teWindows1252);
    // Each character the code page lacks becomes one "?", however many bytes it had in UTF-8,
    // while the ó has a place there and becomes 0xF3.
    EXPECT_EQ(D.GetCell(1, 1), "?\xF3"
                               "d?, Y?lmaz, ??"); // what the code page cannot hold
}

TEST(Utf8Report, AssignCarriesTheEncoding) {
    TRLData A, B;
    A.SetTextEncoding(teUtf8);
    A.SetNrOfRows(1);
    A.SetCell(1, 1, "東京");
    B.Assign(&A);
    EXPECT_EQ(B.TextEncoding(), teUtf8);
    // 90 x 3 = 270 bytes are offered, and 85 whole characters fill the 255 exactly.
    B.SetCell(1, 1, Times("東", 90));
    EXPECT_EQ(B.GetCell(1, 1), Times("東", 85));
}

// ----- The report file ---------------------------------------------------------------------------

// Random texts: characters from several scripts and planes, combining marks, emoji sequences,
// and the file's own special characters and reference look-alikes.
std::string RandomText(TRandom& R, bool Win1252Only) {
    // Pieces such as "&amp;" and "&#8364;" are meant as literal text. Storing must escape their
    // ampersand, or loading would decode them to other characters.
    static const std::vector<std::string> Pieces = {"a",
                                                    "Z",
                                                    " ",
                                                    "&",
                                                    ";",
                                                    "<",
                                                    ">",
                                                    "\"",
                                                    "&amp;",
                                                    "&#8364;",
                                                    "&#128;",
                                                    "&lt",
                                                    "é",
                                                    "ß",
                                                    "€",
                                                    "Ÿ",
                                                    "\xC2\x81",
                                                    "“",
                                                    "Ł",
                                                    "ı",
                                                    "Ω",
                                                    "Ж",
                                                    "ب",
                                                    "ש",
                                                    "東",
                                                    "京",
                                                    "😀",
                                                    "👨‍👩‍👧",
                                                    "e\xCC\x81",
                                                    "\xEF\xBB\xBF",
                                                    "\xEF\xBF\xBE",
                                                    "\xF4\x8F\xBF\xBF",
                                                    "\xEF\xBF\xBD"};
    std::string Text;
    const int N = R.Random(40);
    for (int i = 0; i < N; ++i) {
        const std::string& P = Pieces[std::size_t(R.Random(int(Pieces.size())))];
        // The second argument is what stands in for characters the code page lacks. No piece
        // contains a NUL, so finding one means the piece doesn't fit and is skipped, which makes
        // the text shorter.
        if (Win1252Only && Utf8ToWin1252(P, '\0').find('\0') != std::string::npos) continue;
        Text += P;
    }
    return Text;
}

// Fills D (in its own encoding) from UTF-8 random texts.
void FillRandom(TRLData& D, TRandom& R, bool Win1252Only) {
    const auto Text = [&] {
        const std::string T = RandomText(R, Win1252Only);
        // The setters expect text in the object's own encoding. In classic mode, characters the
        // code page lacks are already replaced here, before they are stored, so a later comparison
        // with the loaded report still holds.
        return D.TextEncoding() == teUtf8 ? T : Utf8ToWin1252(T);
    };
    D.SetNrOfColumns(1 + R.Random(4));
    // Zero rows may come up too, so empty reports make the round trip as well.
    D.SetNrOfRows(R.Random(6));
    // Set before the cells are written, so that in a check column each SetCell adds its mark.
    D.SetCheckMode(1, TCheckMode(R.Random(2)));
    for (int c = 1; c <= D.NrOfColumns(); ++c) {
        D.SetColumnName(c, Text());
        D.SetColumnFormat(c, Text());
    }
    D.SetCommonHeader(Text());
    D.Comment = Text();
    for (int r = 1; r <= D.NrOfRows(); ++r)
        for (int c = 0; c <= D.NrOfColumns(); ++c) {
            // Three texts in a row often pass the cell's 255 bytes, so stored texts that were cut
            // are saved and loaded too.
            D.SetCell(c, r, Text() + Text() + Text());
            // The call is made for plain columns and column 0 as well, where it has no effect.
            if (R.Random(3) == 0) D.SetCellChecked(c, r, true);
        }
}

TEST(Utf8ReportFile, RandomReportsComeBackInBothModes) {
    TTempDir Dir;
    // The fixed seed makes a failing round come up again on the next run.
    TRandom R(1717);
    for (int Round = 0; Round < 120; ++Round) {
        const TTextEncoding Mode = Round % 2 ? teUtf8 : teWindows1252;
        TRLData D;
        D.SetTextEncoding(Mode);
        FillRandom(D, R, false);
        const std::string File = Store(D, Dir, "r.xml");
        const std::string Bytes = ReadWholeFile(File);
        // Classic files are exempt, since their column formats are written as raw bytes.
        if (Mode == teUtf8) {
            for (const char C : Bytes)
                ASSERT_LT(static_cast<unsigned char>(C), 128) << "the file stays ASCII";
        }
        TRLData Back;
        // The mode belongs to the object and is not taken from the file, so it must be set before
        // loading.
        Back.SetTextEncoding(Mode);
        ASSERT_TRUE(Back.LoadXMLFile(File, "r"));
        ASSERT_EQ(Difference(D, Back), "") << "round " << Round;
    }
}

// A report that Windows-1252 can hold gives the same bytes in both modes (but for column
// formats, which the classic mode writes as raw bytes and the UTF-8 mode as references), and
// each mode loads the other's files with the same visible texts.
std::string WithoutFormats(const std::string& File) {
    std::string Result;
    for (std::size_t Pos = 0; Pos < File.size();) {
        // The end lies just past the line feed. If the last line has none, find gives npos, the
        // minimum picks the last byte, and End becomes the file size, which ends the loop.
        const std::size_t End = std::min(File.find('\n', Pos), File.size() - 1) + 1;
        // 14 is the length of "<columnformat ". Just lines that begin with it are dropped, so each
        // format has to stand on a line of its own.
        if (File.compare(Pos, 14, "<columnformat ") != 0) Result += File.substr(Pos, End - Pos);
        Pos = End;
    }
    return Result;
}

TEST(Utf8ReportFile, TextsTheCodePageHoldsGiveTheSameFileAndLoadAcrossModes) {
    TTempDir Dir;
    TRandom R(52);
    for (int Round = 0; Round < 80; ++Round) {
        TRLData Utf8;
        Utf8.SetTextEncoding(teUtf8);
        // Limited to characters the code page holds, or the conversion below would put "?" into
        // the classic copy and the files would differ.
        FillRandom(Utf8, R, true);
        TRLData Classic;
        // The classic report is made from the UTF-8 one and not the other way round: these texts
        // shrink or keep their length in Windows-1252, while growing to UTF-8 could push them past
        // a limit and cut them.
        Classic.Assign(&Utf8);
        Classic.SetTextEncoding(teWindows1252); // the same visible texts
        const std::string FromUtf8 = ReadWholeFile(Store(Utf8, Dir, "u.xml"));
        const std::string FromClassic = ReadWholeFile(Store(Classic, Dir, "c.xml"));
        ASSERT_EQ(WithoutFormats(FromUtf8), WithoutFormats(FromClassic)) << "round " << Round;

        // ClassicReads stays in the default Windows-1252 mode.
        TRLData ClassicReads, Utf8Reads;
        Utf8Reads.SetTextEncoding(teUtf8);
        ASSERT_TRUE(ClassicReads.LoadXMLFile(Dir.File("u.xml"), "r"));
        ASSERT_TRUE(Utf8Reads.LoadXMLFile(Dir.File("c.xml"), "r"));
        ASSERT_EQ(Difference(ClassicReads, Classic), "");
        ASSERT_EQ(Difference(Utf8Reads, Utf8), "");
    }
}

// Hand-written contents read in both modes: the classic mode as ever (only the low 8 bits of a
// numeric reference count), the UTF-8 mode by character.
TEST(Utf8ReportFile, ReadingDecodesReferencesAndRawBytes) {
    TTempDir Dir;
    const std::string File = Dir.File("hand.xml");
    const struct {
        const char* What;
        std::string Content;
        std::string Utf8;    // the cell read in UTF-8 mode
        std::string Classic; // and in the default mode, as before
    } Cases[] = {
        {"code points", "&#321;&#x141;&#26481;&#128512;", "ŁŁ東😀", "AAq&#128512;"},
        {"128 to 159 as Windows-1252", "&#128;&#x9F;&#129;", "€Ÿ\xC2\x81", "\x80\x9F\x81"},
        {"Latin-1 names", "&eacute;&Auml;&nbsp;&amp;&lt;", "éÄ &<", "\xE9\xC4 &<"},
        {"surrogate and out of range", "&#55296;&#1114112;", FFFD + FFFD, "&#55296;&#1114112;"},
        {"not references", "&#0;&foo;&#;a&", "&#0;&foo;&#;a&", "&#0;&foo;&#;a&"},
        {"raw bytes are Windows-1252",
         "\xC5\x81\xC3\xB3"
         "d",
         "Å\xC2\x81Ã³d",
         "\xC5\x81\xC3\xB3"
         "d"},
        {"raw Windows-1252", "K\xF6ln \x80", "Köln €", "K\xF6ln \x80"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        {
            TTextFile F;
            F.Rewrite(File);
            F.WriteLn("<replist sig=\"QvtWidget\" vers=\"1060\" id=\"\">");
            F.WriteLn("<numrows>1</numrows>");
            // The content goes in unescaped, because the reader's handling of raw bytes and
            // references is what is tested.
            F.WriteLn("<cell ix=\"1\" iy=\"1\">" + Case.Content + "</cell>");
            F.WriteLn("</replist>");
            // Closed before the loads below, so that buffered lines are in the file by then.
            F.Close();
        }
        TRLData Utf8, Classic;
        Utf8.SetTextEncoding(teUtf8);
        ASSERT_TRUE(Utf8.LoadXMLFile(File, ""));
        ASSERT_TRUE(Classic.LoadXMLFile(File, ""));
        EXPECT_EQ(Utf8.GetCell(1, 1), Case.Utf8);
        EXPECT_EQ(Classic.GetCell(1, 1), Case.Classic);
    }
}

TEST(Utf8ReportFile, ALatinOneTextGivesTodaysBytesAndOthersTheirCodePoints) {
    TTempDir Dir;
    TRLData D;
    D.SetTextEncoding(teUtf8);
    D.SetNrOfRows(1);
    D.SetCell(1, 1, "é€ <東> 😀 e\xCC\x81");
    const std::string Bytes = ReadWholeFile(Store(D, Dir, "x.xml"));
    // The euro sign is written as 128 and not as 8364. Classic mode keeps the low 8 bits of a
    // reference, and 8364 is 0x20AC, which would give 0xAC, a different character. The combining
    // accent gets a reference of its own after the plain "e".
    EXPECT_NE(Bytes.find("<cell ix=\"1\" iy=\"1\">&#233;&#128; &lt;&#26481;&gt; &#128512; "
                         "e&#769;</cell>"),
              std::string::npos)
        << Bytes;
}

} // namespace
} // namespace qvt
