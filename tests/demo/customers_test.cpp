// The sample customers: drawn from the tables in a fixed order, the same on every run and
// with every compiler and standard library.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "qvt/demo/customers.h"

namespace qvt {
namespace {

// Recorded once: if these change, every user's demo shows other customers than before.
TEST(Customers, TheProgramSeedGivesTheSameFirstCustomersEverywhere) {
    TRandom Random(kProgramSeed);
    const TCustomerCells Expected[] = {
        {"1", "Buddy", "Bock", "Austin", "New Zealand", "2002-07-07"},
        {"2", "Alex", "Clinton", "Takasaki", "France", "1993-01-15"},
        {"3", "Hugh", "Maltese", "Vail", "The Netherlands", "1994-12-20"},
    };
    for (int N = 1; N <= 3; ++N)
        EXPECT_EQ(DrawCustomer(N, Random), Expected[N - 1]) << "customer " << N;
}

TEST(Customers, DrawsNamesPlaceAndDateInOrder) {
    TRandom Random(12345);
    TRandom Reference(12345);
    for (int N : {1, 26, 100000}) {
        const TCustomerCells Cells = DrawCustomer(N, Random);
        EXPECT_EQ(Cells[0], std::to_string(N));
        EXPECT_EQ(Cells[1], kFirstNames[Reference.Random(20)]);
        EXPECT_EQ(Cells[2], kLastNames[Reference.Random(20)]);
        EXPECT_EQ(Cells[3], kCities[Reference.Random(20)]);
        EXPECT_EQ(Cells[4], kCountries[Reference.Random(20)]);
        const int Day = Reference.Random(28) + 1;
        const int Month = Reference.Random(12) + 1;
        const int Year = Reference.Random(20) + 1990;
        char Date[40];
        std::snprintf(Date, sizeof Date, "%04d-%02d-%02d", Year, Month, Day);
        EXPECT_EQ(Cells[5], Date);
    }
}

// Over many customers every table entry turns up and every date lies in its range.
TEST(Customers, CoverTheTablesAndStayInTheDateRange) {
    TRandom Random(kProgramSeed);
    std::set<std::string> Seen[4];
    std::string Earliest = "9999", Latest;
    for (int N = 1; N <= 4000; ++N) {
        const TCustomerCells Cells = DrawCustomer(N, Random);
        for (int I = 0; I < 4; ++I)
            Seen[I].insert(Cells[I + 1]);
        const std::string& Date = Cells[5];
        ASSERT_EQ(Date.size(), 10u) << Date;
        ASSERT_EQ(Date[4], '-');
        ASSERT_EQ(Date[7], '-');
        const int Month = std::stoi(Date.substr(5, 2));
        const int Day = std::stoi(Date.substr(8, 2));
        ASSERT_TRUE(Month >= 1 && Month <= 12 && Day >= 1 && Day <= 28) << Date;
        Earliest = std::min(Earliest, Date);
        Latest = std::max(Latest, Date);
    }
    for (const auto& Names : Seen)
        EXPECT_EQ(Names.size(), 20u);
    EXPECT_GE(Earliest, "1990-01-01");
    EXPECT_LE(Latest, "2009-12-28");
    EXPECT_EQ(Earliest.substr(0, 4), "1990");
    EXPECT_EQ(Latest.substr(0, 4), "2009");
}

TEST(Customers, TablesHoldTheirTextsWithinTheirWidths) {
    const std::pair<const std::array<const char*, kSampleCount>*, std::size_t> Tables[] = {
        {&kFirstNames, 10}, {&kLastNames, 12}, {&kCities, 20}, {&kCountries, 20}};
    for (const auto& [Table, Width] : Tables)
        for (const char* Text : *Table)
            EXPECT_LE(std::string(Text).size(), Width) << Text;
    EXPECT_STREQ(kFirstNames[10], "sJeffrey");
    EXPECT_STREQ(kCountries[19], "Argentina");
}

} // namespace
} // namespace qvt
