#include "qvt/demo/customers.h"

#include <cstdio>

namespace qvt {

const std::array<const char*, kSampleCount> kFirstNames = {
    "John",   "Jack",    "Jill",  "Pat",       "Morgan", "Robert", "Hugh",
    "Thomas", "Alex",    "Dave",  "sJeffrey",  "Mark",   "Buddy",  "Vince",
    "Cliff",  "Claudia", "Sally", "Elizabeth", "Gail",   "Michael"};

const std::array<const char*, kSampleCount> kLastNames = {
    "Hayek",   "Braaten",      "Morvander", "Arsenna", "Mortensen",  "Miller",  "Stewart",
    "Collaud", "Bergh",        "Wiles",     "Bock",    "Stefferson", "Nilsson", "Johansson",
    "Horvath", "Christiansen", "Maltese",   "Wilson",  "Churchill",  "Clinton"};

const std::array<const char*, kSampleCount> kCities = {
    "Bollene",  "Vienna",    "Amsterdam", "Austin",      "Milton", "Ikast",    "Heidenheim",
    "Richmond", "Vail",      "Cape Town", "Berlin",      "Rio",    "Takasaki", "Stockholm",
    "Budapest", "Barcelona", "Taipei",    "New Orleans", "Moscow", "Auckland"};

const std::array<const char*, kSampleCount> kCountries = {
    "France", "Austria", "The Netherlands", "Italy",    "Australia", "Denmark",  "Germany",
    "RSA",    "Brazil",  "Japan",           "Sweden",   "Hungary",   "Spain",    "Taiwan",
    "USA",    "Russia",  "New Zealand",     "Malaysia", "Mexico",    "Argentina"};

TCustomerCells DrawCustomer(int Number, TRandom& Random) {
    TCustomerCells Cells;
    Cells[0] = std::to_string(Number);
    // Each draw in its own statement: the order of the draws is part of the result.
    Cells[1] = kFirstNames[Random.Random(kSampleCount)];
    Cells[2] = kLastNames[Random.Random(kSampleCount)];
    Cells[3] = kCities[Random.Random(kSampleCount)];
    Cells[4] = kCountries[Random.Random(kSampleCount)];
    const int Day = Random.Random(28) + 1;
    const int Month = Random.Random(12) + 1;
    const int Year = Random.Random(20) + 1990;
    char Date[40];
    std::snprintf(Date, sizeof Date, "%04d-%02d-%02d", Year, Month, Day);
    Cells[5] = Date;
    return Cells;
}

} // namespace qvt
