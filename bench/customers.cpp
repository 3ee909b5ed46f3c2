/*
 * Builds customer records from nothing but their index and times a plain sort over them. A
 * record's fields come from bits of one mixed number, so any row can be made alone and in any
 * order. The first use of the shared table fills it with a million records; the folded key columns
 * are copied from it, and the reference sort orders row indexes by those copies.
 */
#include "customers.h"

#include <cstdint>
#include <cstdio>

namespace qvt::bench {

namespace {

const char* const kFirstNames[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva",   "Frank", "Greta",
                                   "Hans", "Ilse",  "Jakob", "Karin",  "Lukas", "Maria", "Norbert",
                                   "Olga", "Peter", "Rita",  "Stefan", "Tanja", "Uwe"};
const char* const kLastNames[] = {
    "Bauer",   "Fischer",   "Hoffmann", "Koch",   "Lehmann", "Meyer", "Neumann",    "Richter",
    "Schmidt", "Schneider", "Schulz",   "Wagner", "Weber",   "Wolf",  "Zimmermann", "Becker"};
const char* const kCities[] = {"Berlin", "Graz",  "Hamburg", "Linz",     "Munich", "Vienna",
                               "Zurich", "Basel", "Cologne", "Salzburg", "Bern",   "Dresden"};
const char* const kCountries[] = {"Austria", "Germany", "Switzerland", "Italy", "France"};

// Folds high bits into low ones between the multiplications, since Pick and the date take
// remainders, which lean on the low bits.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

template <std::size_t N>
const char* Pick(const char* const (&Names)[N], std::uint32_t Draw) {
    return Names[Draw % N];
}

} // namespace

TCustomer MakeCustomer(int Index) {
    // Unsigned arithmetic wraps by definition. The + 1 matters for Index 0: Mix(0) is 0, which
    // would pick the first entry of every list.
    const std::uint32_t Draw = Mix(std::uint32_t(Index) * 2654435761u + 1);
    char Date[16];
    // Stopping at 28 keeps the day valid in every month.
    std::snprintf(Date, sizeof Date, "%02u/%02u/%04u", 1 + Draw % 28, 1 + (Draw >> 5) % 12,
                  2027 + (Draw >> 9) % 8);
    return {std::to_string(Index + 1),
            std::to_string(100000 + Mix(Draw) % 900000),
            Pick(kFirstNames, Draw >> 3),
            Pick(kLastNames, Draw >> 11),
            Pick(kCities, Draw >> 17),
            Pick(kCountries, Draw >> 23),
            Date};
}

const std::vector<TCustomer>& Customers() {
    static const std::vector<TCustomer> All = [] {
        std::vector<TCustomer> Result;
        Result.reserve(kMillionRows);
        for (int i = 0; i < kMillionRows; ++i)
            Result.push_back(MakeCustomer(i));
        return Result;
    }();
    return All;
}

// Rows may not exceed kMillionRows, as the indexing is unchecked.
std::vector<std::string> FoldedColumn(int Col, int Rows) {
    std::vector<std::string> Keys;
    Keys.reserve(std::size_t(Rows));
    for (int r = 0; r < Rows; ++r)
        Keys.push_back(LowerCaseAZ(Customers()[std::size_t(r)][std::size_t(Col)]));
    return Keys;
}

double ReferenceSort(int Rows, int Key, int TieBreak) {
    const bool WithTieBreak = TieBreak > 0;
    // Folding happens before the clock starts.
    const auto Keys = FoldedColumn(Key, Rows);
    const auto Seconds = WithTieBreak ? FoldedColumn(TieBreak, Rows) : std::vector<std::string>();
    std::vector<int> Order(static_cast<std::size_t>(Rows));
    return BestSeconds(3, [&] {
        // Each run starts from unsorted order again; otherwise later runs would sort sorted data.
        std::iota(Order.begin(), Order.end(), 0);
        std::sort(Order.begin(), Order.end(), [&](int a, int b) {
            const int Order = Keys[std::size_t(a)].compare(Keys[std::size_t(b)]);
            if (Order != 0 || !WithTieBreak) return Order < 0;
            return Seconds[std::size_t(a)] < Seconds[std::size_t(b)];
        });
        benchmark::DoNotOptimize(Order.data());
    });
}

} // namespace qvt::bench
