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
    const std::uint32_t Draw = Mix(std::uint32_t(Index) * 2654435761u + 1);
    char Date[16];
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

} // namespace qvt::bench
