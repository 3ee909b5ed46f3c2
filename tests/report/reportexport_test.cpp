// Exporting a report: exact HTML and CSV bytes for hostile texts, the CSV read back by Python's
// csv module as an independent reader, the application's say over every cell, the layout's
// columns and rows, and a failed export that leaves the previous file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "qvt/platform/exceptions.h"
#include "qvt/report/reportexport.h"
#include "qvt/report/rldata.h"
#include "qvt/strings/utf8.h"
#include "support/filesizelimit.h"
#include "support/pythoncsv.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadWholeFile;
using test::TTempDir;
using test::WriteWholeFile;

// Four columns: plain texts, a check box column, a radio column and a password column, with
// quotes, separators, line breaks, markup characters and bytes from 128 in names and cells.
void MakeHostile(TRLData& Data) {
    Data.SetNrOfColumns(4);
    Data.SetNrOfRows(3);
    Data.SetCommonHeader("Customers & more\n\xA7 2");
    Data.SetColumnName(1, "Text, \"quoted\"");
    Data.SetColumnName(2, "Box<1>");
    Data.SetColumnName(3, "Radio");
    Data.SetColumnName(4, "Pass");
    Data.SetCheckMode(2, cmBox);
    Data.SetCheckMode(3, cmRadio);
    Data.SetCell(1, 1, "He said \"hi\", then left");
    Data.SetCell(2, 1, "a&b");
    Data.SetCellChecked(2, 1, true);
    Data.SetCell(3, 1, "x;y");
    Data.SetCell(4, 1, "secret");
    Data.SetCell(1, 2, "two\r\nlines\nand <tags>");
    Data.SetCellChecked(2, 2, false);
    Data.SetCell(3, 2, "\x80 \xE4\xFF");
    Data.SetCellChecked(3, 2, true);
    Data.SetCell(1, 3, "tab\there");
}

TExportLayout HostileLayout() {
    TExportLayout Layout;
    Layout.CSVText = ctStoredBytes; // the CSV byte for byte as the report stores it
    Layout.Masked = {false, false, false, true};
    Layout.Alignment = {0, 0, 0, 1};
    return Layout;
}

const char* const kHostileHTML =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
    "<title>Customers &amp; more &#167; 2</title>\r\n</head>\r\n<body>\r\n"
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n<thead>\r\n"
    "<tr><th colspan=\"4\">Customers &amp; more<br>&#167; 2</th></tr>\r\n"
    "<tr><th>Text, &quot;quoted&quot;</th><th>Box&lt;1&gt;</th><th>Radio</th><th>Pass</th>"
    "</tr>\r\n</thead>\r\n<tbody>\r\n"
    "<tr><td>He said &quot;hi&quot;, then left</td><td>&#9745; a&amp;b</td>"
    "<td>&#9675; x;y</td><td style=\"text-align:right\">******</td></tr>\r\n"
    "<tr><td>two<br>lines<br>and &lt;tags&gt;</td><td>&#9744;</td>"
    "<td>&#9673; &#8364; &#228;&#255;</td><td style=\"text-align:right\">******</td></tr>\r\n"
    "<tr><td>tab\there</td><td></td><td>&#9675;</td>"
    "<td style=\"text-align:right\">******</td></tr>\r\n"
    "</tbody>\r\n</table>\r\n</body>\r\n</html>\r\n";

// The fields every reader must get back: a check column's state in a field of its own in
// front of its visible text.
const std::vector<std::vector<std::string>> kHostileFields = {
    {"Text, \"quoted\"", "Box<1> (checked)", "Box<1>", "Radio (checked)", "Radio", "Pass"},
    {"He said \"hi\", then left", "X", "a&b", "", "x;y", "******"},
    {"two\r\nlines\nand <tags>", "", "", "X", "\x80 \xE4\xFF", "******"},
    {"tab\there", "", "", "", "", "******"},
};

TEST(ReportExport, HTMLOfHostileTextsByteForByte) {
    TRLData Data;
    MakeHostile(Data);
    TTempDir Dir;
    ExportHTMLFile(Data, Dir.File("r.html"), HostileLayout());
    EXPECT_EQ(ReadWholeFile(Dir.File("r.html")), kHostileHTML);
    EXPECT_EQ(Dir.Listing(), "r.html"); // no temporary file left beside it
}

TEST(ReportExport, CSVOfHostileTextsByteForByte) {
    TRLData Data;
    MakeHostile(Data);
    TTempDir Dir;
    const std::vector<std::tuple<char, std::string>> Cases = {
        {',', "\"Text, \"\"quoted\"\"\",Box<1> (checked),Box<1>,Radio (checked),Radio,Pass\r\n"
              "\"He said \"\"hi\"\", then left\",X,a&b,,x;y,******\r\n"
              "\"two\r\nlines\nand <tags>\",,,X,\x80 \xE4\xFF,******\r\n"
              "tab\there,,,,,******\r\n"},
        {';', "\"Text, \"\"quoted\"\"\";Box<1> (checked);Box<1>;Radio (checked);Radio;Pass\r\n"},
        {'\t', "\"Text, \"\"quoted\"\"\"\tBox<1> (checked)\tBox<1>\tRadio (checked)\tRadio\tPass"
               "\r\n"},
    };
    for (const auto& [Separator, Expected] : Cases) {
        ExportCSVFile(Data, Dir.File("r.csv"), Separator, HostileLayout());
        const std::string Written = ReadWholeFile(Dir.File("r.csv"));
        EXPECT_EQ(Written.substr(0, Expected.size()), Expected) << "separator " << int(Separator);
    }
    ExportCSVFile(Data, Dir.File("r.csv"), ';', HostileLayout());
    EXPECT_NE(ReadWholeFile(Dir.File("r.csv")).find(";;\"x;y\";"), std::string::npos);
    ExportCSVFile(Data, Dir.File("r.csv"), '\t', HostileLayout());
    EXPECT_NE(ReadWholeFile(Dir.File("r.csv")).find("\r\n\"tab\there\"\t"), std::string::npos);
}

TEST(ReportExport, CSVReadBackByPythonsCsvModule) {
    TRLData Data;
    MakeHostile(Data);
    TTempDir Dir;
    for (char Separator : {',', ';', '\t', '|', '\xA7'}) {
        ExportCSVFile(Data, Dir.File("r.csv"), Separator, HostileLayout());
        EXPECT_EQ(test::ReadCSVWithPython(Dir.File("r.csv"), Separator), kHostileFields)
            << "separator " << int(Separator);
    }
}

TEST(ReportExport, BadSeparatorIsRefusedBeforeWriting) {
    TRLData Data;
    MakeHostile(Data);
    TTempDir Dir;
    WriteWholeFile(Dir.File("r.csv"), "previous");
    for (char Separator : {'"', '\r', '\n'})
        EXPECT_THROW(ExportCSVFile(Data, Dir.File("r.csv"), Separator), std::invalid_argument);
    EXPECT_EQ(ReadWholeFile(Dir.File("r.csv")), "previous");
    EXPECT_EQ(Dir.Listing(), "r.csv");
}

TEST(ReportExport, TextEscapingEdgeCases) {
    const std::vector<std::tuple<std::string, std::string>> HTML = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"\r", "<br>"},
        {"a\n\rb", "a<br><br>b"},
        {"\r\n\r\n", "<br><br>"},
        {"\x01", "&#65533;"},
        {"\x81\x9F\xA0", "&#65533;&#376;&#160;"},
        {"&&amp;", "&amp;&amp;amp;"},
        {"'single'", "'single'"},
    };
    for (const auto& [In, Out] : HTML) {
        std::string S = "[";
        AppendHTMLText(S, In);
        EXPECT_EQ(S, "[" + Out) << In;
    }
    const std::vector<std::tuple<std::string, char, std::string>> CSV = {
        {"", ',', ""},
        {"\"", ',', "\"\"\"\""},
        {"\"\"x", ';', "\"\"\"\"\"x\""},
        {" a , b ", ';', " a , b "},
        {" a , b ", ',', "\" a , b \""},
        {"end\r", ',', "\"end\r\""},
        {"x\xA7y", '\xA7', "\"x\xA7y\""},
    };
    for (const auto& [In, Separator, Out] : CSV) {
        std::string S = "[";
        AppendCSVField(S, In, Separator);
        EXPECT_EQ(S, "[" + Out) << In;
    }
}

// Whether the HTML standard lets a document hold code point U: no control characters but
// ASCII white space, no surrogates, no noncharacters.
bool HTMLAllowsCodePoint(unsigned U) {
    if (U == 0 || (U < 0x20 && U != '\t' && U != '\n' && U != '\f' && U != '\r')) return false;
    if (U >= 0x7F && U <= 0x9F) return false;
    if (U >= 0xD800 && U <= 0xDFFF) return false;
    if ((U >= 0xFDD0 && U <= 0xFDEF) || (U & 0xFFFE) == 0xFFFE) return false;
    return U <= 0x10FFFF;
}

// Every byte in a cell, a column name and the common header: the HTML holds only characters
// that HTML allows, raw or as references (a CR only in a line break), and a byte that stands
// for none of them becomes U+FFFD, one for one.
TEST(ReportExport, HTMLHoldsOnlyCharactersHTMLAllows) {
    std::string AllBytes;
    for (int b = 0; b < 256; ++b)
        AllBytes += char(b);
    TRLData Data;
    Data.SetNrOfColumns(1);
    Data.SetNrOfRows(2);
    Data.SetColumnName(1, AllBytes.substr(0, 50));
    Data.SetCommonHeader(AllBytes);
    Data.SetCell(1, 1, AllBytes.substr(0, 128));
    Data.SetCell(1, 2, AllBytes.substr(128));
    TTempDir Dir;
    ExportHTMLFile(Data, Dir.File("r.html"));
    const std::string HTML = ReadWholeFile(Dir.File("r.html"));
    std::size_t Replaced = 0;
    for (std::size_t i = 0; i < HTML.size(); ++i) {
        const auto C = static_cast<unsigned char>(HTML[i]);
        ASSERT_LT(C, 128) << "a raw byte at " << i;
        if (C == '\r') {
            EXPECT_EQ(HTML.substr(i, 2), "\r\n") << i;
        }
        if (C != '&' || HTML.compare(i, 2, "&#") != 0) {
            EXPECT_TRUE(HTMLAllowsCodePoint(C)) << "byte " << int(C) << " at " << i;
            continue;
        }
        const std::size_t End = HTML.find(';', i);
        ASSERT_NE(End, std::string::npos);
        const unsigned U = unsigned(std::stoul(HTML.substr(i + 2, End - i - 2)));
        EXPECT_TRUE(HTMLAllowsCodePoint(U)) << "&#" << U << "; at " << i;
        Replaced += U == 0xFFFD;
        i = End;
    }
    // Replaced in all 256 bytes: 0x00 .. 0x1F but tab, CR and LF (29), DEL and the five bytes
    // 0x81 0x8D 0x8F 0x90 0x9D; so 35 in the title and in the header row, 29 in the name (bytes
    // 0 .. 49) and 30 + 5 in the two cells.
    EXPECT_EQ(Replaced, 35u + 35 + 29 + 30 + 5);

    const std::vector<std::tuple<std::string, std::string>> Cases = {
        {std::string(1, '\0'), "&#65533;"},
        {"\x7F", "&#65533;"},
        {"\x0C", "&#65533;"},
        {"\x1B[0m", "&#65533;[0m"},
        {"\x8D\x8F", "&#65533;&#65533;"},
        {"\x90\x9D\x9E", "&#65533;&#65533;&#382;"},
        {"\t\x80", "\t&#8364;"},
    };
    for (const auto& [In, Out] : Cases) {
        std::string S;
        AppendHTMLText(S, In);
        EXPECT_EQ(S, Out);
    }
    // UTF-8 texts: C1 controls, noncharacters and what is no character at all become U+FFFD,
    // the characters around them stay.
    const std::vector<std::tuple<std::string, std::string>> Utf8 = {
        {"\xC2\x85", "&#65533;"},                         // U+0085, a C1 control
        {"\xC2\xA0\xE2\x82\xAC", "&#160;&#8364;"},        // no-break space, euro sign
        {"\xEF\xB7\x90\xEF\xB7\xAF", "&#65533;&#65533;"}, // U+FDD0, U+FDEF
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "&#65533;&#65533;"}, // U+FFFE, U+FFFF
        {"\xF4\x8F\xBF\xBF", "&#65533;"},                 // U+10FFFF
        {"\xF0\x9F\x98\x80\x7F", "&#128512;&#65533;"},    // U+1F600, DEL
        {"\xED\xA0\x80x", "&#65533;&#65533;&#65533;x"},   // a surrogate's bytes
    };
    for (const auto& [In, Out] : Utf8) {
        std::string S;
        AppendHTMLText(S, In, teUtf8);
        EXPECT_EQ(S, Out);
    }
}

// Fields of every length up to 20 with one byte that may or may not need quotes at every
// position, over enough rows that the records cross the writer's chunks: each field must come
// out quoted exactly when it holds the separator, a quote, CR or LF.
TEST(ReportExport, CSVQuotesExactlyTheFieldsThatNeedIt) {
    const char Separator = ';';
    const std::string Bytes = std::string(";\"\r\n, \t\x01\x7F\x80\xFF!", 13) + '\0';
    std::vector<std::string> Fields;
    for (std::size_t Length = 0; Length <= 20; ++Length)
        for (std::size_t At = 0; At < std::max<std::size_t>(Length, 1); ++At)
            for (const char B : Bytes) {
                std::string Field(Length, 'a' + char(Length % 26));
                if (Length > 0) Field[At] = B;
                Fields.push_back(Field);
            }
    constexpr int kColumns = 5;
    const int Rows = 20000; // over 1 MB of records
    TRLData Data;
    Data.SetNrOfColumns(kColumns);
    Data.SetNrOfRows(Rows);
    std::string Expected;
    for (int c = 1; c <= kColumns; ++c)
        Expected += (c > 1 ? ";C-" : "C-") + std::to_string(c);
    Expected += "\r\n";
    std::size_t Next = 0;
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const std::string& Field = Fields[Next++ % Fields.size()];
            Data.SetCell(c, r, Field);
            if (c > 1) Expected += Separator;
            if (Field.find_first_of(std::string(";\"\r\n")) == std::string::npos) {
                Expected += Field;
                continue;
            }
            Expected += '"';
            for (const char B : Field)
                Expected += B == '"' ? std::string("\"\"") : std::string(1, B);
            Expected += '"';
        }
        Expected += "\r\n";
    }
    ASSERT_GT(Expected.size(), std::size_t(1) << 20);
    TTempDir Dir;
    ExportCSVFile(Data, Dir.File("r.csv"), Separator);
    // By default the export is UTF-8: every byte the same character, so the same quotes.
    Expected = Win1252ToUtf8(Expected);
    const std::string Written = ReadWholeFile(Dir.File("r.csv"));
    ASSERT_EQ(Written.size(), Expected.size());
    EXPECT_TRUE(Written == Expected)
        << "first difference at byte "
        << std::mismatch(Written.begin(), Written.end(), Expected.begin()).first - Written.begin();
}

// A handler may change the report while it is written: the export reads each cell as it then
// stands and touches no storage the change gave up.
TEST(ReportExport, HandlerThatChangesTheReportWhileItIsWritten) {
    TRLData Data;
    MakeHostile(Data);
    TTempDir Dir;
    ExportCSVFile(Data, Dir.File("before.csv"), ',', HostileLayout());
    bool Grown = false;
    Data.OnBeforeHTMLExport = [&](TObject* Sender, std::string&, int, int Row) {
        if (Row != 1 || Grown) return;
        Grown = true;
        auto& Report = *static_cast<TRLData*>(Sender);
        Report.SetNrOfRows(200000); // moves the table's cells
        Report.SetCell(1, 3, std::string(200, 'z'));
    };
    ExportCSVFile(Data, Dir.File("r.csv"), ',', HostileLayout());
    const std::string Before = ReadWholeFile(Dir.File("before.csv"));
    const std::string Expected =
        Before.substr(0, Before.rfind("tab\there")) + std::string(200, 'z') + ",,,,,******\r\n";
    EXPECT_EQ(ReadWholeFile(Dir.File("r.csv")), Expected);

    Data.SetNrOfRows(3);
    Data.SetCell(1, 3, "tab\there");
    Grown = false;
    ExportHTMLFile(Data, Dir.File("r.html"), HostileLayout());
    const std::string HTML = ReadWholeFile(Dir.File("r.html"));
    const std::string Head(kHostileHTML, std::string_view(kHostileHTML).find("<tr><td>tab"));
    EXPECT_EQ(HTML.substr(0, Head.size()), Head);
    EXPECT_NE(HTML.find("<tr><td>" + std::string(200, 'z') + "</td><td></td>"), std::string::npos);
}

TEST(ReportExport, EveryCellPassesTheApplicationsHandler) {
    TRLData Data;
    MakeHostile(Data);
    std::vector<std::tuple<int, int, std::string>> Seen;
    Data.OnBeforeHTMLExport = [&](TObject* Sender, std::string& Text, int Col, int Row) {
        EXPECT_EQ(Sender, &Data);
        Seen.emplace_back(Col, Row, Text);
        if (Col == 1 && Row == 2) Text = "<changed> & \"new\"";
        if (Col == 2 && Row == 1) Text = "";
    };
    TTempDir Dir;
    ExportHTMLFile(Data, Dir.File("r.html"), HostileLayout());
    ASSERT_EQ(Seen.size(), 16u); // four names, then three rows of four cells
    EXPECT_EQ(Seen[0], std::make_tuple(1, 0, std::string("Text, \"quoted\"")));
    EXPECT_EQ(Seen[4], std::make_tuple(1, 1, std::string("He said \"hi\", then left")));
    EXPECT_EQ(Seen[5], std::make_tuple(2, 1, std::string("a&b"))); // without its mark
    EXPECT_EQ(Seen[7], std::make_tuple(4, 1, std::string("******")));
    EXPECT_EQ(Seen[15], std::make_tuple(4, 3, std::string("******")));
    const std::string HTML = ReadWholeFile(Dir.File("r.html"));
    EXPECT_NE(HTML.find("<td>&lt;changed&gt; &amp; &quot;new&quot;</td><td>&#9744;</td>"),
              std::string::npos);
    EXPECT_NE(HTML.find("<td>&#9745;</td>"), std::string::npos); // the mark stays

    Seen.clear();
    ExportCSVFile(Data, Dir.File("r.csv"), ',', HostileLayout());
    EXPECT_EQ(Seen.size(), 16u);
    EXPECT_NE(ReadWholeFile(Dir.File("r.csv")).find("\r\n\"<changed> & \"\"new\"\"\",,,X,"),
              std::string::npos);

    // An owner with no handler of its own to relay to lets the export pass the event by.
    Seen.clear();
    TExportLayout Quiet = HostileLayout();
    Quiet.RaiseBeforeExport = false;
    ExportCSVFile(Data, Dir.File("r.csv"), ',', Quiet);
    ExportHTMLFile(Data, Dir.File("r.html"), Quiet);
    EXPECT_TRUE(Seen.empty());
    EXPECT_EQ(ReadWholeFile(Dir.File("r.html")), kHostileHTML);
}

TEST(ReportExport, LayoutChoosesColumnsRowsAndHeaderRows) {
    TRLData Data;
    MakeHostile(Data);
    TExportLayout Layout;
    Layout.Columns = {4, 0, 1, 9}; // column 0 and columns past the report are skipped
    const std::vector<int> Rows = {3, 0, 1, 4};
    Layout.Rows = &Rows;
    Layout.ColumnHeaders = false;
    Layout.CommonHeader = false;
    TTempDir Dir;
    ExportCSVFile(Data, Dir.File("r.csv"), ',', Layout);
    EXPECT_EQ(ReadWholeFile(Dir.File("r.csv")), ",tab\there\r\nsecret,\"He said \"\"hi\"\", then "
                                                "left\"\r\n");
    ExportHTMLFile(Data, Dir.File("r.html"), Layout);
    const std::string HTML = ReadWholeFile(Dir.File("r.html"));
    EXPECT_EQ(HTML.find("<thead>"), std::string::npos);
    EXPECT_NE(HTML.find("<tbody>\r\n<tr><td></td><td>tab\there</td></tr>\r\n<tr><td>secret</td>"),
              std::string::npos);

    TRLData Empty; // no rows: the header alone
    ExportCSVFile(Empty, Dir.File("e.csv"));
    EXPECT_EQ(ReadWholeFile(Dir.File("e.csv")), "C-1\r\n");
}

TEST(ReportExport, FailedExportKeepsThePreviousFile) {
    TRLData Data;
    MakeHostile(Data);
    Data.OnBeforeHTMLExport = [](TObject*, std::string&, int, int Row) {
        if (Row == 3) throw std::runtime_error("stop");
    };
    TTempDir Dir;
    WriteWholeFile(Dir.File("r.html"), "previous");
    EXPECT_THROW(ExportHTMLFile(Data, Dir.File("r.html")), std::runtime_error);
    EXPECT_THROW(ExportCSVFile(Data, Dir.File("r.html")), std::runtime_error);
    EXPECT_EQ(ReadWholeFile(Dir.File("r.html")), "previous");
    EXPECT_EQ(Dir.Listing(), "r.html");
    Data.OnBeforeHTMLExport = nullptr;
    EXPECT_THROW(ExportCSVFile(Data, Dir.File("missing/r.csv")), EInOutError);
}

// A report of Rows rows over a plain column, a check box column, a column of texts that need
// quotes (row r holds kLargeTexts[r % 5]) and a password column.
const char* const kLargeTexts[] = {"a,b", "say \"x\"", "two\nlines", "plain", ""};
const char* const kLargeTextsCSV[] = {"\"a,b\"", "\"say \"\"x\"\"\"", "\"two\nlines\"", "plain",
                                      ""};

void MakeLarge(TRLData& Data, int Rows) {
    Data.SetNrOfColumns(4);
    Data.SetNrOfRows(Rows);
    Data.SetCheckMode(2, cmBox);
    for (int r = 1; r <= Rows; ++r) {
        Data.SetCell(1, r, "row " + std::to_string(r));
        Data.SetCell(2, r, r % 3 ? "box" : "");
        Data.SetCellChecked(2, r, r % 2 == 0);
        Data.SetCell(3, r, kLargeTexts[r % 5]);
        Data.SetCell(4, r, "secret");
    }
}

// Large exports are formatted in blocks of rows on several threads: their bytes must be those
// of the cell by cell export that an application's handler makes, for every row list and at
// the sizes where the blocks change.
TEST(ReportExport, ALargeCSVIsTheSameInBlocksAsCellByCell) {
    TTempDir Dir;
    for (const int Rows : {32767, 32768, 32769, 100003}) {
        TRLData Data;
        MakeLarge(Data, Rows);
        std::vector<int> Backwards;
        for (int r = Rows + 1; r >= -1; --r) // with entries that are no rows: 0, -1, Rows + 1
            Backwards.push_back(r);
        TExportLayout All, Reversed;
        All.Masked = Reversed.Masked = {false, false, false, true};
        Reversed.Rows = &Backwards;
        Reversed.ColumnHeaders = false;
        for (const TExportLayout* Layout : {&All, &Reversed}) {
            Data.OnBeforeHTMLExport = [](TObject*, std::string&, int, int) {};
            ExportCSVFile(Data, Dir.File("cells.csv"), ';', *Layout);
            Data.OnBeforeHTMLExport = nullptr;
            ExportCSVFile(Data, Dir.File("blocks.csv"), ';', *Layout);
            const std::string Cells = ReadWholeFile(Dir.File("cells.csv"));
            const std::string Blocks = ReadWholeFile(Dir.File("blocks.csv"));
            ASSERT_EQ(Blocks.size(), Cells.size()) << Rows;
            EXPECT_TRUE(Blocks == Cells)
                << Rows << " rows, first difference at byte "
                << std::mismatch(Blocks.begin(), Blocks.end(), Cells.begin()).first -
                       Blocks.begin();
            std::size_t Records = 0;
            for (std::size_t At = 0; (At = Blocks.find("\r\n", At)) != std::string::npos; At += 2)
                ++Records;
            EXPECT_EQ(Records, std::size_t(Rows) + (Layout == &All ? 1 : 0)) << Rows;
        }
        // The reversed list wrote the last row first.
        const std::string Blocks = ReadWholeFile(Dir.File("blocks.csv"));
        EXPECT_EQ(Blocks.substr(0, Blocks.find("\r\n")),
                  "row " + std::to_string(Rows) + ";" + (Rows % 2 == 0 ? "X" : "") + ";" +
                      (Rows % 3 ? "box" : "") + ";" + kLargeTextsCSV[Rows % 5] + ";******");
    }
}

// A wide report is cut into smaller blocks of rows, each still in its place.
TEST(ReportExport, AWideCSVIsTheSameInBlocksAsCellByCell) {
    TRLData Data;
    Data.SetNrOfColumns(300);
    Data.SetNrOfRows(3001);
    for (int r = 1; r <= 3001; ++r)
        for (int c = 1; c <= 300; c += 7)
            Data.SetCell(c, r, std::to_string(r) + (c % 2 ? "," : "") + std::to_string(c));
    TTempDir Dir;
    Data.OnBeforeHTMLExport = [](TObject*, std::string&, int, int) {};
    ExportCSVFile(Data, Dir.File("cells.csv"));
    Data.OnBeforeHTMLExport = nullptr;
    ExportCSVFile(Data, Dir.File("blocks.csv"));
    const std::string Blocks = ReadWholeFile(Dir.File("blocks.csv"));
    EXPECT_TRUE(Blocks == ReadWholeFile(Dir.File("cells.csv")));
    EXPECT_EQ(Blocks.substr(Blocks.rfind("\r\n", Blocks.size() - 3) + 2, 8), "\"3001,1\"");
}

TEST(ReportExport, ALargeExportThatRunsOutOfDiskKeepsThePreviousFile) {
    TRLData Data;
    MakeLarge(Data, 100000);
    TTempDir Dir;
    const std::string Name = Dir.File("r.csv");
    WriteWholeFile(Name, "previous");

    // Writes fail as on a full disk while blocks are formatted.
    bool Raised = false;
    test::WithFileSizeLimit(256 * 1024, [&] {
        try {
            ExportCSVFile(Data, Name);
        } catch (const EInOutError&) {
            Raised = true;
        }
    });
    EXPECT_TRUE(Raised);
    EXPECT_EQ(ReadWholeFile(Name), "previous");
    EXPECT_EQ(Dir.Listing(), "r.csv");
}

} // namespace
} // namespace qvt
