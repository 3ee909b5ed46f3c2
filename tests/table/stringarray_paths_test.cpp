// The paths a sort takes and the way the table grows: a relay without a listener sorts on the
// fast path, the tie-break ranks make the same exchanges and progress as the hook path, and
// rows added one at a time keep the table's observable rules.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qvt/table/stringarray.h"

namespace qvt {
namespace {

// Keys with many ties on column 1 and long, prefix-sharing, case-mixed texts on column 2.
void LoadTies(TStringArray& Table, int Rows, unsigned Seed) {
    std::mt19937 Random(Seed);
    ASSERT_TRUE(Table.Resize(3, Rows));
    const std::string Long = "a shared prefix longer than sixteen";
    for (int r = 1; r <= Rows; ++r) {
        Table.SetCell(1, r, std::string(1, char('a' + Random() % 4)));
        std::string Second;
        switch (Random() % 5) {
        case 0:
            Second = "";
            break;
        case 1:
            Second = Long + char('A' + Random() % 3);
            break;
        case 2:
            Second = Long.substr(0, Random() % Long.size());
            break;
        case 3:
            Second = std::string("x\0y", 3) + char('a' + Random() % 2);
            break;
        default:
            Second = std::string(1, char('A' + Random() % 26));
            break;
        }
        Table.SetCell(2, r, Second);
        Table.SetCell(3, r, std::to_string(r));
    }
}

struct TRun {
    std::vector<int> Order;
    std::vector<int> Progress;
};

TRun Sort(TStringArray& Table, int Col, int Second, bool Ascending) {
    TRun Run;
    Table.OnPercentDone = [&](TObject*, int P) { Run.Progress.push_back(P); };
    Table.SortByColumn(Col, Second, Ascending);
    for (int r = 1; r <= Table.NrOfRows(); ++r)
        Run.Order.push_back(Table.GetRowIndex(r));
    return Run;
}

TEST(SortPaths, TheRankedTieBreakMakesTheHookPathsExchangesAndProgress) {
    for (const bool Ascending : {true, false}) {
        for (const unsigned Seed : {1u, 2u, 3u}) {
            TStringArray Fast, Hooked;
            LoadTies(Fast, 700, Seed);
            LoadTies(Hooked, 700, Seed);
            Hooked.OnBeforeSortExchange = [](TObject*, const std::string&, std::string&) {};
            const TRun A = Sort(Fast, 1, 2, Ascending);
            const TRun B = Sort(Hooked, 1, 2, Ascending);
            EXPECT_EQ(A.Order, B.Order) << Seed;
            EXPECT_EQ(A.Progress, B.Progress) << Seed;
            // The tie-break column alone as the key, and ties of it broken by the first.
            EXPECT_EQ(Sort(Fast, 2, 1, Ascending).Order, Sort(Hooked, 2, 1, Ascending).Order);
            EXPECT_EQ(Fast.CheckConsistency(), "");
        }
    }
}

TEST(SortPaths, ARelayWithoutListenerSortsWithoutCallingIt) {
    TStringArray Relayed, Plain;
    LoadTies(Relayed, 300, 9);
    LoadTies(Plain, 300, 9);
    int RelayCalls = 0;
    bool Listening = false;
    Relayed.OnBeforeSortExchange = [&](TObject*, const std::string& In, std::string& Out) {
        ++RelayCalls;
        Out = In;
    };
    Relayed.SortKeyHookActive = [&] { return Listening; };
    EXPECT_EQ(Sort(Relayed, 1, 2, true).Order, Sort(Plain, 1, 2, true).Order);
    EXPECT_EQ(RelayCalls, 0);
    // Once someone listens, every key of every comparison goes through the relay again.
    Relayed.Unsort();
    Listening = true;
    Sort(Relayed, 1, 0, true);
    EXPECT_GT(RelayCalls, 2 * 300);
    EXPECT_EQ(RelayCalls % 2, 0);
}

TEST(TableGrowth, RowsAddedOneAtATimeKeepTheCapacityRuleAndTheirCells) {
    for (const int Step : {1, 7, 10, 1000}) {
        TStringArray Table;
        Table.SetAllocRowsBy(Step);
        Table.Resize(2, 1);
        for (int r = 1; r <= 2500; ++r) {
            ASSERT_TRUE(Table.Resize(2, r));
            Table.SetCell(1, r, std::to_string(r));
            ASSERT_EQ(Table.Capacity() % Step, 0) << r;
            ASSERT_LT(Table.Capacity() - r, Step) << r; // the smallest multiple that holds them
        }
        EXPECT_EQ(Table.CheckConsistency(), "");
        for (int r = 1; r <= 2500; r += 97)
            EXPECT_EQ(Table.GetCell(1, r), std::to_string(r));
        EXPECT_EQ(Table.GetRowIndex(2500), 2500);
    }
}

TEST(TableGrowth, AResizeStillRestoresASortedOrAlteredOrder) {
    TStringArray Table;
    ASSERT_TRUE(Table.Resize(1, 4));
    for (int r = 1; r <= 4; ++r)
        Table.SetCell(1, r, std::string(1, char('e' - r)));
    Table.SortByColumn(1, 0, true);
    ASSERT_EQ(Table.GetRowIndex(1), 4);
    ASSERT_TRUE(Table.Resize(1, 5)); // within the capacity
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(Table.GetRowIndex(r), r);
    Table.SortByColumn(1, 0, true);
    ASSERT_TRUE(Table.Resize(1, 40)); // beyond it
    for (int r = 1; r <= 40; ++r)
        ASSERT_EQ(Table.GetRowIndex(r), r);
    Table.SetRowIndex(1, 2);
    Table.SetRowIndex(2, 1);
    ASSERT_TRUE(Table.Resize(1, 39)); // shrinking, too
    EXPECT_EQ(Table.GetRowIndex(1), 1);
    EXPECT_EQ(Table.GetRowIndex(2), 2);
    EXPECT_EQ(Table.GetCell(1, 1), "d");
    EXPECT_EQ(Table.CheckConsistency(), "");
}

} // namespace
} // namespace qvt
