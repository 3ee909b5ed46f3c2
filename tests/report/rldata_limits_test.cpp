// Every number the data object and the report reader take, driven with the extremes: nothing
// may overflow (the sanitizer build judges), and the report stays consistent.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::TestDataFile;
using test::TTempDir;
using test::WriteWholeFile;

// Both ends of int and their neighbours are here because V + 1 or -V overflows only at the very
// end, while V + 2 or V - 2 also overflows one step before it. 0, -1 and 1 sit on the border
// between a bad index and the first good one.
const int kExtremes[] = {0, -1, 1, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};

// One parameter of the suite. Name also ends up in the generated test name, so it has to be unique
// and made of letters, digits or underscores. Apply gets a freshly filled object and may hold
// expectations of its own.
struct TSetter {
    const char* Name;
    std::function<void(TRLData&, int)> Apply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TSetter.
// Without it a failing parameter is printed as raw bytes.
void PrintTo(const TSetter& Setter, std::ostream* Out) {
    *Out << Setter.Name;
}

const TSetter kSetters[] = {
    {"NrOfColumns", [](TRLData& D, int V) { D.SetNrOfColumns(V); }},
    {"NrOfRows", [](TRLData& D, int V) { D.SetNrOfRows(V); }},
    {"ProgressTotal",
     [](TRLData& D, int V) {
         D.SetProgressTotal(V);
         // Holds for 0 and negative totals as well, so a percentage can be divided by the total.
         EXPECT_GE(D.ProgressTotal(), 1);
         // V is widened before the multiplication, otherwise the test itself would overflow. The
         // largest product, INT_MIN squared, is 2^62 and fits in 64 bits.
         D.SetProgressTotal(std::int64_t(V) * V);
     }},
    {"ColumnName", [](TRLData& D, int V) { D.SetColumnName(V, "n"); }},
    {"ColumnFormat", [](TRLData& D, int V) { D.SetColumnFormat(V, "f"); }},
    {"CheckMode",
     [](TRLData& D, int V) {
         D.SetCheckMode(V, cmRadio);
         D.SetCheckBoxColumn(V, true);
         // A column outside 1..NrOfColumns must not pass for a check column after the two calls
         // above; for V = 1, an existing column, either answer is accepted.
         EXPECT_FALSE(D.IsCheckColumn(V) && (V < 1 || V > D.NrOfColumns()));
     }},
    {"CellCol", [](TRLData& D, int V) { D.SetCell(V, 1, "x"); }},
    {"CellRow", [](TRLData& D, int V) { D.SetCell(1, V, "x"); }},
    {"CellChecked",
     [](TRLData& D, int V) {
         D.SetCellChecked(V, 1, true);
         D.SetCellChecked(2, V, true);
         // Of the extremes, 1 alone is both a column and a row of the 3 x 4 report, so it is the
         // one value excused.
         EXPECT_FALSE(D.IsCellChecked(V, V) && V != 1);
     }},
    {"ColumnChecked", [](TRLData& D, int V) { D.SetColumnChecked(V, true, V < 0); }},
    {"SortColumns",
     [](TRLData& D, int V) {
         D.SortColumn = V;
         D.SecondarySortColumn = V;
         // The same extreme serves as primary and secondary key, so both are out of range in one
         // call.
         D.StringTable()->SortByColumn(V, V, true);
     }},
};

class RLDataLimits : public testing::TestWithParam<TSetter> {};

TEST_P(RLDataLimits, ExtremeValuesLeaveAConsistentReport) {
    TTempDir Dir;
    for (const int V : kExtremes) {
        // A new object for each value, so that damage done by one extreme can't hide behind or be
        // blamed on another.
        TRLData D;
        D.SetNrOfColumns(3);
        D.SetNrOfRows(4);
        D.SetCheckMode(2, cmBox);
        D.SetCell(1, 4, "last");
        GetParam().Apply(D, V);
        // The check returns a description of the first trouble, so an empty text means the table
        // is sound.
        EXPECT_EQ(D.StringTable()->CheckConsistency(), "") << V;
        EXPECT_GE(D.NrOfColumns(), 1);
        EXPECT_GE(D.NrOfRows(), 0);
        // Row counts are not compared in the same way, since the table keeps one row while the
        // report has none.
        EXPECT_EQ(D.StringTable()->NrOfColumns(), D.NrOfColumns());
        // What the object holds still saves and loads.
        D.StoreXMLFile(Dir.File("x.xml"), "x");
        TRLData Loaded;
        EXPECT_TRUE(Loaded.LoadXMLFile(Dir.File("x.xml"), "x")) << V;
        EXPECT_EQ(Loaded.NrOfRows(), D.NrOfRows());
    }
}

INSTANTIATE_TEST_SUITE_P(Setters, RLDataLimits, testing::ValuesIn(kSetters),
                         [](const testing::TestParamInfo<TSetter>& Info) {
                             return std::string(Info.param.Name);
                         });

// The reader with every numeric element and attribute set to an extreme.
TEST(ReaderLimits, ExtremeNumbersInTheFileGiveACleanResult) {
    const char* const Elements[] = {
        "<numcols>%s</numcols>",
        "<numrows>%s</numrows>",
        "<colname ix=\"%s\">n</colname>",
        "<columnformat ix=\"%s\">f</columnformat>",
        "<checkedcolumn ix=\"%s\" />",
        "<cell ix=\"%s\" iy=\"1\">c</cell>",
        "<cell ix=\"1\" iy=\"%s\" checked=\"\">c</cell>",
        "<cell iy=\"%s\" ix=\"%s\">c</cell>",
    };
    // Besides the two ends of int these are the values one step past them, and 4294967296, which
    // is 2^32 and would turn into 0 if it were cut to 32 bits.
    const char* const Values[] = {"0",          "-1",          "2147483647", "-2147483648",
                                  "2147483648", "-2147483649", "4294967296", "99999999999"};
    TTempDir Dir;
    for (const char* Element : Elements) {
        for (const char* Value : Values) {
            char Line[160];
            // One of the formats takes the value twice. The others ignore the surplus argument,
            // which printf formatting allows.
            std::snprintf(Line, sizeof Line, Element, Value, Value);
            // Valid sizes come first, so the extreme hits a working 2 x 2 report, and the numcols
            // and numrows cases are second declarations.
            WriteWholeFile(
                Dir.File("e.xml"),
                std::string("<replist sig=\"QvtWidget\" id=\"e\">\r\n<numcols>2</numcols>"
                            "\r\n<numrows>2</numrows>\r\n") +
                    Line + "\r\n</replist>\r\n");
            TRLData D;
            // Both start at 0: Lowest stays 0 unless a negative percentage arrives, and Highest
            // must reach 100 without passing it.
            int Lowest = 0, Highest = 0;
            D.OnPercentDone = [&](TObject*, int P) {
                Lowest = std::min(Lowest, P);
                Highest = std::max(Highest, P);
            };
            // The result is ignored because an extreme may rightly make the load fail; what counts
            // is the state left behind.
            D.LoadXMLFile(Dir.File("e.xml"), "e");
            EXPECT_EQ(D.StringTable()->CheckConsistency(), "") << Line;
            EXPECT_GE(D.NrOfColumns(), 1) << Line;
            EXPECT_EQ(Lowest, 0) << Line;
            EXPECT_EQ(Highest, 100) << Line;
        }
    }
}

// A small file whose column count is the largest int once overflowed the table's sizing.
TEST(ReaderLimits, AColumnCountOfIntMaxFailsTheLoadAndKeepsTheReport) {
    TRLData D;
    D.SetNrOfColumns(2);
    D.SetNrOfRows(1);
    D.SetCell(2, 1, "kept");
    EXPECT_FALSE(D.LoadXMLFile(TestDataFile("hostile/numcols-int-max.xml"), ""));
    EXPECT_EQ(D.NrOfColumns(), 2);
    EXPECT_EQ(D.StringTable()->CheckConsistency(), "");
    // The setter refuses the same count when called directly, and leaves the old size instead of
    // clamping to some maximum.
    D.SetNrOfColumns(INT_MAX);
    EXPECT_EQ(D.NrOfColumns(), 2);
}

// A file that declares no size and holds more elements than the percentage's range allows
// (100 x 2^31 / 100): the reader counts past its total, and the value must stay positive.
// The file streams through a pipe, so that its half gigabyte never lies on disk.
TEST(ReaderLimits, MoreElementsThanDeclaredKeepTheProgressPositive) {
    int Pipe[2];
    ASSERT_EQ(::pipe(Pipe), 0);
    // 2147483647 / 100 is 21474836, so this gives 21474886 elements. From number 21474837 on, 100
    // times the count no longer fits in an int, which covers the last 50 elements.
    const std::int64_t Elements = std::int64_t(INT_MAX) / 100 + 50;
    // The writer needs its own thread: a pipe holds little, so writing everything before the load
    // starts would block forever.
    std::thread Writer([&] {
        std::string Chunk = "<replist sig=\"QvtWidget\" id=\"big\">\r\n";
        const std::string Element = "<comment>c</comment>";
        for (std::int64_t k = 0; k < Elements; ++k) {
            Chunk += Element;
            if (Chunk.size() >= (1 << 20) || k + 1 == Elements) {
                if (k + 1 == Elements) Chunk += "</replist>\r\n";
                // A write to a pipe may take fewer bytes than offered, so the rest is offered
                // again until the chunk is gone.
                for (std::size_t Done = 0; Done < Chunk.size();) {
                    const ssize_t N = ::write(Pipe[1], Chunk.data() + Done, Chunk.size() - Done);
                    if (N <= 0) return;
                    Done += std::size_t(N);
                }
                Chunk.clear();
            }
        }
    });
    TRLData D; // a fresh object: progress total 1, step 1
    std::int64_t Calls = 0;
    int Lowest = INT_MAX, Last = 0;
    D.OnPercentDone = [&](TObject*, int P) {
        ++Calls;
        Lowest = std::min(Lowest, P);
        Last = P;
    };
    // The loader takes a path, and this one names the pipe's read end. The write end is still open
    // during the load, so no end of file arrives and the reader has to finish at the closing
    // element.
    const bool Loaded = D.LoadXMLFile("/proc/self/fd/" + std::to_string(Pipe[0]), "big");
    ::close(Pipe[0]);
    // The thread uses the write end until it returns, so the join comes before that descriptor is
    // closed.
    Writer.join();
    ::close(Pipe[1]);
    EXPECT_TRUE(Loaded);
    EXPECT_EQ(Calls, Elements + 1 + 2); // every element, the end element, 0 and 100
    EXPECT_GE(Lowest, 0);
    EXPECT_EQ(Last, 100);
    // A repeated comment element replaces the earlier text; it is not appended.
    EXPECT_EQ(D.Comment, "c");
}

} // namespace
} // namespace qvt
