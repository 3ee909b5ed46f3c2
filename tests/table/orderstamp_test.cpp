// The order stamp tells an observer of OnChange whether the row order moved: sorts and raw row
// index writes move it, appends and cell writes do not, and restoring the stored order moves it
// only when the order was not stored already.
#include <gtest/gtest.h>
#include <string>

#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

TEST(StringArrayOrderStamp, MovesOnlyWhenTheRowOrderChanges) {
    TStringArray T;
    T.Resize(2, 4);
    for (int r = 1; r <= 4; ++r)
        T.SetCell(1, r, std::string(1, char('e' - r)));
    auto Moved = [&T, Last = T.OrderStamp()](auto&& Step) mutable {
        Step();
        const bool Result = T.OrderStamp() != Last;
        Last = T.OrderStamp();
        return Result;
    };
    EXPECT_FALSE(Moved([&] { T.SetCell(2, 1, "x"); }));
    EXPECT_FALSE(Moved([&] { T.SetNrOfRows(6); })) << "an append in stored order";
    EXPECT_FALSE(Moved([&] { T.Unsort(); })) << "already in stored order";
    EXPECT_TRUE(Moved([&] { T.SortByColumn(1, -1, true); }));
    EXPECT_FALSE(Moved([&] { T.SetRowAttrib(2, 0x80); }));
    EXPECT_TRUE(Moved([&] { T.SetNrOfRows(7); })) << "a resize restores the stored order";
    EXPECT_TRUE(Moved([&] { T.SetRowIndex(1, 2); }));
    EXPECT_TRUE(Moved([&] { T.Unsort(); }));
    EXPECT_TRUE(Moved([&] { T.SortByColumn(1, -1, false); }));
    EXPECT_TRUE(Moved([&] { T.Clear(); }));
    EXPECT_FALSE(Moved([&] { T.Clear(); }));
}

} // namespace
} // namespace qvt
