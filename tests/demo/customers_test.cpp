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

// The UTF-8 mode's customers: the same in every run, well-formed, from many scripts, and drawn
// from the same generator as the classic ones with one or two draws more each.
TEST(Customers, TheWorldCustomersAreTheSameInEveryRunAndComeFromManyScripts) {
    TRandom A(kProgramSeed), B(kProgramSeed);
    std::set<std::string> Countries;
    int World = 0;
    for (int N = 1; N <= 200; ++N) {
        const TCustomerCells Cells = DrawWorldCustomer(N, A);
        EXPECT_EQ(Cells, DrawWorldCustomer(N, B)) << "customer " << N;
        EXPECT_EQ(Cells[0], std::to_string(N));
        for (const std::string& Cell : Cells) {
            for (std::size_t i = 0; i < Cell.size();) {
                // Well-formed UTF-8, checked here byte by byte: lead byte, then continuations.
                const auto Lead = static_cast<unsigned char>(Cell[i]);
                const std::size_t Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
                ASSERT_TRUE(Lead < 0x80 || Lead >= 0xC2) << Cell;
                for (std::size_t k = 1; k < Length; ++k)
                    ASSERT_EQ(static_cast<unsigned char>(Cell[i + k]) & 0xC0, 0x80) << Cell;
                i += Length;
            }
        }
        Countries.insert(Cells[4]);
        if (static_cast<unsigned char>(Cells[4][0]) >= 0x80 || Cells[4] == "Polska" ||
            Cells[4] == "Türkiye")
            ++World;
    }
    EXPECT_GT(World, 50);
    for (const char* Expected :
         {"Polska", "Türkiye", "Ελλάδα", "Россия", "مصر", "ישראל", "中国", "日本", "Ísland"})
        EXPECT_EQ(Countries.count(Expected), 1u) << Expected;
}

} // namespace
} // namespace qvt
