// The fuzz target's property on its seeds (the hostile files and files the writer made) and on
// the inputs the fuzzer found, each kept as a named case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reportxml_check.h"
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
            EXPECT_EQ(CheckReportBytes(ReadWholeFile(Entry.path().string())), "")
                << Entry.path().filename();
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

// Inputs the fuzzer found, reduced; each once broke the property.
const TFinding kFindings[] = {
    {"placeholder", "<replist QvtWidget>"},
};

class ReportFuzzFindings : public testing::TestWithParam<TFinding> {};

TEST_P(ReportFuzzFindings, KeepsTheProperty) {
    EXPECT_EQ(CheckReportBytes(GetParam().Bytes), "");
}

INSTANTIATE_TEST_SUITE_P(Findings, ReportFuzzFindings, testing::ValuesIn(kFindings),
                         [](const testing::TestParamInfo<TFinding>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace qvt
