// The fuzz target's property on its seeds (the hostile files and files the writer made) and on
// the inputs the fuzzer found, each kept as a named case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz_reportxml/reportxml_check.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::CheckReportBytes;
using test::ReadWholeFile;
using test::TestDataFile;

TEST(ReportFuzzSeeds, EverySeedKeepsTheProperty) {
    int Seeds = 0;
    for (const char* Folder : {"hostile", "writer"}) {
        for (const auto& Entry : std::filesystem::directory_iterator(TestDataFile(Folder))) {
            const std::string Bytes = ReadWholeFile(Entry.path().string());
            EXPECT_EQ(CheckReportBytes(Bytes), "") << Entry.path().filename();
            EXPECT_EQ(CheckReportBytes(Bytes, teUtf8), "") << Entry.path().filename() << " (UTF-8)";
            ++Seeds;
        }
    }
    EXPECT_GT(Seeds, 20);
}

struct TFinding {
    const char* Name;
    const char* Bytes;
};

void PrintTo(const TFinding& Finding, std::ostream* Out) {
    *Out << Finding.Name;
}

// Inputs that broke the property, reduced: each loads, but saving it once gave a file that
// read back differently, or not at all, or could not be written, or reading it overflowed.
const TFinding kFindings[] = {
    {"cell_holding_a_reference",
     "<replist QvtWidget>\r\n<numrows>1</numrows>\r\n<cell ix=\"1\" iy=\"1\">&amp;lt;</cell>"
     "\r\n</replist>"},
    {"name_comment_header_holding_references",
     "<replist QvtWidget>\r\n<colname ix=\"1\">&amp;#65;</colname><comment>&amp;amp;</comment>"
     "<commonheader>&amp;eacute;</commonheader></replist>"},
    {"format_holding_its_end_tag",
     "<replist QvtWidget>\r\n<columnformat ix=\"1\">a&lt;/columnformat>b</columnformat>"
     "</replist>"},
    {"format_holding_a_reference",
     "<replist QvtWidget>\r\n<columnformat ix=\"1\">&amp;gt;</columnformat></replist>"},
    {"column_count_of_int_max", "<replist QvtWidget>\r\n<numcols>2147483647</numcols></replist>"},
    {"report_start_cut_off_inside_its_identifier", "<replist qvtwidget id=\"h"},
    {"self_closing_cell",
     "<replist QvtWidget>\r\n<numrows>1</numrows>\r\n<cell ix=\"1\" iy=\"1\"/></replist>"},
    {"more_elements_than_declared",
     "<replist QvtWidget>\r\n<comment/><comment/><comment/><comment/></replist>"},
    // The root line is read up to its line feed: an identifier could hold what the writer
    // refuses, and the report then could not be saved as it loaded.
    {"identifier_holding_a_lone_carriage_return", "<replist QvtWidget id=\"a\rb\">\n</replist>"},
    {"identifier_holding_angle_brackets", "<replist QvtWidget id=\"<a>\">\n</replist>"},
    // In UTF-8 mode the identifier too must come out well-formed.
    {"identifier_ill_formed_in_utf8", "<replist QvtWidget id=\"ref\x83s\">\n</replist>"},
};

class ReportFuzzFindings : public testing::TestWithParam<TFinding> {};

TEST_P(ReportFuzzFindings, KeepsTheProperty) {
    EXPECT_EQ(CheckReportBytes(GetParam().Bytes), "");
    EXPECT_EQ(CheckReportBytes(GetParam().Bytes, teUtf8), "");
}

INSTANTIATE_TEST_SUITE_P(Findings, ReportFuzzFindings, testing::ValuesIn(kFindings),
                         [](const testing::TestParamInfo<TFinding>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace qvt
