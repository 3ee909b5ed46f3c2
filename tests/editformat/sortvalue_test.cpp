// The sort values of cell texts under their column's edit format: numbers by the type letter,
// dates by the pattern, and every other text without a value.
#include <gtest/gtest.h>

#include <string>

#include "qvt/editformat/editformat.h"
#include "qvt/platform/datetime.h"

namespace qvt {
namespace {

TEST(SortValue, ReadsNumbersAndDatesByTheFormatAndNothingElse) {
    struct TCase {
        const char* Format;
        const char* Text;
        bool Has;
        double Value;
    };
    const double May17 = EncodeDate(2003, 5, 17);
    const TCase Cases[] = {
        {"[i][60]", "42", true, 42},
        {"[i][60]", " -7 ", true, -7},
        {"[i][60]", "+3", true, 3},
        {"[i][60]", "1.5", false, 0},
        {"[i][60]", "12abc", false, 0},
        {"[i][60]", "", false, 0},
        {"[i][60]", "   ", false, 0},
        {"[f][60]", "1.25", true, 1.25},
        {"[f][60]", "1,5", true, 1.5},
        {"[e][60]", "-2e3", true, -2000},
        {"[f][60]", "nan", false, 0},
        {"[f][60]", "inf", false, 0},
        {"[h][60]", "FF", true, 255},
        {"[h][60]", "0x10", true, 16},
        {"[h][60]", "$a", true, 10},
        {"[h][60]", "-1F", true, -31},
        {"[h][60]", "0x", false, 0},
        {"[h][60]", "g", false, 0},
        {"[dyyyy-MM-dd][120]", "2003-05-17", true, May17},
        {"[dyyyy-MM-dd][120]", "2003/05/17", false, 0},
        {"[dyyyy-MM-dd][120]", "2003-13-01", false, 0}, // impossible: no value, no exception
        {"[d][120]", "2003-05-17", false, 0},           // no pattern to read it with
        {"[s][60]", "42", false, 0},
        {"", "42", false, 0},
        {"[l][60]a|b", "42", false, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Format) + " \"" + C.Text + "\"");
        const TEditFormat Format = ParseEditFormat(C.Format);
        double Value = -12345;
        EXPECT_EQ(ReadSortValue(Format, C.Text, Value), C.Has);
        if (C.Has) {
            EXPECT_DOUBLE_EQ(Value, C.Value);
        }
    }
}

} // namespace
} // namespace qvt
